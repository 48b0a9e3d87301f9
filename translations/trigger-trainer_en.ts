<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>AnswerKey</name>
    <message>
        <source>1. Полная таблица переходов базового триггера</source>
        <translation>1. Characteristic table of the base flip-flop</translation>
    </message>
    <message>
        <source>2. Матрица переходов базового триггера</source>
        <translation>2. Excitation table of the base flip-flop</translation>
    </message>
    <message>
        <source>3. Кодированная таблица переходов</source>
        <translation>3. Conversion table</translation>
    </message>
    <message>
        <source>4. Карты Карно входов базового триггера</source>
        <translation>4. Karnaugh maps of the base flip-flop&apos;s inputs</translation>
    </message>
    <message>
        <source>5. Доопределение свободных переменных (оптимальный вариант)</source>
        <translation>5. Values of the free variables (the optimal solution)</translation>
    </message>
    <message>
        <source>6. Оптимальные функции возбуждения входов</source>
        <translation>6. Optimal excitation equations</translation>
    </message>
    <message>
        <source>Свободных переменных нет.</source>
        <translation>No free variables.</translation>
    </message>
    <message>
        <source>Карты Карно после доопределения</source>
        <translation>Karnaugh maps filled in</translation>
    </message>
    <message>
        <source>Вход %1</source>
        <translation>Input %1</translation>
    </message>
    <message>
        <source>Синтез триггеров: ответы</source>
        <translation>Flip-flop synthesis: answers</translation>
    </message>
    <message>
        <source>Переход</source>
        <translation>Transition</translation>
    </message>
    <message>
        <source>вход %1</source>
        <translation>input %1</translation>
    </message>
    <message>
        <source>входы %1</source>
        <translation>inputs %1</translation>
    </message>
    <message>
        <source>Синтезируемый триггер: %1. Базовый триггер: %2.</source>
        <translation>Target flip-flop: %1. Base flip-flop: %2.</translation>
    </message>
    <message>
        <source>==== Упражнение «%1» ====</source>
        <translation>==== Exercise %1 ====</translation>
    </message>
    <message>
        <source>По картам, в порядке вопросов программы: значение, клетка карты, строка кодированной таблицы (КТП)
и запись в ней.</source>
        <translation>Map by map, in the order the program asks for them: the value, the map cell, and the row of the
conversion table with its entry there.</translation>
    </message>
    <message>
        <source>Карта входа %1</source>
        <translation>Map of input %1</translation>
    </message>
    <message>
        <source>свободных переменных нет</source>
        <translation>no free variables</translation>
    </message>
    <message>
        <source>%1 = %2   клетка %3; строка %4 КТП: %5</source>
        <translation>%1 = %2   cell %3; conversion table row %4: %5</translation>
    </message>
    <message>
        <source>%1 = %2   клетка %3; строка %4 КТП: %5; задана на карте входа %6</source>
        <translation>%1 = %2   cell %3; conversion table row %4: %5; given on the map of input %6</translation>
    </message>
    <message>
        <source>%1 = %2   (набирается: %3)</source>
        <translation>%1 = %2   (typed: %3)</translation>
    </message>
    <message>
        <source>Обозначения. Входы: * после буквы — инверсный вход, _r, _s, _e — индексы r, s, e у входов R и S.
Матрица и карты: b с номером — свободная переменная, B — её инверсия (b с чертой), + — ИЛИ.
Функции: черта над буквой — инверсия, · — И, + — ИЛИ; в скобках формула, как её набирают в программе:
строчная буква — прямой вход, заглавная — инверсный, q и Q — состояние Q(t) прямое и инверсное.</source>
        <translation>Notation. Inputs: * after a letter is an active-low input; _r, _s, _e are the subscripts r, s, e of inputs R and S.
Excitation table and maps: b with a number is a free variable, B its complement (b with a bar), + is OR.
Equations: a bar over a letter is the complement, · is AND, + is OR; in brackets the equation as it is typed:
a lower-case letter is the input itself, a capital one its complement, q and Q the state Q(t) and its complement.</translation>
    </message>
    <message>
        <source>Упражнение %1</source>
        <translation>Exercise %1</translation>
    </message>
    <message>
        <source>Свободных переменных нет. Карты Карно после доопределения:</source>
        <translation>No free variables. Karnaugh maps filled in:</translation>
    </message>
    <message>
        <source>Карты Карно после доопределения; в клетке её значение, под ним — значения свободных переменных клетки.</source>
        <translation>Karnaugh maps filled in; in each cell its value, under it the values of the cell&apos;s free variables.</translation>
    </message>
    <message>
        <source>Черта над буквой — инверсия, v — ИЛИ, * после буквы — инверсный вход; r, s, e — индексы входов R и S.</source>
        <translation>A bar over a letter is the complement, + is OR (drawn v in the tables and maps, as the program draws it), * after a letter is an active-low input; r, s, e are subscripts of inputs R and S.</translation>
    </message>
    <message>
        <source>Синтез триггеров: ответы к упражнениям</source>
        <translation>Flip-flop synthesis: answers to the exercises</translation>
    </message>
    <message>
        <source>Использование: %1 [--html] [--dir КАТАЛОГ] [--assignment ФАЙЛ] [--lang КОД] [УПРАЖНЕНИЕ...]

Печатает решения упражнений программы «Синтез триггеров»: полную таблицу
переходов базового триггера, матрицу переходов, кодированную таблицу
переходов, карты Карно, значения свободных переменных оптимального
варианта и оптимальные функции возбуждения входов.

  УПРАЖНЕНИЕ        имя, как его читает плитка (JK/D, J*K*/D) или как
                    его пишет каталог (&quot;JK / D&quot;); можно несколько;
                    без упражнений и списка печатается весь каталог
  --assignment ФАЙЛ упражнения из списка: по одному на строку, в его
                    порядке; пустые строки и строки с # пропускаются
  --html            одна HTML-страница для печати вместо простого текста;
                    каждое упражнение с новой страницы
  --dir КАТАЛОГ     каталог с файлами упражнений (TriggersInf.dat,
                    TriggerPTP.dat, TriggerBaseMP.dat); по умолчанию
                    %2
  --lang КОД        язык вывода: %3; без него — TRIGGER_TRAINER_LANG,
                    затем lang= файла настроек, иначе ru
  --help            эта справка

