<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Camera</name>
    <message>
        <source>No Categories available.</source>
        <translation>Keine Kategorien verfügbar.</translation>
    </message>
    <message>
        <source>Zero results</source>
        <translation>Keine Ergebnisse</translation>
    </message>
    <message>
        <source>There are no results for analyzing.</source>
        <translation>Es gibt keine Resultate zum Analysieren.</translation>
    </message>
    <message>
        <source>Determine potency...</source>
        <translation>Bestimme Potenz...</translation>
    </message>
</context>
</TS>
