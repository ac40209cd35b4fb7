<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru">
<context>
    <name>Tovrik</name>
    <message>
        <source>Булочная</source>
        <translation>Булочная</translation>
    </message>
    <message>
        <source>Аптека</source>
        <translation>Аптека</translation>
    </message>
    <message>
        <source>Почта</source>
        <translation>Почта</translation>
    </message>
    <message>
        <source>Вокзал</source>
        <translation>Вокзал</translation>
    </message>
    <message>
        <source>Купить хлеб</source>
        <translation>Купить хлеб</translation>
    </message>
    <message>
        <source>Купить витамины</source>
        <translation>Купить витамины</translation>
    </message>
    <message>
        <source>Купить батарейки</source>
        <translation>Купить батарейки</translation>
    </message>
    <message>
        <source>Отправить посылку</source>
        <translation>Отправить посылку</translation>
    </message>
    <message>
        <source>Оплатить квартиру</source>
        <translation>Оплатить квартиру</translation>
    </message>
    <message>
        <source>Купить билеты на электричку</source>
        <translation>Купить билеты на электричку</translation>
    </message>
    <message>
        <source>Keep places and tasks in FILE.</source>
        <translation>Хранить места и задачи в ФАЙЛЕ.</translation>
    </message>
    <message>
        <source>FILE</source>
        <translation>ФАЙЛ</translation>
    </message>
    <message>
        <source>Run on sample places and tasks along a recorded drive.</source>
        <translation>Запустить на примерах мест и задач вдоль записанной поездки.</translation>
    </message>
    <message>
        <source>The demo keeps its own store; leave out --store.</source>
        <translation>Демонстрация хранит свои данные сама; уберите --store.</translation>
    </message>
    <message>
        <source>The change could not be saved: %1</source>
        <translation>Изменение не удалось сохранить: %1</translation>
    </message>
    <message>
        <source>Показать или скрыть</source>
        <translation>Показать или скрыть</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Выход</translation>
    </message>
    <message>
        <source>Tovrik cannot use its data file
%1

%2

Places and tasks you add now will not be kept.</source>
        <translation>Tovrik не может использовать свой файл данных
%1

%2

Места и задачи, добавленные сейчас, не сохранятся.</translation>
    </message>
    <message>
        <source>The settings could not be saved.</source>
        <translation>Настройки не удалось сохранить.</translation>
    </message>
    <message>
        <source>Tovrik</source>
        <translation>Tovrik</translation>
    </message>
    <message>
        <source>Select</source>
        <translation>Выбор</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Новое место...</source>
        <translation>Новое место...</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Имя:</translation>
    </message>
    <message>
        <source>Position:</source>
        <translation>Позиция:</translation>
    </message>
    <message>
        <source>Range:</source>
        <translation>Диапазон:</translation>
    </message>
    <message>
        <source>meters</source>
        <translation>метров</translation>
    </message>
    <message>
        <source>Speed limit:</source>
        <translation>Скорость:</translation>
    </message>
    <message>
        <source>km/h</source>
        <translation>км/ч</translation>
    </message>
    <message>
        <source>Comments:</source>
        <translation>Заметки:</translation>
    </message>
    <message>
        <source>Новое место</source>
        <translation>Новое место</translation>
    </message>
    <message>
        <source>Имя:</source>
        <translation>Имя:</translation>
    </message>
    <message>
        <source>Координаты:</source>
        <translation>Координаты:</translation>
    </message>
    <message>
        <source>Диапазон:</source>
        <translation>Диапазон:</translation>
    </message>
    <message>
        <source>метров</source>
        <translation>метров</translation>
    </message>
    <message>
        <source>Скорость:</source>
        <translation>Скорость:</translation>
    </message>
    <message>
        <source>км/ч</source>
        <translation>км/ч</translation>
    </message>
    <message>
        <source>Комментарии:</source>
        <translation>Комментарии:</translation>
    </message>
    <message>
        <source>Notify if I&apos;m close to:</source>
        <translation>Предупреждать, если я недалеко от:</translation>
    </message>
    <message>
        <source>Advanced...</source>
        <translation>Дополнительно...</translation>
    </message>
    <message>
        <source>Предупреждать, если я недалеко от:</source>
        <translation>Предупреждать, если я недалеко от:</translation>
    </message>
    <message>
        <source>GPS port:</source>
        <translation>Порт GPS:</translation>
    </message>
    <message>
        <source>Distance/Speed:</source>
        <translation>Расстояние/скорость:</translation>
    </message>
    <message>
        <source>Настройки GPS</source>
        <translation>Настройки GPS</translation>
    </message>
    <message>
        <source>COM порт:</source>
        <translation>COM порт:</translation>
    </message>
    <message>
        <source>Единицы</source>
        <translation>Единицы</translation>
    </message>
    <message>
        <source>Расстояние:</source>
        <translation>Расстояние:</translation>
    </message>
    <message>
        <source>Tovrik
