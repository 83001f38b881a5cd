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
</context>
<context>
    <name>Camera</name>
    <message><source>The client folder already holds a file &quot;%1&quot;.
Replace it with this document?</source><translation>Im Klientenordner liegt schon eine Datei &quot;%1&quot;.
Soll dieses Dokument sie ersetzen?</translation></message>
</context>
</TS>
