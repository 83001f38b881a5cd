<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Camera</name>
    <message>
        <source>Please select a database first.</source>
        <translation>Bitte zuerst eine Datenbank wählen.</translation>
    </message>
    <message>
        <source>Maximum number of results is zero.</source>
        <translation>Die maximale Anzahl der Resultate ist null.</translation>
    </message>
    <message>
        <source>Database is empty.</source>
        <translation>Die Datenbank ist leer.</translation>
    </message>
    <message>
        <source>Analyze...</source>
        <translation>Analysiere...</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>SessionLog</name>
    <message>
        <source>Database(s):</source>
        <translation>Datenbanken:</translation>
    </message>
    <message>
        <source>Question: </source>
        <translation>Frage:</translation>
    </message>
    <message>
        <source>Results: </source>
        <translation>Resultate:</translation>
    </message>
</context>
</TS>
