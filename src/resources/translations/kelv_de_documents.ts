<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>CustomDialog</name>
    <message>
        <source>Takeover of components</source>
        <translation>Übernahme Komponenten</translation>
    </message>
    <message>
        <source>Required components</source>
        <translation>Benötigte Komponenten</translation>
    </message>
</context>
<context>
    <name>TextEdit</name>
    <message>
        <source>&quot;%1&quot; is not an HTML or plain-text document. The editor opens only those; the file was left as it is.</source>
        <translation>„%1“ ist kein HTML- oder Textdokument. Der Editor öffnet nur solche; die Datei blieb unverändert.</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>About &amp;Qt</source>
        <translation>Über &amp;Qt</translation>
    </message>
    <message>
        <source>File Actions</source>
        <translation>Datei-Aktionen</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>Ö&amp;ffnen...</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Speichern &amp;unter...</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>&amp;Drucken...</translation>
    </message>
    <message>
        <source>Print Preview...</source>
        <translation>Druckvorschau...</translation>
    </message>
    <message>
        <source>&amp;Export PDF...</source>
        <translation>PDF &amp;exportieren...</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Edit Actions</source>
        <translation>Bearbeiten-Aktionen</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederherstellen</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>&amp;Ausschneiden</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Einfügen</translation>
    </message>
    <message>
        <source>TextBlock</source>
        <translation>Textbaustein</translation>
    </message>
    <message>
        <source>Text Block</source>
        <translation>Textbaustein</translation>
    </message>
    <message>
        <source>Ctrl+t</source>
        <translation>Ctrl+t</translation>
    </message>
    <message>
        <source>Format Actions</source>
        <translation>Format-Aktionen</translation>
    </message>
    <message>
        <source>F&amp;ormat</source>
        <translation>F&amp;ormat</translation>
    </message>
    <message>
        <source>&amp;Bold</source>
        <translation>&amp;Fett</translation>
    </message>
    <message>
        <source>&amp;Italic</source>
        <translation>&amp;Kursiv</translation>
    </message>
    <message>
        <source>&amp;Underline</source>
        <translation>&amp;Unterstrichen</translation>
    </message>
    <message>
        <source>&amp;Left</source>
        <translation>&amp;Links</translation>
    </message>
    <message>
        <source>C&amp;enter</source>
        <translation>&amp;Zentriert</translation>
    </message>
    <message>
        <source>&amp;Right</source>
        <translation>&amp;Rechts</translation>
    </message>
    <message>
        <source>&amp;Justify</source>
        <translation>&amp;Blocksatz</translation>
    </message>
    <message>
        <source>&amp;Color...</source>
        <translation>&amp;Farbe...</translation>
    </message>
    <message>
        <source>The document has been modified.
Do you want to save your changes?</source>
        <translation>Das Dokument wurde geändert.
Möchten Sie die Änderungen speichern?</translation>
    </message>
    <message>
        <source>%1[*] - %2</source>
        <translation>%1[*] - %2</translation>
    </message>
    <message>
        <source>Open File...</source>
        <translation>Datei öffnen...</translation>
    </message>
    <message>
        <source>Opened &quot;%1&quot;</source>
        <translation>&quot;%1&quot; geöffnet</translation>
    </message>
    <message>
        <source>Could not open &quot;%1&quot;</source>
        <translation>Konnte &quot;%1&quot; nicht öffnen</translation>
    </message>
    <message>
        <source>Wrote &quot;%1&quot;</source>
        <translation>&quot;%1&quot; geschrieben</translation>
    </message>
    <message>
        <source>Could not write to file &quot;%1&quot;</source>
        <translation>Konnte nicht in Datei schreiben &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Save as...</source>
        <translation>Speichern unter...</translation>
    </message>
    <message>
        <source>Print Document</source>
        <translation>Dokument drucken</translation>
    </message>
    <message>
        <source>Could not export &quot;%1&quot;</source>
        <translation>Konnte &quot;%1&quot; nicht exportieren</translation>
    </message>
    <message>
        <source>Export PDF</source>
        <translation>PDF exportieren</translation>
    </message>
    <message>
        <source>Exported &quot;%1&quot;</source>
        <translation>&quot;%1&quot; exportiert</translation>
    </message>
    <message>
        <source>This editor writes, formats, prints and exports the documents of the program, with text blocks that are inserted at the cursor.</source>
        <translation>Dieser Editor schreibt, formatiert, druckt und exportiert die Dokumente des Programms, mit Textbausteinen, die an der Schreibmarke eingefügt werden.</translation>
    </message>
