<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Klient</name>
    <message><source>This entry is a folder. Kelv deletes only files; remove the folder in the file manager.</source><translation>Dieser Eintrag ist ein Ordner. Kelv löscht nur Dateien; entfernen Sie den Ordner im Dateimanager.</translation></message>
</context>
</TS>