Версия 0.1
Напоминает о делах, когда вы рядом с нужным местом.
© 2026 Quorl
tovrik@quorl.org</source>
        <translation>Tovrik
Версия 0.1
Напоминает о делах, когда вы рядом с нужным местом.
© 2026 Quorl
tovrik@quorl.org</translation>
    </message>
    <message>
        <source>О программе</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>Удалить задачу</source>
        <translation>Удалить задачу</translation>
    </message>
    <message>
        <source>Все места...</source>
        <translation>Все места...</translation>
    </message>
    <message>
        <source>Настройки...</source>
        <translation>Настройки...</translation>
    </message>
    <message>
        <source>О программе...</source>
        <translation>О программе...</translation>
    </message>
    <message>
        <source>Редактировать место</source>
        <translation>Редактировать место</translation>
    </message>
    <message>
        <source>Удалить место</source>
        <translation>Удалить место</translation>
    </message>
    <message>
        <source>Меню</source>
        <translation>Меню</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>GPS недоступен</source>
        <translation>GPS недоступен</translation>
    </message>
    <message>
        <source>Определение положения...</source>
        <translation>Определение положения...</translation>
    </message>
    <message>
        <source>Старт GPS</source>
        <translation>Старт GPS</translation>
    </message>
    <message>
        <source>Выполнить</source>
        <translation>Выполнить</translation>
    </message>
    <message>
        <source>Включить</source>
        <translation>Включить</translation>
    </message>
    <message>
        <source>Место</source>
        <translation>Место</translation>
    </message>
    <message>
        <source>Задача</source>
        <translation>Задача</translation>
    </message>
    <message>
        <source>Места:</source>
        <translation>Места:</translation>
    </message>
    <message>
        <source>Введите имя</source>
        <translation>Введите имя</translation>
    </message>
    <message>
        <source>Выберите, чтобы доб. задание</source>
        <translation>Выберите, чтобы доб. задание</translation>
    </message>
    <message>
        <source>Добавить задание сюда</source>
        <translation>Добавить задание сюда</translation>
    </message>
    <message>
        <source>Метры</source>
        <translation>Метры</translation>
    </message>
    <message>
        <source>Мили</source>
        <translation>Мили</translation>
    </message>
    <message>
        <source>Узлы/морские мили</source>
        <translation>Узлы/морские мили</translation>
    </message>
    <message>
        <source>секунд назад</source>
        <translation>секунд назад</translation>
    </message>
    <message>
        <source>&lt;b&gt;%s&lt;/b&gt; в %d метрах - %s</source>
        <translation>&lt;b&gt;%s&lt;/b&gt; в %d метрах - %s</translation>
    </message>
    <message>
        <source>Выберите хотя бы одно место</source>
        <translation>Выберите хотя бы одно место</translation>
    </message>
    <message>
        <source>Системные настройки</source>
        <translation>Системные настройки</translation>
    </message>
    <message>
        <source>&lt;b&gt;%s&lt;/b&gt; в %d футах - %s</source>
        <translation>&lt;b&gt;%s&lt;/b&gt; в %d футах - %s</translation>
    </message>
    <message>
        <source>футов</source>
        <translation>футов</translation>
    </message>
    <message>
        <source>миль/ч</source>
        <translation>миль/ч</translation>
    </message>
    <message>
        <source>узлов</source>
        <translation>узлов</translation>
    </message>
    <message>
        <source>Please enter an integer.</source>
        <translation>Введите целое число.</translation>
    </message>
    <message>
        <source>Please enter a number.</source>
        <translation>Введите число.</translation>
    </message>
    <message>
        <source>Please enter an integer between %1 and %2.</source>
        <translation>Введите целое число от %1 до %2.</translation>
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
        <translation>Напоминает о делах, когда вы оказываетесь рядом с их местами.