Вывод в кодировке UTF-8. Если упражнение не найдено, ничего не печатается
и называются все ненайденные. Код возврата: 0 — готово, 1 — нет такого
упражнения или файлов, 2 — неверные параметры. Подробнее: man trigger-trainer-key.
</source>
        <translation>Usage: %1 [--html] [--dir DIRECTORY] [--assignment FILE] [--lang CODE] [EXERCISE...]

Prints the solutions of the exercises of the program &quot;Flip-flop synthesis&quot;: the
characteristic table of the base flip-flop, its excitation table, the conversion
table, the Karnaugh maps, the values of the free variables of the optimal
solution and the optimal excitation equations.

  EXERCISE          a name as its tile reads (JK/D, J*K*/D) or as the
                    catalogue writes it (&quot;JK / D&quot;); several may be given;
                    with no exercise and no list the whole catalogue is printed
  --assignment FILE the exercises of a list: one per line, in the list&apos;s
                    order; blank lines and lines starting with # are skipped
  --html            one HTML page to print instead of plain text;
                    each exercise on a new page
  --dir DIRECTORY   the folder of the exercise files (TriggersInf.dat,
                    TriggerPTP.dat, TriggerBaseMP.dat); by default
                    %2
  --lang CODE       the output language: %3; without it TRIGGER_TRAINER_LANG,
                    then lang= of the configuration file, else ru
  --help            this help

The output is UTF-8. If an exercise is not found, nothing is printed and
every one not found is named. Exit status: 0 done, 1 no such exercise or
files, 2 wrong options. More: man trigger-trainer-key.
</translation>
    </message>
    <message>
        <source>текущий каталог</source>
        <translation>the current directory</translation>
    </message>
    <message>
        <source>%1: в списке нет упражнений</source>
        <translation>%1: the list names no exercise</translation>
    </message>
    <message>
        <source>%1, строка %2: в каталоге нет упражнения «%3»</source>
        <translation>%1, line %2: no exercise &quot;%3&quot; in the catalogue</translation>
    </message>
    <message>
        <source>в каталоге нет упражнения «%1»</source>
        <translation>no exercise &quot;%1&quot; in the catalogue</translation>
    </message>
    <message>
        <source>Значения в порядке вопросов программы:</source>
        <translation>Values in the order the program asks for them:</translation>
    </message>
</context>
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
    <name>CodedTableCheck</name>
    <message>
        <source>Ошибка</source>
        <translation>Mistake</translation>
    </message>
    <message>
        <source>Введите ПТП синтезируемого триггера до конца</source>
        <translation>Fill in the whole Q(t+1) column</translation>
    </message>
    <message>
        <source>Заполните КТП</source>
        <translation>Fill in the conversion table</translation>
    </message>
    <message>
        <source>Слишком длинный циферный индекс</source>
        <translation>An index has one or two digits</translation>
    </message>
    <message>
        <source>Каждой переменной нужна индексация</source>
        <translation>Every b needs its index: b1, b2, …</translation>
    </message>
    <message>
        <source>Нельзя писать нулевой индекс</source>
        <translation>An index must not be zero</translation>
    </message>
    <message>
        <source>Ошибка.<byte value="xd"/>В строках %1 и %2 одинаковые переменные</source>
        <translation>Mistake.<byte value="xd"/>Rows %1 and %2 share a free variable&apos;s index</translation>
    </message>
    <message>
        <source>Абсолютно верно</source>
        <translation>Absolutely right!</translation>
    </message>
</context>
<context>
    <name>Codepage</name>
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
        <translation>Fill in Q(t+1) of the base flip-flop&apos;s characteristic table<byte value="xd"/>                            Mistake: row %1</translation>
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
        <translation>Excitation equation</translation>
    </message>
    <message>
        <source>%1 принято. %2: %3</source>
        <translation>%1 accepted. %2: %3</translation>
    </message>
    <message>
        <source>%1 принято. Функция входа %2</source>
        <translation>%1 accepted. Excitation equation of %2</translation>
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
    <name>LabCheck</name>
    <message>
        <source>строка %1: </source>
        <translation>line %1: </translation>
    </message>
    <message>
        <source>файл настроек «%1» не читается: %2</source>
        <translation>the configuration file “%1” cannot be read: %2</translation>
    </message>
    <message>
        <source>«%1» — не строка вида ключ=значение</source>
        <translation>“%1” is not a key=value line</translation>
    </message>
    <message>
        <source>неизвестный ключ «%1» (известны results, class и lang)</source>
        <translation>unknown key “%1” (the keys are results, class and lang)</translation>
    </message>
    <message>
        <source>%1=%2: значение в кавычках; кавычки не снимаются, уберите их</source>
        <translation>%1=%2: the value is in quotes, which are not taken off; remove them</translation>
    </message>
    <message>
        <source>%1=%2: нужен полный путь к папке</source>
        <translation>%1=%2: the folder needs a full path</translation>
    </message>
    <message>
        <source>папки результатов «%1» нет; её создаёт администратор</source>
        <translation>the results folder “%1” does not exist; the administrator makes it</translation>
    </message>
    <message>
        <source>в папку результатов «%1» нельзя записать: %2</source>
        <translation>the results folder “%1” cannot be written to: %2</translation>
    </message>
    <message>
        <source>папки группы «%1» нет; упражнения взяты из установленного каталога</source>
        <translation>the class directory “%1” does not exist; the installed exercises are used</translation>
    </message>
    <message>
        <source>папка группы «%1» недоступна: %2; упражнения взяты из установленного каталога</source>
        <translation>the class directory “%1” cannot be reached: %2; the installed exercises are used</translation>
    </message>
    <message>
        <source>в папке группы «%1» нет TriggersInf.dat; упражнения взяты из установленного каталога</source>
        <translation>the class directory “%1” has no TriggersInf.dat; the installed exercises are used</translation>
    </message>
    <message>
        <source>каталог упражнений «%1» не читается: %2</source>
        <translation>the exercise catalogue “%1” cannot be read: %2</translation>
    </message>
    <message>
        <source>Настройка класса требует внимания администратора (файл настроек «%1»):</source>
        <translation>The lab&apos;s set-up needs the administrator (configuration file “%1”):</translation>
    </message>
    <message>
        <source>Работать можно: результат сохранится в папке «%1» рабочей папки и будет передан в папку результатов при первом запуске после исправления.</source>
        <translation>You can work: the result will be kept in the folder “%1” of the working directory and delivered to the results folder at the first start after the fix.</translation>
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
        <translation>excitation equation of %1</translation>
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
        <translation>        Absolutely right!<byte value="xd"/>Now give the free variables their values</translation>
    </message>
    <message>
        <source>Введите 0 или 1</source>
        <translation>Enter 0 or 1</translation>
    </message>
