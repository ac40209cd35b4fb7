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
        <source>Reminds you of your tasks when you come near their places.</source>
        <translation>Напоминает о делах, когда вы рядом с нужным местом.</translation>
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
        <source>%s in %d meters</source>
        <translation>%s в %d метрах</translation>
    </message>
    <message>
        <source>%s in %d feet</source>
        <translation>%s в %d футах</translation>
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
</context>
</TS>
