<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>CustomDialog</name>
    <message>
        <source>Takeover of components</source>
        <translation>Übernahme Komponenten</translation>
    </message>
    <message>
        <source>Required components</source>
        <translation>Benötigte Komponenten</translation>
    </message>
</context>
</TS>
