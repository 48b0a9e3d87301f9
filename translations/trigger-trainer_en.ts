<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="ru">
<context>
    <name>AnswerKey</name>
    <message>
        <source>1. Полная таблица переходов базового триггера</source>
        <translation>1. Full transition table of the base flip-flop</translation>
    </message>
    <message>
        <source>2. Матрица переходов базового триггера</source>
        <translation>2. Transition matrix of the base flip-flop</translation>
    </message>
    <message>
        <source>3. Кодированная таблица переходов</source>
        <translation>3. Coded transition table</translation>
    </message>
    <message>
        <source>4. Карты Карно входов базового триггера</source>
        <translation>4. Karnaugh maps of the inputs of the base flip-flop</translation>
    </message>
    <message>
        <source>5. Доопределение свободных переменных (оптимальный вариант)</source>
        <translation>5. Values of the free variables (optimal variant)</translation>
    </message>
    <message>
        <source>6. Оптимальные функции возбуждения входов</source>
        <translation>6. Optimal input functions</translation>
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
        <translation>Map by map, in the order the program asks for them: the value, the map cell, the row of the coded transition
table (CTT) and its entry there.</translation>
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
        <translation>%1 = %2   cell %3; CTT row %4: %5</translation>
    </message>
    <message>
        <source>%1 = %2   клетка %3; строка %4 КТП: %5; задана на карте входа %6</source>
        <translation>%1 = %2   cell %3; CTT row %4: %5; given on the map of input %6</translation>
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
        <translation>Notation. Inputs: * after a letter is an inverted input; _r, _s, _e are the subscripts r, s, e of inputs R and S.
Matrix and maps: b with a number is a free variable, B its inversion (b with a bar), + is OR.
Functions: a bar over a letter is inversion, · is AND, + is OR; in brackets the formula as it is typed in the program:
a lower-case letter is a direct input, a capital one an inverted input, q and Q the state Q(t) direct and inverted.</translation>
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
        <translation>A bar over a letter is inversion, v is OR, * after a letter is an inverted input; r, s, e are subscripts of inputs R and S.</translation>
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
full transition table of the base flip-flop, the transition matrix, the coded
transition table, the Karnaugh maps, the values of the free variables of the
optimal variant and the optimal input functions.

  EXERCISE          a name as its tile reads (JK/D, J*K*/D) or as the
                    catalogue writes it (&quot;JK / D&quot;); several may be given;
                    with no exercise and no list the whole catalogue is printed
  --assignment FILE the exercises of a list: one a line, in the list&apos;s
                    order; blank lines and lines starting with # are skipped
  --html            one HTML page to print instead of plain text;
                    each exercise on a new page
  --dir DIRECTORY   the folder of the exercise files (TriggersInf.dat,
                    TriggerPTP.dat, TriggerBaseMP.dat); by default
                    %2
  --lang CODE       the output&apos;s language: %3; without it TRIGGER_TRAINER_LANG,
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
    <name>ResultFile</name>
    <message>
        <source>Не удалось сохранить результат в папке «%1»: %2</source>
        <translation>Could not save the result in the folder “%1”: %2</translation>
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
