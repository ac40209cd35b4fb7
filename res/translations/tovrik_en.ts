<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>Tovrik</name>
    <message>
        <source>Булочная</source>
        <translation>Bakery</translation>
    </message>
    <message>
        <source>Аптека</source>
        <translation>Pharmacy</translation>
    </message>
    <message>
        <source>Почта</source>
        <translation>Post office</translation>
    </message>
    <message>
        <source>Вокзал</source>
        <translation>Station</translation>
    </message>
    <message>
        <source>Купить хлеб</source>
        <translation>Buy bread</translation>
    </message>
    <message>
        <source>Купить витамины</source>
        <translation>Buy vitamins</translation>
    </message>
    <message>
        <source>Купить батарейки</source>
        <translation>Buy batteries</translation>
    </message>
    <message>
        <source>Отправить посылку</source>
        <translation>Send the parcel</translation>
    </message>
    <message>
        <source>Оплатить квартиру</source>
        <translation>Pay the rent</translation>
    </message>
    <message>
        <source>Купить билеты на электричку</source>
        <translation>Buy train tickets</translation>
    </message>
    <message>
        <source>Keep places and tasks in FILE.</source>
        <translation>Keep places and tasks in FILE.</translation>
    </message>
    <message>
        <source>FILE</source>
        <translation>FILE</translation>
    </message>
    <message>
        <source>Run on sample places and tasks along a recorded drive.</source>
        <translation>Run on sample places and tasks along a recorded drive.</translation>
    </message>
    <message>
        <source>The demo keeps its own store; leave out --store.</source>
        <translation>The demo keeps its own store; leave out --store.</translation>
    </message>
    <message>
        <source>The change could not be saved: %1</source>
        <translation>The change could not be saved: %1</translation>
    </message>
    <message>
        <source>Показать или скрыть</source>
        <translation>Show or hide</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Tovrik cannot use its data file
%1

%2

Places and tasks you add now will not be kept.</source>
        <translation>Tovrik cannot use its data file
%1

%2

Places and tasks you add now will not be kept.</translation>
    </message>
    <message>
        <source>The settings could not be saved.</source>
        <translation>The settings could not be saved.</translation>
    </message>
    <message>
        <source>Tovrik</source>
        <translation>Tovrik</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Select</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Новое место...</source>
        <translation>New place...</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Position:</source>
        <translation>Position:</translation>
    </message>
    <message>
        <source>Range:</source>
        <translation>Range:</translation>
    </message>
    <message>
        <source>meters</source>
        <translation>meters</translation>
    </message>
    <message>
        <source>Speed limit:</source>
        <translation>Speed limit:</translation>
    </message>
    <message>
        <source>km/h</source>
        <translation>km/h</translation>
    </message>
    <message>
        <source>Comments:</source>
        <translation>Comments:</translation>
    </message>
    <message>
        <source>Новое место</source>
        <translation>New place</translation>
    </message>
    <message>
        <source>Имя:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Координаты:</source>
        <translation>Position:</translation>
    </message>
    <message>
        <source>Диапазон:</source>
        <translation>Range:</translation>
    </message>
    <message>
        <source>метров</source>
        <translation>meters</translation>
    </message>
    <message>
        <source>Скорость:</source>
        <translation>Speed:</translation>
    </message>
    <message>
        <source>км/ч</source>
        <translation>km/h</translation>
    </message>
    <message>
        <source>Комментарии:</source>
        <translation>Comments:</translation>
    </message>
    <message>
        <source>Notify if I&apos;m close to:</source>
        <translation>Notify if I&apos;m close to:</translation>
    </message>
    <message>
        <source>Advanced...</source>
        <translation>Advanced...</translation>
    </message>
    <message>
        <source>Предупреждать, если я недалеко от:</source>
        <translation>Notify if I&apos;m close to:</translation>
    </message>
    <message>
        <source>GPS port:</source>
        <translation>GPS port:</translation>
    </message>
    <message>
        <source>Distance/Speed:</source>
        <translation>Distance/Speed:</translation>
    </message>
    <message>
        <source>Настройки GPS</source>
        <translation>GPS settings</translation>
    </message>
    <message>
        <source>COM порт:</source>
        <translation>COM port:</translation>
    </message>
    <message>
        <source>Единицы</source>
        <translation>Units</translation>
    </message>
    <message>
        <source>Расстояние:</source>
        <translation>Distance:</translation>
    </message>
    <message>
        <source>Tovrik