Настройки: %1
  Com (источник GPS) и Units; в [Ports] порту можно назначить другое устройство.
Места и задачи: %2

Источники GPS (настройка Com):
  COM0 … COM9     последовательный приёмник NMEA, 4800 бод; /dev/ttyUSB0 … 9,
                  если в [Ports] не указано другое устройство
  GPD0            системная служба положения: gpsd, иначе GeoClue2

Переменные окружения:
  TOVRIK_STORE             файл мест и задач, как --store
  TOVRIK_PLATFORM_TYPE     Smartphone — раскладка телефона, PocketPC — остальные
  TOVRIK_LOCATION_SERVICE  gpsd или geoclue: GPD0 берёт только эту службу
  TOVRIK_GPSD_HOST, TOVRIK_GPSD_PORT  где слушает gpsd (localhost, 2947)
  XDG_CONFIG_HOME, XDG_DATA_HOME  папки настроек и мест
  XDG_RUNTIME_DIR          папка сокета, который оставляет одного Tovrik на пользователя
  QT_LOGGING_RULES         &quot;tovrik.*.debug=true&quot; записывает в журнал всё</translation>
    </message>
    <message>
        <source>A geo: link to keep as a new place (the desktop passes it).</source>
        <translation>Ссылка geo: на новое место (её передаёт рабочий стол).</translation>
    </message>
    <message>
        <source>Tovrik takes one geo: link at most, such as geo:55.7558,37.6173.</source>
        <translation>Tovrik принимает не больше одной ссылки geo:, например geo:55.7558,37.6173.</translation>
    </message>
    <message>
        <source>%1: нет %2</source>
        <translation>%1: нет %2</translation>
    </message>
    <message>
        <source>%1: устройство не задано</source>
        <translation>%1: устройство не задано</translation>
    </message>
    <message>
        <source>%1: нельзя открыть %2</source>
        <translation>%1: нельзя открыть %2</translation>
    </message>
    <message>
        <source>%1: порт не открывается</source>
        <translation>%1: порт не открывается</translation>
    </message>
    <message>
        <source>Нет ни gpsd, ни GeoClue</source>
        <translation>Нет ни gpsd, ни GeoClue</translation>
    </message>
    <message>
        <source>Доступ к позиции запрещён</source>
        <translation>Доступ к позиции запрещён</translation>
    </message>
    <message>
        <source>%1: ошибка чтения</source>
        <translation>%1: ошибка чтения</translation>
    </message>
    <message>
        <source>%1: нет данных</source>
        <translation>%1: нет данных</translation>
    </message>
    <message>
        <source>Сбой, повтор через минуту</source>
        <translation>Сбой, повтор через минуту</translation>
    </message>
    <message>
        <source>Tovrik продолжает напоминать</source>
        <translation>Tovrik продолжает напоминать</translation>
    </message>
    <message>
        <source>Окно закрыто, но напоминания о задачах будут приходить. Чтобы открыть окно, запустите Tovrik снова; чтобы завершить работу, выберите «Выход» в меню.</source>
        <translation>Окно закрыто, но напоминания о задачах будут приходить. Чтобы открыть окно, запустите Tovrik снова; чтобы завершить работу, выберите «Выход» в меню.</translation>
    </message>
    <message>
        <source>Ссылка на место не открыта: %1</source>
        <translation>Ссылка на место не открыта: %1</translation>
    </message>
    <message>
        <source>Запущенный Tovrik хранит места в другом файле: %1</source>
        <translation>Запущенный Tovrik хранит места в другом файле: %1</translation>
    </message>
    <message>
        <source>Новая задача</source>
        <translation>Новая задача</translation>
    </message>
    <message>
        <source>Задачи</source>
        <translation>Задачи</translation>
    </message>
    <message>
        <source>Удалить задачу «%1»?</source>
        <translation>Удалить задачу «%1»?</translation>
    </message>
    <message>
        <source>Удалить %1 задачу?</source>
        <translation>Удалить %1 задачу?</translation>
    </message>
    <message>
        <source>Удалить %1 задачи?</source>
        <translation>Удалить %1 задачи?</translation>
    </message>
    <message>
        <source>Удалить %1 задач?</source>
        <translation>Удалить %1 задач?</translation>
    </message>
    <message>
        <source>%1	%2	%3	%4	%5 м	%6 км/ч
</source>
        <translation>%1	%2	%3	%4	%5 м	%6 км/ч
