<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>SyncCenter</name>
    <message>
        <source>Sync Center</source>
        <translation>Sync Center</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Dateien</translation>
    </message>
    <message>
        <source>Factory Databases</source>
        <translation>Werk-Datenbanken</translation>
    </message>
    <message>
        <source>Community Databases</source>
        <translation>Community-Datenbanken</translation>
    </message>
    <message>
        <source>Archive</source>
        <translation>Archiv</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>Filename</source>
        <translation>Dateiname</translation>
    </message>
    <message>
        <source>FileName</source>
        <translation>Dateiname</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Ort</translation>
    </message>
    <message>
        <source>Comparison</source>
        <translation>Vergleich</translation>
    </message>
    <message>
        <source>Relation</source>
        <translation>Bezug</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Origin</source>
        <translation>Ursprung</translation>
    </message>
    <message>
        <source>Sync</source>
        <translation>Sync</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Herunterladen</translation>
    </message>
    <message>
        <source>Restore file</source>
        <translation>Datei wiederherstellen</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>TextLabel</source>
        <translation>TextLabel</translation>
    </message>
    <message>
        <source>Cloud</source>
        <translation>Cloud</translation>
    </message>
    <message>
        <source>Local</source>
        <translation>Lokal</translation>
    </message>
    <message>
        <source>Cloud / Local</source>
        <translation>Cloud / Lokal</translation>
    </message>
    <message>
        <source>Cloud only</source>
        <translation>Nur in Cloud</translation>
    </message>
    <message>
        <source>Local only</source>
        <translation>Nur Lokal</translation>
    </message>
    <message>
        <source>Newer version in cloud</source>
        <translation>Neuere Version in Cloud</translation>
    </message>
    <message>
        <source>Newer version on this device</source>
        <translation>Neuere Version auf diesem Gerät</translation>
    </message>
    <message>
        <source>Synchron</source>
        <translation>Synchron</translation>
    </message>
    <message>
        <source>Analysis</source>
        <translation>Analyse</translation>
    </message>
    <message>
        <source>Database</source>
        <translation>Datenbank</translation>
    </message>
    <message>
        <source>Broadcast</source>
        <translation>Sendung</translation>
    </message>
    <message>
        <source>archive</source>
        <translation>Archiv</translation>
    </message>
    <message>
        <source>After downloading the files, they will appear in the sync folder and may need to be synced to the server.
Please do not be surprised.
</source>
        <translation>Nach dem Herunterladen erscheinen die Dateien im Sync-Ordner und müssen eventuell noch zum Server synchronisiert werden.
Bitte nicht wundern.
</translation>
    </message>
    <message>
        <source>Restore archived files should only be done if the current files are unusable.
Are you sure?
</source>
        <translation>Archive sollten nur wiederhergestellt werden wenn aktuelle Dateien unbrauchbar sind.
Sind Sie sicher?
</translation>
    </message>
    <message>
        <source>You are about to delete files.
Are you sure?
This cannot be undone.</source>
        <translation>Sie sind dabei Dateien zu löschen.
Sind Sie sicher?
Das kann nicht rückgängig gemacht werden.</translation>
    </message>
    <message>
        <source>KElV</source>
        <translation>KElV</translation>
    </message>
    <message>
        <source>Restore Success</source>
        <translation>Wiederherstellung erfolgreich</translation>
    </message>
    <message>
        <source>Restore Failed</source>
        <translation>Wiederherstellung gescheitert.</translation>
    </message>
    <message>
        <source>File exist!

</source>
        <translation>Datei existiert!

</translation>
    </message>
    <message>
        <source>Removed successfully: </source>
        <translation>Entfernen erfolgreich: </translation>
    </message>
    <message>
        <source> files in cloud.</source>
        <translation> Dateien in Cloud.</translation>
    </message>
    <message>
        <source>Error while removing: 

</source>
        <translation>Fehler beim Entfernen: 

</translation>
    </message>
    <message>
        <source> files from local disk.</source>
        <translation> Dateien von lokaler Festplatte.</translation>
    </message>
    <message>
        <source>The server listed names that could leave their folder; they were left out:
%1</source>
        <translation>Der Server nannte Dateinamen, die aus ihrem Ordner führen könnten; sie wurden ausgelassen:
%1</translation>
    </message>
</context>
<context>
    <name>SettingsSyncCenter</name>
    <message>
        <source>Settings SyncCenter</source>
        <translation>Einstellungen SyncCenter</translation>
    </message>