</context>
<context>
    <name>MatrixCheck</name>
    <message>
        <source>Слишком длинный циферный индекс</source>
        <translation>An index has one or two digits</translation>
    </message>
    <message>
        <source>Каждой переменной нужна индексация</source>
        <translation>Every b needs its index: b1, b2, …</translation>
    </message>
    <message>
        <source>Нельзя писать нулевой индекс</source>
        <translation>An index must not be zero</translation>
    </message>
    <message>
        <source>Возможно Вам следует вынести за скобки общий множитель</source>
        <translation>A variable appears twice: factor it out, as in b1(b2+b3)</translation>
    </message>
    <message>
        <source>Ошибка.<byte value="xd"/>В строках %1 и %2 одинаковые переменные</source>
        <translation>Mistake.<byte value="xd"/>Rows %1 and %2 share a free variable&apos;s index</translation>
    </message>
    <message>
        <source>Ошибка: <byte value="xd"/>%1-й столбец<byte value="xd"/>%2-я строка</source>
        <translation>Mistake: row %2, column %1</translation>
    </message>
    <message>
        <source>Ошибка в %1-й строке</source>
        <translation>Mistake in row %1</translation>
    </message>
    <message>
        <source>Абсолютно верно</source>
        <translation>Absolutely right!</translation>
    </message>
</context>
<context>
    <name>MatrixStages</name>
    <message>
        <source>Матрица переходов</source>
        <translation>Excitation table</translation>
    </message>
    <message>
        <source>Кодированная таблица переходов</source>
        <translation>Conversion table</translation>
    </message>
</context>
<context>
    <name>NameDialog</name>
    <message>
        <source>Ввод данных</source>
        <translation>Your name</translation>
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
    <name>Optimality</name>
    <message>
        <source>Этот вариант кодировки входов не оптимален</source>
        <translation>This solution is not optimal</translation>
    </message>
    <message>
        <source>                     Абсолютно верно<byte value="xd"/>Это - оптимальный вариант кодировки входов</source>
        <translation>                    Absolutely right!<byte value="xd"/>This is the optimal solution</translation>
    </message>
</context>
<context>
    <name>Outbox</name>
    <message>
        <source>В папке «%1» остались недоставленные результаты (%2): %3</source>
        <translation>Results not delivered are left in the folder “%1” (%2): %3</translation>
    </message>
    <message>
        <source>Результат сохранён в папке «%1» и будет передан в папку результатов при следующем запуске.</source>
        <translation>The result is kept in the folder “%1” and will be delivered to the results folder at the next start.</translation>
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
        <source>не обычный файл (устройство или канал)</source>
        <translation>not a regular file (a device or a pipe)</translation>
    </message>
    <message>
        <source>файл больше %1 КБ: это не файл программы</source>
        <translation>a file larger than %1 KB: not one of the program’s files</translation>
    </message>
