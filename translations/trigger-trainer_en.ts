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
    <name>Records</name>
    <message>
        <source>Файл &quot;%1&quot;: %2</source>
        <translation>File &quot;%1&quot;: %2</translation>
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