</translation>
    </message>
    <message>
        <source>Запущенный Tovrik ответил непонятно</source>
        <translation>Запущенный Tovrik ответил непонятно</translation>
    </message>
    <message>
        <source>Файл мест %1 не открыт: %2</source>
        <translation>Файл мест %1 не открыт: %2</translation>
    </message>
    <message>
        <source>Не удаётся открыть файл: %1</source>
        <translation>Не удаётся открыть файл: %1</translation>
    </message>
    <message>
        <source>Файл больше 20 МБ, такой файл мест не читается</source>
        <translation>Файл больше 20 МБ, такой файл мест не читается</translation>
    </message>
    <message>
        <source>Это не файл мест GPX, KML или GeoJSON</source>
        <translation>Это не файл мест GPX, KML или GeoJSON</translation>
    </message>
    <message>
        <source>Файл объявляет свой DTD (сущности), такие файлы не читаются</source>
        <translation>Файл объявляет свой DTD (сущности), такие файлы не читаются</translation>
    </message>
    <message>
        <source>Слишком глубокая вложенность, строка %1</source>
        <translation>Слишком глубокая вложенность, строка %1</translation>
    </message>
    <message>
        <source>Ошибка в файле, строка %1: %2</source>
        <translation>Ошибка в файле, строка %1: %2</translation>
    </message>
    <message>
        <source>В файле GeoJSON нет Feature или FeatureCollection</source>
        <translation>В файле GeoJSON нет Feature или FeatureCollection</translation>
    </message>
    <message>
        <source>Не удаётся записать файл «%1»: %2</source>
        <translation>Не удаётся записать файл «%1»: %2</translation>
    </message>
    <message>
        <source>нет имени</source>
        <translation>нет имени</translation>
    </message>
    <message>
        <source>не точка: %1</source>
        <translation>не точка: %1</translation>
    </message>
    <message>
        <source>нет геометрии</source>
        <translation>нет геометрии</translation>
    </message>
    <message>
        <source>нет координат</source>
        <translation>нет координат</translation>
    </message>
    <message>
        <source>Импорт мест</source>
        <translation>Импорт мест</translation>
    </message>
    <message>
        <source>Экспорт мест</source>
        <translation>Экспорт мест</translation>
    </message>
    <message>
        <source>Файлы мест (*.gpx *.kml *.geojson *.json);;GPX (*.gpx);;KML (*.kml);;GeoJSON (*.geojson *.json)</source>
        <translation>Файлы мест (*.gpx *.kml *.geojson *.json);;GPX (*.gpx);;KML (*.kml);;GeoJSON (*.geojson *.json)</translation>
    </message>
    <message>
        <source>В файле нет мест</source>
        <translation>В файле нет мест</translation>
    </message>
    <message>
        <source>Строка %1: %2</source>
        <translation>Строка %1: %2</translation>
    </message>
    <message>
        <source>Tovrik ещё запускается: повторите чуть позже</source>
        <translation>Tovrik ещё запускается: повторите чуть позже</translation>
    </message>
    <message>
        <source>Неизвестный запрос: «%1»</source>
        <translation>Неизвестный запрос: «%1»</translation>
    </message>
    <message>
        <source>Нет места «%1»</source>
        <translation>Нет места «%1»</translation>
    </message>
    <message>
        <source>Несколько мест называются «%1»: укажите номер места</source>
        <translation>Несколько мест называются «%1»: укажите номер места</translation>
    </message>
    <message>
        <source>Нет задачи «%1»</source>
        <translation>Нет задачи «%1»</translation>
    </message>
    <message>
        <source>Несколько задач называются «%1»: укажите номер задачи</source>
        <translation>Несколько задач называются «%1»: укажите номер задачи</translation>
    </message>
    <message>
        <source>Укажите название места</source>
        <translation>Укажите название места</translation>
    </message>
    <message>
        <source>Место «%1» уже есть</source>
        <translation>Место «%1» уже есть</translation>
    </message>
    <message>
        <source>Укажите текст задачи</source>
        <translation>Укажите текст задачи</translation>
    </message>
    <message>
        <source>Радиус должен быть от %1 до %2 м</source>
        <translation>Радиус должен быть от %1 до %2 м</translation>
    </message>
    <message>
        <source>Скорость должна быть от %1 до %2 км/ч</source>
        <translation>Скорость должна быть от %1 до %2 км/ч</translation>
    </message>
    <message>
        <source>Изменение не сохранено: %1</source>
        <translation>Изменение не сохранено: %1</translation>
    </message>
    <message>
        <source>Текущее положение</source>
        <translation>Текущее положение</translation>
    </message>
    <message>
        <source>Импорт мест...</source>
        <translation>Импорт мест...</translation>
    </message>
    <message>
        <source>Экспорт мест...</source>
        <translation>Экспорт мест...</translation>
    </message>
    <message>
        <source>Введите координаты</source>
        <translation>Введите координаты</translation>
    </message>
    <message>
        <source>Не удаётся прочитать координаты: «%1»</source>
        <translation>Не удаётся прочитать координаты: «%1»</translation>
    </message>
    <message>
        <source>«%1» не число</source>
        <translation>«%1» не число</translation>
    </message>
    <message>
        <source>Широта «%1» вне пределов от -90 до 90</source>
        <translation>Широта «%1» вне пределов от -90 до 90</translation>
    </message>
    <message>
        <source>Долгота «%1» вне пределов от -180 до 180</source>
        <translation>Долгота «%1» вне пределов от -180 до 180</translation>
    </message>
    <message>
        <source>Минут должно быть меньше 60: «%1»</source>
        <translation>Минут должно быть меньше 60: «%1»</translation>
    </message>
    <message>
        <source>Секунд должно быть меньше 60: «%1»</source>
        <translation>Секунд должно быть меньше 60: «%1»</translation>
    </message>
    <message>
        <source>Нет долготы после «%1»</source>
        <translation>Нет долготы после «%1»</translation>
    </message>
    <message>
        <source>Лишний текст после координат: «%1»</source>
        <translation>Лишний текст после координат: «%1»</translation>
    </message>
    <message>
        <source>Неясно, где широта, а где долгота: «%1»</source>
        <translation>Неясно, где широта, а где долгота: «%1»</translation>
    </message>
    <message>
        <source>Минус и буква полушария вместе: «%1»</source>
        <translation>Минус и буква полушария вместе: «%1»</translation>
    </message>
    <message>
        <source>Это не ссылка geo:</source>
        <translation>Это не ссылка geo:</translation>
    </message>
    <message>
        <source>Ссылка geo: длиннее 2 КБ</source>
        <translation>Ссылка geo: длиннее 2 КБ</translation>
    </message>
    <message>
        <source>Неверная %-кодировка в ссылке: «%1»</source>
        <translation>Неверная %-кодировка в ссылке: «%1»</translation>
    </message>
    <message>
        <source>Система координат «%1» не поддерживается, только wgs84</source>
        <translation>Система координат «%1» не поддерживается, только wgs84</translation>
    </message>
    <message>
        <source>Неверная точность в ссылке: «%1»</source>
        <translation>Неверная точность в ссылке: «%1»</translation>
    </message>
    <message>
        <source>В ссылке нет координат: «%1»</source>
        <translation>В ссылке нет координат: «%1»</translation>
    </message>
    <message>
        <source>Положение по GPS пока неизвестно: введите координаты.</source>
        <translation>Положение по GPS пока неизвестно: введите координаты.</translation>
    </message>
    <message>
        <source>Мест пока нет. Нажмите «Новое место...», чтобы добавить место.</source>
        <translation>Мест пока нет. Нажмите «Новое место...», чтобы добавить место.</translation>
    </message>
    <message>
        <source>Выбрать места</source>
        <translation>Выбрать места</translation>
    </message>
    <message>
        <source>Удалить место «%1»?</source>
        <translation>Удалить место «%1»?</translation>
    </message>
    <message>
        <source>Удалить место «%1»?
