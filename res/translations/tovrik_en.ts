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
        <source>Reminds you of your tasks when you come near their places.</source>
        <translation>Reminds you of your tasks when you come near their places.</translation>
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
        <source>%s in %d meters</source>
        <translation>%s in %d meters</translation>
    </message>
    <message>
        <source>%s in %d feet</source>
        <translation>%s in %d feet</translation>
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
</context>
</TS>
