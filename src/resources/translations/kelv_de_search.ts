<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>GlobaleSuche</name>
    <message>
        <source>Appending was aborted: %1 of the %2 marked results were added to &quot;%3&quot;.</source>
        <translation>Das Anhängen wurde abgebrochen: %1 der %2 markierten Ergebnisse wurden an „%3“ angehängt.</translation>
    </message>
    <message>
        <source>The database could not be written: it may be read-only or locked by another program, or the disk may be full.</source>
        <translation>Die Datenbank konnte nicht geschrieben werden: Sie ist vielleicht schreibgeschützt oder von einem anderen Programm gesperrt, oder der Datenträger ist voll.</translation>
    </message>
    <message>
        <source>Building the database was aborted: the new database holds %1 of the %2 marked results.</source>
        <translation>Das Erstellen der Datenbank wurde abgebrochen: Die neue Datenbank enthält %1 der %2 markierten Ergebnisse.</translation>
    </message>
    <message>
        <source>Global Search</source>
        <translation>Globale Suche</translation>
    </message>
    <message>
        <source>Which keyword should be searched?</source>
        <translation>Nach welchem Stichwort soll gesucht werden?</translation>
    </message>
    <message>
        <source>SEARCH</source>
        <translation>SUCHEN</translation>
    </message>
    <message>
        <source>Search:</source>
        <translation>Suchen in:</translation>
    </message>
    <message>
        <source>Database Entry</source>
        <translation>Datenbankeintrag</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Send text</source>
        <translation>Sendetext</translation>
    </message>
    <message>
        <source>Database name</source>
        <translation>Datenbankname</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Marked Results</source>
        <translation>Markierte Ergebnisse</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Please, type a word for search.</source>
        <translation>Bitte geben Sie ein Suchwort ein.</translation>
    </message>
    <message>
        <source>The search should contain at least 3 characters.</source>
        <translation>Die Suche sollte mindestens 3 Zeichen enthalten.</translation>
    </message>
    <message>
        <source>results</source>
        <translation>Ergebnisse</translation>
    </message>
    <message>
        <source>Select result.</source>
        <translation>Ergebnis auswählen.</translation>
    </message>
    <message>
        <source>Create a new database</source>
        <translation>Neue Datenbank erstellen</translation>
    </message>
    <message>
        <source>Create a new database and do an analysis</source>
        <translation>Neue Datenbank erstellen und eine Analyse durchführen</translation>
    </message>
    <message>
        <source>Append to an existing database</source>
        <translation>An eine bestehende Datenbank anhängen</translation>
    </message>
    <message>
        <source>Takeover to mainwindow (without analysis)</source>
        <translation>In das Hauptfenster übernehmen (ohne Analyse)</translation>
    </message>
    <message>
        <source>Takeover to send</source>
        <translation>In den Sendebereich übernehmen</translation>
    </message>
    <message>
        <source>Takeover to mainwindow</source>
        <translation>In das Hauptfenster übernehmen</translation>
    </message>
    <message>
        <source>Takeover the marked results to mainwindow?
(without analysis)</source>
        <translation>Die markierten Ergebnisse in das Hauptfenster übernehmen?
(ohne Analyse)</translation>
    </message>
    <message>
        <source>Takeover to send area</source>
        <translation>In den Sendebereich übernehmen</translation>
    </message>
    <message>
        <source>Takeover the marked results to the send area?</source>
        <translation>Die markierten Ergebnisse in den Sendebereich übernehmen?</translation>
    </message>
    <message>
        <source>New database.</source>
        <translation>Neue Datenbank.</translation>
    </message>
    <message>
        <source>Database name:</source>
        <translation>Datenbankname:</translation>
    </message>
    <message>
        <source>The name must not contain &quot;/&quot; or &quot;\&quot;.

Please choose another name.</source>
        <translation>Der Name darf weder &quot;/&quot; noch &quot;\&quot; enthalten.

Bitte wählen Sie einen anderen Namen.</translation>
    </message>
    <message>
        <source>File exists!

Please choose another name.</source>
        <translation>Die Datei existiert bereits!

Bitte wählen Sie einen anderen Namen.</translation>
    </message>
    <message>
        <source>Cannot open database</source>
        <translation>Datenbank kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>Unable to establish the database connection.
Click Cancel to exit.</source>
        <translation>Die Verbindung zur Datenbank konnte nicht hergestellt werden.
Klicken Sie auf Abbrechen zum Beenden.</translation>
    </message>
    <message>
        <source>New database created successfuly.</source>
        <translation>Neue Datenbank erfolgreich erstellt.</translation>
    </message>
    <message>
        <source>Analysis</source>
        <translation>Analyse</translation>
    </message>
    <message>
        <source>Do an analysis with the marked results?</source>
        <translation>Eine Analyse mit den markierten Ergebnissen durchführen?</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Datei öffnen</translation>
    </message>
    <message>
        <source>Projects (*.pro)</source>
        <translation>Projekte (*.pro)</translation>
    </message>
    <message>
        <source>Successfully appended to database.</source>
        <translation>Erfolgreich an die Datenbank angehängt.</translation>
    </message>
    <message>
        <source>Fill the database...</source>
        <translation>Die Datenbank wird gefüllt...</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 von %2</translation>
    </message>
</context>
</TS>
