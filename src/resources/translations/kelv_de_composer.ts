<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Senden</name>
    <message>
        <source>Project results to target.</source>
        <translation>Ergebnisse auf Ziel projizieren.</translation>
    </message>
    <message>
        <source>Editor</source>
        <translation>Editor</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Insert objects to send here</source>
        <translation>Hier Objekte zum Senden einfügen</translation>
    </message>
    <message>
        <source>Insert target objects here</source>
        <translation>Hier Zielobjekte einfügen</translation>
    </message>
    <message>
        <source>Enter data to be transmitted here.</source>
        <translation>Hier die zu übertragenden Daten eingeben.</translation>
    </message>
    <message>
        <source>Enter target objects here.</source>
        <translation>Hier die Zielobjekte eingeben.</translation>
    </message>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>Total
Rate</source>
        <translation>Gesamt
Rate</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>Load /
Import</source>
        <translation>Laden /
Import</translation>
    </message>
    <message>
        <source>Save </source>
        <translation>Sichern </translation>
    </message>
    <message>
        <source>Configure 
broadcast</source>
        <translation>Sendung 
konfigurieren</translation>
    </message>
    <message>
        <source>back</source>
        <translation>zurück</translation>
    </message>
    <message>
        <source>Loading and transfer area...</source>
        <translation>Lade- und Übernahmebereich...</translation>
    </message>
    <message>
        <source>Add Analysis</source>
        <translation>Analyse hinzufügen</translation>
    </message>
    <message>
        <source>Add Database</source>
        <translation>Datenbank hinzufügen</translation>
    </message>
    <message>
        <source>Add Save</source>
        <translation>Sicherung hinzufügen</translation>
    </message>
    <message>
        <source>Filter: </source>
        <translation>Filter: </translation>
    </message>
    <message>
        <source>Filter:</source>
        <translation>Filter:</translation>
    </message>
    <message>
        <source>TakeOver</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <source>Send-Table</source>
        <translation>Sende-Tabelle</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>Erstellt</translation>
    </message>
    <message>
        <source>ErstelltYYMMDD</source>
        <translation>ErstelltYYMMDD</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Ende</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Intensity</source>
        <translation>Intensität</translation>
    </message>
    <message>
        <source>Take 
Over</source>
        <translation>Über-
nehmen</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stopp</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Rate</source>
        <translation>Rate</translation>
    </message>
    <message>
        <source>Quit without saving?</source>
        <translation>Ohne Speichern verlassen?</translation>
    </message>
    <message>
        <source>There is unsaved content.</source>
        <translation>Es gibt ungesicherte Inhalte.</translation>
    </message>
    <message>
        <source>Active broadcasts.</source>
        <translation>Aktive Sendungen.</translation>
    </message>
    <message>
        <source>
There are active live broadcasts.

Its recommended to not switch off the computer.

Cancel anyway?

</source>
        <translation>
Es laufen aktive Live-Sendungen.

Es wird empfohlen, den Computer nicht auszuschalten.

Trotzdem beenden?

</translation>
    </message>
    <message>
        <source>Text...</source>
        <translation>Text...</translation>
    </message>
    <message>
        <source>Templates</source>
        <translation>Vorlagen</translation>
    </message>
    <message>
        <source>Load picture</source>
        <translation>Bild laden</translation>
    </message>
    <message>
        <source>Capture picture from camera</source>
        <translation>Bild mit der Kamera aufnehmen</translation>
    </message>
    <message>
        <source>[ X ] Remove picture</source>
        <translation>[ X ] Bild entfernen</translation>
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
        <source>Insert new line</source>
        <translation>Neue Zeile einfügen</translation>
    </message>
    <message>
        <source>Add client</source>
        <translation>Klient hinzufügen</translation>
    </message>
    <message>
        <source>Add device</source>
        <translation>Gerät hinzufügen</translation>
    </message>
    <message>
        <source>Add directive</source>
        <translation>Direktive hinzufügen</translation>
    </message>
    <message>
        <source>Add analysis from load area</source>
        <translation>Analyse aus dem Ladebereich hinzufügen</translation>
    </message>
    <message>
        <source>Add database entry from load area</source>
        <translation>Datenbankeintrag aus dem Ladebereich hinzufügen</translation>
    </message>
    <message>
        <source>Add save from load area</source>
        <translation>Sicherung aus dem Ladebereich hinzufügen</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Invalid name!

A name must not contain &quot;/&quot; or &quot;\&quot; and must not be &quot;.&quot; or &quot;..&quot;.</source>
        <translation>Ungültiger Name!

Ein Name darf weder &quot;/&quot; noch &quot;\&quot; enthalten und nicht &quot;.&quot; oder &quot;..&quot; sein.</translation>
    </message>
    <message>
        <source>File exists!

Please choose another name.</source>
        <translation>Datei existiert bereits!