</context>
<context>
    <name>Register</name>
    <message>
        <source>нет такого упражнения в каталоге</source>
        <translation>no such exercise in the catalogue</translation>
    </message>
    <message>
        <source>упражнение уже названо выше</source>
        <translation>exercise already named above</translation>
    </message>
    <message>
        <source>каталог «%1» — тот, из которого берутся упражнения; укажите для группы другую папку</source>
        <translation>the catalogue &quot;%1&quot; is the one the exercises are taken from; name another folder for the class</translation>
    </message>
    <message>
        <source>Студент</source>
        <translation>Student</translation>
    </message>
    <message>
        <source>Упражнение</source>
        <translation>Exercise</translation>
    </message>
    <message>
        <source>Завершено</source>
        <translation>Finished</translation>
    </message>
    <message>
        <source>Этап</source>
        <translation>Stage</translation>
    </message>
    <message>
        <source>Начато</source>
        <translation>Started</translation>
    </message>
    <message>
        <source>Окончено</source>
        <translation>Ended</translation>
    </message>
    <message>
        <source>Ошибки ПТП</source>
        <translation>Characteristic table mistakes</translation>
    </message>
    <message>
        <source>Ошибки МП</source>
        <translation>Excitation table mistakes</translation>
    </message>
    <message>
        <source>Ошибки КТП</source>
        <translation>Conversion table mistakes</translation>
    </message>
    <message>
        <source>Ошибки карт Карно</source>
        <translation>Karnaugh map mistakes</translation>
    </message>
    <message>
        <source>Ошибок всего</source>
        <translation>Total mistakes</translation>
    </message>
    <message>
        <source>Время ПТП, с</source>
        <translation>Characteristic table time, s</translation>
    </message>
    <message>
        <source>Время МП, с</source>
        <translation>Excitation table time, s</translation>
    </message>
    <message>
        <source>Время КТП, с</source>
        <translation>Conversion table time, s</translation>
    </message>
    <message>
        <source>Время карт Карно, с</source>
        <translation>Karnaugh map time, s</translation>
    </message>
    <message>
        <source>Время функций, с</source>
        <translation>Excitation equations time, s</translation>
    </message>
    <message>
        <source>Время всего, с</source>
        <translation>Total time, s</translation>
    </message>
    <message>
        <source>Вариантов</source>
        <translation>Variants</translation>
    </message>
    <message>
        <source>Компьютер</source>
        <translation>Computer</translation>
    </message>
    <message>
        <source>Пользователь</source>
        <translation>User</translation>
    </message>
    <message>
        <source>Версия программы</source>
        <translation>Program version</translation>
    </message>
    <message>
        <source>Файл</source>
        <translation>File</translation>
    </message>
    <message>
        <source>да</source>
        <translation>yes</translation>
    </message>
    <message>
        <source>нет</source>
        <translation>no</translation>
    </message>
    <message>
        <source>ПТП</source>
        <translation>Characteristic</translation>
    </message>
    <message>
        <source>МП</source>
        <translation>Excitation</translation>
    </message>
    <message>
        <source>КТП</source>
        <translation>Conversion</translation>
    </message>
    <message>
        <source>Карты Карно</source>
        <translation>Karnaugh maps</translation>
    </message>
    <message>
        <source>Функции</source>
        <translation>Equations</translation>
    </message>
    <message>
        <source>%1,%2</source>
        <extracomment>A number on the page: %1 its whole part, %2 its tenths; the mark between is the language&apos;s.</extracomment>
        <translation>%1.%2</translation>
    </message>
    <message>
        <source>завершено</source>
        <translation>finished</translation>
    </message>
    <message>
        <source>всего</source>
        <translation>total</translation>
    </message>
    <message>
        <source>Итог</source>
        <translation>Outcome</translation>
    </message>
    <message>
        <source>Ошибки</source>
        <translation>Mistakes</translation>
    </message>
    <message>
        <source>Время</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Нет прогонов с известным упражнением.</source>
        <translation>No runs of a known exercise.</translation>
    </message>
    <message>
        <source>Упражнения по средней цене: ошибок за прогон</source>
        <translation>Exercises by mean mistakes per run</translation>
    </message>
    <message>
        <source>%1 ош., %2, прогонов: %3</source>
        <translation>%1 mistakes, %2, runs: %3</translation>
    </message>
    <message>
        <source>Журнал группы — Синтез триггеров</source>
        <translation>Class register — Flip-flop synthesis</translation>
    </message>
    <message>
        <source>Журнал группы: синтез триггеров</source>
        <translation>Class register: flip-flop synthesis</translation>
    </message>
    <message>
        <source>Папки: %1</source>
        <translation>Folders: %1</translation>
    </message>
    <message>
        <source>Составлен: %1. Прогонов: %2, завершено: %3, студентов: %4, пропущено файлов: %5. Время — по часам компьютера, на котором шёл прогон, со смещением от UTC.</source>
        <translation>Compiled: %1. Runs: %2, finished: %3, students: %4, files skipped: %5. Times are by the clock of the computer the run was on, with its offset from UTC.</translation>
    </message>
    <message>
        <source>Сводка</source>
        <translation>Summary</translation>
    </message>
    <message>
        <source>%1 (%2 за прогон)</source>
        <translation>%1 (%2 per run)</translation>
    </message>
    <message>
        <source>Ошибки по этапам, вся группа</source>
        <translation>Mistakes by stage, whole class</translation>
    </message>
    <message>
        <source>Где остановились незавершённые прогоны (всего %1)</source>
        <translation>Where unfinished runs stopped (%1 in all)</translation>
    </message>
    <message>
        <source>Где остановились незавершённые прогоны</source>
        <translation>Where unfinished runs stopped</translation>
    </message>
    <message>
        <source>По студентам</source>
        <translation>By student</translation>
    </message>
    <message>
        <source>По упражнениям</source>
        <translation>By exercise</translation>
    </message>
    <message>
        <source>Упражнение неизвестно (Report.txt)</source>
        <translation>Exercise unknown (Report.txt)</translation>
    </message>
    <message>
        <source>Пропущенные файлы</source>
        <translation>Skipped files</translation>
    </message>
    <message>
        <source>Причина</source>
        <translation>Reason</translation>
    </message>
    <message>
        <source>текст после документа</source>
        <translation>text after the document</translation>
    </message>
    <message>
        <source>%1 (байт %2)</source>
        <translation>%1 (byte %2)</translation>
    </message>
    <message>
        <source>неожиданный конец</source>
        <translation>unexpected end</translation>
    </message>
    <message>
        <source>не значение</source>
        <translation>not a value</translation>
    </message>
    <message>
        <source>слишком глубокая вложенность</source>
        <translation>nesting too deep</translation>
    </message>
    <message>
        <source>ожидался ключ</source>
        <translation>expected a key</translation>
    </message>
    <message>
        <source>ключ повторяется</source>
        <translation>a repeated key</translation>
    </message>
    <message>
        <source>ожидалось «:»</source>
        <translation>&quot;:&quot; expected</translation>
    </message>
    <message>
        <source>ожидалось «,» или «}»</source>
        <translation>&quot;,&quot; or &quot;}&quot; expected</translation>
    </message>
    <message>
        <source>ожидалось «,» или «]»</source>
        <translation>&quot;,&quot; or &quot;]&quot; expected</translation>
    </message>
    <message>
        <source>незакрытая строка</source>
        <translation>unclosed string</translation>
    </message>
    <message>
        <source>управляющий символ в строке</source>
        <translation>control character in a string</translation>
    </message>
    <message>
        <source>неверная последовательность \u</source>
        <translation>bad \u sequence</translation>
    </message>
    <message>
        <source>непарный суррогат</source>
        <translation>unpaired surrogate</translation>
    </message>
    <message>
        <source>неверная последовательность после «\»</source>
        <translation>bad sequence after &quot;\&quot;</translation>
    </message>
    <message>
        <source>не UTF-8</source>
        <translation>not UTF-8</translation>
    </message>
    <message>
        <source>неверное число</source>
        <translation>bad number</translation>
    </message>
    <message>
        <source>число вне диапазона</source>
        <translation>number out of range</translation>
    </message>
    <message>
        <source>по умолчанию</source>
        <translation>the default</translation>
    </message>
    <message>
        <source>из %1</source>
        <translation>from %1</translation>
    </message>
    <message>
        <source>Справка: trigger-trainer-class --help</source>
        <translation>Help: trigger-trainer-class --help</translation>
    </message>
    <message>
        <source>%1:%2: «%3» — %4</source>
        <translation>%1:%2: &quot;%3&quot;: %4</translation>
    </message>
    <message>
        <source>ничего не записано</source>
        <translation>nothing written</translation>
    </message>
    <message>
        <source>в списке %1 нет ни одного упражнения; ничего не записано</source>
        <translation>the list %1 names no exercise; nothing written</translation>
    </message>
    <message>
        <source>В %1 записано упражнений: %2</source>
        <translation>Exercises written to %1: %2</translation>
    </message>
    <message>
        <source>после --lang нужен код языка</source>
        <translation>--lang needs a language code</translation>
    </message>
    <message>
        <source>после --sort нужен порядок</source>
        <translation>--sort needs an order</translation>
    </message>
    <message>
        <source>неизвестный порядок «%1»</source>
        <translation>unknown order &quot;%1&quot;</translation>
    </message>
    <message>
        <source>после --since нужна дата</source>
        <translation>--since needs a date</translation>
    </message>
    <message>
        <source>после --exercise нужно имя упражнения</source>
        <translation>--exercise needs an exercise name</translation>
    </message>
    <message>
        <source>после --student нужно имя</source>
        <translation>--student needs a name</translation>
    </message>
    <message>
        <source>выберите один вид вывода</source>
        <translation>choose one output format</translation>
    </message>
    <message>
        <source>после -o нужно имя файла</source>
        <translation>-o needs a file name</translation>
    </message>
    <message>
        <source>после --assign нужен файл со списком</source>
        <translation>--assign needs a list file</translation>
    </message>
    <message>
        <source>после --out нужна папка</source>
        <translation>--out needs a folder</translation>
    </message>
    <message>
        <source>после --dir нужен каталог</source>
        <translation>--dir needs a catalogue</translation>
    </message>
    <message>
        <source>неизвестный параметр «%1»</source>
        <translation>unknown option &quot;%1&quot;</translation>
    </message>
    <message>
        <source>--assign и --out нужны вместе</source>
        <translation>--assign and --out go together</translation>
    </message>
    <message>
        <source>--assign не сочетается с папками журнала, -o и видами вывода</source>
        <translation>--assign cannot be combined with register folders, -o or an output format</translation>
    </message>
    <message>
        <source>не удалось открыть «%1»: %2</source>
        <translation>cannot open &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>пропущен %1: %2</source>
        <translation>skipped %1: %2</translation>
    </message>
    <message>
        <source>вывод не записан</source>
        <translation>output not written</translation>
    </message>
    <message>
        <source>вывод не записан в «%1»</source>
        <translation>output not written to &quot;%1&quot;</translation>
    </message>
    <message>
        <source>повреждён: %1</source>
        <translation>damaged: %1</translation>
    </message>
    <message>
        <source>«%1»</source>
        <extracomment>A key of a result file, quoted in a reason for skipping the file.</extracomment>
        <translation>&quot;%1&quot;</translation>
    </message>
    <message>
        <source>нет ключа %1</source>
        <translation>no key %1</translation>
    </message>
    <message>
        <source>ключ %1 — %2</source>
        <translation>key %1: %2</translation>
    </message>
    <message>
        <source>не строка</source>
        <translation>not a string</translation>
    </message>
    <message>
        <source>управляющие символы</source>
        <translation>control characters</translation>
    </message>
    <message>
        <source>слишком длинная строка</source>
        <translation>string too long</translation>
    </message>
    <message>
        <source>пустая строка</source>
        <translation>empty string</translation>
    </message>
    <message>
        <source>не целое число в допустимых пределах</source>
        <translation>not a whole number within bounds</translation>
    </message>
    <message>
        <source>не true или false</source>
        <translation>neither true nor false</translation>
    </message>
    <message>
        <source>не время ISO 8601 со смещением</source>
        <translation>not an ISO 8601 time with an offset</translation>
    </message>
    <message>
        <source>не массив из четырёх чисел</source>
        <translation>not an array of four numbers</translation>
    </message>
    <message>
        <source>не массив из пяти значений</source>
        <translation>not an array of five values</translation>
    </message>
    <message>
        <source>слишком большой для файла результата</source>
        <translation>too large for a result file</translation>
    </message>
    <message>
        <source>не JSON: %1</source>
        <translation>not JSON: %1</translation>
    </message>
    <message>
        <source>чужой файл: не объект JSON</source>
        <translation>foreign file: not a JSON object</translation>
    </message>
    <message>
        <source>чужой файл: не результат trigger-trainer</source>
        <translation>foreign file: not a trigger-trainer result</translation>
    </message>
    <message>
        <source>ключ «format_version» — не номер версии</source>
        <translation>key &quot;format_version&quot;: not a version number</translation>
    </message>
    <message>
        <source>новая версия формата (%1): нужна более новая версия trigger-trainer-class</source>
        <translation>newer format version (%1): a newer trigger-trainer-class is needed</translation>
    </message>
    <message>
        <source>не имя упражнения</source>
        <translation>not an exercise name</translation>
    </message>
    <message>
        <source>завершённый прогон не на этапе 5</source>
        <translation>a finished run not at stage 5</translation>
    </message>
    <message>
        <source>не число секунд и не null</source>
        <translation>neither seconds nor null</translation>
    </message>
    <message>
        <source>слишком большой для Report.txt</source>
        <translation>too large for a Report.txt</translation>
    </message>
    <message>
        <source>не отчёт программы: меньше шести строк</source>
        <translation>not the program&apos;s report: fewer than six lines</translation>
    </message>
    <message>
        <source>не отчёт программы: не Windows-1251</source>
        <translation>not the program&apos;s report: not Windows-1251</translation>
    </message>
    <message>
        <source>не отчёт программы: больше шести строк</source>
        <translation>not the program&apos;s report: more than six lines</translation>
    </message>
    <message>
        <source>не отчёт программы: строка %1</source>
        <translation>not the program&apos;s report: line %1</translation>
    </message>
    <message>
        <source>не удалось открыть папку: %1</source>
        <translation>cannot open the folder: %1</translation>
    </message>
    <message>
        <source>папка уже прочитана по другому пути</source>
        <translation>folder already read by another path</translation>
    </message>
    <message>
        <source>не удалось прочитать папку: %1</source>
        <translation>cannot read the folder: %1</translation>
    </message>
    <message>
        <source>папка прочитана не до конца: %1</source>
        <translation>folder not read to the end: %1</translation>
    </message>
    <message>
        <source>не удалось открыть: %1</source>
        <translation>cannot open: %1</translation>
    </message>
    <message>
        <source>папка вложена слишком глубоко</source>
        <translation>folders nested too deeply</translation>
    </message>
    <message>
        <source>не обычный файл</source>
        <translation>not a regular file</translation>
    </message>
    <message>
        <source>уже прочитан по другому пути</source>
        <translation>already read by another path</translation>
    </message>
    <message>
        <source>ошибка чтения: %1</source>
        <translation>read error: %1</translation>
    </message>
    <message>
        <source>этап %1</source>
        <translation>stopped at stage %1</translation>
    </message>
    <message>
        <source>Карно</source>
        <translation>Karnaugh</translation>
    </message>
    <message>
        <source>Прогонов: %1, завершено: %2, студентов: %3</source>
        <translation>Runs: %1, finished: %2, students: %3</translation>
    </message>
    <message>
        <source>; пропущено файлов: %1 (их список — в потоке ошибок)</source>
        <translation>; files skipped: %1 (listed on standard error)</translation>
    </message>
    <message>
        <source>не дата: «%1» (пишите 2027-01-04 или 04.01.2027, можно со временем: 04.01.2027 14:00)</source>
        <translation>not a date: &quot;%1&quot; (write 2027-01-04 or 04.01.2027, a time may follow: 04.01.2027 14:00)</translation>
    </message>
    <message>
        <source>ч:мм:сс</source>
        <extracomment>The unit of a time written 0:12:05: hours, minutes, seconds.</extracomment>
        <translation>h:mm:ss</translation>
    </message>
    <message>
        <source>с %1 по %2</source>
        <translation>from %1 to %2</translation>
    </message>
    <message>
        <source>с %1</source>
        <translation>from %1</translation>
    </message>
    <message>
        <source>по %1</source>
        <translation>to %1</translation>
    </message>
    <message>
        <source>упражнения: %1</source>
        <translation>exercises: %1</translation>
    </message>
    <message>
        <source>студенты: %1</source>
        <translation>students: %1</translation>
    </message>
    <message>
        <source>только незавершённые</source>
        <translation>unfinished only</translation>
    </message>
    <message>
        <source>Отбор: все прогоны</source>
        <translation>Selection: all runs</translation>
    </message>
    <message>
        <source>Отбор: %1</source>
        <translation>Selection: %1</translation>
    </message>
    <message>
        <source>Номер в каталоге</source>
        <translation>Catalogue number</translation>
    </message>
    <message>
        <source>Логин</source>
        <translation>Login</translation>
    </message>
    <message>
        <source>В списке группы</source>
        <translation>On the roster</translation>
    </message>
    <message>
        <source>Завершено упражнений</source>
        <translation>Exercises finished</translation>
    </message>
    <message>
        <source>Оценка</source>
        <translation>Grade</translation>
    </message>
    <message>
        <source>после логина ещё одна табуляция: имя, табуляция, логин</source>
        <translation>another TAB after the login: the name, a TAB, the login</translation>
    </message>
    <message>
        <source>нет имени перед табуляцией</source>
        <translation>no name before the TAB</translation>
    </message>
    <message>
        <source>не текст UTF-8 или управляющий символ</source>
        <translation>not UTF-8 text, or a control character</translation>
    </message>
    <message>
        <source>этот студент уже назван выше</source>
        <translation>this student is named above</translation>
    </message>
    <message>
        <source>этот логин уже назван выше</source>
        <translation>this login is named above</translation>
    </message>
    <message>
        <source>нужны оценка и наибольшее число ошибок для неё, например «5 3»</source>
        <translation>a grade and the most mistakes it allows are needed, e.g. &quot;5 3&quot;</translation>
    </message>
    <message>
        <source>%1 · %2</source>
        <translation>%1 · %2</translation>
    </message>
    <message>
        <source>вне шкалы</source>
        <translation>off the scale</translation>
    </message>
    <message>
        <source>В клетке — лучший завершённый прогон: ошибки · время (%1); в скобках — число прогонов, если их больше одного; «этап N» — не завершено, дальше этапа N не дошёл; «—» — не начато. «Завершено», «Ошибок» и «Время» — по завершённым упражнениям.</source>
        <translation>A cell is the best finished run: mistakes · time (%1); in brackets the number of runs, when more than one; &quot;stopped at stage N&quot;: not finished, got no further than stage N; &quot;—&quot;: not begun. &quot;Finished&quot;, &quot;Mistakes&quot; and &quot;Time&quot; count the finished exercises.</translation>
    </message>
    <message>
        <source>Оценка — за завершённые упражнения задания, незавершённые не оцениваются; «—» — ни одно не завершено.</source>
        <translation>A grade is for the finished exercises set, the unfinished ones are not graded; &quot;—&quot;: none is finished.</translation>
    </message>
    <message>
        <source>Прогонов упражнений не из задания: %1 (в таблицах прогонов).</source>
        <translation>Runs of exercises not set: %1 (in the tables of runs).</translation>
    </message>
    <message>
        <source>Ничего не сделали (%1): %2</source>
        <translation>Did nothing (%1): %2</translation>
    </message>
    <message>
        <source>%1, %2</source>
        <translation>%1, %2</translation>
    </message>
    <message>
        <source>Дата</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Итого: прогонов %1, завершено %2</source>
        <translation>Total: %1 runs, %2 finished</translation>
    </message>
    <message>
        <source>Прогонов</source>
        <translation>Runs</translation>
    </message>
    <message>
        <source>Ошибок за прогон</source>
        <translation>Mistakes per run</translation>
    </message>
    <message>
        <source>Время за прогон, %1</source>
        <translation>Time per run, %1</translation>
    </message>
    <message>
        <source>№</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Ошибок</source>
        <translation>Mistakes</translation>
    </message>
    <message>
        <source>%1 из %2</source>
        <translation>%1 of %2</translation>
    </message>
    <message>
        <source>* нет в списке группы</source>
        <translation>* not on the roster</translation>
    </message>
    <message>
        <source>Ведомость</source>
        <translation>Gradebook</translation>
    </message>
    <message>
        <source>Какие упражнения обходятся дороже всего (ошибок за прогон в среднем, среднее время, %1)</source>
        <translation>The hardest exercises (mean mistakes per run, mean time, %1)</translation>
    </message>
    <message>
        <source>Дата — начало прогона (у Report.txt — время файла) по часам его компьютера; смещение от UTC — %1, где не указано другое.</source>
        <translation>Date: the run&apos;s start (a Report.txt&apos;s: the file&apos;s time) on its computer&apos;s clock; the offset from UTC is %1 unless another is shown.</translation>
    </message>
    <message>
        <source>также набрано: %1</source>
        <translation>also typed: %1</translation>
    </message>
    <message>
        <source>нет такого упражнения в каталоге: «%1»</source>
        <translation>no such exercise in the catalogue: &quot;%1&quot;</translation>
    </message>
    <message>
        <source>в списке %1 нет ни одного упражнения</source>
        <translation>the list %1 names no exercise</translation>
    </message>
    <message>
        <source>Задание: %1 (упражнений: %2)</source>
        <translation>Assignment: %1 (exercises: %2)</translation>
    </message>
    <message>
        <source>Список группы: %1 (студентов: %2)</source>
        <translation>Roster: %1 (students: %2)</translation>
    </message>
    <message>
        <source>в шкале %1 нет ни одной оценки</source>
        <translation>the scale %1 holds no grade</translation>
    </message>
    <message>
        <source>%1 — ошибок не больше %2</source>
        <translation>%1 for at most %2 mistakes</translation>
    </message>
    <message>
        <source>Шкала оценок: %1</source>
        <translation>Grades: %1</translation>
    </message>
    <message>
        <source>Использование: trigger-trainer-class [ПАРАМЕТРЫ] [ПАПКА...]
       trigger-trainer-class --assign СПИСОК --out ПАПКА [--dir КАТАЛОГ]