Его используют задачи: %2.</source>
        <translation>Удалить место «%1»?
Его используют задачи: %2.</translation>
    </message>
    <message>
        <source>Удалить выбранные места (%1)?</source>
        <translation>Удалить выбранные места (%1)?</translation>
    </message>
    <message>
        <source>Удалить выбранные места (%1)?
Их используют задачи: %2.</source>
        <translation>Удалить выбранные места (%1)?
Их используют задачи: %2.</translation>
    </message>
    <message>
        <source>Задача не привязана ни к одному месту и не напомнит. Откройте её, чтобы выбрать места.</source>
        <translation>Задача не привязана ни к одному месту и не напомнит. Откройте её, чтобы выбрать места.</translation>
    </message>
    <message>
        <source>Да</source>
        <translation>Да</translation>
    </message>
    <message>
        <source>Нет</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>%1 (уже есть)</source>
        <translation>%1 (уже есть)</translation>
    </message>
    <message>
        <source>Найдено мест: %1</source>
        <translation>Найдено мест: %1</translation>
    </message>
    <message>
        <source>Пропущено: %1</source>
        <translation>Пропущено: %1</translation>
    </message>
    <message>
        <source>Открыть на весь экран</source>
        <translation>Открыть на весь экран</translation>
    </message>
    <message>
        <source>Добавлено мест: %1, пропущено: %2
