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
    <name>BitmapCheck</name>
    <message>
        <source>файл повреждён: это не рисунок BMP</source>
        <translation>the file is damaged: it is not a BMP picture</translation>
    </message>
    <message>
        <source>файл повреждён: рисунок обрезан</source>
        <translation>the file is damaged: the picture is cut off</translation>
    </message>
    <message>
        <source>файл пуст</source>
        <translation>the file is empty</translation>
    </message>
</context>
<context>
    <name>Codepage</name>
    <message>
        <source>Нет преобразования %1 -&gt; %2</source>
        <translation>No conversion %1 -&gt; %2</translation>
    </message>
    <message>
        <source>Символ &quot;%1&quot; (позиция %2) не может быть записан в кодировке %3</source>
        <translation>The character &quot;%1&quot; (position %2) cannot be written in the encoding %3</translation>
    </message>
    <message>
        <source>Байт 0x%1 (позиция %2) не может быть записан в кодировке %3</source>
        <translation>The byte 0x%1 (position %2) cannot be written in the encoding %3</translation>
    </message>
</context>
<context>
    <name>Dialogs</name>
    <message>
        <source>Триггеры</source>
        <translation>Flip-flops</translation>
    </message>
    <message>
        <source>ОК</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>Glyphs</name>
    <message>
        <source>не удалось прочитать рисунок BMP</source>
        <translation>the BMP picture could not be read</translation>
    </message>
</context>
<context>
    <name>Grid</name>
    <message>
        <source>пусто</source>
        <translation>empty</translation>
    </message>
</context>
<context>
    <name>NameDialog</name>
    <message>
        <source>Ввод данных</source>
        <translation>Enter data</translation>
    </message>
    <message>
        <source>Введите фамилию, имя, отчество</source>
        <translation>Enter your full name</translation>
    </message>
    <message>
        <source>ОК</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>Records</name>
    <message>
        <source>Файл &quot;%1&quot;: %2</source>
        <translation>File &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>это каталог, а не файл</source>
        <translation>it is a folder, not a file</translation>
    </message>
    <message>
        <source>нет записи номер %1</source>
        <translation>there is no record number %1</translation>
    </message>
    <message>
        <source>файл не найден</source>
        <translation>file not found</translation>
    </message>
    <message>
        <source>нет доступа к файлу</source>
        <translation>access to the file is denied</translation>
    </message>
    <message>
        <source>диск доступен только для чтения</source>
        <translation>the disk is read-only</translation>
    </message>
    <message>
        <source>нет места на диске</source>
        <translation>no space left on the disk</translation>
    </message>
    <message>
        <source>ошибка записи</source>
        <translation>write error</translation>
    </message>
    <message>
        <source>ошибка чтения</source>
        <translation>read error</translation>
    </message>
</context>
<context>
    <name>Selection</name>
    <message>
        <source>Файлы данных повреждены. Не показано упражнений: %1</source>
        <translation>The data files are damaged. Exercises not shown: %1</translation>
    </message>
    <message>
        <source>повреждённых записей в файле %1: %2</source>
        <translation>damaged records in the file %1: %2</translation>
    </message>
    <message>
        <source>файл %1 обрезан: последняя запись неполна</source>
        <translation>the file %1 is cut short: its last record is incomplete</translation>
    </message>
    <message>
        <source>без матрицы переходов в файле %1: %2</source>
        <translation>without a transition matrix in the file %1: %2</translation>
    </message>
    <message>
        <source>без таблицы переходов в файле %1: %2</source>
        <translation>without a transition table in the file %1: %2</translation>
    </message>
    <message>
        <source>В ФИО есть знак «%1», который нельзя записать в отчёт.<byte value="xd"/>Введите ФИО русскими или латинскими буквами</source>
        <translation>The full name has the character &quot;%1&quot;, which cannot be written to the report.<byte value="xd"/>Type your full name in Russian or Latin letters</translation>
    </message>
    <message>
        <source>В файле TriggersInf.dat нет ни одного упражнения</source>
        <translation>The file TriggersInf.dat holds no exercise</translation>
    </message>
    <message>
        <source>ФИО не должно превышать 30 символов</source>
        <translation>The full name must not be longer than 30 characters</translation>
    </message>
</context>
<context>
    <name>Setup</name>
    <message>
        <source>пропущен вход %1 синтезируемого триггера</source>
        <translation>input %1 of the target flip-flop is missing</translation>
    </message>
    <message>
        <source>пропущен вход %1 базового триггера</source>
        <translation>input %1 of the base flip-flop is missing</translation>
    </message>
    <message>
        <source>недопустимая буква входа %1 синтезируемого триггера</source>
        <translation>input %1 of the target flip-flop has a letter that is not allowed</translation>
    </message>
    <message>
        <source>недопустимая буква входа %1 базового триггера</source>
        <translation>input %1 of the base flip-flop has a letter that is not allowed</translation>
    </message>
    <message>
        <source>нет входов синтезируемого триггера</source>
        <translation>the target flip-flop has no inputs</translation>
    </message>
    <message>
        <source>нет входов базового триггера</source>
        <translation>the base flip-flop has no inputs</translation>
    </message>
    <message>
        <source>больше трёх входов синтезируемого триггера</source>
        <translation>the target flip-flop has more than three inputs</translation>
    </message>
    <message>
        <source>больше трёх входов базового триггера</source>
        <translation>the base flip-flop has more than three inputs</translation>
    </message>
    <message>
        <source>входы синтезируемого триггера не раскрываются в пары R, S</source>
        <translation>the inputs of the target flip-flop do not expand into R, S pairs</translation>
    </message>
    <message>
        <source>входы базового триггера не раскрываются в пары R, S</source>
        <translation>the inputs of the base flip-flop do not expand into R, S pairs</translation>
    </message>
    <message>
        <source>Упражнение номер %1 в файле %2 повреждено: %3.<byte value="xd"/>Программа будет закрыта.</source>
        <translation>Exercise number %1 in the file %2 is damaged: %3.<byte value="xd"/>The program will close.</translation>
    </message>
    <message>
        <source>Упражнение номер %1: в файле %2 нет матрицы переходов базового триггера.<byte value="xd"/>Программа будет закрыта.</source>
        <translation>Exercise number %1: the file %2 has no transition matrix of the base flip-flop.<byte value="xd"/>The program will close.</translation>
    </message>
    <message>
        <source>Упражнение номер %1: в файле %2 нет таблицы переходов базового триггера.<byte value="xd"/>Программа будет закрыта.</source>
        <translation>Exercise number %1: the file %2 has no transition table of the base flip-flop.<byte value="xd"/>The program will close.</translation>
    </message>
    <message>
        <source>Упражнение номер %1: в файле %2 нет таблицы переходов синтезируемого триггера.<byte value="xd"/>Программа будет закрыта.</source>
        <translation>Exercise number %1: the file %2 has no transition table of the target flip-flop.<byte value="xd"/>The program will close.</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Выбор триггера</source>
        <translation>Choose a flip-flop</translation>
    </message>
    <message>
        <source>Асинхронные</source>
        <translation>Asynchronous</translation>
    </message>
    <message>
        <source>Синхронные</source>
        <translation>Synchronous</translation>
    </message>
</context>
</TS>