Журнал группы программы «Синтез триггеров»: читает файлы результатов
(*.json) и отчёты Report.txt во всех вложенных папках и печатает
по строке на прогон. Файлы в папках не изменяются.

  ПАПКА            где искать; по умолчанию $TRIGGER_TRAINER_RESULTS,
                   иначе results= из %1,
                   иначе ./Results (сейчас: %2, %3)
  --sort ПОРЯДОК   name (по студентам, по умолчанию), exercise или date
  --since ДАТА     только прогоны не раньше ДАТЫ: 2026-12-01, 01.12.2026
                   или со временем, 01.12.2026 14:00 (по часам компьютера
                   прогона), со смещением (2026-12-01T14:00+03:00) — по UTC
  --until ДАТА     только прогоны не позже ДАТЫ (дата — весь её день,
                   14:05 — вся эта минута)
  --exercise ИМЯ   только это упражнение (JK/RS, jk/rs); можно несколько
                   раз; упражнение не из каталога — ошибка
  --student ИМЯ    только студенты, в чьём имени есть ИМЯ (без учёта
                   регистра); можно несколько раз
  --unfinished     только незавершённые прогоны
  --csv            таблица CSV (UTF-8 с BOM, через запятую)
  --csv-semicolon  CSV через точку с запятой, с десятичной запятой
  --html           одна страница HTML для печати: ведомость, диаграммы,
                   таблицы студентов
  --xlsx           файл электронной таблицы (.xlsx, нужен -o): листы
                   ведомости, студентов и прогонов
  --grid           ведомость: по строке на студента, по столбцу на
                   упражнение (в терминале, CSV; с --html — только она)
  --assignment СПИСОК  столбцы ведомости: упражнения задания группы
                   (список, как для --assign); иначе все встреченные
  --roster ФАЙЛ    список группы: по студенту в строке, имя и, через
                   табуляцию, логин; кто ничего не сделал — виден
  --grades ФАЙЛ    шкала оценок (с --assignment): строки «ОЦЕНКА МАКС»,
                   первая, чей МАКС не меньше ошибок студента
  --title ТЕКСТ    заголовок (группа, занятие) таблиц, страницы и файла
  -o ФАЙЛ          записать вывод в ФАЙЛ, а не на стандартный вывод

  --assign СПИСОК  записать рабочую папку группы: TriggersInf.dat только
                   с упражнениями СПИСКА (по одному в строке, как их
                   принимает trigger-trainer-key), в его порядке
  --out ПАПКА      куда её записать
  --dir КАТАЛОГ    откуда взять каталог упражнений (сейчас: %4)
  --lang КОД       язык вывода: ru (по умолчанию) или en; иначе его
                   выбирают $TRIGGER_TRAINER_LANG и lang= из %1
  --help           эта справка

