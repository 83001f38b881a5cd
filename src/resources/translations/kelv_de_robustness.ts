<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Camera</name>
    <message>
        <source>The settings could not be saved to
%1

The settings file there was left as it was.</source>
        <translation>Die Einstellungen konnten nicht gespeichert werden in
%1

Die Einstellungsdatei dort blieb unverändert.</translation>
    </message>
    <message>
        <source>The database templates could not be saved to
%1

The file there was left as it was.</source>
        <translation>Die Datenbank-Vorlagen konnten nicht gespeichert werden in
%1

Die Datei dort blieb unverändert.</translation>
    </message>
</context>
<context>
    <name>EbenenEditor</name>
    <message>
        <source>The level system &quot;%1&quot; could not be saved to
%2

The file there was left as it was.</source>
        <translation>Das Ebenensystem „%1“ konnte nicht gespeichert werden in
%2

Die Datei dort blieb unverändert.</translation>
    </message>
</context>
</TS>
