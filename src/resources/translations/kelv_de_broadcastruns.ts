<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>SendungsTabellenObjekt</name>
    <message>
        <source>Waiting for start </source>
        <translation>Warte auf Start</translation>
    </message>
    <message>
        <source>Immediately broadcast </source>
        <translation>Sofort-Sendung </translation>
    </message>
    <message>
        <source>Relay broadcast </source>
        <translation>Staffel-Sendung </translation>
    </message>
    <message>
        <source>Permanent broadcast </source>
        <translation>Dauer-Sendung</translation>
    </message>
    <message>
        <source>Copying process running </source>
        <translation>Kopiervorgang läuft...</translation>
    </message>
    <message>
        <source>Finished</source>
        <translation>Beendet</translation>
    </message>
    <message>
        <source>Aborted</source>
        <translation>Abgebrochen</translation>
    </message>
    <message>
        <source>Saved</source>
        <translation>Gespeichert</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Upload</translation>
    </message>
</context>
</TS>