Версия 0.1
Напоминает о делах, когда вы рядом с нужным местом.
© 2026 Quorl
tovrik@quorl.org</source>
        <translation>Tovrik
Version 0.1
Reminds you of your tasks when you are near the right place.
© 2026 Quorl
tovrik@quorl.org</translation>
    </message>
    <message>
        <source>О программе</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Удалить задачу</source>
        <translation>Delete task</translation>
    </message>
    <message>
        <source>Все места...</source>
        <translation>All places...</translation>
    </message>
    <message>
        <source>Настройки...</source>
        <translation>Settings...</translation>
    </message>
    <message>
        <source>О программе...</source>
        <translation>About...</translation>
    </message>
    <message>
        <source>Редактировать место</source>
        <translation>Edit place</translation>
    </message>
    <message>
        <source>Удалить место</source>
        <translation>Delete place</translation>
    </message>
    <message>
        <source>Меню</source>
        <translation>Menu</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>GPS недоступен</source>
        <translation>GPS unavailable</translation>
    </message>
    <message>
        <source>Определение положения...</source>
        <translation>Finding position...</translation>
    </message>
    <message>
        <source>Старт GPS</source>
        <translation>Starting GPS</translation>
    </message>
    <message>
        <source>Выполнить</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>Включить</source>
        <translation>Reopen</translation>
    </message>
    <message>
        <source>Место</source>
        <translation>Place</translation>
    </message>
    <message>
        <source>Задача</source>
        <translation>Task</translation>
    </message>
    <message>
        <source>Места:</source>
        <translation>Places:</translation>
    </message>
    <message>
        <source>Введите имя</source>
        <translation>Enter a name</translation>
    </message>
    <message>
        <source>Выберите, чтобы доб. задание</source>
        <translation>Type here to add a task</translation>
    </message>
    <message>
        <source>Добавить задание сюда</source>
        <translation>Add a task here</translation>
    </message>
    <message>
        <source>Метры</source>
        <translation>Meters</translation>
    </message>
    <message>
        <source>Мили</source>
        <translation>Miles</translation>
    </message>
    <message>
        <source>Узлы/морские мили</source>
        <translation>Knots/nautical miles</translation>
    </message>
    <message>
        <source>секунд назад</source>
        <translation>seconds ago</translation>
    </message>
    <message>
        <source>&lt;b&gt;%s&lt;/b&gt; в %d метрах - %s</source>
        <translation>&lt;b&gt;%s&lt;/b&gt; %d meters away - %s</translation>
    </message>
    <message>
        <source>Выберите хотя бы одно место</source>
        <translation>Choose at least one place</translation>
    </message>
    <message>
        <source>Системные настройки</source>
        <translation>System settings</translation>
    </message>
    <message>
        <source>&lt;b&gt;%s&lt;/b&gt; в %d футах - %s</source>
        <translation>&lt;b&gt;%s&lt;/b&gt; %d feet away - %s</translation>
    </message>
    <message>
        <source>футов</source>
        <translation>feet</translation>
    </message>
    <message>
        <source>миль/ч</source>
        <translation>mph</translation>
    </message>
    <message>
        <source>узлов</source>
        <translation>knots</translation>
    </message>
    <message>
        <source>Please enter an integer.</source>
        <translation>Please enter an integer.</translation>
    </message>
    <message>
        <source>Please enter a number.</source>
        <translation>Please enter a number.</translation>
    </message>
    <message>
        <source>Please enter an integer between %1 and %2.</source>
        <translation>Please enter an integer between %1 and %2.</translation>
    </message>
    <message>
        <source>Reminds you of your tasks when you come near their places.

Settings: %1
  Com (the GPS source) and Units; [Ports] maps a port to another device.
Places and tasks: %2

GPS sources (the Com setting):
  COM0 to COM9   a serial NMEA receiver, 4800 baud; /dev/ttyUSB0 to 9
                 unless [Ports] names another device
  GPD0           the system&apos;s location service: gpsd, else GeoClue2

Environment:
  TOVRIK_STORE             the store file, as --store
  TOVRIK_PLATFORM_TYPE     Smartphone for the phone layouts, PocketPC for the others
  TOVRIK_LOCATION_SERVICE  gpsd or geoclue: GPD0 uses that service only
  TOVRIK_GPSD_HOST, TOVRIK_GPSD_PORT  where gpsd listens (localhost, 2947)
  XDG_CONFIG_HOME, XDG_DATA_HOME  the folders of the settings and the store
  XDG_RUNTIME_DIR          the folder of the socket that keeps one Tovrik per user
  QT_LOGGING_RULES         &quot;tovrik.*.debug=true&quot; logs everything</source>
        <translation>Reminds you of your tasks when you come near their places.

