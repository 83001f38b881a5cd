<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Editor</name>
    <message>
        <source>The databases folder could not be shown: no program for showing folders is set up.

The folder is:
%1</source>
        <translation>Der Datenbankordner konnte nicht angezeigt werden: Es ist kein Programm zum Anzeigen von Ordnern eingerichtet.

Der Ordner ist:
%1</translation>
    </message>
    <message>
        <source>The database &quot;%1&quot; is damaged and cannot be read.

The file was left as it is.</source>
        <translation>Die Datenbank „%1“ ist beschädigt und kann nicht gelesen werden.

Die Datei wurde nicht verändert.</translation>
    </message>
    <message>
        <source>The database &quot;%1&quot; cannot be written: the file or its folder is read-only.

It is shown as it is and cannot be changed.</source>
        <translation>Die Datenbank „%1“ kann nicht geschrieben werden: Die Datei oder ihr Ordner ist schreibgeschützt.

Sie wird so angezeigt, wie sie ist, und kann nicht geändert werden.</translation>
    </message>
    <message>
        <source>The change could not be saved: the database &quot;%1&quot; cannot be written.

The table shows what the file holds.</source>
        <translation>Die Änderung konnte nicht gespeichert werden: Die Datenbank „%1“ kann nicht geschrieben werden.

Die Tabelle zeigt, was die Datei enthält.</translation>
    </message>
    <message>
        <source>A change you are typing has not been saved yet.</source>
        <translation>Eine Änderung, die Sie gerade eingeben, ist noch nicht gespeichert.</translation>
    </message>
    <message>
        <source>Do you want to save it before the editor closes?</source>
        <translation>Möchten Sie sie speichern, bevor der Editor geschlossen wird?</translation>
    </message>
    <message>
        <source>The workbook is too large to import.

An imported workbook may unpack to at most %1 MB and hold at most %2 cells.</source>
        <translation>Die Arbeitsmappe ist zu groß für den Import.

Eine importierte Arbeitsmappe darf entpackt höchstens %1 MB groß sein und höchstens %2 Zellen enthalten.</translation>
    </message>
    <message>
        <source>Editor</source>
        <translation>Editor</translation>
    </message>
    <message>
        <source>Can&apos;t open file. 
Is it used by an other application?</source>
        <translation>Datei kann nicht geöffnet werden. 
Wird sie von einer anderen Anwendung benutzt?</translation>
    </message>
    <message>
        <source>Cannot open database</source>
        <translation>Datenbank kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>Unable to establish the database connection.
Click Cancel to exit.</source>
        <translation>Die Verbindung zur Datenbank kann nicht hergestellt werden.
Zum Beenden auf Abbrechen klicken.</translation>
    </message>
    <message>
        <source>Capture picture from camera</source>
        <translation>Bild mit der Kamera aufnehmen</translation>
    </message>
    <message>
        <source>Load picture</source>
        <translation>Bild laden</translation>
    </message>
    <message>
        <source>Category to copy (source): 

</source>
        <translation>Zu kopierende Kategorie (Quelle): 

</translation>
    </message>
    <message>
        <source>Name of new Category (destination):
</source>
        <translation>Name der neuen Kategorie (Ziel):
</translation>
    </message>
    <message>
        <source>Copy a category...</source>
        <translation>Eine Kategorie kopieren...</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Category successfully copied!</source>
        <translation>Kategorie erfolgreich kopiert!</translation>
    </message>
    <message>
        <source>Error! Please try again.</source>
        <translation>Fehler! Bitte noch einmal versuchen.</translation>
    </message>
    <message>
        <source>_copy</source>
        <translation>_Kopie</translation>
    </message>
    <message>
        <source>Please choose a category to copy.</source>
        <translation>Bitte eine Kategorie zum Kopieren wählen.</translation>
    </message>
    <message>
        <source>The database you want to create with this import already exists.</source>
        <translation>Die Datenbank, die Sie mit diesem Import erstellen wollen, existiert bereits.</translation>
    </message>
    <message>
        <source>Do you want to overwrite?</source>
        <translation>Wollen Sie sie überschreiben?</translation>
    </message>
    <message>
        <source>Error while export.</source>
        <translation>Fehler beim Export.</translation>
    </message>
    <message>
        <source>Export aborted. Nothing was saved.</source>
        <translation>Export abgebrochen. Es wurde nichts gespeichert.</translation>
    </message>
    <message>
        <source>Export successful.</source>
        <translation>Export erfolgreich.</translation>
    </message>
    <message>
        <source>File exists!

