<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Klient</name>
    <message><source>Klientenverwaltung</source><translation>Klientenverwaltung</translation></message>
    <message><source>Choose this client and exit...</source><translation>Diesen Klienten wählen und schließen...</translation></message>
    <message><source>Anonym scan</source><translation>Anonymer Scan</translation></message>
    <message><source>Add client</source><translation>Klient hinzufügen</translation></message>
    <message><source>Delete client</source><translation>Klient löschen</translation></message>
    <message><source>Client</source><translation>Klient</translation></message>
    <message><source>-</source><translation>-</translation></message>
    <message><source>+</source><translation>+</translation></message>
    <message><source>Extern document.</source><translation>Externes Dokument.</translation></message>
    <message><source>Open</source><translation>Öffnen</translation></message>
    <message><source>Database for the clients was missed.

Error while installing Default-version.</source><translation>Die Datenbank der Klienten fehlt.

Fehler beim Installieren der Standardversion.</translation></message>
    <message><source>Installing database for clients.

KElV installed Default-version.</source><translation>Die Datenbank der Klienten wird installiert.

KElV hat die Standardversion installiert.</translation></message>
    <message><source>The database for the clients is corrupt.

Reinstalling a clean database through deleting the old.</source><translation>Die Datenbank der Klienten ist beschädigt.

Eine saubere Datenbank wird installiert, wenn die alte gelöscht wird.</translation></message>
    <message><source>Number</source><translation>Nummer</translation></message>
    <message><source>Salutation</source><translation>Anrede</translation></message>
    <message><source>First Name</source><translation>Vorname</translation></message>
    <message><source>Surname</source><translation>Nachname</translation></message>
    <message><source>Birthday</source><translation>Geburtsdatum</translation></message>
    <message><source>Street + Nr</source><translation>Straße + Nr.</translation></message>
    <message><source>Postcode</source><translation>Postleitzahl</translation></message>
    <message><source>Town</source><translation>Wohnort</translation></message>
    <message><source>Note 1</source><translation>Bemerkung 1</translation></message>
    <message><source>Note 2</source><translation>Bemerkung 2</translation></message>
    <message><source>Really delete this client?</source><translation>Diesen Klienten wirklich löschen?</translation></message>
    <message><source>This is not reversable. </source><translation>Das kann nicht rückgängig gemacht werden. </translation></message>
    <message><source>Please wait...
Loading files...</source><translation>Bitte warten...
Dateien werden geladen...</translation></message>
    <message><source>Abort Loading</source><translation>Laden abbrechen</translation></message>
    <message><source>open data in send area</source><translation>Daten im Sendebereich öffnen</translation></message>
    <message><source>print data</source><translation>Daten drucken</translation></message>
    <message><source>Add text</source><translation>Text hinzufügen</translation></message>
    <message><source>Add picture from camera</source><translation>Bild von der Kamera hinzufügen</translation></message>
    <message><source>Load picture</source><translation>Bild laden</translation></message>
    <message><source>Add external file</source><translation>Externe Datei hinzufügen</translation></message>
    <message><source>Open File</source><translation>Datei öffnen</translation></message>
    <message><source>Images (*.png *.xpm *.jpg)</source><translation>Bilder (*.png *.xpm *.jpg)</translation></message>
    <message><source>Copy failed</source><translation>Kopieren fehlgeschlagen</translation></message>
    <message><source>Kelv could not copy the file. </source><translation>Kelv konnte die Datei nicht kopieren. </translation></message>
    <message><source>Delete this file?</source><translation>Diese Datei löschen?</translation></message>
    <message><source>Deleting file failed</source><translation>Löschen der Datei fehlgeschlagen</translation></message>
    <message><source>Kelv was not able to delete this file.</source><translation>Kelv konnte diese Datei nicht löschen.</translation></message>
    <message><source>Picture</source><translation>Bild</translation></message>
    <message><source>Text</source><translation>Text</translation></message>
    <message><source>Rate</source><translation>Rate</translation></message>
    <message><source>Text...</source><translation>Text...</translation></message>
    <message><source>Picture from camera</source><translation>Bild von der Kamera</translation></message>
    <message><source>Delete this picture?</source><translation>Dieses Bild löschen?</translation></message>
    <message><source>Analysis</source><translation>Analyse</translation></message>
    <message><source>Send</source><translation>Sendung</translation></message>
    <message><source>Invoice</source><translation>Rechnung</translation></message>
    <message><source>Print results.</source><translation>Ergebnisse drucken.</translation></message>
    <message><source>Extern: </source><translation>Extern: </translation></message>
    <message><source>Broadcast</source><translation>Sendung</translation></message>
    <message><source>The client database is damaged or is not a database. It was left as it is; no clients are shown.

