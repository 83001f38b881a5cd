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
    <message>
        <source>The file list could not be fetched from the server. The tables were left as they were.

%1</source>
        <translation>Die Dateiliste konnte nicht vom Server geholt werden. Die Tabellen blieben unverändert.

%1</translation>
    </message>
    <message>
        <source>The server refused the file list for this account key. The tables were left as they were.

Check the account key in the settings; if it is right, please contact support.</source>
        <translation>Der Server hat die Dateiliste für diesen Kontoschlüssel verweigert. Die Tabellen blieben unverändert.

Bitte prüfen Sie den Kontoschlüssel in den Einstellungen; wenn er stimmt, wenden Sie sich bitte an den Support.</translation>
    </message>
    <message>
        <source>The server&apos;s answer is not a file list that this program can read. The tables were left as they were.

Please try again later.</source>
        <translation>Die Antwort des Servers ist keine Dateiliste, die dieses Programm lesen kann. Die Tabellen blieben unverändert.

Bitte versuchen Sie es später erneut.</translation>
    </message>
    <message>
        <source>%1 could not be restored in the cloud.

%2</source>
        <translation>%1 konnte in der Cloud nicht wiederhergestellt werden.

%2</translation>
    </message>
    <message>
        <source>%1 could not be removed from the cloud.

%2</source>
        <translation>%1 konnte nicht aus der Cloud entfernt werden.

%2</translation>
    </message>
    <message>
        <source>The other files (%1) were not sent for removal.</source>
        <translation>Die übrigen Dateien (%1) wurden nicht zum Entfernen gesendet.</translation>
    </message>
    <message>
        <source>%1: the cloud refused the removal.</source>
        <translation>%1: Die Cloud hat das Entfernen abgelehnt.</translation>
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
    <message>
        <source>%1: the download could not be saved; the file there keeps its old content. Check the free space on the disk.</source>
        <translation>%1: Der Download konnte nicht gespeichert werden; die Datei dort behält ihren bisherigen Inhalt. Bitte prüfen Sie den freien Platz auf dem Datenträger.</translation>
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
    <message>
        <source>%1: the download could not be saved; the file there keeps its old content. Check the free space on the disk.</source>
        <translation>%1: Der Download konnte nicht gespeichert werden; die Datei dort behält ihren bisherigen Inhalt. Bitte prüfen Sie den freien Platz auf dem Datenträger.</translation>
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
<context>
    <name>NetworkErrorText</name>
    <message>
        <source>The transfer was cancelled.</source>
        <translation>Die Übertragung wurde abgebrochen.</translation>
    </message>
    <message>
        <source>The server did not answer in time. Check the internet connection and try again later.</source>
        <translation>Der Server hat nicht rechtzeitig geantwortet. Bitte prüfen Sie die Internetverbindung und versuchen Sie es später erneut.</translation>
    </message>
    <message>
        <source>The server refused the connection. Check the server address in the settings or try again later.</source>
        <translation>Der Server hat die Verbindung abgelehnt. Bitte prüfen Sie die Serveradresse in den Einstellungen oder versuchen Sie es später erneut.</translation>
    </message>
    <message>
        <source>The server could not be found. Check the internet connection and the server address in the settings.</source>
        <translation>Der Server wurde nicht gefunden. Bitte prüfen Sie die Internetverbindung und die Serveradresse in den Einstellungen.</translation>
    </message>
    <message>
        <source>The server closed the connection early. Please try again later.</source>
        <translation>Der Server hat die Verbindung vorzeitig beendet. Bitte versuchen Sie es später erneut.</translation>
    </message>
    <message>
        <source>No secure connection to the server could be made. Check the date and time of this computer and the connection mode in the settings.</source>
        <translation>Es konnte keine sichere Verbindung zum Server hergestellt werden. Bitte prüfen Sie Datum und Uhrzeit dieses Computers und den Verbindungsmodus in den Einstellungen.</translation>
    </message>
    <message>
        <source>The network is not available. Check the internet connection and try again.</source>
        <translation>Das Netzwerk ist nicht erreichbar. Bitte prüfen Sie die Internetverbindung und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>The proxy server could not be reached. Check the proxy settings of this computer.</source>
        <translation>Der Proxy-Server ist nicht erreichbar. Bitte prüfen Sie die Proxy-Einstellungen dieses Computers.</translation>
    </message>
    <message>
        <source>The server refused access (HTTP %1). Check your account key.</source>
        <translation>Der Server hat den Zugriff verweigert (HTTP %1). Bitte prüfen Sie Ihren Kontoschlüssel.</translation>
    </message>
    <message>
        <source>The server does not accept a file of this size (HTTP 413).</source>
        <translation>Der Server nimmt keine Datei dieser Größe an (HTTP 413).</translation>
    </message>
    <message>
        <source>The server reported an error of its own (HTTP %1). Please try again later.</source>
        <translation>Auf dem Server ist ein Fehler aufgetreten (HTTP %1). Bitte versuchen Sie es später erneut.</translation>
    </message>
    <message>
        <source>The server could not handle the request (HTTP %1). Please try again later.</source>
        <translation>Der Server konnte die Anfrage nicht bearbeiten (HTTP %1). Bitte versuchen Sie es später erneut.</translation>
    </message>
    <message>
        <source>The connection to the server failed. Please try again later.</source>
        <translation>Die Verbindung zum Server ist fehlgeschlagen. Bitte versuchen Sie es später erneut.</translation>
    </message>
</context>
<context>
    <name>SendungAnServer</name>
    <message>
        <source>The server has no publishing key set up, so it cannot take broadcasts yet.

Please tell support. Nothing was published.</source>
        <translation>Auf dem Server ist noch kein Veröffentlichungsschlüssel eingerichtet, daher kann er noch keine Sendungen annehmen.

Bitte informieren Sie den Support. Es wurde nichts veröffentlicht.</translation>
    </message>
    <message>
        <source>The server could not read the broadcast: the publishing key in this program&apos;s settings is not the key of the server and the mobile app.

Enter the key you were given as &quot;publishingKey&quot; in the settings file. Nothing was published.</source>
        <translation>Der Server konnte die Sendung nicht lesen: Der Veröffentlichungsschlüssel in den Einstellungen dieses Programms ist nicht der Schlüssel des Servers und der mobilen App.

Bitte tragen Sie den Schlüssel, den Sie erhalten haben, als &quot;publishingKey&quot; in die Einstellungsdatei ein. Es wurde nichts veröffentlicht.</translation>
    </message>
    <message>
        <source>The server refused the broadcast code: a code may only hold letters, digits, &quot;_&quot; and &quot;-&quot;.

Please create another code. Nothing was published.</source>
        <translation>Der Server hat den Sendungscode abgelehnt: Ein Code darf nur Buchstaben, Ziffern, &quot;_&quot; und &quot;-&quot; enthalten.

Bitte erstellen Sie einen anderen Code. Es wurde nichts veröffentlicht.</translation>
    </message>
    <message>
        <source>The server received the broadcast incomplete.

Please try again. Nothing was published.</source>
        <translation>Der Server hat die Sendung unvollständig erhalten.

Bitte versuchen Sie es erneut. Es wurde nichts veröffentlicht.</translation>
    </message>
    <message>
        <source>The server could not store the broadcast.

Please try again later. Nothing was published.</source>
        <translation>Der Server konnte die Sendung nicht speichern.

Bitte versuchen Sie es später erneut. Es wurde nichts veröffentlicht.</translation>
    </message>
</context>
</TS>