Please choose another name.</source>
        <translation>Datei existiert bereits!

Bitte einen anderen Namen wählen.</translation>
    </message>
    <message>
        <source>Generating numbers...</source>
        <translation>Nummern werden erzeugt...</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Import XLSX...</source>
        <translation>XLSX-Import...</translation>
    </message>
    <message>
        <source>Abort Import</source>
        <translation>Import abbrechen</translation>
    </message>
    <message>
        <source>Import aborted. No database was written.</source>
        <translation>Import abgebrochen. Es wurde keine Datenbank geschrieben.</translation>
    </message>
    <message>
        <source>Import failed. No database was written.</source>
        <translation>Import fehlgeschlagen. Es wurde keine Datenbank geschrieben.</translation>
    </message>
    <message>
        <source>Import successful.</source>
        <translation>Import erfolgreich.</translation>
    </message>
    <message>
        <source>Error while removing old Database.

Please try removing with your operating system
 or choose an other unused name for the Excel file.
</source>
        <translation>Fehler beim Entfernen der alten Datenbank.

Bitte versuchen Sie, sie mit Ihrem Betriebssystem zu entfernen,
 oder wählen Sie einen anderen, unbenutzten Namen für die Excel-Datei.
</translation>
    </message>
    <message>
        <source>KElV</source>
        <translation>KElV</translation>
    </message>
    <message>
        <source>Database empty.

Please choose another.</source>
        <translation>Datenbank leer.