Settings: %1
  Com (the GPS source) and Units; [Ports] maps a port to another device.
Places and tasks: %2

GPS sources (the Com setting):
  COM0 to COM9   a serial NMEA receiver, 4800 baud; /dev/ttyUSB0 to 9
                 unless [Ports] names another device
  GPD0           the system&apos;s location service: gpsd, else GeoClue2

Environment:
  TOVRIK_STORE             the store file, as --store
  TOVRIK_PLATFORM_TYPE     Smartphone for the phone layouts, PocketPC for the others
  TOVRIK_LOCATION_SERVICE  gpsd or geoclue: GPD0 uses that service only
  TOVRIK_GPSD_HOST, TOVRIK_GPSD_PORT  where gpsd listens (localhost, 2947)
  XDG_CONFIG_HOME, XDG_DATA_HOME  the folders of the settings and the store
  XDG_RUNTIME_DIR          the folder of the socket that keeps one Tovrik per user
  QT_LOGGING_RULES         &quot;tovrik.*.debug=true&quot; logs everything</translation>
    </message>
    <message>
        <source>A geo: link to keep as a new place (the desktop passes it).</source>
        <translation>A geo: link to keep as a new place (the desktop passes it).</translation>
    </message>
    <message>
        <source>Tovrik takes one geo: link at most, such as geo:55.7558,37.6173.</source>
        <translation>Tovrik takes one geo: link at most, such as geo:55.7558,37.6173.</translation>
    </message>
    <message>
        <source>%1: нет %2</source>
        <translation>%1: %2 not found</translation>
    </message>
    <message>
        <source>%1: устройство не задано</source>
        <translation>%1: no device set</translation>
    </message>
    <message>
        <source>%1: нельзя открыть %2</source>
        <translation>%1: cannot open %2</translation>
    </message>
    <message>
        <source>%1: порт не открывается</source>
        <translation>%1: cannot open the port</translation>
    </message>
    <message>
        <source>Нет ни gpsd, ни GeoClue</source>
        <translation>Neither gpsd nor GeoClue</translation>
    </message>
    <message>
        <source>Доступ к позиции запрещён</source>
        <translation>Location access denied</translation>
    </message>
    <message>
        <source>%1: ошибка чтения</source>
        <translation>%1: read error</translation>
    </message>
    <message>
        <source>%1: нет данных</source>
        <translation>%1: no data</translation>
    </message>
    <message>
        <source>Сбой, повтор через минуту</source>
        <translation>Failed, retrying in a minute</translation>
    </message>
    <message>
        <source>Tovrik продолжает напоминать</source>
        <translation>Tovrik keeps reminding</translation>
    </message>
    <message>
        <source>Окно закрыто, но напоминания о задачах будут приходить. Чтобы открыть окно, запустите Tovrik снова; чтобы завершить работу, выберите «Выход» в меню.</source>
        <translation>The window is closed, but task reminders will keep coming. To open the window, start Tovrik again; to quit, choose &quot;Exit&quot; in the menu.</translation>
    </message>
    <message>
        <source>Ссылка на место не открыта: %1</source>
        <translation>Cannot open the place link: %1</translation>
    </message>
    <message>
        <source>Запущенный Tovrik хранит места в другом файле: %1</source>
        <translation>The running Tovrik keeps its places in another file: %1</translation>
    </message>
    <message>
        <source>Новая задача</source>
        <translation>New task</translation>
    </message>
    <message>
        <source>Задачи</source>
        <translation>Tasks</translation>
    </message>
    <message>
        <source>Удалить задачу «%1»?</source>
        <translation>Delete the task &quot;%1&quot;?</translation>
    </message>
    <message>
        <source>Удалить %1 задачу?</source>
        <translation>Delete %1 tasks?</translation>
    </message>
    <message>
        <source>Удалить %1 задачи?</source>
        <translation>Delete %1 tasks?</translation>
    </message>
    <message>
        <source>Удалить %1 задач?</source>
        <translation>Delete %1 tasks?</translation>
    </message>
    <message>
        <source>%1	%2	%3	%4	%5 м	%6 км/ч
</source>
        <translation>%1	%2	%3	%4	%5 m	%6 km/h
