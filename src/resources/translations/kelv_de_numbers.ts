<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>NummernGenerator</name>
    <message>
        <source>Number generator</source>
        <translation>Nummerngenerator</translation>
    </message>
    <message>
        <source>?</source>
        <translation>?</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-weight:700;&quot;&gt;Database name:&lt;/span&gt;&lt;br/&gt;(without file extension .pro)&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-weight:700;&quot;&gt;Datenbankname:&lt;/span&gt;&lt;br/&gt;(ohne Dateiendung .pro)&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-weight:700;&quot;&gt;Numbers begin:&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-weight:700;&quot;&gt;Nummern Anfang:&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-weight:700;&quot;&gt;Numbers end:&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-weight:700;&quot;&gt;Nummern Ende:&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-weight:700;&quot;&gt;Text pre - number:&lt;/span&gt;&lt;br/&gt;e.g. &amp;quot;Rate-nr: &amp;quot;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-weight:700;&quot;&gt;Text vor der Nummer:&lt;/span&gt;&lt;br/&gt;z.B. &amp;quot;Rate-Nr: &amp;quot;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-weight:700;&quot;&gt;Text post - number:&lt;/span&gt;&lt;br/&gt;e.g. &amp;quot; from book xy&amp;quot;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-weight:700;&quot;&gt;Text nach der Nummer:&lt;/span&gt;&lt;br/&gt;z.B. &amp;quot; aus Buch xy&amp;quot;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Wrong range.</source>
        <translation>Falscher Bereich.</translation>
    </message>
    <message>
        <source>Please type database name.</source>
        <translation>Bitte geben Sie einen Datenbanknamen ein.</translation>
    </message>
    <message>
        <source>The number generator generates a consecutive number of numbers into a database.

 Starting with number x to number y.
Field of application:

-numbered lists
-page numbers in books e.g. 56 to 89
-rate lists or books
-distance information
-weight
-means of payment e.g. How much should I spend? 

This way you don&apos;t need to enter these values manually into the database.
In the analysis you get the resonant values from the system and then you have to look them up.
</source>
        <translation>Der Nummerngenerator schreibt eine fortlaufende Reihe von Nummern in eine Datenbank.

 Beginnend mit der Nummer x bis zur Nummer y.
Anwendungsgebiete:

-nummerierte Listen
-Seitenzahlen in Büchern z.B. 56 bis 89
-Ratenlisten oder -bücher
-Entfernungsangaben
-Gewicht
-Zahlungsmittel z.B. Wie viel sollte ich ausgeben? 

So müssen Sie diese Werte nicht von Hand in die Datenbank eingeben.
In der Analyse erhalten Sie die resonanten Werte vom System und schlagen sie dann nach.
</translation>
    </message>
</context>
<context>
    <name>Editor</name>
    <message>
        <source>Error while removing old Database.

Please try removing with your operating system
 or choose an other unused name for the database file.
</source>
        <translation>Fehler beim Entfernen der alten Datenbank.

Bitte entfernen Sie sie mit Ihrem Betriebssystem
 oder wählen Sie einen anderen, unbenutzten Namen für die Datenbankdatei.
</translation>
    </message>
    <message>
        <source>Generation failed.</source>
        <translation>Erstellung fehlgeschlagen.</translation>
    </message>
    <message>
        <source>Generation successful.</source>
        <translation>Erstellung erfolgreich.</translation>
    </message>
    <message>
        <source>Generation aborted.</source>
        <translation>Erzeugung abgebrochen.</translation>
    </message>
    <message>
        <source>This database needs to be converted to a newer version.

The old version will be saved under *.old at the same place.</source>
        <translation>Diese Datenbank muss in eine neuere Version umgewandelt werden.

Die alte Version wird unter *.old am selben Ort gespeichert.</translation>
    </message>
    <message>
        <source>Do you want to create the new database?</source>
        <translation>Möchten Sie die neue Datenbank erstellen?</translation>
    </message>
</context>
</TS>
