<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>TestWiederholung</name>
    <message>
        <source>repeat analyses</source>
        <translation>Analysen wiederholen</translation>
    </message>
    <message>
        <source>repeat analysis</source>
        <translation>Analyse wiederholen</translation>
    </message>
    <message>
        <source>Choose</source>
        <translation>Auswahl</translation>
    </message>
    <message>
        <source>Choose multiple results.</source>
        <translation>Mehrere Resultate auswählen.</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Resultat</translation>
    </message>
    <message>
        <source>Sum</source>
        <translation>Summe</translation>
    </message>
    <message>
        <source>Cumulated intensities</source>
        <translation>Kumulierte Intensitäten</translation>
    </message>
    <message>
        <source>Repeat this analysis?</source>
        <translation>Diese Analyse wiederholen?</translation>
    </message>
    <message>
        <source>File not valid.</source>
        <translation>Datei nicht gültig.</translation>
    </message>
    <message>
        <source>The analysis file &quot;%1&quot; could not be read. It is left unchanged.</source>
        <translation>Die Analysedatei „%1“ konnte nicht gelesen werden. Sie bleibt unverändert.</translation>
    </message>
    <message>
        <source>The follow-up analysis could not be saved to &quot;%1&quot;.</source>
        <translation>Die Folge-Analyse konnte nicht in „%1“ gespeichert werden.</translation>
    </message>
</context>
</TS>