</translation>
    </message>
    <message>
        <source>Запущенный Tovrik ответил непонятно</source>
        <translation>The running Tovrik gave an answer it cannot read</translation>
    </message>
    <message>
        <source>Файл мест %1 не открыт: %2</source>
        <translation>Cannot open the places file %1: %2</translation>
    </message>
    <message>
        <source>Не удаётся открыть файл: %1</source>
        <translation>Cannot open the file: %1</translation>
    </message>
    <message>
        <source>Файл больше 20 МБ, такой файл мест не читается</source>
        <translation>The file is larger than 20 MB, too large to read</translation>
    </message>
    <message>
        <source>Это не файл мест GPX, KML или GeoJSON</source>
        <translation>This is not a GPX, KML or GeoJSON file</translation>
    </message>
    <message>
        <source>Файл объявляет свой DTD (сущности), такие файлы не читаются</source>
        <translation>The file declares its own DTD (entities); such files are not read</translation>
    </message>
    <message>
        <source>Слишком глубокая вложенность, строка %1</source>
        <translation>Nested too deeply, line %1</translation>
    </message>
    <message>
        <source>Ошибка в файле, строка %1: %2</source>
        <translation>Error in the file, line %1: %2</translation>
    </message>
    <message>
        <source>В файле GeoJSON нет Feature или FeatureCollection</source>
        <translation>The GeoJSON file has no Feature or FeatureCollection</translation>
    </message>
    <message>
        <source>Не удаётся записать файл «%1»: %2</source>
        <translation>Cannot write the file &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>нет имени</source>
        <translation>no name</translation>
    </message>
    <message>
        <source>не точка: %1</source>
        <translation>not a point: %1</translation>
    </message>
    <message>
        <source>нет геометрии</source>
        <translation>no geometry</translation>
    </message>
    <message>
        <source>нет координат</source>
        <translation>no coordinates</translation>
    </message>
    <message>
        <source>Импорт мест</source>
        <translation>Import places</translation>
    </message>
    <message>
        <source>Экспорт мест</source>
        <translation>Export places</translation>
    </message>
    <message>
        <source>Файлы мест (*.gpx *.kml *.geojson *.json);;GPX (*.gpx);;KML (*.kml);;GeoJSON (*.geojson *.json)</source>
        <translation>Places files (*.gpx *.kml *.geojson *.json);;GPX (*.gpx);;KML (*.kml);;GeoJSON (*.geojson *.json)</translation>
    </message>
    <message>
        <source>В файле нет мест</source>
        <translation>The file holds no places</translation>
    </message>
    <message>
        <source>Строка %1: %2</source>
        <translation>Line %1: %2</translation>
    </message>
    <message>
        <source>Tovrik ещё запускается: повторите чуть позже</source>
        <translation>Tovrik is still starting: try again in a moment</translation>
    </message>
    <message>
        <source>Неизвестный запрос: «%1»</source>
        <translation>Unknown request: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Нет места «%1»</source>
        <translation>No place &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Несколько мест называются «%1»: укажите номер места</source>
        <translation>Several places are called &quot;%1&quot;: give the place&apos;s number</translation>
    </message>
    <message>
        <source>Нет задачи «%1»</source>
        <translation>No task &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Несколько задач называются «%1»: укажите номер задачи</source>
        <translation>Several tasks are called &quot;%1&quot;: give the task&apos;s number</translation>
    </message>
    <message>
        <source>Укажите название места</source>
        <translation>Enter a name for the place</translation>
    </message>
    <message>
        <source>Место «%1» уже есть</source>
        <translation>The place &quot;%1&quot; exists already</translation>
    </message>
    <message>
        <source>Укажите текст задачи</source>
        <translation>Enter the task&apos;s text</translation>
    </message>
    <message>
        <source>Радиус должен быть от %1 до %2 м</source>
        <translation>The range must be from %1 to %2 m</translation>
    </message>
    <message>
        <source>Скорость должна быть от %1 до %2 км/ч</source>
        <translation>The speed must be from %1 to %2 km/h</translation>
    </message>
    <message>
        <source>Изменение не сохранено: %1</source>
        <translation>The change was not saved: %1</translation>
    </message>
    <message>
        <source>Текущее положение</source>
        <translation>Current position</translation>
    </message>
    <message>
        <source>Импорт мест...</source>
        <translation>Import places...</translation>
    </message>
    <message>
        <source>Экспорт мест...</source>
        <translation>Export places...</translation>
    </message>
    <message>
        <source>Введите координаты</source>
        <translation>Enter coordinates</translation>
    </message>
    <message>
        <source>Не удаётся прочитать координаты: «%1»</source>
        <translation>Cannot read the coordinates: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>«%1» не число</source>
        <translation>&quot;%1&quot; is not a number</translation>
    </message>
    <message>
        <source>Широта «%1» вне пределов от -90 до 90</source>
        <translation>Latitude &quot;%1&quot; is outside -90 to 90</translation>
    </message>
    <message>
        <source>Долгота «%1» вне пределов от -180 до 180</source>
        <translation>Longitude &quot;%1&quot; is outside -180 to 180</translation>
    </message>
    <message>
        <source>Минут должно быть меньше 60: «%1»</source>
        <translation>Minutes must be less than 60: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Секунд должно быть меньше 60: «%1»</source>
        <translation>Seconds must be less than 60: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Нет долготы после «%1»</source>
        <translation>No longitude after &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Лишний текст после координат: «%1»</source>
        <translation>Extra text after the coordinates: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Неясно, где широта, а где долгота: «%1»</source>
        <translation>Unclear which is latitude and which is longitude: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Минус и буква полушария вместе: «%1»</source>
        <translation>A minus sign and a hemisphere letter together: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Это не ссылка geo:</source>
        <translation>This is not a geo: link</translation>
    </message>
    <message>
        <source>Ссылка geo: длиннее 2 КБ</source>
        <translation>The geo: link is longer than 2 KB</translation>
    </message>
    <message>
        <source>Неверная %-кодировка в ссылке: «%1»</source>
        <translation>Bad %-encoding in the link: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Система координат «%1» не поддерживается, только wgs84</source>
        <translation>The coordinate system &quot;%1&quot; is not supported, only wgs84</translation>
    </message>
    <message>
        <source>Неверная точность в ссылке: «%1»</source>
        <translation>Bad uncertainty in the link: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>В ссылке нет координат: «%1»</source>
        <translation>The link has no coordinates: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Положение по GPS пока неизвестно: введите координаты.</source>
        <translation>The GPS position is not known yet: enter coordinates.</translation>
    </message>
    <message>
        <source>Мест пока нет. Нажмите «Новое место...», чтобы добавить место.</source>
        <translation>No places yet. Press &quot;New place...&quot; to add one.</translation>
    </message>
    <message>
        <source>Выбрать места</source>
        <translation>Choose places</translation>
    </message>
    <message>
        <source>Удалить место «%1»?</source>
        <translation>Delete the place &quot;%1&quot;?</translation>
    </message>
    <message>
        <source>Удалить место «%1»?
