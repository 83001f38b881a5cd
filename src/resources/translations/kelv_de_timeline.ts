<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Klient</name>
    <message><source>This entry is a folder. Kelv deletes only files; remove the folder in the file manager.</source><translation>Dieser Eintrag ist ein Ordner. Kelv löscht nur Dateien; entfernen Sie den Ordner im Dateimanager.</translation></message>
    <message><source>The text could not be created in the client's folder. Check that the folder can be written.</source><translation>Der Text konnte im Ordner des Klienten nicht angelegt werden. Prüfen Sie, ob der Ordner beschreibbar ist.</translation></message>
    <message><source>Kelv could not read a picture from this file.</source><translation>Kelv konnte aus dieser Datei kein Bild lesen.</translation></message>
    <message><source>The picture could not be saved in the client's folder. Check that the folder can be written.</source><translation>Das Bild konnte im Ordner des Klienten nicht gespeichert werden. Prüfen Sie, ob der Ordner beschreibbar ist.</translation></message>
    <message><source>No file manager was found to show the client's folder:
%1</source><translation>Es wurde kein Dateimanager gefunden, der den Ordner des Klienten zeigt:
%1</translation></message>
    <message><source>No program was found to open this file:
%1</source><translation>Es wurde kein Programm gefunden, das diese Datei öffnet:
%1</translation></message>
    <message><source>This picture cannot be shown.</source><translation>Dieses Bild kann nicht angezeigt werden.</translation></message>
</context>
</TS>
