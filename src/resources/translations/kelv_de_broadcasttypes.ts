<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>SendungAnServer</name>
    <message>
        <source>The request was cancelled.</source>
        <translation>Die Anfrage wurde abgebrochen.</translation>
    </message>
    <message>
        <source>The server did not answer within %1 seconds.</source>
        <translation>Der Server hat nicht innerhalb von %1 Sekunden geantwortet.</translation>
    </message>
    <message>
        <source>Network-Error: </source>
        <translation>Netzwerkfehler: </translation>
    </message>
    <message>
        <source>The server gave no answer to the name check.</source>
        <translation>Der Server hat auf die Prüfung des Codes nicht geantwortet.</translation>
    </message>
    <message>
        <source>The server refused the name check: %1</source>
        <translation>Der Server hat die Prüfung des Codes abgelehnt: %1</translation>
    </message>
    <message>
        <source>Network-TimeOut</source>
        <translation>Netzwerk-Zeitüberschreitung</translation>
    </message>
</context>
<context>
    <name>StaffelSendung</name>
    <message>
        <source>Select broadcast type...</source>
        <translation>Wähle Sendungstyp...</translation>
    </message>
    <message>
        <source>Immediate broadcast</source>
        <translation>Sofort-Sendung </translation>
    </message>
    <message>
        <source>Duration:</source>
        <translation>Dauer:</translation>
    </message>
    <message>
        <source>Days</source>
        <translation>Tage</translation>
    </message>
    <message>
        <source>Hours</source>
        <translation>Stunden</translation>
    </message>
    <message>
        <source>Minutes</source>
        <translation>Minuten</translation>
    </message>
    <message>
        <source>Start date / time: </source>
        <translation>Start Datum - Zeit:</translation>
    </message>
    <message>
        <source>Now</source>
        <translation>Jetzt sofort</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>Später</translation>
    </message>
    <message>
        <source>Name of broadcast:</source>
        <translation>Name der Sendung:</translation>
    </message>
    <message>
        <source>Intensity 0 - 100% : </source>
        <translation>Intensität 0 - 100: </translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbruch</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Staggered broadcast</source>
        <translation>Staffel-Sendung</translation>
    </message>
    <message>
        <source>1. Start</source>
        <translation>1. Start</translation>
    </message>
    <message>
        <source>Later:</source>
        <translation>Später</translation>
    </message>
    <message>
        <source>2.  End</source>
        <translation>2. Ende</translation>
    </message>
    <message>
        <source>Years</source>
        <translation>Jahre</translation>
    </message>
    <message>
        <source>3.  Selection of days</source>
        <translation>3. Auswahl der Tage</translation>
    </message>
    <message>
        <source>Dayly broadcast</source>
        <translation>Tägliche Besendung</translation>
    </message>
    <message>
        <source>Selected days</source>
        <translation>Nur an diesen Tagen:</translation>
    </message>
    <message>
        <source>Mo</source>
        <translation>Mo</translation>
    </message>
    <message>
        <source>Tue</source>
        <translation>Di</translation>
    </message>
    <message>
        <source>Wed</source>
        <translation>Mi</translation>
    </message>
    <message>
        <source>Thu</source>
        <translation>Do</translation>
    </message>
    <message>
        <source>Fri</source>
        <translation>Fr</translation>
    </message>
    <message>
        <source>Sat</source>
        <translation>Sa</translation>
    </message>
    <message>
        <source>Sun</source>
        <translation>So</translation>
    </message>
    <message>
        <source>4.  Daily duration</source>
        <translation>4. Tägliche Dauer</translation>
    </message>
    <message>
        <source>24hours</source>
        <translation>24 Stunden</translation>
    </message>
    <message>
        <source>Time Period (hh:mm)</source>
        <translation>Zeitraum (hh:mm)</translation>
    </message>
    <message>
        <source>5.  Name of broadcast</source>
        <translation>5. Name der Sendung</translation>
    </message>
    <message>
        <source>6. Intensity (0-100%)</source>
        <translation>6. Intensität</translation>
    </message>
    <message>
        <source>Continuous broadcast</source>
        <translation>Dauer-Sendung</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Intensity (0-100)</source>
        <translation>Intensität</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align="center"&gt;Continuous broadcasts never stop until they are finished manually. &lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align="center"&gt;Dauer-Sendungen enden nie, außer sie werden manuell gestoppt. &lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Copy Remedies</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Second(s) (recommended)</source>
        <translation>Sekunden (30 Sekunden empfohlen)</translation>
    </message>
    <message>
        <source>Send to mobile</source>
        <translation>Senden an Mobilfunkgerät</translation>
    </message>
    <message>
        <source>?</source>
        <translation>?</translation>
    </message>
    <message>
        <source>Broadcast code:</source>
        <translation>Sendungscode:</translation>
    </message>
    <message>
        <source>New broadcast code</source>
        <translation>Neuer Sendungscode</translation>
    </message>
    <message>
        <source>Notes:</source>
        <translation>Notizen:</translation>
    </message>
    <message>
        <source>Upload broadcast to KElV server</source>
        <translation>Hochladen des Broadcast zum KElV Server</translation>
    </message>
    <message>
        <source>Duration of broadcast is zero.</source>
        <translation>Dauer der Sendung ist Null.</translation>
    </message>
    <message>
        <source>Start is in the past.</source>
        <translation>Der Start ist in der Vergangenheit.</translation>
    </message>
    <message>
        <source>Please give a name.</source>
        <translation>Bitte einen Namen vergeben.</translation>
    </message>
    <message>
        <source>Time is zero. </source>
        <translation>Sendezeit ist null.</translation>
    </message>
    <message>
        <source>Time is too short. Should be &gt;60s. </source>
        <translation>Zeit ist zu kurz. Sie sollte &gt;60 Sekunden sein.</translation>
    </message>
    <message>
        <source>Daily durations end is before start.</source>
        <translation>Das Ende des täglichen Zeitraumes ist vor dem Start.</translation>
    </message>
    <message>
        <source>Daily duration is zero.</source>
        <translation>Tägliche Dauer ist Null.</translation>
    </message>
    <message>
        <source>Here you can provide a broadcast for the free KElV mobil app.