Пропущенные файлы с причинами перечисляются в потоке ошибок.
Код возврата: 0 — готово, 1 — папка не прочитана, вывод не записан
или в списке (задании, списке группы, шкале) есть ошибки,
2 — неверные параметры.
</source>
        <translation>Usage: trigger-trainer-class [OPTIONS] [FOLDER...]
       trigger-trainer-class --assign LIST --out FOLDER [--dir CATALOGUE]

The class register of &quot;Flip-flop synthesis&quot;: reads the result files
(*.json) and the Report.txt reports in every folder below and prints
a row per run. The files in the folders are not changed.

  FOLDER           where to look; by default $TRIGGER_TRAINER_RESULTS,
                   else results= from %1,
                   else ./Results (now: %2, %3)
  --sort ORDER     name (by student, the default), exercise or date
  --since DATE     only runs not before DATE: 2026-12-01, 01.12.2026
                   or with a time, 01.12.2026 14:00 (by the clock of the
                   run&apos;s computer), with an offset (2026-12-01T14:00+03:00) by UTC
  --until DATE     only runs not after DATE (a date: all of its day,
                   14:05: all of that minute)
  --exercise NAME  only this exercise (JK/RS, jk/rs); may be given
                   again; an exercise not in the catalogue is an error
  --student NAME   only students whose name holds NAME (case-
                   insensitive); may be given again
  --unfinished     only unfinished runs
  --csv            a CSV table (UTF-8 with BOM, comma-separated)
  --csv-semicolon  CSV separated by semicolons, with decimal commas
  --html           one HTML page to print: the gradebook, charts,
                   the students&apos; tables
  --xlsx           a spreadsheet file (.xlsx, needs -o): sheets of
                   the gradebook, the students and the runs
  --grid           the gradebook: a row per student, a column per
                   exercise (in the terminal, CSV; with --html, it alone)
  --assignment LIST  the gradebook&apos;s columns: the exercises set to the
                   class (a list as for --assign); else all met
  --roster FILE    the class list: one student per line, the name and,
                   after a TAB, the login; who did nothing is shown
  --grades FILE    a scale of grades (with --assignment): lines
                   &quot;GRADE MAX&quot;, the first whose MAX is not below the mistakes
  --title TEXT     a title (the class, the lesson) of the tables, page and file
  -o FILE          write the output to FILE, not to standard output

  --assign LIST    write a class working folder: TriggersInf.dat with
                   only the exercises of LIST (one per line, as
                   trigger-trainer-key takes them), in its order
  --out FOLDER     where to write it
  --dir CATALOGUE  where the exercise catalogue is read from (now: %4)
  --lang CODE      output language: ru (the default) or en; else chosen
                   by $TRIGGER_TRAINER_LANG, then by lang= from %1
  --help           this help