Его используют задачи: %2.</source>
        <translation>Delete the place &quot;%1&quot;?
Tasks that use it: %2.</translation>
    </message>
    <message>
        <source>Удалить выбранные места (%1)?</source>
        <translation>Delete the selected places (%1)?</translation>
    </message>
    <message>
        <source>Удалить выбранные места (%1)?
Их используют задачи: %2.</source>
        <translation>Delete the selected places (%1)?
Tasks that use them: %2.</translation>
    </message>
    <message>
        <source>Задача не привязана ни к одному месту и не напомнит. Откройте её, чтобы выбрать места.</source>
        <translation>The task has no place and will not remind you. Open it to choose places.</translation>
    </message>
    <message>
        <source>Да</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Нет</source>
        <translation>No</translation>
    </message>
    <message>
        <source>%1 (уже есть)</source>
        <translation>%1 (saved)</translation>
    </message>
    <message>
        <source>Найдено мест: %1</source>
        <translation>Places found: %1</translation>
    </message>
    <message>
        <source>Пропущено: %1</source>
        <translation>Skipped: %1</translation>
    </message>
    <message>
        <source>Открыть на весь экран</source>
        <translation>Open full screen</translation>
    </message>
    <message>
        <source>Добавлено мест: %1, пропущено: %2
</source>
        <translation>Places added: %1, skipped: %2