</context>
<context>
    <name>TextBlock</name>
    <message>
        <source>The text-block store &quot;%1&quot; is damaged and cannot be read. It was left as it is.</source>
        <translation>Der Textbaustein-Speicher „%1“ ist beschädigt und kann nicht gelesen werden. Er blieb unverändert.</translation>
    </message>
    <message>
        <source>The text-block store &quot;%1&quot; has a layout that this window does not know.</source>
        <translation>Der Textbaustein-Speicher „%1“ hat einen Aufbau, den dieses Fenster nicht kennt.</translation>
    </message>
    <message>
        <source>The text-block store &quot;%1&quot; could not be prepared for editing.</source>
        <translation>Der Textbaustein-Speicher „%1“ konnte nicht zum Bearbeiten vorbereitet werden.</translation>
    </message>
    <message>
        <source>It was left as it is: its blocks can be taken over, but not changed here.</source>
        <translation>Er blieb unverändert: Seine Bausteine können übernommen, aber hier nicht geändert werden.</translation>
    </message>
    <message>
        <source>TextBlock</source>
        <translation>Textbausteine</translation>
    </message>
    <message>
        <source>The database for the textblock function is missed.

Please reinstall the software.</source>
        <translation>Die Datenbank für die Textbaustein-Funktion fehlt.

Bitte installieren Sie die Software neu.</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Submit successful.</source>
        <translation>Erfolgreich gespeichert.</translation>
    </message>
    <message>
        <source>The database reported an error: %1</source>
        <translation>Die Datenbank meldet einen Fehler: %1</translation>
    </message>
    <message>
        <source>Changes reverted.</source>
        <translation>Änderungen verworfen.</translation>
    </message>
    <message>
        <source>The document has been modified.</source>
        <translation>Das Dokument wurde geändert.</translation>
    </message>
    <message>
        <source>Do you want to save your changes?</source>
        <translation>Möchten Sie die Änderungen speichern?</translation>
    </message>
    <message>
        <source>Accept</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <source>Add row</source>
        <translation>Zeile hinzufügen</translation>
    </message>
    <message>
        <source>Delete row</source>
        <translation>Zeile löschen</translation>
    </message>
    <message>
        <source>Submit changes</source>
        <translation>Änderungen speichern</translation>
    </message>
    <message>
        <source>Revert changes</source>
        <translation>Änderungen verwerfen</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
</context>
<context>
    <name>Camera</name>
    <message>
        <source>These print templates are damaged and were left out:
%1
Save them anew in the print settings.</source>
        <translation>Diese Druckvorlagen sind beschädigt und wurden ausgelassen:
%1
Speichern Sie sie in den Druck Einstellungen neu.</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Result Text</source>
        <translation>Resultat</translation>
    </message>
    <message>
        <source>Database</source>
        <translation>Datenbank-Name</translation>
    </message>
    <message>
        <source>Intensity</source>
        <translation>Intensität</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Focus text</source>
        <translation>Fokus Text</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Could not write to file &quot;%1&quot;</source>
        <translation>Konnte nicht in Datei schreiben &quot;%1&quot;</translation>
    </message>
</context>
<context>
    <name>Print_Setup</name>
    <message>
        <source>These templates are damaged and are shown empty; Save replaces them:
%1</source>
        <translation>Diese Vorlagen sind beschädigt und werden leer angezeigt; Speichern ersetzt sie:
%1</translation>
    </message>
    <message>
        <source>Could not write to these files:
%1</source>
        <translation>Konnte nicht in diese Dateien schreiben:
%1</translation>
    </message>
    <message>
        <source>The print settings have been modified.
Do you want to save your changes?</source>
        <translation>Die Druck Einstellungen wurden geändert.
Möchten Sie die Änderungen speichern?</translation>
    </message>
    <message>
        <source>Print Settings</source>
        <translation>Druck Einstellungen</translation>
    </message>
    <message>
        <source>Logo</source>
        <translation>Logo</translation>
    </message>
    <message>
        <source>Load logo</source>
        <translation>Logo laden</translation>
    </message>
    <message>
        <source>Remove Logo</source>
        <translation>Logo entfernen</translation>
    </message>
    <message>
        <source>Width in pixel: </source>
        <translation>Breite in Pixel:</translation>
    </message>
    <message>
        <source>Result Print</source>
        <translation>Ausdruck Resultate</translation>
    </message>
    <message>
        <source>Invoice</source>
        <translation>Rechnung</translation>
    </message>
    <message>
        <source>Header:</source>
        <translation>Kopf:</translation>
    </message>
    <message>
        <source>Title:</source>
        <translation>Titel:</translation>
    </message>
    <message>
        <source>Body:</source>
        <translation>Körper:</translation>
    </message>
    <message>
        <source>Bottom:</source>
        <translation>Fuß:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Radionic Analysis</source>
        <translation>Radionische Analyse</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Öffne Datei</translation>
    </message>
    <message>
        <source>Images (*.png *.xpm *.jpg)</source>
        <translation>Bilder (*.png *.xpm *.jpg)</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Could not write to file &quot;%1&quot;</source>
        <translation>Konnte nicht in Datei schreiben &quot;%1&quot;</translation>
    </message>
</context>
</TS>