</context>
<context>
    <name>NetworkManagerDownloadUniversal</name>
    <message>
        <source>Cancel Download</source>
        <translation>Download abbrechen</translation>
    </message>
    <message>
        <source>%1: download failed: %2</source>
        <translation>%1: Download fehlgeschlagen: %2</translation>
    </message>
    <message>
        <source>%1: the server refused the download.</source>
        <translation>%1: Der Server hat den Download verweigert.</translation>
    </message>
    <message>
        <source>%1: the name was refused because it could leave its folder.</source>
        <translation>%1: Der Name wurde abgelehnt, weil er aus seinem Ordner führen könnte.</translation>
    </message>
    <message>
        <source>%1: the existing file could not be archived, so it was not replaced.</source>
        <translation>%1: Die vorhandene Datei konnte nicht archiviert werden und wurde deshalb nicht ersetzt.</translation>
    </message>
    <message>
        <source>%1: could not be saved.</source>
        <translation>%1: konnte nicht gespeichert werden.</translation>
    </message>
</context>
<context>
    <name>NetworkManagerDownloadDatabases</name>
    <message>
        <source>Cancel Download</source>
        <translation>Download abbrechen</translation>
    </message>
    <message>
        <source>%1: download failed: %2</source>
        <translation>%1: Download fehlgeschlagen: %2</translation>
    </message>
    <message>
        <source>%1: the server refused the download.</source>
        <translation>%1: Der Server hat den Download verweigert.</translation>
    </message>
    <message>
        <source>%1: the name was refused because it could leave its folder.</source>
        <translation>%1: Der Name wurde abgelehnt, weil er aus seinem Ordner führen könnte.</translation>
    </message>
    <message>
        <source>%1: the existing file could not be archived, so it was not replaced.</source>
        <translation>%1: Die vorhandene Datei konnte nicht archiviert werden und wurde deshalb nicht ersetzt.</translation>
    </message>
    <message>
        <source>%1: could not be saved.</source>
        <translation>%1: konnte nicht gespeichert werden.</translation>
    </message>
</context>
<context>
    <name>NetworkManagerUploadUniversal</name>
    <message>
        <source>Cancel Upload</source>
        <translation>Upload abbrechen</translation>
    </message>
    <message>
        <source>%1: could not be read and was not sent.</source>
        <translation>%1: konnte nicht gelesen werden und wurde nicht gesendet.</translation>
    </message>
    <message>
        <source>%1: upload failed: %2</source>
        <translation>%1: Upload fehlgeschlagen: %2</translation>
    </message>
</context>
<context>
    <name>NetworkManagerUploadDatabases</name>
    <message>
        <source>%1: could not be read and was not sent.</source>
        <translation>%1: konnte nicht gelesen werden und wurde nicht gesendet.</translation>
    </message>
    <message>
        <source>%1: upload failed: %2</source>
        <translation>%1: Upload fehlgeschlagen: %2</translation>
    </message>
</context>
<context>
    <name>Camera</name>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Synchronisation starts with the next start of the program.</source>
        <translation>Die Synchronisation beginnt mit dem nächsten Programmstart.</translation>
    </message>
    <message>
        <source>Okay I understand</source>
        <translation>Verstanden, bitte nicht mehr zeigen</translation>
    </message>
    <message>
        <source>Please note before you synchronise:

1. Synchronisation is not a data storage service in the sense of a cloud. We take no liability for the loss of or damage to transferred data. Please keep backups of your own files.

2. Every device that takes part in the synchronisation must use the same account key. If your devices have different keys, please contact us.

3. In the synchronisation settings you can let the program look for new files at every start.

Questions: please write to our support.

Thank you!</source>
        <translation>Bitte beachten Sie vor dem Synchronisieren:

1. Die Synchronisation ist kein Datenspeicher-Dienst im Sinne einer Cloud. Für Verlust oder Beschädigung übertragener Daten übernehmen wir keine Haftung. Bitte sichern Sie Ihre Dateien selbst.

2. Alle Geräte, die an der Synchronisation teilnehmen, müssen denselben Kontoschlüssel verwenden. Wenn Ihre Geräte verschiedene Schlüssel haben, wenden Sie sich bitte an uns.

3. In den Sync-Einstellungen können Sie festlegen, dass das Programm bei jedem Start nach neuen Dateien sucht.

Fragen: Bitte schreiben Sie an unseren Support.

Vielen Dank!</translation>
    </message>
</context>
</TS>