</translation>
    </message>
    <message>
        <source>строка %1: %2</source>
        <translation>line %1: %2</translation>
    </message>
    <message>
        <source>Start without the window (as at login); starting Tovrik again or its tray icon shows it.</source>
        <translation>Start without the window (as at login); starting Tovrik again or its tray icon shows it.</translation>
    </message>
    <message>
        <source>Tovrik напоминает о задачах, только пока он запущен.</source>
        <translation>Tovrik reminds you of your tasks only while it runs.</translation>
    </message>
    <message>
        <source>Система не разрешила запускать Tovrik при входе.</source>
        <translation>The system did not allow Tovrik to start at login.</translation>
    </message>
    <message>
        <source>Не удалось записать файл автозапуска %1: %2</source>
        <translation>Could not write the autostart file %1: %2</translation>
    </message>
    <message>
        <source>Не удалось удалить файл автозапуска %1: %2</source>
        <translation>Could not remove the autostart file %1: %2</translation>
    </message>
    <message>
        <source>Файл автозапуска %1 изменён вручную, и Tovrik оставил его как есть.</source>
        <translation>The autostart file %1 was edited by hand, and Tovrik left it as it is.</translation>
    </message>
    <message>
        <source>Tovrik будет запускаться при входе</source>
        <translation>Tovrik will start at login</translation>
    </message>
    <message>
        <source>Чтобы напоминания приходили, Tovrik запускается в фоне при каждом входе. Выключить это можно в настройках.</source>
        <translation>So that reminders come, Tovrik starts in the background whenever you log in. You can turn this off in the settings.</translation>
    </message>
    <message>
        <source>Запускать при входе</source>
        <translation>Start at login</translation>
    </message>
    <message>
        <source>Cannot start the demo: %1 was not found. Looked for:%2</source>
        <translation>Cannot start the demo: %1 was not found. Looked for:%2</translation>
    </message>
    <message>
        <source>Cannot start the demo: the demo drive %1 was not found. Looked for:%2</source>
        <translation>Cannot start the demo: the demo drive %1 was not found. Looked for:%2</translation>
    </message>
    <message>
        <source>Cannot start the demo: cannot make a temporary folder in %1: %2</source>
        <translation>Cannot start the demo: cannot make a temporary folder in %1: %2</translation>
    </message>
    <message>
        <source>Cannot start the demo: cannot write %1</source>
        <translation>Cannot start the demo: cannot write %1</translation>
    </message>
    <message>
        <source>Cannot start the demo: cannot fill %1: %2</source>
        <translation>Cannot start the demo: cannot fill %1: %2</translation>
    </message>
    <message>
        <source>Cannot start the demo: cannot start %1: %2</source>
        <translation>Cannot start the demo: cannot start %1: %2</translation>
    </message>
    <message>
        <source>Cannot start the demo: cannot run %1: %2</source>
        <translation>Cannot start the demo: cannot run %1: %2</translation>
    </message>
    <message>
        <source>Cannot start the demo: %1 ended at once (exit status %2)</source>
        <translation>Cannot start the demo: %1 ended at once (exit status %2)</translation>
    </message>
    <message>
        <source>Cannot start the demo: %1 ended at once (signal %2)</source>
        <translation>Cannot start the demo: %1 ended at once (signal %2)</translation>
    </message>
    <message>
        <source>Cannot start the demo: %1 made no terminal at %2</source>
        <translation>Cannot start the demo: %1 made no terminal at %2</translation>
    </message>
    <message>
        <source>Usage: tovrik-places [--store FILE] [--json] COMMAND [ARGUMENT...]

Lists and changes Tovrik&apos;s places and tasks. While Tovrik runs, the change is
handed to it, so its window and reminders follow at once.

Places (PLACE is a place&apos;s name, or its number as `list` shows it):
  list                          the places: number, name, position
  add NAME POSITION             a new place; POSITION as &quot;55.7558, 37.6173&quot;,
                                &quot;55°45&apos;21&quot;N 37°37&apos;02&quot;E&quot; or a geo: link
  rename PLACE NAME             gives the place another name
  move PLACE POSITION           puts the place at another position
  remove PLACE                  deletes the place and unbinds its tasks
  import FILE                   adds the places of a GPX, KML or GeoJSON file;
                                prints how many were added, each entry that is
                                no place on standard error
  export FILE                   writes the places to FILE: GPX for .gpx,
                                GeoJSON for .geojson or .json

Tasks (TASK is a task&apos;s number as `tasks` shows it, or its text):
  tasks                         the tasks: number, done, text, places, radius, speed
  add-task TEXT --place PLACE [--place PLACE...] [--range M] [--speed KMH]
                                a new task (radius 100 m and 50 km/h unless given)
  done TASK                     marks the task done
  undone TASK                   marks the task not done
  remove-task TASK              deletes the task

Options:
  --store FILE                  the store file, as for tovrik
  --json                        machine-readable output
  -h, --help                    this text

Exit status: 0 done, 1 refused (the reason on standard error), 2 bad usage.
</source>
        <translation>Usage: tovrik-places [--store FILE] [--json] COMMAND [ARGUMENT...]

