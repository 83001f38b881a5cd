<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Camera</name>
    <message>
        <source>KElV</source>
        <translation>KElV</translation>
    </message>
    <message>
        <source>Database empty.

Please choose another.</source>
        <translation>Datenbank ist fehlerhaft.

Bitte eine andere auswählen.</translation>
    </message>
    <message>
        <source>The database from search results is choosen.

You can choose also other databases. 
Configure your test and start with the Analysis-Button.</source>
        <translation>Die Datenbank aus den Suchergebnissen ist ausgewählt.

Sie können auch weitere Datenbanken auswählen. 
Stellen Sie Ihren Test ein und starten Sie mit dem Analyse-Button.</translation>
    </message>
    <message>
        <source>Save template</source>
        <translation>Vorlage speichern</translation>
    </message>
    <message>
        <source>Name of template</source>
        <translation>Name der Vorlage</translation>
    </message>
    <message>
        <source>Please name the DB selection:</source>
        <translation>Der DB-Auswahl bitte einen Namen geben:</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>The file of the database templates could not be read.

It was kept as "%1" and a new file was started.</source>
        <translation>Die Datei der Datenbank-Vorlagen konnte nicht gelesen werden.

Sie wurde als „%1“ aufbewahrt und eine neue Datei wurde angelegt.</translation>
    </message>
    <message>
        <source>The file of the database templates could not be read and could not be kept aside.

Nothing was changed, so that the existing templates are not lost.</source>
        <translation>Die Datei der Datenbank-Vorlagen konnte weder gelesen noch beiseitegelegt werden.

Es wurde nichts geändert, damit die vorhandenen Vorlagen nicht verloren gehen.</translation>
    </message>
</context>
<context>
    <name>DatabaseConversion</name>
    <message>
        <source>The old version could not be saved as "%1".

The database was not converted.</source>
        <translation>Die alte Version konnte nicht als „%1“ gespeichert werden.

Die Datenbank wurde nicht umgewandelt.</translation>
    </message>
</context>
</TS>
