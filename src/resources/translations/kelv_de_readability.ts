<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Camera</name>
    <message>
        <source>No web browser could be opened for the search.
The address is:
%1</source>
        <translation>Für die Suche konnte kein Webbrowser geöffnet werden.
Die Adresse lautet:
%1</translation>
    </message>
</context>
</TS>