Skipped files are listed with their reasons on standard error.
Exit status: 0 done, 1 a folder not read, the output not written
or mistakes in a list (assignment, roster, scale),
2 wrong options.
</translation>
    </message>
    <message>
        <source>после --until нужна дата</source>
        <translation>--until needs a date</translation>
    </message>
    <message>
        <source>после --assignment нужен файл со списком</source>
        <translation>--assignment needs a list file</translation>
    </message>
    <message>
        <source>после --roster нужен файл списка группы</source>
        <translation>--roster needs a class list file</translation>
    </message>
    <message>
        <source>после --grades нужен файл шкалы оценок</source>
        <translation>--grades needs a file with the scale of grades</translation>
    </message>
    <message>
        <source>после --title нужен заголовок</source>
        <translation>--title needs a title</translation>
    </message>
    <message>
        <source>для --xlsx нужен -o ФАЙЛ</source>
        <translation>--xlsx needs -o FILE</translation>
    </message>
    <message>
        <source>--grades нужен вместе с --assignment: оценка — за задание</source>
        <translation>--grades needs --assignment: a grade is for what was set</translation>
    </message>
    <message>
        <source>Время всего</source>
        <translation>Total time</translation>
    </message>
    <message>
        <source>Составлен: %1</source>
        <translation>Compiled: %1</translation>
    </message>
    <message>
        <source>Студенты</source>
        <translation>Students</translation>
    </message>
    <message>
        <source>Завершено прогонов</source>
        <translation>Runs finished</translation>
    </message>
    <message>
        <source>Ошибки: %1</source>
        <translation>Mistakes: %1</translation>
    </message>
    <message>
        <source>Прогоны</source>
        <translation>Runs</translation>
    </message>
    <message>
        <source>Смещение от UTC</source>
        <translation>Offset from UTC</translation>
    </message>
    <message>
        <source>Время: %1, %2</source>
        <translation>Time: %1, %2</translation>
    </message>
    <message>
        <source>не удалось создать «%1»: %2</source>
        <translation>could not create &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>не удалось записать «%1»: %2</source>
        <translation>could not write &quot;%1&quot;: %2</translation>
    </message>
    <message>
        <source>ссылка на папку не читается</source>
        <translation>a link to a folder is not followed</translation>
    </message>
    <message>
        <source>(без имени)</source>
        <translation>(no name)</translation>
    </message>
    <message>
        <source>ссылка ведёт за пределы заданных папок: не прочитана</source>
        <translation>a link out of the folders given: not followed</translation>
    </message>
    <message>
        <source>часть файлов не открылась из-за нехватки прав. Обычно это значит, что у папки результатов нет бита set-group (chmod g+s ПАПКА, и новые файлы получают её группу), или что вас добавили в группу, но вы ещё не входили в систему заново: группа действует с нового входа (проверьте командой id).</source>
        <translation>some files could not be opened for lack of rights. That usually means that the results folder lacks the set-group bit (chmod g+s FOLDER, so that new files take its group), or that you were added to the group but have not logged in since: you must log in again for a new group to count (check with id).</translation>
    </message>
