<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="en">
<context>
    <name>Klient</name>
    <message numerus="yes">
        <source>This client&apos;s name is too long for a folder on this disk, so nothing can be kept for the client: analyses, prints, texts and pictures would not be saved.

Shorten the first name or the surname by %n character(s).</source>
        <translation>
            <numerusform>This client&apos;s name is too long for a folder on this disk, so nothing can be kept for the client: analyses, prints, texts and pictures would not be saved.

Shorten the first name or the surname by %n character.</numerusform>
            <numerusform>This client&apos;s name is too long for a folder on this disk, so nothing can be kept for the client: analyses, prints, texts and pictures would not be saved.

Shorten the first name or the surname by %n characters.</numerusform>
        </translation>
    </message>
</context>
</TS>
