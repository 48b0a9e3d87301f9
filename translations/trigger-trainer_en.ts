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
    <name>CodedTableCheck</name>
    <message>
        <source>Ошибка</source>
        <translation>Mistake</translation>
    </message>
    <message>
        <source>Введите ПТП синтезируемого триггера до конца</source>
        <translation>Enter the target flip-flop&apos;s FTT in full</translation>
    </message>
    <message>
        <source>Заполните КТП</source>
        <translation>Fill in the CTT</translation>
    </message>
    <message>
        <source>Слишком длинный циферный индекс</source>
        <translation>Too many digits in an index</translation>
    </message>
    <message>
        <source>Каждой переменной нужна индексация</source>
        <translation>Every variable needs an index</translation>
    </message>
    <message>
        <source>Нельзя писать нулевой индекс</source>
        <translation>An index must not be zero</translation>
    </message>
    <message>
        <source>Ошибка.<byte value="xd"/>В строках %1 и %2 одинаковые переменные</source>
        <translation>Mistake.<byte value="xd"/>Rows %1 and %2 have the same variables</translation>
    </message>
    <message>
        <source>Абслютно верно</source>
        <translation>Absolutely right</translation>
    </message>
</context>
<context>
    <name>FileCause</name>
    <message>
        <source>нет места на диске</source>
        <translation>no space left on the disk</translation>
    </message>
    <message>
        <source>диск доступен только для чтения</source>
        <translation>the disk is read-only</translation>
    </message>
    <message>
        <source>нет прав на запись</source>
        <translation>no permission to write</translation>
    </message>
    <message>
        <source>на месте файла находится папка</source>
        <translation>a folder stands where the file should be</translation>
    </message>
    <message>
        <source>папка не найдена</source>
        <translation>folder not found</translation>
    </message>
</context>
<context>
    <name>FullTableCheck</name>
    <message>
        <source>Введите ПТП базового триггера до конца<byte value="xd"/>                    Ошибка: %1-я строка</source>
        <extracomment>The spaces centre the second line under the first in the message box.</extracomment>
        <translation>Enter the base flip-flop&apos;s FTT in full<byte value="xd"/>               Mistake: row %1</translation>
    </message>
    <message>
        <source>Ошибка: %1-я строка</source>
        <translation>Mistake: row %1</translation>
    </message>
    <message>
        <source>Абсолютно верно!</source>
        <translation>Absolutely right!</translation>
    </message>
</context>
<context>
    <name>MatrixCheck</name>
    <message>
        <source>Слишком длинный циферный индекс</source>
        <translation>Too many digits in an index</translation>
    </message>
    <message>
        <source>Каждой переменной нужна индексация</source>
        <translation>Every variable needs an index</translation>
    </message>
    <message>
        <source>Нельзя писать нулевой индекс</source>
        <translation>An index must not be zero</translation>
    </message>
    <message>
        <source>Возможно Вам следует вынести за скобки общий множитель</source>
        <translation>Perhaps you should take the common factor out of the brackets</translation>
    </message>
    <message>
        <source>Ошибка.<byte value="xd"/>В строках %1 и %2 одинаковые переменные</source>
        <translation>Mistake.<byte value="xd"/>Rows %1 and %2 have the same variables</translation>
    </message>
    <message>
        <source>Ошибка: <byte value="xd"/>%1-й столбец<byte value="xd"/>%2-я строка</source>
        <translation>Mistake: <byte value="xd"/>column %1<byte value="xd"/>row %2</translation>
    </message>
    <message>
        <source>Ошибка в %1-й строке</source>
        <translation>Mistake in row %1</translation>
    </message>
    <message>
        <source>Абслютно верно</source>
        <translation>Absolutely right</translation>
    </message>
</context>
<context>
    <name>MatrixStages</name>
    <message>
        <source>Матрица переходов</source>
        <translation>Transition matrix</translation>
    </message>
    <message>
        <source>Кодированная таблица переходов</source>
        <translation>Coded transition table</translation>
    </message>
</context>
<context>
    <name>ResultFile</name>
    <message>
        <source>Не удалось сохранить результат в папке «%1»: %2</source>
        <translation>Could not save the result in the folder “%1”: %2</translation>
    </message>
</context>
</TS>