Lists and changes Tovrik&apos;s places and tasks. While Tovrik runs, the change is
handed to it, so its window and reminders follow at once.

Places (PLACE is a place&apos;s name, or its number as `list` shows it):
  list                          the places: number, name, position
  add NAME POSITION             a new place; POSITION as &quot;55.7558, 37.6173&quot;,
                                &quot;55°45&apos;21&quot;N 37°37&apos;02&quot;E&quot; or a geo: link
  rename PLACE NAME             gives the place another name
  move PLACE POSITION           puts the place at another position
  remove PLACE                  deletes the place and unbinds its tasks
  import FILE                   adds the places of a GPX, KML or GeoJSON file;
                                prints how many were added, each entry that is
                                no place on standard error
  export FILE                   writes the places to FILE: GPX for .gpx,
                                GeoJSON for .geojson or .json

Tasks (TASK is a task&apos;s number as `tasks` shows it, or its text):
  tasks                         the tasks: number, done, text, places, radius, speed
  add-task TEXT --place PLACE [--place PLACE...] [--range M] [--speed KMH]
                                a new task (radius 100 m and 50 km/h unless given)
  done TASK                     marks the task done
  undone TASK                   marks the task not done
  remove-task TASK              deletes the task

Options:
  --store FILE                  the store file, as for tovrik
  --json                        machine-readable output
  -h, --help                    this text

Exit status: 0 done, 1 refused (the reason on standard error), 2 bad usage.
</translation>
    </message>
    <message>
        <source>no command given</source>
        <translation>no command given</translation>
    </message>
    <message>
        <source>unknown command &apos;%1&apos;</source>
        <translation>unknown command &apos;%1&apos;</translation>
    </message>
    <message>
        <source>%1 takes no arguments</source>
        <translation>%1 takes no arguments</translation>
    </message>
    <message>
        <source>%1 takes one argument</source>
        <translation>%1 takes one argument</translation>
    </message>
    <message>
        <source>%1 takes two arguments</source>
        <translation>%1 takes two arguments</translation>
    </message>
    <message>
        <source>--place, --range and --speed belong to add-task</source>
        <translation>--place, --range and --speed belong to add-task</translation>
    </message>
    <message>
        <source>export writes .gpx, .geojson or .json</source>
        <translation>export writes .gpx, .geojson or .json</translation>
    </message>
    <message>
        <source>--range and --speed take numbers</source>
        <translation>--range and --speed take numbers</translation>
    </message>
    <message>
        <source>the request could not be sent: %1</source>
        <translation>the request could not be sent: %1</translation>
    </message>
    <message>
        <source>the running instance did not answer</source>
        <translation>the running instance did not answer</translation>
    </message>
    <message>
        <source>Запрос не понят</source>
        <translation>The request was not understood</translation>
    </message>
    <message>
        <source>Запрос другой версии Tovrik: обновите обе программы до одной версии</source>
        <translation>A request from another version of Tovrik: update both programs to the same version</translation>
    </message>
    <message>
        <source>Запрос слишком длинный</source>
        <translation>The request is too long</translation>
    </message>
    <message>
        <source>Tovrik cannot listen on %1: %2.</source>
        <translation>Tovrik cannot listen on %1: %2.</translation>
    </message>
    <message>
        <source>Tovrik cannot use the folder %1 for its lock and socket: %2.</source>
        <translation>Tovrik cannot use the folder %1 for its lock and socket: %2.</translation>
    </message>
    <message>
        <source>Tovrik cannot lock %1: %2.</source>
        <translation>Tovrik cannot lock %1: %2.</translation>
    </message>
    <message>
        <source>Tovrik runs already but did not answer: %1.</source>
        <translation>Tovrik runs already but did not answer: %1.</translation>
    </message>
    <message>
        <source>Tovrik runs already but cannot be reached at %1: %2.</source>
        <translation>Tovrik runs already but cannot be reached at %1: %2.</translation>
    </message>
    <message>
        <source>it is a symbolic link</source>
        <translation>it is a symbolic link</translation>
    </message>
    <message>
        <source>it is not a folder</source>
        <translation>it is not a folder</translation>
    </message>
    <message>
        <source>it belongs to another user (uid %1)</source>
        <translation>it belongs to another user (uid %1)</translation>
    </message>
    <message>
        <source>other users may write to it</source>
        <translation>other users may write to it</translation>
    </message>
    <message>
        <source>Usage: tovrik-nmea [--all] [FILE]...
