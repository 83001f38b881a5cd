<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>ButtonGroupDeleteAndRate</name>
    <message>
        <source>random</source>
        <translation>Zufall</translation>
    </message>
</context>
<context>
    <name>DateTimeChooser</name>
    <message>
        <source>

Choose date and time for the insertion point.
Push &apos;OK&apos; for current time.

</source>
        <translation>

Datum und Uhrzeit für den Einfügezeitpunkt wählen.
&apos;OK&apos; drücken für die aktuelle Zeit.

</translation>
    </message>
</context>
</TS>
