<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Camera</name>
    <message>
        <source>Image Capture Error</source>
        <translation>Bildaufnahmefehler</translation>
    </message>
    <message>
        <source>Capture error</source>
        <translation>Aufnahmefehler</translation>
    </message>
    <message>
        <source>Camera error</source>
        <translation>Kamera Fehler</translation>
    </message>
    <message>
        <source>Camera not ready</source>
        <translation>Kamera nicht bereit</translation>
    </message>
    <message>
        <source>Camera not ready. 

 Camera plugged in?
 Active camera is choosen? (Buttons on top of preview)
</source>
        <translation>Kamera nicht bereit. 

 Ist die Kamera angeschlossen?
 Ist eine Kamera gewählt? (Schaltflächen über dem Vorschaubild)
</translation>
    </message>
    <message>
        <source>Available camera (from operating system).</source>
        <translation>Verfügbare Kamera (vom Betriebssystem)</translation>
    </message>
    <message>
        <source>Focus picture from the camera...</source>
        <translation>Fokusbild von der Kamera...</translation>
    </message>
    <message>
        <source>Focus picture from a file...</source>
        <translation>Fokusbild aus einer Datei...</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Öffne Datei</translation>
    </message>
    <message>
        <source>Images (*.png *.xpm *.jpg)</source>
        <translation>Bilder (*.png *.xpm *.jpg)</translation>
    </message>
    <message>
        <source>KElV Focus Picture</source>
        <translation>KElV Fokus Bild</translation>
    </message>
    <message>
        <source>Please note that the focus image is only a supplement to the focus text. 

It is NOT suitable for evaluating existing images.

 To evaluate images, they must always be held in front of the webcam.

 KElV needs a new image from the webcam for each analysis.</source>
        <translation>Bitte beachten Sie, dass das Fokusbild nur eine Ergänzung zum Fokustext ist.

Es ist NICHT geeignet, um vorhandene Bilder zu analysieren.

Um Bilder zu analysieren, müssen diese immer vor die Webcam gehalten werden.

KElV benötigt für jede Analyse ein neues Bild von der Webcam.</translation>
    </message>
</context>
<context>
    <name>Camera_02</name>
    <message>
        <source>Camera</source>
        <translation>Kamera</translation>
    </message>
    <message>
        <source>Capture Photo</source>
        <translation>Bild machen</translation>
    </message>
    <message>
        <source>Start Camera</source>
        <translation>Kamera starten</translation>
    </message>
    <message>
        <source>Stop Camera</source>
        <translation>Kamera stoppen</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Devices</source>
        <translation>Geräte</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>Focus</source>
        <translation>Fokus</translation>
    </message>
    <message>
        <source>Exposure Compensation:</source>
        <translation>Belichtungs-Kompensation:</translation>
    </message>
    <message>
        <source>Record</source>
        <translation>Aufnahme</translation>
    </message>
    <message>
        <source>Pause</source>
        <translation>Pause</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Mute</source>
        <translation>Still</translation>
    </message>
    <message>
        <source>Image Capture Error</source>
        <translation>Bildaufnahmefehler</translation>
    </message>
    <message>
        <source>Capture Error</source>
        <translation>Aufnahmefehler</translation>
    </message>
    <message>
        <source>Camera Error</source>
        <translation>Kamera Fehler</translation>
    </message>
    <message>
        <source>Focusing...</source>
        <translation>Fokusiere...</translation>
    </message>
    <message>
        <source>Unlock</source>
        <translation>Entsperren</translation>
    </message>
    <message>
        <source>Focused</source>
        <translation>Fokussiert</translation>
    </message>
    <message>
        <source>Focus Failed</source>
        <translation>Fokussieren fehlgeschlagen</translation>
    </message>
    <message>
        <source>Recorded %1 sec</source>
        <translation>%1 Sek. aufgenommen</translation>
    </message>
    <message>
        <source>Captured "%1"</source>
        <translation>Aufgenommen: "%1"</translation>
    </message>
</context>
<context>
    <name>ImageSettingsUi</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Image Settings</source>
        <translation>Bild Einstellungen</translation>
    </message>
    <message>
        <source>Image</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Resolution:</source>
        <translation>Auflösung:</translation>
    </message>
    <message>
        <source>Image Format:</source>
        <translation>Bildformat:</translation>
    </message>
    <message>
        <source>Quality:</source>
        <translation>Qualität:</translation>
    </message>
</context>
<context>
    <name>ImageSettings</name>
    <message>
        <source>Default image format</source>
        <translation>Default image format</translation>
    </message>
    <message>
        <source>Default Resolution</source>
        <translation>Default Resolution</translation>
    </message>
</context>
<context>
    <name>ImageSettings_02</name>
    <message>
        <source>Default image format</source>
        <translation>Vorgabe Bild Format</translation>
    </message>
    <message>
        <source>Default Resolution</source>
        <translation>Vorgabe Auflösung</translation>
    </message>
</context>
<context>
    <name>VideoSettingsUi</name>
    <message>
        <source>Dialog</source>
        <translation>Dialog</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>Audio</translation>
    </message>
    <message>
        <source>Audio Codec:</source>
        <translation>Audio Codec:</translation>
    </message>
    <message>
        <source>Sample Rate:</source>
        <translation>Sample Rate:</translation>
    </message>
    <message>
        <source>Quality:</source>
        <translation>Quality:</translation>
    </message>
    <message>
        <source>Video</source>
        <translation>Video</translation>
    </message>
    <message>
        <source>Resolution:</source>
        <translation>Resolution:</translation>
    </message>
    <message>
        <source>Framerate:</source>
        <translation>Framerate:</translation>
    </message>
    <message>
        <source>Video Codec:</source>
        <translation>Video Codec:</translation>
    </message>
    <message>
        <source>Container Format:</source>
        <translation>Container Format:</translation>
    </message>
    <message>
        <source>Video Settings</source>
        <translation>Video Einstellungen</translation>
    </message>
</context>
<context>
    <name>VideoSettings</name>
    <message>
        <source>Default audio codec</source>
        <translation>Default audio codec</translation>
    </message>
    <message>
        <source>Default video codec</source>
        <translation>Default video codec</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Default</translation>
    </message>
    <message>
        <source>Default container</source>
        <translation>Default container</translation>
    </message>
</context>
</TS>
