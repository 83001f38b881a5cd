<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>SendungsTabellenObjekt</name>
    <message>
        <source>Damaged file</source>
        <translation>Beschädigte Datei</translation>
    </message>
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
<context>
    <name>Senden</name>
    <message>
        <source>This file cannot be read as a broadcast. It was left as it is:
%1</source>
        <translation>Diese Datei lässt sich nicht als Sendung lesen. Sie blieb unverändert:
%1</translation>
    </message>
    <message>
        <source>The broadcast file keeps its previous content:
%1</source>
        <translation>Die Sendungsdatei behält ihren bisherigen Inhalt:
%1</translation>
    </message>
    <message>
        <source>Nothing to broadcast!

Please fill the tables with content.</source>
        <translation>Nichts zu senden!

Bitte die Tabellen mit Inhalten füllen.</translation>
    </message>
    <message>
        <source>The broadcast file could not be read and was left as it is:
%1</source>
        <translation>Die Sendungsdatei konnte nicht gelesen werden und blieb unverändert:
%1</translation>
    </message>
    <message>
        <source>Stop broadcasting?</source>
        <translation>Sendung stoppen?</translation>
    </message>
    <message>
        <source>Stop this broadcast? You can&apos;t undo this.</source>
        <translation>Diese Sendung stoppen? Das kann nicht rückgängig gemacht werden.</translation>
    </message>
    <message>
        <source>Delete broadcast?</source>
        <translation>Sendung löschen?</translation>
    </message>
    <message>
        <source>

Delete this broadcast? You can&apos;t undo this.</source>
        <translation>

Diese Sendung löschen? Das kann nicht rückgängig gemacht werden.</translation>
    </message>
    <message>
        <source>Delete in broadcast area.</source>
        <translation>Im Sendebereich löschen.</translation>
    </message>
    <message>
        <source>Delete in all areas:
broadcast &amp; client area.</source>
        <translation>In allen Bereichen löschen:
Sende- und Klientenbereich.</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Abbruch</translation>
    </message>
    <message>
        <source>Deleting file failed
</source>
        <translation>Löschen der Datei fehlgeschlagen
</translation>
    </message>
    <message>
        <source>Kelv was not able to delete this file.</source>
        <translation>Kelv konnte diese Datei nicht löschen.</translation>
    </message>
    <message>
        <source>open data in send area</source>
        <translation>Daten im Sendebereich öffnen</translation>
    </message>
    <message>
        <source>print data</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>The broadcast has already been loaded into the radionic field and is active.


</source>
        <translation>Die Sendung wurde bereits in das radionische Feld geladen und ist aktiv.


</translation>
    </message>
    <message>
        <source>transmission in progress...</source>
        <translation>Sendung läuft...</translation>
    </message>
    <message>
        <source>Loading field...</source>
        <translation>Feld wird hochgeladen...</translation>
    </message>
    <message>
        <source>Copy...</source>
        <translation>Kopiere...</translation>
    </message>
    <message>
        <source>Broadcast aborted.</source>
        <translation>Sendung abgebrochen.</translation>
    </message>
    <message>
        <source>The broadcast is being installed as a radionic field.
Please wait...
Please do not turn off computer.</source>
        <translation>Die Sendung wird nun als ein radionisches Feld installiert.

Bitte warten...

Bitte den Computer nicht ausschalten.
</translation>
    </message>
    <message>
        <source>Copying process running.
Please wait...
Please do not turn off computer.</source>
        <translation>Kopiervorgang läuft.
Bitte warten...
Bitte den Computer nicht ausschalten.</translation>
    </message>
    <message>
        <source>
The broadcast is being installed as a radionic field.

Please wait...

Please do not turn off computer.

</source>
        <translation>Die Sendung wird nun als ein radionisches Feld installiert.

Bitte warten...

Bitte den Computer nicht ausschalten.

</translation>
    </message>
    <message>
        <source>
Copying process running.

Please wait...

Please do not turn off computer.

</source>
        <translation>
Kopiervorgang läuft.

Bitte warten...

Bitte den Computer nicht ausschalten.

</translation>
    </message>
    <message>
        <source>Broadcast</source>
        <translation>Sendung</translation>
    </message>
</context>
</TS>
