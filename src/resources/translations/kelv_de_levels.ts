<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>EbenenEditor</name>
    <message>
        <source>These level system files are damaged or cannot be read. They are not shown and stay as they are:

%1</source>
        <translation>Diese Ebenensystem-Dateien sind beschädigt oder nicht lesbar. Sie werden nicht angezeigt und bleiben, wie sie sind:

%1</translation>
    </message>
    <message>
        <source>The level system &quot;%1&quot; would overwrite the file &quot;%2&quot;, which belongs to another level system.
Please give it another name.

Nothing was saved.</source>
        <translation>Das Ebenensystem „%1“ würde die Datei „%2“ überschreiben, die zu einem anderen Ebenensystem gehört.
Bitte geben Sie ihm einen anderen Namen.

Es wurde nichts gespeichert.</translation>
    </message>
    <message>
        <source>The level systems were saved, but these deleted ones could not be removed:

%1</source>
        <translation>Die Ebenensysteme wurden gespeichert, aber diese gelöschten konnten nicht entfernt werden:

%1</translation>
    </message>
</context>
<context>
    <name>Camera</name>
    <message>
        <source>Level system</source>
        <translation>Ebenensystem</translation>
    </message>
    <message>
        <source>The level system &quot;%1&quot; has more than %2 levels and is not used.
Please choose another level system or reduce its levels.</source>
        <translation>Das Ebenensystem „%1“ hat mehr als %2 Ebenen und wird nicht verwendet.
Bitte wählen Sie ein anderes Ebenensystem oder verringern Sie seine Ebenen.</translation>
    </message>
    <message>
        <source>Installation</source>
        <translation>Installation</translation>
    </message>
    <message>
        <source>Some of the built-in content could not be installed into the data folder
%1

%2

Please make room on the disk. What is missing is installed at the next start.</source>
        <translation>Ein Teil der mitgelieferten Inhalte konnte nicht in den Datenordner installiert werden
%1

%2

Bitte schaffen Sie Platz auf dem Datenträger. Was fehlt, wird beim nächsten Start installiert.</translation>
    </message>
</context>
<context>
    <name>TestWiederholung</name>
    <message>
        <source>The %1 strongest of %2 results; check results to choose others.</source>
        <translation>Die %1 stärksten von %2 Resultaten; haken Sie Resultate an, um andere zu wählen.</translation>
    </message>
</context>
</TS>
