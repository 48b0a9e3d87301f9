<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>Application</name>
    <message>
        <source>Неизвестная ошибка</source>
        <translation>Unknown error</translation>
    </message>
    <message>
        <source>Программа будет закрыта.</source>
        <translation>The program will close.</translation>
    </message>
</context>
<context>
    <name>Functions</name>
    <message>
        <source>Вариант %1</source>
        <translation>Variant %1</translation>
    </message>
    <message>
        <source>Введённая функция не соответствует карте Карно</source>
        <translation>The function entered does not match the Karnaugh map</translation>
    </message>
    <message>
        <source>Функция возбуждения</source>
        <translation>Input function</translation>
    </message>
    <message>
        <source>%1 принято. %2: %3</source>
        <translation>%1 accepted. %2: %3</translation>
    </message>
    <message>
        <source>%1 принято. Функция входа %2</source>
        <translation>%1 accepted. Input function %2</translation>
    </message>
</context>
<context>
    <name>Help</name>
    <message>
        <source>файл пуст</source>
        <translation>the file is empty</translation>
    </message>
    <message>
        <source>файл повреждён: это не текст RTF</source>
        <translation>the file is damaged: it is not RTF text</translation>
    </message>
    <message>
        <source>файл повреждён: текст обрезан</source>
        <translation>the file is damaged: the text is cut off</translation>
    </message>
</context>
<context>
    <name>Maps</name>
    <message>
        <source>Карта Карно %1</source>
        <translation>Karnaugh map %1</translation>
    </message>
    <message>
        <source>Карта Карно входа %1</source>
        <translation>Karnaugh map of input %1</translation>
    </message>
    <message>
        <source>Вход %1</source>
        <translation>Input %1</translation>
    </message>
    <message>
        <source>функция входа %1</source>
        <translation>input function %1</translation>
    </message>
    <message>
        <source>пусто</source>
        <translation>empty</translation>
    </message>
    <message>
        <source>карта входа %1</source>
        <translation>map of input %1</translation>
    </message>
    <message>
        <source>Ошибка</source>
        <translation>Mistake</translation>
    </message>
    <message>
        <source>          Абсолютно верно<byte value="xd"/>Доопределите переменные</source>
        <translation>        Absolutely right<byte value="xd"/>Assign the free variables</translation>
    </message>
    <message>
        <source>Введите 0 или 1</source>
        <translation>Enter 0 or 1</translation>
    </message>
</context>
<context>
    <name>Optimality</name>
    <message>
        <source>Этот вариант кодировки входов не оптимален</source>
        <translation>This input coding variant is not optimal</translation>
    </message>
    <message>
        <source>                     Абсолютно верно<byte value="xd"/>Это - оптимальный вариант кодировки входов</source>
        <translation>                    Absolutely right<byte value="xd"/>This is the optimal input coding variant</translation>
    </message>
</context>
<context>
    <name>Records</name>
    <message>
        <source>Файл &quot;%1&quot;: %2</source>
        <translation>File &quot;%1&quot;: %2</translation>
    </message>
</context>
<context>
    <name>TForm2</name>
    <message>
        <source>Таблицы</source>
        <translation>Tables</translation>
    </message>
    <message>
        <source>Полная таблица переходов</source>
        <translation>Full transition table</translation>
    </message>
    <message>
        <source>Матрица переходов</source>
        <translation>Transition matrix</translation>
    </message>
    <message>
        <source>Кодированная таблица переходов</source>
        <translation>Coded transition table</translation>
    </message>
    <message>
        <source>Кодировка входов</source>
        <translation>Input coding</translation>
    </message>
    <message>
        <source>Результаты</source>
        <translation>Results</translation>
    </message>
    <message>
        <source>Принять</source>
        <translation>Accept</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Вход</source>
        <translation>Input</translation>
    </message>
    <message>
        <source>Добавить</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Оптимальный</source>
        <translation>Optimal</translation>
    </message>
    <message>
        <source>Студент: </source>
        <translation>Student: </translation>
    </message>
    <message>
        <source>Количество допущенных ошибок  при заполнении:</source>
        <translation>Number of mistakes made when filling in:</translation>
    </message>
    <message>
        <source>ПТП базового триггера.......................................</source>
        <translation>FTT of the base flip-flop......................................</translation>
    </message>
    <message>
        <source>МП базового триггера..........................................</source>
        <translation>TM of the base flip-flop.......................................</translation>
    </message>
    <message>
        <source>КТП..................................................................................</source>
        <translation>CTT.....................................................................</translation>
    </message>
    <message>
        <source>карт Карно...................................................................</source>
        <translation>Karnaugh maps..................................................</translation>
    </message>
</context>
<context>
    <name>TForm3</name>
    <message>
        <source>Помощь</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Текст помощи</source>
        <translation>Help text</translation>
    </message>
</context>
</TS>
