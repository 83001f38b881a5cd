<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Camera</name>
    <message>
        <source>These selected databases are in use by another program and were left out of the analysis:

%1</source>
        <translation>Diese ausgewählten Datenbanken werden gerade von einem anderen Programm benutzt und wurden bei der Analyse ausgelassen:

%1</translation>
    </message>
    <message>
        <source>the analysis file</source>
        <translation>die Analysedatei</translation>
    </message>
    <message>
        <source>Analysis not saved</source>
        <translation>Analyse nicht gespeichert</translation>
    </message>
    <message>
        <source>The analysis file could not be saved:
%1

The results are shown but not kept.</source>
        <translation>Die Analysedatei konnte nicht gespeichert werden:
%1

Die Resultate werden angezeigt, aber nicht aufbewahrt.</translation>
    </message>
    <message>
        <source>The analysis file was saved in the Tests folder, but its copy in the client&apos;s folder could not be saved:
%1</source>
        <translation>Die Analysedatei wurde im Ordner Tests gespeichert, ihre Kopie im Ordner des Klienten konnte aber nicht gespeichert werden:
%1</translation>
    </message>
    <message>
        <source>the session log</source>
        <translation>das Sitzungsprotokoll</translation>
    </message>
    <message>
        <source>Session log not saved</source>
        <translation>Sitzungsprotokoll nicht gespeichert</translation>
    </message>
    <message>
        <source>This analysis could not be added to the session log:
%1</source>
        <translation>Diese Analyse konnte nicht in das Sitzungsprotokoll eingetragen werden:
%1</translation>
    </message>
    <message>
        <source>the settings</source>
        <translation>die Einstellungen</translation>
    </message>
    <message>
        <source>the database templates</source>
        <translation>die Datenbank-Vorlagen</translation>
    </message>
</context>
<context>
    <name>DataFolder</name>
    <message>
        <source>Data folder is read-only</source>
        <translation>Datenordner ist schreibgeschützt</translation>
    </message>
    <message>
        <source>Nothing can be saved in the data folder
%1
because it is read-only.

Not saved: %2.

While the folder stays read-only, analysis files, session logs, settings and templates are not saved; this message is shown only once.</source>
        <translation>Im Datenordner
%1
kann nichts gespeichert werden, weil er schreibgeschützt ist.

Nicht gespeichert: %2.

Solange der Ordner schreibgeschützt bleibt, werden Analysedateien, Sitzungsprotokolle, Einstellungen und Vorlagen nicht gespeichert; diese Meldung erscheint nur einmal.</translation>
    </message>
</context>
<context>
    <name>GlobaleSuche</name>
    <message>
        <source>The new database &quot;%1&quot; could not be written and was not kept.

%2</source>
        <translation>Die neue Datenbank &quot;%1&quot; konnte nicht geschrieben werden und wurde nicht behalten.

%2</translation>
    </message>
    <message>
        <source>The marked results could not be appended to &quot;%1&quot;; the database was left as it was.

%2</source>
        <translation>Die markierten Resultate konnten nicht an &quot;%1&quot; angehängt werden; die Datenbank blieb unverändert.

%2</translation>
    </message>
</context>
</TS>