</source>
        <translation>Добавлено мест: %1, пропущено: %2
</translation>
    </message>
    <message>
        <source>строка %1: %2</source>
        <translation>строка %1: %2</translation>
    </message>
    <message>
        <source>Start without the window (as at login); starting Tovrik again or its tray icon shows it.</source>
        <translation>Запуститься без окна (как при входе); окно покажет новый запуск Tovrik или его значок в трее.</translation>
    </message>
    <message>
        <source>Tovrik напоминает о задачах, только пока он запущен.</source>
        <translation>Tovrik напоминает о задачах, только пока он запущен.</translation>
    </message>
    <message>
        <source>Система не разрешила запускать Tovrik при входе.</source>
        <translation>Система не разрешила запускать Tovrik при входе.</translation>
    </message>
    <message>
        <source>Не удалось записать файл автозапуска %1: %2</source>
        <translation>Не удалось записать файл автозапуска %1: %2</translation>
    </message>
    <message>
        <source>Не удалось удалить файл автозапуска %1: %2</source>
        <translation>Не удалось удалить файл автозапуска %1: %2</translation>
    </message>
    <message>
        <source>Файл автозапуска %1 изменён вручную, и Tovrik оставил его как есть.</source>
        <translation>Файл автозапуска %1 изменён вручную, и Tovrik оставил его как есть.</translation>
    </message>
    <message>
        <source>Tovrik будет запускаться при входе</source>
        <translation>Tovrik будет запускаться при входе</translation>
    </message>
    <message>
        <source>Чтобы напоминания приходили, Tovrik запускается в фоне при каждом входе. Выключить это можно в настройках.</source>
        <translation>Чтобы напоминания приходили, Tovrik запускается в фоне при каждом входе. Выключить это можно в настройках.</translation>
    </message>
    <message>
        <source>Запускать при входе</source>
        <translation>Запускать при входе</translation>
    </message>
    <message>
        <source>Cannot start the demo: %1 was not found. Looked for:%2</source>
        <translation>Демонстрация не запускается: не найден %1. Искали:%2</translation>
    </message>
    <message>
        <source>Cannot start the demo: the demo drive %1 was not found. Looked for:%2</source>
        <translation>Демонстрация не запускается: не найдена запись поездки %1. Искали:%2</translation>
    </message>
    <message>
        <source>Cannot start the demo: cannot make a temporary folder in %1: %2</source>
        <translation>Демонстрация не запускается: не удаётся создать временную папку в %1: %2</translation>
    </message>
    <message>
        <source>Cannot start the demo: cannot write %1</source>
        <translation>Демонстрация не запускается: не удаётся записать %1</translation>
    </message>
    <message>
        <source>Cannot start the demo: cannot fill %1: %2</source>
        <translation>Демонстрация не запускается: не удаётся заполнить %1: %2</translation>
    </message>
    <message>
        <source>Cannot start the demo: cannot start %1: %2</source>
        <translation>Демонстрация не запускается: не удаётся запустить %1: %2</translation>
    </message>
    <message>
        <source>Cannot start the demo: cannot run %1: %2</source>
        <translation>Демонстрация не запускается: не удаётся выполнить %1: %2</translation>
    </message>
    <message>
        <source>Cannot start the demo: %1 ended at once (exit status %2)</source>
        <translation>Демонстрация не запускается: %1 сразу завершился (код выхода %2)</translation>
    </message>
    <message>
        <source>Cannot start the demo: %1 ended at once (signal %2)</source>
        <translation>Демонстрация не запускается: %1 сразу завершился (сигнал %2)</translation>
    </message>
    <message>
        <source>Cannot start the demo: %1 made no terminal at %2</source>
        <translation>Демонстрация не запускается: %1 не создал терминал %2</translation>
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
        <translation>Использование: tovrik-places [--store ФАЙЛ] [--json] КОМАНДА [АРГУМЕНТ...]