Restore it from a backup, or move it away to start with a new client database.</source><translation>Die Klientendatenbank ist beschädigt oder keine Datenbank. Sie wurde unverändert gelassen; es werden keine Klienten angezeigt.

Stellen Sie sie aus einer Sicherung wieder her oder verschieben Sie sie, um mit einer neuen Klientendatenbank zu beginnen.</translation></message>
    <message><source>In the place of the client database there is a folder. It was left as it is; no clients are shown.

Move it away to start with a new client database.</source><translation>An der Stelle der Klientendatenbank liegt ein Ordner. Er wurde unverändert gelassen; es werden keine Klienten angezeigt.

Verschieben Sie ihn, um mit einer neuen Klientendatenbank zu beginnen.</translation></message>
    <message><source>The client database is locked by another program. It was left as it is; no clients are shown.

Close that program and open the client register again.</source><translation>Die Klientendatenbank ist von einem anderen Programm gesperrt. Sie wurde unverändert gelassen; es werden keine Klienten angezeigt.

Schließen Sie dieses Programm und öffnen Sie die Klientenverwaltung erneut.</translation></message>
    <message><source>The client database holds a table of another layout. It was left as it is; no clients are shown and none is written into it.</source><translation>Die Klientendatenbank enthält eine Tabelle mit anderem Aufbau. Sie wurde unverändert gelassen; es werden keine Klienten angezeigt und keiner hineingeschrieben.</translation></message>
    <message><source>The client database could not be opened. It was left as it is; no clients are shown.</source><translation>Die Klientendatenbank konnte nicht geöffnet werden. Sie wurde unverändert gelassen; es werden keine Klienten angezeigt.</translation></message>
    <message><source>The client database could not be written; the change was not saved. The table shows what the file holds.

The file may be read-only or on a medium that cannot be written.</source><translation>Die Klientendatenbank konnte nicht geschrieben werden; die Änderung wurde nicht gespeichert. Die Tabelle zeigt, was die Datei enthält.

Die Datei ist womöglich schreibgeschützt oder liegt auf einem Datenträger, der nicht beschrieben werden kann.</translation></message>
    <message><source>Another client has the same name and so shares this client's folder. Their timelines, analyses and profile pictures show together, and prints from this folder leave out the address.

Give one of them a different name to keep them apart.</source><translation>Ein anderer Klient hat denselben Namen und teilt sich daher den Ordner dieses Klienten. Ihre Zeitleisten, Analysen und Profilbilder werden gemeinsam angezeigt, und Ausdrucke aus diesem Ordner lassen die Adresse weg.

Geben Sie einem der beiden einen anderen Namen, um sie zu trennen.</translation></message>
    <message><source>The client database could not be written; the client was not added.

The file may be read-only or on a medium that cannot be written.</source><translation>Die Klientendatenbank konnte nicht geschrieben werden; der Klient wurde nicht hinzugefügt.

Die Datei ist womöglich schreibgeschützt oder liegt auf einem Datenträger, der nicht beschrieben werden kann.</translation></message>
    <message><source>The client database could not be written; the client was not deleted.

The file may be read-only or on a medium that cannot be written.</source><translation>Die Klientendatenbank konnte nicht geschrieben werden; der Klient wurde nicht gelöscht.

Die Datei ist womöglich schreibgeschützt oder liegt auf einem Datenträger, der nicht beschrieben werden kann.</translation></message>
    <message><source>The text in the preview has been changed.
Do you want to save your changes?</source><translation>Der Text in der Vorschau wurde geändert.
Möchten Sie die Änderungen speichern?</translation></message>
    <message><source>The text could not be saved; it is still in the preview.</source><translation>Der Text konnte nicht gespeichert werden; er steht weiterhin in der Vorschau.</translation></message>
    <message><source>Another client has the same name and shares this folder, so this document may belong to either of them. The letter leaves out the address and the birthday.</source><translation>Ein anderer Klient hat denselben Namen und teilt sich diesen Ordner, daher kann dieses Dokument zu jedem der beiden gehören. Der Brief lässt Adresse und Geburtsdatum weg.</translation></message>
    <message><source>This file cannot be read as a picture. The profile picture stays as it was.</source><translation>Diese Datei kann nicht als Bild gelesen werden. Das Profilbild bleibt, wie es war.</translation></message>
    <message><source>The profile picture could not be saved; the client keeps the picture it had.</source><translation>Das Profilbild konnte nicht gespeichert werden; der Klient behält sein bisheriges Bild.</translation></message>
</context>
<context>
    <name>Camera</name>
    <message><source>The client folder already holds a file &quot;%1&quot;.
Replace it with this document?</source><translation>Im Klientenordner liegt schon eine Datei &quot;%1&quot;.
Soll dieses Dokument sie ersetzen?</translation></message>
</context>
</TS>
