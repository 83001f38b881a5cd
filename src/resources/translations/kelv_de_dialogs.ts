<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Camera</name>
    <message>
        <source>License information.
This software was built with Qt under the LGPL license.</source>
        <translation>Lizenz Information. 
Diese Software wurde erstellt mit Qt unter LGPL Lizenz.</translation>
    </message>
    <message>
        <source>

Copyright (C) Brimoss

The software and its documentation are provided &quot;as is&quot; and without any warranty of function, correctness, freedom from errors or fitness for a particular purpose.
The way this system gains information is experimental and not recognised by conventional medicine and science.
Using the system and the results it gives is at your own responsibility and risk.</source>
        <translation>

Copyright (C) Brimoss

Die Software und Ihre Dokumentation wird &quot;wie sie ist&quot; und ohne jede Gewährleistung für Funktion, Korrektheit, Fehlerfreiheit oder der Eignung für einen bestimmten Zweck zur Verfügung gestellt.
Die Art und Weise der Informationsgewinnung dieses Systems ist experimentell und von Schulmedizin und Wissenschaft nicht anerkannt.
Die Benutzung und Verwendung der erhaltenen Ergebnisse liegt in Ihrer eigenen Verantwortung und Risiko.</translation>
    </message>
</context>
<context>
    <name>Erscheinungsbild</name>
    <message>
        <source>Dialog</source>
        <translation>Erscheinungsbild</translation>
    </message>
    <message>
        <source>Minimum width
Databases area</source>
        <translation>Minimale Breite
Datenbankbereich</translation>
    </message>
    <message>
        <source>Minimum width
Camera area</source>
        <translation>Minimale Breite
Kamerabereich</translation>
    </message>
    <message>
        <source>Results slider -
Maximum results</source>
        <translation>Resultate-Regler -
Maximale Resultate</translation>
    </message>
</context>
<context>
    <name>RadionikSettings</name>
    <message>
        <source>Directive Editor</source>
        <translation>Direktiven-Editor</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;Radionic&lt;/p&gt;&lt;p align=&quot;center&quot;&gt;Directive&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;Radionik&lt;/p&gt;&lt;p align=&quot;center&quot;&gt;Direktive&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Restore Default</source>
        <translation>Standard wiederherstellen</translation>
    </message>
</context>
</TS>