Показывает и меняет места и задачи Tovrik. Пока Tovrik запущен, изменение
передаётся ему, так что его окно и напоминания сразу следуют за ним.

Места (МЕСТО — имя места или его номер, как его показывает list):
  list                          места: номер, имя, координаты
  add ИМЯ КООРДИНАТЫ            новое место; КООРДИНАТЫ как &quot;55.7558, 37.6173&quot;,
                                &quot;55°45&apos;21&quot;N 37°37&apos;02&quot;E&quot; или ссылка geo:
  rename МЕСТО ИМЯ              даёт месту другое имя
  move МЕСТО КООРДИНАТЫ         переносит место в другие координаты
  remove МЕСТО                  удаляет место и отвязывает от него задачи
  import ФАЙЛ                   добавляет места из файла GPX, KML или GeoJSON;
                                печатает, сколько добавлено, а каждую запись,
                                которая не место, — в стандартный поток ошибок
  export ФАЙЛ                   записывает места в ФАЙЛ: GPX для .gpx,
                                GeoJSON для .geojson или .json

Задачи (ЗАДАЧА — номер задачи, как его показывает tasks, или её текст):
  tasks                         задачи: номер, выполнена, текст, места, радиус,
                                скорость
  add-task ТЕКСТ --place МЕСТО [--place МЕСТО...] [--range МЕТРЫ] [--speed КМ/Ч]
                                новая задача (радиус 100 м и 50 км/ч, если они
                                не заданы)
  done ЗАДАЧА                   отмечает задачу выполненной
  undone ЗАДАЧА                 снимает с задачи отметку о выполнении
  remove-task ЗАДАЧА            удаляет задачу

Параметры:
  --store ФАЙЛ                  файл хранилища, как у tovrik
  --json                        вывод для других программ
  -h, --help                    этот текст

Код выхода: 0 — сделано, 1 — отказ (причина в стандартном потоке ошибок),
2 — неверный вызов.
</translation>
    </message>
    <message>
        <source>no command given</source>
        <translation>команда не указана</translation>
    </message>
    <message>
        <source>unknown command &apos;%1&apos;</source>
        <translation>неизвестная команда «%1»</translation>
    </message>
    <message>
        <source>%1 takes no arguments</source>
        <translation>команде %1 аргументы не нужны</translation>
    </message>
    <message>
        <source>%1 takes one argument</source>
        <translation>команде %1 нужен один аргумент</translation>
    </message>
    <message>
        <source>%1 takes two arguments</source>
        <translation>команде %1 нужны два аргумента</translation>
    </message>
    <message>
        <source>--place, --range and --speed belong to add-task</source>
        <translation>--place, --range и --speed — параметры команды add-task</translation>
    </message>
    <message>
        <source>export writes .gpx, .geojson or .json</source>
        <translation>export записывает только .gpx, .geojson или .json</translation>
    </message>
    <message>
        <source>--range and --speed take numbers</source>
        <translation>значения --range и --speed — числа</translation>
    </message>
    <message>
        <source>the request could not be sent: %1</source>
        <translation>запрос не отправлен: %1</translation>
    </message>
    <message>
        <source>the running instance did not answer</source>
        <translation>запущенная программа не ответила</translation>
    </message>
    <message>
        <source>Запрос не понят</source>
        <translation>Запрос не понят</translation>
    </message>
    <message>
        <source>Запрос другой версии Tovrik: обновите обе программы до одной версии</source>
        <translation>Запрос другой версии Tovrik: обновите обе программы до одной версии</translation>
    </message>
    <message>
        <source>Запрос слишком длинный</source>
        <translation>Запрос слишком длинный</translation>
    </message>
    <message>
        <source>Tovrik cannot listen on %1: %2.</source>
        <translation>Tovrik не может принимать запросы через %1: %2.</translation>
    </message>
    <message>
        <source>Tovrik cannot use the folder %1 for its lock and socket: %2.</source>
        <translation>Tovrik не может держать блокировку и сокет в папке %1: %2.</translation>
    </message>
    <message>
        <source>Tovrik cannot lock %1: %2.</source>
        <translation>Tovrik не может заблокировать %1: %2.</translation>
    </message>
    <message>
        <source>Tovrik runs already but did not answer: %1.</source>
        <translation>Tovrik уже запущен, но не ответил: %1.</translation>
    </message>
    <message>
        <source>Tovrik runs already but cannot be reached at %1: %2.</source>
        <translation>Tovrik уже запущен, но недоступен через %1: %2.</translation>
    </message>
    <message>
        <source>it is a symbolic link</source>
        <translation>это символическая ссылка</translation>
    </message>
    <message>
        <source>it is not a folder</source>
        <translation>это не папка</translation>
    </message>
    <message>
        <source>it belongs to another user (uid %1)</source>
        <translation>она принадлежит другому пользователю (номер %1)</translation>
    </message>
    <message>
        <source>other users may write to it</source>
        <translation>в неё могут писать другие пользователи</translation>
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
        <translation>Использование: tovrik-nmea [--all] [ФАЙЛ]...