1. In the app, the user enter the code of the broadcast,
2. Download it to the mobile device,
3. Apply broadcast manually.

The broadcast is scrambled with a key that this program shares with the app. This keeps it from being read in passing, but it is no end-to-end encryption: whoever has the app and the code can open it.</source>
        <translation>Hier können Sie eine Sendung für die kostenlose KElV-Mobil-App bereitstellen.

1. In der App gibt der Nutzer den Code der Sendung ein,
2. lädt sie auf das Mobilgerät herunter,
3. und wendet die Sendung manuell an.

Die Sendung wird mit einem Schlüssel verschleiert, den dieses Programm mit der App teilt. Das schützt sie vor dem Mitlesen im Vorbeigehen, ist aber keine Ende-zu-Ende-Verschlüsselung: Wer die App und den Code hat, kann sie öffnen.</translation>
    </message>
    <message>
        <source>Uploading...</source>
        <translation>Hochladen...</translation>
    </message>
    <message>
        <source>No publishing key is set.

Enter the key that this program shares with the mobile app as "publishingKey" in the settings file. Nothing was uploaded.</source>
        <translation>Es ist kein Veröffentlichungsschlüssel eingestellt.

Tragen Sie den Schlüssel, den dieses Programm mit der Mobil-App teilt, als "publishingKey" in die Einstellungsdatei ein. Es wurde nichts hochgeladen.</translation>
    </message>
    <message>
        <source>A broadcast named %1 is already stored on this computer.
Please create another code.</source>
        <translation>Auf diesem Computer ist bereits eine Sendung namens %1 gespeichert.
Bitte einen anderen Code erzeugen.</translation>
    </message>
    <message>
        <source>Checking the broadcast code with the server...</source>
        <translation>Der Sendungscode wird beim Server geprüft...</translation>
    </message>
    <message>
        <source>Cancelled. Nothing was uploaded.</source>
        <translation>Abgebrochen. Es wurde nichts hochgeladen.</translation>
    </message>
    <message>
        <source>The name check failed. Nothing was uploaded.</source>
        <translation>Die Prüfung des Codes ist fehlgeschlagen. Es wurde nichts hochgeladen.</translation>
    </message>
    <message>
        <source>The server could not check the broadcast code:
%1

Nothing was uploaded. Please try again later.</source>
        <translation>Der Server konnte den Sendungscode nicht prüfen:
%1

Es wurde nichts hochgeladen. Bitte später erneut versuchen.</translation>
    </message>
    <message>
        <source>The code was used before. Nothing was uploaded.</source>
        <translation>Der Code wurde schon einmal verwendet. Es wurde nichts hochgeladen.</translation>
    </message>
    <message>
        <source>Sorry, the code of this broadcast was used in past.
 Please create another one.</source>
        <translation>Der Code dieser Sendung wurde leider schon einmal verwendet.
 Bitte einen neuen erzeugen.</translation>
    </message>
    <message>
        <source>Nothing was uploaded.</source>
        <translation>Es wurde nichts hochgeladen.</translation>
    </message>
    <message>
        <source>The broadcast could not be enciphered. Nothing was uploaded.</source>
        <translation>Die Sendung konnte nicht verschlüsselt werden. Es wurde nichts hochgeladen.</translation>
    </message>
    <message>
        <source>Uploading the broadcast...</source>
        <translation>Die Sendung wird hochgeladen...</translation>
    </message>
    <message>
        <source>Cancelled. The server may still have received the broadcast.</source>
        <translation>Abgebrochen. Der Server hat die Sendung eventuell trotzdem erhalten.</translation>
    </message>
    <message>
        <source>The upload failed.</source>
        <translation>Das Hochladen ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>Upload failed</source>
        <translation>Hochladen fehlgeschlagen</translation>
    </message>
    <message>
        <source>Network-Timeout</source>
        <translation>Netzwerk-Zeitüberschreitung</translation>
    </message>
    <message>
        <source>Network-Error: </source>
        <translation>Netzwerkfehler: </translation>
    </message>
    <message>
        <source>Published under the code %1.</source>
        <translation>Unter dem Code %1 veröffentlicht.</translation>
    </message>
    <message>
        <source>The server refused the upload.</source>
        <translation>Der Server hat das Hochladen abgelehnt.</translation>
    </message>
    <message>
        <source>File too large!</source>
        <translation>Datei zu groß!</translation>
    </message>
    <message>
        <source>Wrong file type!</source>
        <translation>Falscher Dateityp!</translation>
    </message>
    <message>
        <source>File limit reached for today!</source>
        <translation>Das Tageslimit für Dateien ist erreicht!</translation>
    </message>
    <message>
        <source>Name is used in past!</source>
        <translation>Der Name wurde schon einmal verwendet!</translation>
    </message>
    <message>
        <source>Upload successful</source>
        <translation>Hochladen erfolgreich</translation>
    </message>
    <message>
        <source>Unknown upload error.</source>
        <translation>Unbekannter Fehler beim Hochladen.</translation>
    </message>
    <message>
        <source>Not stored here</source>
        <translation>Hier nicht gespeichert</translation>
    </message>
    <message>
        <source>The broadcast was published under the code %1, but it could not be stored on this computer.

The mobile app can fetch it with this code; it is not listed among your broadcasts here.</source>
        <translation>Die Sendung wurde unter dem Code %1 veröffentlicht, konnte aber auf diesem Computer nicht gespeichert werden.

Die Mobil-App kann sie mit diesem Code abrufen; in Ihren Sendungen hier ist sie nicht aufgeführt.</translation>
    </message>
</context>
<context>
    <name>TimeChooserSend</name>
    <message>
        <source>

Choose time period for sending.

</source>
        <translation>

Bitte einen Zeitraum für die Besendung wählen.

</translation>
    </message>
    <message>
        <source>minute</source>
        <translation>Minuten</translation>
    </message>
    <message>
        <source>hour</source>
        <translation>Stunden</translation>
    </message>
</context>
</TS>