Bitte einen anderen Namen wählen.</translation>
    </message>
    <message>
        <source>Couldn't save file!</source>
        <translation>Datei konnte nicht gespeichert werden!</translation>
    </message>
    <message>
        <source>Couldn't save the copy in the client's folder.

Nothing was saved.</source>
        <translation>Die Kopie im Ordner des Klienten konnte nicht gespeichert werden.

Es wurde nichts gespeichert.</translation>
    </message>
    <message>
        <source>Nothing to save!

Please fill the tables with content.</source>
        <translation>Nichts zu speichern!

Bitte die Tabellen mit Inhalt füllen.</translation>
    </message>
    <message>
        <source>Save successful!

</source>
        <translation>Speichern erfolgreich!

</translation>
    </message>
    <message>
        <source>Problems with save!

Something went wrong while saving.</source>
        <translation>Probleme beim Speichern!

Beim Speichern ist etwas schiefgegangen.</translation>
    </message>
    <message>
        <source>Loading database...</source>
        <translation>Datenbank wird geladen...</translation>
    </message>
    <message>
        <source>Abort loading</source>
        <translation>Laden abbrechen</translation>
    </message>
    <message>
        <source>Takeover to broadcast editor finished.</source>
        <translation>Übernahme in den Sende-Editor abgeschlossen.</translation>
    </message>
    <message>
        <source>Nothing was taken over.

The file holds no rows or could not be read.</source>
        <translation>Es wurde nichts übernommen.

Die Datei enthält keine Zeilen oder konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>No extern devices created.

Goto main screen for the devices editor.</source>
        <translation>Keine externen Geräte angelegt.

Der Geräte-Editor ist im Hauptfenster.</translation>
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
        <source>Name the template</source>
        <translation>Vorlage benennen</translation>
    </message>
    <message>
        <source>The templates could not be read or written.

The template was not saved.</source>
        <translation>Die Vorlagen konnten nicht gelesen oder geschrieben werden.

Die Vorlage wurde nicht gespeichert.</translation>
    </message>
    <message>
        <source>The templates could not be read or written.

The template was not deleted.</source>
        <translation>Die Vorlagen konnten nicht gelesen oder geschrieben werden.

Die Vorlage wurde nicht gelöscht.</translation>
    </message>
    <message>
        <source>Saved</source>
        <translation>Gesichert</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; is damaged or empty and cannot be shown.

It was left as it is.</source>
        <translation>Die Datei „%1“ ist beschädigt oder leer und kann nicht angezeigt werden.

Sie wurde nicht verändert.</translation>
    </message>
</context>
<context>
    <name>SendRowDelegate</name>
    <message>
        <source>Text...</source>
        <translation>Text...</translation>
    </message>
    <message>
        <source>random</source>
        <translation>Zufall</translation>
    </message>
</context>
<context>
    <name>ExternDevices</name>
    <message>
        <source>Extern Devices</source>
        <translation>Externe Geräte</translation>
    </message>
    <message>
        <source>+ Add Device</source>
        <translation>+ Gerät</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Couldn't open save file.</source>
        <translation>Die Datei konnte nicht zum Speichern geöffnet werden.</translation>
    </message>
    <message>
        <source>Settings saved.</source>
        <translation>Einstellungen gespeichert.</translation>
    </message>
    <message>
        <source>Close without saving?</source>
        <translation>Ohne Speichern schließen?</translation>
    </message>
    <message>
        <source>The changed devices are not saved yet.</source>
        <translation>Die geänderten Geräte sind noch nicht gespeichert.</translation>
    </message>
</context>
<context>
    <name>SingleDevice</name>
    <message>
        <source>delete</source>
        <translation>löschen</translation>
    </message>
    <message>
        <source>Load picture</source>
        <translation>Bild laden</translation>
    </message>
    <message>
        <source>Capture picture from camera</source>
        <translation>Bild mit der Kamera aufnehmen</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Datei öffnen</translation>
    </message>
    <message>
        <source>Images (*.png *.xpm *.jpg)</source>
        <translation>Bilder (*.png *.xpm *.jpg)</translation>
    </message>
</context>
<context>
    <name>ExternDevicesVorschau</name>
    <message>
        <source>Extern Devices</source>
        <translation>Externe Geräte</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source># input</source>
        <translation># Eingang</translation>
    </message>
    <message>
        <source># output</source>
        <translation># Ausgang</translation>
    </message>
    <message>
        <source># amplifier</source>
        <translation># Verstärker</translation>
    </message>
</context>
<context>
    <name>Camera</name>
    <message>
        <source>Picture</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Result text</source>
        <translation>Resultat</translation>
    </message>
    <message>
        <source>Send text</source>
        <translation>Sendetext</translation>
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
        <source>Clients last picture + name</source>
        <translation>Klient, letztes Bild + Name</translation>
    </message>
</context>
</TS>