Расшифровывает текст NMEA 0183 так же, как Tovrik, и печатает по объекту JSON
на каждую строку, которая даёт положение. Читает стандартный ввод, если ФАЙЛ
не указан (или указан &quot;-&quot;).

  --all    печатать и {&quot;line&quot;:N,&quot;fix&quot;:false} для строк без положения
  --help   показать этот текст

lat и lon — градусы со знаком, speed — км/ч, course — градусы, utcTime — секунды
с 1970 года (-1, если неизвестно). Строка длиннее 65536 байт никогда не даёт
положения (строка приёмника — не длиннее 201). Код выхода 2, если файл
не читается.
</translation>
    </message>
    <message>
        <source>cannot open %1: %2</source>
        <translation>не удаётся открыть %1: %2</translation>
    </message>
    <message>
        <source>cannot read %1: %2</source>
        <translation>не удаётся прочитать %1: %2</translation>
    </message>
    <message>
        <source>standard input</source>
        <translation>стандартный ввод</translation>
    </message>
    <message>
        <source>unknown option %1</source>
        <translation>неизвестный параметр %1</translation>
    </message>
    <message>
        <source>lines read: %1, fixes decoded: %2</source>
        <translation>прочитано строк: %1, получено положений: %2</translation>
    </message>
    <message>
        <source>cannot write the output: %1</source>
        <translation>не удаётся записать вывод: %1</translation>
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
        <translation>Использование: tovrik-replay [--rate N] [--loop] [--link ПУТЬ] ФАЙЛ
Открывает псевдотерминал, печатает путь к его устройству первой строкой
стандартного вывода и пишет в него запись NMEA из ФАЙЛА, как это делал бы
приёмник, пока его не остановят (Ctrl+C, SIGTERM). Укажите порту COM
напечатанный путь (или ПУТЬ).

  --rate N     писать N строк в секунду, а не по времени предложений RMC
  --loop       после последней строки записи начинать её заново
  --link ПУТЬ  сделать ещё и ПУТЬ символической ссылкой на устройство
               (удаляется в конце)
  --help       показать этот текст

По умолчанию каждое предложение RMC пишется через столько секунд после
предыдущего, на сколько различается их время (через 1 с, если разница не от 0
до 60 с); строки между ними идут сразу; запись без предложений RMC в цикле
начинается заново через 1 с после последней строки. Пока устройство не открыто
ни одной программой, строки пропадают, как у настоящего приёмника. Строки
длиннее 201 символа приёмника (вместе с CR LF) пропускаются. Без --loop
устройство после последней строки остаётся открытым и молчит.
</translation>
    </message>
    <message>
        <source>no lines in %1</source>
        <translation>в %1 нет строк</translation>
    </message>
    <message>
        <source>cannot write: %1</source>
        <translation>не удаётся записать: %1</translation>
    </message>
    <message>
        <source>cannot start %1 again</source>
        <translation>не удаётся начать %1 заново</translation>
    </message>
    <message>
        <source>cannot watch for signals: %1</source>
        <translation>не удаётся следить за сигналами: %1</translation>
    </message>
    <message>
        <source>cannot open a pseudo-terminal: %1</source>
        <translation>не удаётся открыть псевдотерминал: %1</translation>
    </message>
    <message>
        <source>cannot link %1: %2</source>
        <translation>не удаётся создать ссылку %1: %2</translation>
    </message>
    <message>
        <source>link</source>
        <translation>ссылка</translation>
    </message>
</context>
</TS>