Decodes NMEA 0183 text as Tovrik does and prints one JSON object per line that
gives a fix. Reads standard input when no FILE (or &quot;-&quot;) is named.

  --all    also print {&quot;line&quot;:N,&quot;fix&quot;:false} for lines that give no fix
  --help   show this text

lat and lon are signed degrees, speed km/h, course degrees, utcTime seconds
since 1970 (-1 when unknown). Lines longer than 65536 bytes never give a fix
(a receiver&apos;s line is at most 201). Exit status 2 when a file cannot be read.
</source>
        <translation>Usage: tovrik-nmea [--all] [FILE]...
Decodes NMEA 0183 text as Tovrik does and prints one JSON object per line that
gives a fix. Reads standard input when no FILE (or &quot;-&quot;) is named.

  --all    also print {&quot;line&quot;:N,&quot;fix&quot;:false} for lines that give no fix
  --help   show this text

lat and lon are signed degrees, speed km/h, course degrees, utcTime seconds
since 1970 (-1 when unknown). Lines longer than 65536 bytes never give a fix
(a receiver&apos;s line is at most 201). Exit status 2 when a file cannot be read.
</translation>
    </message>
    <message>
        <source>cannot open %1: %2</source>
        <translation>cannot open %1: %2</translation>
    </message>
    <message>
        <source>cannot read %1: %2</source>
        <translation>cannot read %1: %2</translation>
    </message>
    <message>
        <source>standard input</source>
        <translation>standard input</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>unknown option %1</translation>
    </message>
    <message>
        <source>lines read: %1, fixes decoded: %2</source>
        <translation>lines read: %1, fixes decoded: %2</translation>
    </message>
    <message>
        <source>cannot write the output: %1</source>
        <translation>cannot write the output: %1</translation>
    </message>
    <message>
        <source>Usage: tovrik-replay [--rate N] [--loop] [--link PATH] FILE
Opens a pseudo-terminal, prints its device path on the first line of standard
output and writes the NMEA capture FILE into it, as a receiver would, until
stopped (Ctrl+C, SIGTERM). Point a COM port at the printed path (or at PATH).

  --rate N     write N lines per second instead of following the RMC times
  --loop       start the capture again after its last line
  --link PATH  also make PATH a symbolic link to the device (removed at the end)
  --help       show this text

By default each RMC sentence is written as many seconds after the one before it
as their times differ (1 s when that is not between 0 and 60 s); the lines in
between follow at once; a looped capture without RMC sentences starts again 1 s
after its last line. While no program has the device open, lines are dropped
as a real receiver&apos;s would be. Lines longer than a receiver&apos;s 201 characters
(CR LF included) are skipped. Without --loop the device stays open and silent
after the last line.
</source>
        <translation>Usage: tovrik-replay [--rate N] [--loop] [--link PATH] FILE
Opens a pseudo-terminal, prints its device path on the first line of standard
output and writes the NMEA capture FILE into it, as a receiver would, until
stopped (Ctrl+C, SIGTERM). Point a COM port at the printed path (or at PATH).

  --rate N     write N lines per second instead of following the RMC times
  --loop       start the capture again after its last line
  --link PATH  also make PATH a symbolic link to the device (removed at the end)
  --help       show this text

By default each RMC sentence is written as many seconds after the one before it
as their times differ (1 s when that is not between 0 and 60 s); the lines in
between follow at once; a looped capture without RMC sentences starts again 1 s
after its last line. While no program has the device open, lines are dropped
as a real receiver&apos;s would be. Lines longer than a receiver&apos;s 201 characters
(CR LF included) are skipped. Without --loop the device stays open and silent
after the last line.
</translation>
    </message>
    <message>
        <source>no lines in %1</source>
        <translation>no lines in %1</translation>
    </message>
    <message>
        <source>cannot write: %1</source>
        <translation>cannot write: %1</translation>
    </message>
    <message>
        <source>cannot start %1 again</source>
        <translation>cannot start %1 again</translation>
    </message>
    <message>
        <source>cannot watch for signals: %1</source>
        <translation>cannot watch for signals: %1</translation>
    </message>
    <message>
        <source>cannot open a pseudo-terminal: %1</source>
        <translation>cannot open a pseudo-terminal: %1</translation>
    </message>
    <message>
        <source>cannot link %1: %2</source>
        <translation>cannot link %1: %2</translation>
    </message>
    <message>
        <source>link</source>
        <translation>link</translation>
    </message>
</context>
</TS>
