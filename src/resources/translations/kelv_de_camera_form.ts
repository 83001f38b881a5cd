<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Camera</name>
    <message>
        <source>KElV</source>
        <translation>KElV</translation>
    </message>
    <message>
        <source>Analysis</source>
        <translation>Analyse</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;1.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;1.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Choose databases&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Datenbank wählen&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;2.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;2.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Focus text&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Fokus Text&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Space for intentions, precise formulation of the concern.</source>
        <translation>Hier kann das Anliegen spezifiziert werden. 
zB.: Von welcher Farbe profitiere ich heute?</translation>
    </message>
    <message>
        <source>- optional -</source>
        <translation>- optional -</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;3.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;3.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Results&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Resultate&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>min</source>
        <translation>min</translation>
    </message>
    <message>
        <source>max</source>
        <translation>max</translation>
    </message>
    <message>
        <source>?</source>
        <translation>?</translation>
    </message>
    <message>
        <source>Start radionic analysis.</source>
        <translation>Startet die radionische Analyse.</translation>
    </message>
    <message>
        <source>Analyze</source>
        <translation>Analyse</translation>
    </message>
    <message>
        <source>More analysis</source>
        <translation>Weitere Analysen...</translation>
    </message>
    <message>
        <source>Analyse the resonance between focus text and picture.</source>
        <translation>Analysiert die Resonanz zwischen Fokus Text und Kamerabild.
Ergebnis geht in Ergebnisliste ein.</translation>
    </message>
    <message>
        <source>Resonance
analysis</source>
        <translation>Resonanz
Analyse</translation>
    </message>
    <message>
        <source>Connect focus text and picture for manual test with tensor.</source>
        <translation>Fokus Text und Kamerabild werden verbunden, 
um die Resonanz manuell mit Tensor oder Pendel zu ermitteln.</translation>
    </message>
    <message>
        <source>Manual
analysis
Tensor / Pendulum</source>
        <translation>Manuelle
Analyse
Tensor / Pendel</translation>
    </message>
    <message>
        <source>Repeat a analysis</source>
        <translation>Folge - Analyse</translation>
    </message>
    <message>
        <source>Follow-up
analysis</source>
        <translation>Folge - Analyse</translation>
    </message>
    <message>
        <source>Transfers the selected results to the print area.</source>
        <translation>Übergibt die ausgewählten Resultate in den Druck-Bereich</translation>
    </message>
    <message>
        <source>Transfers the selected results to the send area.</source>
        <translation>Übergibt die ausgewählten Resultate in den Sende-Bereich</translation>
    </message>
    <message>
        <source>Get the right potency of a selected result.</source>
        <translation>Ermittelt die richtige Potenz des ausgewählten Resultates.</translation>
    </message>
    <message>
        <source>Filter results with intensity.</source>
        <translation>Filtert die Resultate nach Intensität</translation>
    </message>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Settings for the intensity.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Einstellungen für Intensität.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Choose level system.</source>
        <translation>Wähle das Ebenen-System.</translation>
    </message>
    <message>
        <source>Search the selected result with Google (same as doubleclick).</source>
        <translation>Sucht das ausgewählte Resultat mit Google (auch Doppelklick)</translation>
    </message>
    <message>
        <source>Clear the complete list.</source>
        <translation>Löscht die komplette Liste.</translation>
    </message>
    <message>
        <source>Description Window</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Clients</source>
        <translation>Klienten</translation>
    </message>
    <message>
        <source>Send / Project</source>
        <translation>Senden</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Senden</translation>
    </message>
    <message>
        <source>Editor</source>
        <translation>Editor</translation>
    </message>
    <message>
        <source>Search</source>
        <translation>Suche</translation>
    </message>
    <message>
        <source>Input / Output</source>
        <translation>Eingang / Ausgang</translation>
    </message>
    <message>
        <source>In / Out</source>
        <translation>In / Out</translation>
    </message>
    <message>
        <source>SyncCenter </source>
        <translation>SyncCenter </translation>
    </message>
    <message>
        <source>KElV analyses wich databases </source>
        <translation>KElV analysiert, welche Datenbanken in Frage kommen könnten.
Anzahl bei Resultate einstellen.</translation>
    </message>
    <message>
        <source>Select all.</source>
        <translation>Alle markieren</translation>
    </message>
    <message>
        <source>Clear list</source>
        <translation>Lösche Liste</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Settings for templates.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Einstellungen für die Vorlagen.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Filter:</source>
        <translation>Filter:</translation>
    </message>
    <message>
        <source>Camera</source>
        <translation>Kamera</translation>
    </message>
    <message>
        <source>Invoice / Print</source>
        <translation>Rechnung / Drucken</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Custom Background</source>
        <translation>Benutzerdefinierter Hintergrund</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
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
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Invoice</source>
        <translation>Rechnung</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Print Settings</source>
        <translation>Druck Einstellungen</translation>
    </message>
    <message>
        <source>Radionic Settings</source>
        <translation>Radionik Einstellungen</translation>
    </message>
    <message>
        <source>Sync Settings</source>
        <translation>Sync-Einstellungen</translation>
    </message>
    <message>
        <source>Background Settings</source>
        <translation>Hintergrund Einstellungen</translation>
    </message>
    <message>
        <source>Appearance</source>
        <translation>Erscheinungsbild</translation>
    </message>
    <message>
        <source>KElV light</source>
        <translation>KElV light</translation>
    </message>
    <message>
        <source>KElV dark</source>
        <translation>KElV dark</translation>
    </message>
    <message>
        <source>White Wall</source>
        <translation>Weiße Wand</translation>
    </message>
    <message>
        <source>Retro Grunge Blue</source>
        <translation>Retro Grunge Blue</translation>
    </message>
    <message>
        <source>Choose</source>
        <translation>Wählen</translation>
    </message>
    <message>
        <source>License</source>
        <translation>Lizenz</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>KElV Blue</source>
        <translation>KElV Blue</translation>
    </message>
    <message>
        <source>KElV White</source>
        <translation>KElV White</translation>
    </message>
</context>
</TS>