</context>
<context>
    <name>ResultFile</name>
    <message>
        <source>Не удалось сохранить результат в папке «%1»: %2</source>
        <translation>Could not save the result in the folder “%1”: %2</translation>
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
        <translation>without an excitation table in the file %1: %2</translation>
    </message>
    <message>
        <source>без таблицы переходов в файле %1: %2</source>
        <translation>without a characteristic table in the file %1: %2</translation>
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
    <name>Settings</name>
    <message>
        <source>не обычный файл (устройство или канал)</source>
        <translation>not a regular file (a device or a pipe)</translation>
    </message>
    <message>
        <source>файл больше %1 КБ: это не файл настроек</source>
        <translation>a file larger than %1 KB: not a configuration</translation>
    </message>
    <message>
        <source>в файле нулевой байт: это не текст</source>
        <translation>a NUL byte in the file: not text</translation>
    </message>
    <message>
        <source>файл настроек «%1» не прочитан: %2</source>
        <translation>the configuration “%1” is not read: %2</translation>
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
        <translation>Exercise number %1: the file %2 has no excitation table of the base flip-flop.<byte value="xd"/>The program will close.</translation>
    </message>
    <message>
        <source>Упражнение номер %1: в файле %2 нет таблицы переходов базового триггера.<byte value="xd"/>Программа будет закрыта.</source>
        <translation>Exercise number %1: the file %2 has no characteristic table of the base flip-flop.<byte value="xd"/>The program will close.</translation>
    </message>
    <message>
        <source>Упражнение номер %1: в файле %2 нет таблицы переходов синтезируемого триггера.<byte value="xd"/>Программа будет закрыта.</source>
        <translation>Exercise number %1: the file %2 has no characteristic table of the target flip-flop.<byte value="xd"/>The program will close.</translation>
    </message>
</context>
<context>
    <name>TForm1</name>
    <message>
        <source>Выбор триггера</source>
        <translation>Choose an exercise</translation>
    </message>
    <message>
        <source>Асинхронные</source>
        <translation>Unclocked (latches)</translation>
    </message>
    <message>
        <source>Синхронные</source>
        <translation>Clocked</translation>
    </message>
</context>
<context>
    <name>TForm2</name>
    <message>
        <source>Таблицы</source>
        <translation>Workbook</translation>
    </message>
    <message>
        <source>Полная таблица переходов</source>
        <translation>Characteristic table</translation>
    </message>
    <message>
        <source>Матрица переходов</source>
        <translation>Excitation table</translation>
    </message>
    <message>
        <source>Кодированная таблица переходов</source>
        <translation>Conversion table</translation>
    </message>
    <message>
        <source>Кодировка входов</source>
        <translation>Maps and equations</translation>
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
        <translation>New solution</translation>
    </message>
    <message>
        <source>Оптимальный</source>
        <translation>It&apos;s optimal</translation>
    </message>
    <message>
        <source>Студент: </source>
        <translation>Student: </translation>
    </message>
    <message>
        <source>Количество допущенных ошибок  при заполнении:</source>
        <translation>Mistakes made at each stage:</translation>
    </message>
    <message>
        <source>ПТП базового триггера.......................................</source>
        <translation>1. Characteristic table.........................................</translation>
    </message>
    <message>
        <source>МП базового триггера..........................................</source>
        <translation>2. Excitation table...............................................</translation>
    </message>
    <message>
        <source>КТП..................................................................................</source>
        <translation>3. Conversion table.............................................</translation>
    </message>
    <message>
        <source>карт Карно...................................................................</source>
        <translation>4. Karnaugh maps..............................................</translation>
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
