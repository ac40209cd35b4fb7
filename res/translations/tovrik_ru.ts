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
</context>
</TS>
