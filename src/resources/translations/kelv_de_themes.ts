<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>ChooseCustomBackground</name>
    <message>
        <source>Choose custom background</source>
        <translation>Eigenen Hintergrund wählen</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Load background picture</source>
        <translation>Hintergrundbild laden</translation>
    </message>
    <message>
        <source>Remove background picture</source>
        <translation>Hintergrundbild entfernen</translation>
    </message>
    <message>
        <source>Choose font color</source>
        <translation>Schriftfarbe wählen</translation>
    </message>
    <message>
        <source>This text shows the text color.</source>
        <translation>Dieser Text zeigt die Schriftfarbe.</translation>
    </message>
    <message>
        <source>Colors</source>
        <translation>Farben</translation>
    </message>
    <message>
        <source>Choose background color here</source>
        <translation>Hier die Hintergrundfarbe wählen</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;This text&lt;/p&gt;&lt;p&gt;shows the choosen text color.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Dieser Text&lt;/p&gt;&lt;p&gt;zeigt die gewählte Schriftfarbe.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Datei öffnen</translation>
    </message>
    <message>
        <source>Images (*.png *.xpm *.jpg)</source>
        <translation>Bilder (*.png *.xpm *.jpg)</translation>
    </message>
    <message>
        <source>Background</source>
        <translation>Hintergrund</translation>
    </message>
    <message>
        <source>The background picture could not be saved as &quot;%1&quot;.</source>
        <translation>Das Hintergrundbild konnte nicht als „%1“ gespeichert werden.</translation>
    </message>
</context>
</TS>
