<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Camera</name>
    <message>
        <source>Databases left out</source>
        <translation>Ausgelassene Datenbanken</translation>
    </message>
    <message>
        <source>These selected databases could not be read and were left out of the analysis:

%1</source>
        <translation>Diese ausgewählten Datenbanken konnten nicht gelesen werden und wurden bei der Analyse ausgelassen:

%1</translation>
    </message>
</context>
<context>
    <name>EbenenEditor</name>
    <message>
        <source>+ add preset</source>
        <translation>+ Vorlage hinzufügen</translation>
    </message>
    <message>
        <source>save</source>
        <translation>speichern</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Couldn&apos;t open save file. 
</source>
        <translation>Die Datei konnte nicht geöffnet werden. 
</translation>
    </message>
    <message>
        <source>The level system name &quot;%1&quot; cannot be used as a file name.
Please give it a name without / \ : * ? &quot; &lt; &gt; | and not only blanks.

Nothing was saved.</source>
        <translation>Der Name des Ebenensystems &quot;%1&quot; kann nicht als Dateiname verwendet werden.
Bitte einen Namen ohne / \ : * ? &quot; &lt; &gt; | und nicht nur aus Leerzeichen wählen.

Es wurde nichts gespeichert.</translation>
    </message>
    <message>
        <source>Couldn&apos;t open save file.</source>
        <translation>Die Datei konnte nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>Settings saved.</source>
        <translation>Einstellungen gespeichert.</translation>
    </message>
</context>
<context>
    <name>ResultModes</name>
    <message>
        <source>Zero results.</source>
        <translation>Keine Ergebnisse.</translation>
    </message>
</context>
<context>
    <name>SingleEbene</name>
    <message>
        <source>name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>save</source>
        <translation>speichern</translation>
    </message>
    <message>
        <source>delete</source>
        <translation>löschen</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
</context>
</TS>