Bitte eine andere wählen.</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Text to project on target</source>
        <translation>Text zur Projektion auf das Ziel</translation>
    </message>
    <message>
        <source>Source of data</source>
        <translation>Quelle der Daten</translation>
    </message>
    <message>
        <source>Extern link</source>
        <translation>Externer Link</translation>
    </message>
    <message>
        <source>Filename</source>
        <translation>Dateiname</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>New Category created.</source>
        <translation>Neue Kategorie erstellt.</translation>
    </message>
    <message>
        <source>New database.</source>
        <translation>Neue Datenbank.</translation>
    </message>
    <message>
        <source>Categories name:</source>
        <translation>Name der Kategorie:</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Datei öffnen</translation>
    </message>
    <message>
        <source>Images (*.png *.xpm *.jpg)</source>
        <translation>Bilder (*.png *.xpm *.jpg)</translation>
    </message>
    <message>
        <source>Open XLSX file</source>
        <translation>XLSX-Datei öffnen</translation>
    </message>
    <message>
        <source>Save XLSX file</source>
        <translation>XLSX-Datei speichern</translation>
    </message>
    <message>
        <source>Please open a database first.</source>
        <translation>Bitte zuerst eine Datenbank öffnen.</translation>
    </message>
    <message>
        <source>Please select a row first.</source>
        <translation>Bitte zuerst eine Zeile auswählen.</translation>
    </message>
    <message>
        <source>Row 1 cannot be deleted because it contains database infos.</source>
        <translation>Zeile 1 kann nicht gelöscht werden, da sie die Datenbankinformationen enthält.</translation>
    </message>
    <message>
        <source>The file could not be read as a workbook.</source>
        <translation>Die Datei konnte nicht als Arbeitsmappe gelesen werden.</translation>
    </message>
    <message>
        <source>The file is not a readable picture.</source>
        <translation>Die Datei ist kein lesbares Bild.</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Database&lt;/p&gt;&lt;p&gt;global&lt;/p&gt;&lt;p&gt;information:&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Datenbank&lt;/p&gt;&lt;p&gt;globale&lt;/p&gt;&lt;p&gt;Informationen:&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>-optional- Database name</source>
        <translation>-optional- Datenbankname</translation>
    </message>
    <message>
        <source>-optional- Database description</source>
        <translation>-optional- Datenbankbeschreibung</translation>
    </message>
    <message>
        <source>-optional- Database global text to send</source>
        <translation>-optional- Globaler Sendetext der Datenbank</translation>
    </message>
    <message>
        <source>-optional- Database source information and info</source>
        <translation>-optional- Quellenangaben und Infos zur Datenbank</translation>
    </message>
    <message>
        <source>-optional- Database external link (homepage, ...)</source>
        <translation>-optional- Externer Link der Datenbank (Homepage, ...)</translation>
    </message>
    <message>
        <source>-optional- DB global Picture</source>
        <translation>-optional- Globales DB-Bild</translation>
    </message>
    <message>
        <source> New database</source>
        <translation> Neue Datenbank</translation>
    </message>
    <message>
        <source> Copy database</source>
        <translation> Datenbank kopieren</translation>
    </message>
    <message>
        <source> EXCEL import</source>
        <translation> EXCEL-Import</translation>
    </message>
    <message>
        <source> EXCEL export</source>
        <translation> EXCEL-Export</translation>
    </message>
    <message>
        <source> Add row</source>
        <translation> Zeile hinzufügen</translation>
    </message>
    <message>
        <source> Delete row</source>
        <translation> Zeile löschen</translation>
    </message>
    <message>
        <source> Load Picture</source>
        <translation> Bild laden</translation>
    </message>
    <message>
        <source> Remove Picture</source>
        <translation> Bild entfernen</translation>
    </message>
    <message>
        <source> Show
 Database
 Folder</source>
        <translation> Datenbank-
 ordner
 zeigen</translation>
    </message>
    <message>
        <source>Numbers generator</source>
        <translation>Nummerngenerator</translation>
    </message>
    <message>
        <source> Generator</source>
        <translation> Generator</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;automatically&lt;/p&gt;&lt;p align=&quot;center&quot;&gt;saved&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;automatisch&lt;/p&gt;&lt;p align=&quot;center&quot;&gt;gespeichert&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source> Quit</source>
        <translation> Beenden</translation>
    </message>
</context>
<context>
    <name>EditorNames</name>
    <message>
        <source>Please choose another name.

A database name must not be empty and must not contain &quot;/&quot;, &quot;\&quot;, &quot;..&quot; or control characters.</source>
        <translation>Bitte einen anderen Namen wählen.

Ein Datenbankname darf nicht leer sein und darf weder &quot;/&quot;, &quot;\&quot;, &quot;..&quot; noch Steuerzeichen enthalten.</translation>
    </message>
</context>
<context>
    <name>SpreadsheetTransfer</name>
    <message>
        <source>Row %1 (entry ID %2), cell %3 holds %4 characters; a workbook cell holds at most %5.
Nothing was saved.</source>
        <translation>Zeile %1 (Eintrag mit ID %2), Zelle %3 enthält %4 Zeichen; eine Zelle einer Arbeitsmappe fasst höchstens %5.
Es wurde nichts gespeichert.</translation>
    </message>
    <message>
        <source>The workbook could not be written (the disk may be full or the folder not writable).
A file that was there before is unchanged.</source>
        <translation>Die Arbeitsmappe konnte nicht geschrieben werden (der Datenträger ist vielleicht voll oder der Ordner nicht beschreibbar).
Eine bereits vorhandene Datei ist unverändert.</translation>
    </message>
</context>
</TS>
