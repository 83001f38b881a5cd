<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>BroadcastFile</name>
    <message>
        <source>No client&apos;s folder holds a copy of this broadcast as it was started.</source>
        <translation>Kein Ordner eines Klienten enthält eine Kopie dieser Sendung, wie sie gestartet wurde.</translation>
    </message>
    <message>
        <source>The broadcast file was gone, so its client copy was looked for in the active client&apos;s folder (%1). It is not there.</source>
        <translation>Die Sendungsdatei war nicht mehr vorhanden, daher wurde ihre Kopie im Ordner des aktiven Klienten (%1) gesucht. Dort ist sie nicht.</translation>
    </message>
    <message>
        <source>The broadcast file was gone, and the copy of that name in the active client&apos;s folder (%1) is not this broadcast&apos;s: it was left as it is.</source>
        <translation>Die Sendungsdatei war nicht mehr vorhanden, und die Kopie dieses Namens im Ordner des aktiven Klienten (%1) gehört nicht zu dieser Sendung: Sie wurde belassen, wie sie ist.</translation>
    </message>
</context>
<context>
    <name>ButtonGroupDeleteAndRate</name>
    <message>
        <source>random</source>
        <translation>Zufall</translation>
    </message>
</context>
<context>
    <name>Camera</name>
    <message>
        <source>Databases left out</source>
        <translation>Ausgelassene Datenbanken</translation>
    </message>
    <message>
        <source>These selected databases could not be read and were left out of the analysis:

%1</source>
        <translation>Diese ausgewählten Datenbanken konnten nicht gelesen werden und wurden bei der Analyse ausgelassen:

%1</translation>
    </message>
    <message>
        <source>Please select a database first.</source>
        <translation>Bitte zuerst eine Datenbank wählen.</translation>
    </message>
    <message>
        <source>Maximum number of results is zero.</source>
        <translation>Die maximale Anzahl der Resultate ist null.</translation>
    </message>
    <message>
        <source>Database is empty.</source>
        <translation>Die Datenbank ist leer.</translation>
    </message>
    <message>
        <source>Analyze...</source>
        <translation>Analysiere...</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>of all selected db</source>
        <translation>von ALLEN gewählten DB [Einträge Fairness]</translation>
    </message>
    <message>
        <source>of every selected db</source>
        <translation>von JEDER gewählten Datenbank</translation>
    </message>
    <message>
        <source>of all selected db, Database fairness</source>
        <translation>von ALLEN gewählten DB [Datenbanken Fairness]</translation>
    </message>
    <message>
        <source>*** DIRECTIVE ***

The radionic analyses and the transmissions / projections / broadcasts are free from any disturbing, foreign, undesirable and negative influences.

Transmissions only take place if they serve the good of the sender and the receiver and are in harmony with their lives and the whole of life.

Intensity, frequency, timing and duration of the radionic processes are optimized for the benefit of the transmitter, the receiver, their environment and life as a whole.

All radionic processes involving this system realize acceptance, freedom, peace, health, well-being and joy of life.

All measures, changes, procedures, initiated processes and the interactions of all parties involved are carried out in a friendly, peaceful, loving and gentle manner.

For the good of the whole.

Z.B.D.G.

</source>
        <translation>*** DIREKTIVE ***

Die radionischen Analysen und die Übertragungen / Projektionen / Sendungen sind frei von allen störenden, fremden, unerwünschten und negativen Einflüssen.

Übertragungen finden nur statt, wenn sie dem Wohl des Senders und des Empfängers dienen und im Einklang mit ihrem Leben und dem ganzen Leben stehen.

Intensität, Frequenz, Zeitpunkt und Dauer der radionischen Vorgänge sind zum Wohl des Senders, des Empfängers, ihrer Umgebung und des ganzen Lebens optimiert.

Alle radionischen Vorgänge mit diesem System verwirklichen Annahme, Freiheit, Frieden, Gesundheit, Wohlbefinden und Lebensfreude.

Alle Maßnahmen, Veränderungen, Verfahren, angestoßenen Prozesse und das Zusammenwirken aller Beteiligten geschehen freundlich, friedlich, liebevoll und sanft.

Zum Wohl des Ganzen.

Z.B.D.G.

</translation>
    </message>
    <message>
        <source>Change the visible results.</source>
        <translation>Ändert die sichtbaren Resultate.</translation>
    </message>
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
    <message>
        <source>Picture</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Result text</source>
        <translation>Resultat</translation>
    </message>
    <message>
        <source>Send text</source>
        <translation>Sendetext</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Focus text</source>
        <translation>Fokus Text</translation>
    </message>
    <message>
        <source>Clients last picture + name</source>
        <translation>Klient, letztes Bild + Name</translation>
    </message>
    <message>
        <source>Database empty.

Please choose another.</source>
        <translation>Datenbank ist fehlerhaft.

Bitte eine andere auswählen.</translation>
    </message>
    <message>
        <source>The database from search results is choosen.

You can choose also other databases. 
Configure your test and start with the Analysis-Button.</source>
        <translation>Die Datenbank aus den Suchergebnissen ist ausgewählt.

Sie können auch weitere Datenbanken auswählen. 
Stellen Sie Ihren Test ein und starten Sie mit dem Analyse-Button.</translation>
    </message>
    <message>
        <source>Save template</source>
        <translation>Vorlage speichern</translation>
    </message>
    <message>
        <source>Name of template</source>
        <translation>Name der Vorlage</translation>
    </message>
    <message>
        <source>Please name the DB selection:</source>
        <translation>Der DB-Auswahl bitte einen Namen geben:</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>The file of the database templates could not be read.

It was kept as &quot;%1&quot; and a new file was started.</source>
        <translation>Die Datei der Datenbank-Vorlagen konnte nicht gelesen werden.

Sie wurde als „%1“ aufbewahrt und eine neue Datei wurde angelegt.</translation>
    </message>
    <message>
        <source>The file of the database templates could not be read and could not be kept aside.

Nothing was changed, so that the existing templates are not lost.</source>
        <translation>Die Datei der Datenbank-Vorlagen konnte weder gelesen noch beiseitegelegt werden.

Es wurde nichts geändert, damit die vorhandenen Vorlagen nicht verloren gehen.</translation>
    </message>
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
    <message>
        <source>License information.
This software was built with Qt under the LGPL license.</source>
        <translation>Lizenz Information. 
Diese Software wurde erstellt mit Qt unter LGPL Lizenz.</translation>
    </message>
    <message>
        <source>

The software and its documentation are provided &quot;as is&quot; and without any warranty of function, correctness, freedom from errors or fitness for a particular purpose.
The way this system gains information is experimental and not recognised by conventional medicine and science.
Using the system and the results it gives is at your own responsibility and risk.</source>
        <translation>

Die Software und Ihre Dokumentation wird &quot;wie sie ist&quot; und ohne jede Gewährleistung für Funktion, Korrektheit, Fehlerfreiheit oder der Eignung für einen bestimmten Zweck zur Verfügung gestellt.
Die Art und Weise der Informationsgewinnung dieses Systems ist experimentell und von Schulmedizin und Wissenschaft nicht anerkannt.
Die Benutzung und Verwendung der erhaltenen Ergebnisse liegt in Ihrer eigenen Verantwortung und Risiko.</translation>
    </message>
    <message>
        <source>These print templates are damaged and were left out:
%1
Save them anew in the print settings.</source>
        <translation>Diese Druckvorlagen sind beschädigt und wurden ausgelassen:
%1
Speichern Sie sie in den Druck Einstellungen neu.</translation>
    </message>
    <message>
        <source>Result Text</source>
        <translation>Resultat</translation>
    </message>
    <message>
        <source>Database</source>
        <translation>Datenbank-Name</translation>
    </message>
    <message>
        <source>Intensity</source>
        <translation>Intensität</translation>
    </message>
    <message>
        <source>No Categories available.</source>
        <translation>Keine Kategorien verfügbar.</translation>
    </message>
    <message>
        <source>Zero results</source>
        <translation>Keine Ergebnisse</translation>
    </message>
    <message>
        <source>There are no results for analyzing.</source>
        <translation>Es gibt keine Resultate zum Analysieren.</translation>
    </message>
    <message>
        <source>Determine potency...</source>
        <translation>Bestimme Potenz...</translation>
    </message>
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
        <source>No web browser could be opened for the search.
The address is:
%1</source>
        <translation>Für die Suche konnte kein Webbrowser geöffnet werden.
Die Adresse lautet:
%1</translation>
    </message>
    <message>
        <source>Select result.</source>
        <translation>Ergebnis auswählen.</translation>
    </message>
    <message>
        <source>Delete the result list</source>
        <translation>Ergebnisliste löschen</translation>
    </message>
    <message>
        <source>Really delete?</source>
        <translation>Wirklich löschen? </translation>
    </message>
    <message>
        <source>The address of the search engine is not valid:
%1</source>
        <translation>Die Adresse der Suchmaschine ist ungültig:
%1</translation>
    </message>
    <message>
        <source>Please choose a result to google for.</source>
        <translation>Bitte wählen Sie ein Ergebnis für die Google-Suche aus.</translation>
    </message>
    <message>
        <source>1. results from ALL selected databases [entries fairness].

The set number of results will be obtained from all selected databases.
All the information stored in the databases has the same meaning.
Information from a small database has the same meaning as information from a large database. This leads to a preference of the larger databases in case of very different sizes of databases.

2. results from EACH selected database

The set number of results is determined from each selected database.
e.g.: 10 results at the slider with 3 selected databases leads to 10 x 3 = 30 results.
This mode is suitable for analyses where you surely need x results per database.
Disadvantage: The number of results per database is forced. This way the user does not get information about weak, insignificant databases.

3. results from ALL selected databases - databases fairness

The Kelv system distributes all results to all selected databases. Regardless of their size. All databases have the same chance to get results. However, the distribution is not rigid as in 2.
Advantage: Databases with few entries do not get lost in the large data mass of the large databases.
</source>
        <translation>1. Ergebnisse aus ALLEN ausgewählten Datenbanken [Fairness der Einträge].

Die eingestellte Anzahl an Ergebnissen wird aus allen ausgewählten Datenbanken gewonnen.
Alle in den Datenbanken gespeicherten Informationen haben die gleiche Bedeutung.
Informationen aus einer kleinen Datenbank haben die gleiche Bedeutung wie Informationen aus einer großen Datenbank. Bei sehr unterschiedlich großen Datenbanken führt das zu einer Bevorzugung der größeren Datenbanken.

2. Ergebnisse aus JEDER ausgewählten Datenbank

Die eingestellte Anzahl an Ergebnissen wird aus jeder ausgewählten Datenbank ermittelt.
z.B.: 10 Ergebnisse am Schieberegler bei 3 ausgewählten Datenbanken ergeben 10 x 3 = 30 Ergebnisse.
Dieser Modus eignet sich für Analysen, bei denen Sie sicher x Ergebnisse pro Datenbank benötigen.
Nachteil: Die Anzahl der Ergebnisse pro Datenbank wird erzwungen. So erhält der Anwender keine Information über schwache, unbedeutende Datenbanken.

3. Ergebnisse aus ALLEN ausgewählten Datenbanken - Fairness der Datenbanken

Das Kelv-System verteilt alle Ergebnisse auf alle ausgewählten Datenbanken. Unabhängig von ihrer Größe. Alle Datenbanken haben die gleiche Chance, Ergebnisse zu erhalten. Die Verteilung ist jedoch nicht starr wie in 2.
Vorteil: Datenbanken mit wenigen Einträgen gehen in der großen Datenmenge der großen Datenbanken nicht unter.
</translation>
    </message>
    <message>
        <source>No system</source>
        <translation>Kein System</translation>
    </message>
    <message>
        <source>Range  -10 to  +10</source>
        <translation>Bereich  -10 bis  +10</translation>
    </message>
    <message>
        <source>Range   0 to  +10</source>
        <translation>Bereich   0 bis  +10</translation>
    </message>
    <message>
        <source>Range -100 to +100</source>
        <translation>Bereich -100 bis +100</translation>
    </message>
    <message>
        <source>Range   0 to +100</source>
        <translation>Bereich   0 bis +100</translation>
    </message>
    <message>
        <source>Level Editor</source>
        <translation>Ebenen-Editor</translation>
    </message>
    <message>
        <source>The settings could not be saved to
%1

The settings file there was left as it was.</source>
        <translation>Die Einstellungen konnten nicht in
%1
gespeichert werden.

Die Einstellungsdatei dort blieb unverändert.</translation>
    </message>
    <message>
        <source>The database templates could not be saved to
%1

The file there was left as it was.</source>
        <translation>Die Datenbank-Vorlagen konnten nicht in
%1
gespeichert werden.

Die Datei dort blieb unverändert.</translation>
    </message>
    <message>
        <source>Synchronisation starts with the next start of the program.</source>
        <translation>Die Synchronisation beginnt mit dem nächsten Programmstart.</translation>
    </message>
    <message>
        <source>Okay I understand</source>
        <translation>Verstanden, bitte nicht mehr zeigen</translation>
    </message>
    <message>
        <source>Please note before you synchronise:

1. Synchronisation is not a data storage service in the sense of a cloud. We take no liability for the loss of or damage to transferred data. Please keep backups of your own files.

2. Every device that takes part in the synchronisation must use the same account key. If your devices have different keys, please contact us.

3. In the synchronisation settings you can let the program look for new files at every start.

Questions: please write to our support.

Thank you!</source>
        <translation>Bitte beachten Sie vor dem Synchronisieren:

1. Die Synchronisation ist kein Datenspeicher-Dienst im Sinne einer Cloud. Für Verlust oder Beschädigung übertragener Daten übernehmen wir keine Haftung. Bitte sichern Sie Ihre Dateien selbst.

2. Alle Geräte, die an der Synchronisation teilnehmen, müssen denselben Kontoschlüssel verwenden. Wenn Ihre Geräte verschiedene Schlüssel haben, wenden Sie sich bitte an uns.

3. In den Sync-Einstellungen können Sie festlegen, dass das Programm bei jedem Start nach neuen Dateien sucht.

Fragen: Bitte schreiben Sie an unseren Support.

Vielen Dank!</translation>
    </message>
    <message>
        <source>Could not write to file &quot;%1&quot;:
%2</source>
        <translation>Konnte nicht in Datei schreiben &quot;%1&quot;:
%2</translation>
    </message>
    <message>
        <source>The printed results were analysed for %1, not for the active client. The print leaves out the address and the birthday. It is saved in the folder of %1, and whenever you save it from the editor, a copy goes there too:
%2</source>
        <translation>Die gedruckten Ergebnisse wurden für %1 analysiert, nicht für den aktiven Klienten. Der Ausdruck lässt Anschrift und Geburtsdatum weg. Er wird im Ordner von %1 gespeichert, und wann immer Sie ihn im Editor speichern, kommt auch dorthin eine Kopie:
%2</translation>
    </message>
    <message>
        <source>The printed results were analysed for several clients. The print names none of them and leaves out the address and the birthday. So that no client&apos;s folder holds another client&apos;s results, it is saved beside the session logs, and whenever you save it from the editor, a copy goes there too:
%1</source>
        <translation>Die gedruckten Ergebnisse wurden für mehrere Klienten analysiert. Der Ausdruck nennt keinen von ihnen und lässt Anschrift und Geburtsdatum weg. Damit der Ordner keines Klienten die Ergebnisse eines anderen enthält, wird er bei den Sitzungsprotokollen gespeichert, und wann immer Sie ihn im Editor speichern, kommt auch dorthin eine Kopie:
%1</translation>
    </message>
    <message>
        <source>Settings not saved</source>
        <translation>Einstellungen nicht gespeichert</translation>
    </message>
    <message>
        <source>The drive of the data folder cannot store these names, so making room does not help. What is missing is installed at a start with the data folder on a drive that can store them.</source>
        <translation>Das Laufwerk des Datenordners kann diese Namen nicht speichern; Platz zu schaffen hilft daher nicht. Was fehlt, wird bei einem Start installiert, bei dem der Datenordner auf einem Laufwerk liegt, das sie speichern kann.</translation>
    </message>
    <message>
        <source>Some of the built-in content could not be installed into the data folder
%1

%2</source>
        <translation>Ein Teil der mitgelieferten Inhalte konnte nicht in den Datenordner installiert werden
%1

%2</translation>
    </message>
    <message>
        <source>The printed results were analysed for several clients. The print names none of them and leaves out the address and the birthday. It is saved in the active client&apos;s folder, and whenever you save it from the editor, a copy goes there too:
%1</source>
        <translation>Die gedruckten Ergebnisse wurden für mehrere Klienten analysiert. Der Ausdruck nennt keinen von ihnen und lässt Anschrift und Geburtsdatum weg. Er wird im Ordner des aktiven Klienten gespeichert, und wann immer Sie ihn im Editor speichern, kommt auch dorthin eine Kopie:
%1</translation>
    </message>
    <message>
        <source>The client&apos;s folder already holds a file &quot;%1&quot;.
Replace it with this document?</source>
        <translation>Im Ordner des Klienten liegt schon eine Datei „%1“.
Soll dieses Dokument sie ersetzen?</translation>
    </message>
    <message>
        <source>Please make room on the disk; what is missing is then installed at the next start.</source>
        <translation>Bitte schaffen Sie Platz auf dem Datenträger; was fehlt, wird dann beim nächsten Start installiert.</translation>
    </message>
    <message>
        <source>What is missing is installed at a start after the cause above has been cleared.</source>
        <translation>Was fehlt, wird bei einem Start installiert, nachdem die oben genannte Ursache behoben ist.</translation>
    </message>
</context>
<context>
    <name>CameraPhoto</name>
    <message>
        <source>The photo could not be removed from
%1
</source>
        <translation>Das Foto konnte nicht aus
%1
entfernt werden.
</translation>
    </message>
    <message>
        <source>Only you can read it there.</source>
        <translation>Nur Sie können es dort lesen.</translation>
    </message>
    <message>
        <source>It could not be made private there: other users of this computer may be able to read it. Remove it or restrict its access yourself.</source>
        <translation>Es konnte dort nicht auf Sie allein beschränkt werden: andere Benutzer dieses Computers können es möglicherweise lesen. Entfernen Sie es oder beschränken Sie den Zugriff selbst.</translation>
    </message>
    <message>
        <source>Photo not moved</source>
        <translation>Foto nicht verschoben</translation>
    </message>
    <message>
        <source>Photo not removed</source>
        <translation>Foto nicht entfernt</translation>
    </message>
    <message>
        <source>The photo was copied into the client&apos;s folder
%1
but could not be removed from
%2
</source>
        <translation>Das Foto wurde in den Ordner des Klienten
%1
kopiert, konnte aber nicht aus
%2
entfernt werden.
</translation>
    </message>
    <message>
        <source>The photo could not be moved into the client&apos;s folder
%1

It stays at
%2
</source>
        <translation>Das Foto konnte nicht in den Ordner des Klienten
%1
verschoben werden.

Es bleibt unter
%2
</translation>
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
        <source>Captured &quot;%1&quot;</source>
        <translation>Aufgenommen: &quot;%1&quot;</translation>
    </message>
</context>
<context>
    <name>CannotOpenBox</name>
    <message>
        <source>Please give yourself access to the database and its folder (in their properties in the file manager).</source>
        <translation>Bitte geben Sie sich Zugriff auf die Datenbank und ihren Ordner (in deren Eigenschaften im Dateimanager).</translation>
    </message>
    <message>
        <source>Please move or rename that folder.</source>
        <translation>Bitte verschieben Sie diesen Ordner oder benennen Sie ihn um.</translation>
    </message>
    <message>
        <source>Unable to establish the database connection.
Click Cancel to exit.</source>
        <translation>Die Verbindung zur Datenbank kann nicht hergestellt werden.
Zum Beenden auf Abbrechen klicken.</translation>
    </message>
    <message>
        <source>Cannot open database</source>
        <translation>Datenbank kann nicht geöffnet werden</translation>
    </message>
</context>
<context>
    <name>CaptureRequest</name>
    <message>
        <source>Picture not kept</source>
        <translation>Bild nicht übernommen</translation>
    </message>
    <message>
        <source>The picture was taken after the window it was meant for had been closed. It was not kept.</source>
        <translation>Das Bild wurde aufgenommen, nachdem das Fenster, für das es bestimmt war, geschlossen worden war. Es wurde nicht übernommen.</translation>
    </message>
</context>
<context>
    <name>CheckedWrite</name>
    <message>
        <source>%1 is a link to a file that does not exist. Nothing was written; remove the link or restore the file it points to.</source>
        <translation>%1 ist eine Verknüpfung auf eine Datei, die es nicht gibt. Es wurde nichts geschrieben; entfernen Sie die Verknüpfung oder stellen Sie die Datei wieder her, auf die sie zeigt.</translation>
    </message>
    <message>
        <source>%1 is a link whose chain of links runs in a circle and never reaches a file. Nothing was written; remove the link or point it at a file.</source>
        <translation>%1 ist eine Verknüpfung, deren Kette von Verknüpfungen im Kreis läuft und nie eine Datei erreicht. Es wurde nichts geschrieben; entfernen Sie die Verknüpfung oder lassen Sie sie auf eine Datei zeigen.</translation>
    </message>
    <message>
        <source>%1 is a link whose chain of links passes through a folder this program may not read. Nothing was written; remove the link or point it at a file you may write.</source>
        <translation>%1 ist eine Verknüpfung, deren Kette von Verknüpfungen durch einen Ordner führt, den dieses Programm nicht lesen darf. Es wurde nichts geschrieben; entfernen Sie die Verknüpfung oder lassen Sie sie auf eine Datei zeigen, die Sie schreiben dürfen.</translation>
    </message>
    <message>
        <source>The settings could not be saved: the file
%1
which is locked while the settings are saved, may not be read and written by you.

Nothing was written. Give yourself the right to read and write it, or remove it.</source>
        <translation>Die Einstellungen konnten nicht gespeichert werden: Die Datei, die beim Speichern der Einstellungen gesperrt wird,
%1
darf von Ihnen nicht gelesen und geschrieben werden.

Es wurde nichts geschrieben. Geben Sie sich das Recht, sie zu lesen und zu schreiben, oder entfernen Sie sie.</translation>
    </message>
    <message>
        <source>The settings could not be saved: the file
%1
which is locked while the settings are saved, cannot be used (%2).

Nothing was written.</source>
        <translation>Die Einstellungen konnten nicht gespeichert werden: Die Datei, die beim Speichern der Einstellungen gesperrt wird,
%1
kann nicht verwendet werden (%2).

Es wurde nichts geschrieben.</translation>
    </message>
    <message>
        <source>The settings could not be saved: the file
%1
which is locked while the settings are saved, is marked unchangeable (immutable): nobody may write, rename or remove it, not even its owner.

Nothing was written. The mark can be cleared by an administrator, with the command
chattr -i &quot;%1&quot;</source>
        <translation>Die Einstellungen konnten nicht gespeichert werden: Die Datei, die beim Speichern der Einstellungen gesperrt wird,
%1
ist als unveränderlich (immutable) markiert: Niemand darf sie schreiben, umbenennen oder entfernen, auch nicht ihr Besitzer.

Es wurde nichts geschrieben. Ein Administrator kann die Markierung aufheben, mit dem Befehl
chattr -i &quot;%1&quot;</translation>
    </message>
    <message>
        <source>The settings could not be saved: the file
%1
is read-only.

Nothing was written. Make it writable for yourself to save the settings.</source>
        <translation>Die Einstellungen konnten nicht gespeichert werden: Die Datei
%1
ist schreibgeschützt.

Es wurde nichts geschrieben. Machen Sie sie für sich beschreibbar, um die Einstellungen zu speichern.</translation>
    </message>
    <message>
        <source>The settings could not be saved: the folder
%1
is read-only.

Nothing was written. To save the settings, make the folder writable (in its properties in the file manager).</source>
        <translation>Die Einstellungen konnten nicht gespeichert werden: Der Ordner
%1
ist schreibgeschützt.

Es wurde nichts geschrieben. Um die Einstellungen zu speichern, heben Sie den Schreibschutz des Ordners auf (in seinen Eigenschaften im Dateimanager).</translation>
    </message>
    <message>
        <source>%1 is no folder of yours</source>
        <translation>%1 ist kein Ordner, der Ihnen gehört</translation>
    </message>
    <message>
        <source>%1 was replaced while it was being removed, so nothing in it was removed</source>
        <translation>%1 wurde ersetzt, während es entfernt wurde; darin wurde daher nichts entfernt</translation>
    </message>
    <message>
        <source>%1 could not be listed: %2</source>
        <translation>Der Inhalt von %1 konnte nicht gelesen werden: %2</translation>
    </message>
    <message>
        <source>the file is too large to be read at once</source>
        <translation>die Datei ist zu groß, um sie auf einmal zu lesen</translation>
    </message>
    <message>
        <source>the file grew while it was read</source>
        <translation>die Datei ist gewachsen, während sie gelesen wurde</translation>
    </message>
    <message>
        <source>only %1 of %2 bytes could be read</source>
        <translation>nur %1 von %2 Bytes konnten gelesen werden</translation>
    </message>
    <message>
        <source>%1 is read-only, so nothing was written. To have it written, make the file writable (in its properties in the file manager).</source>
        <translation>%1 ist schreibgeschützt, daher wurde nichts geschrieben. Damit sie geschrieben werden kann, heben Sie den Schreibschutz der Datei auf (in ihren Eigenschaften im Dateimanager).</translation>
    </message>
    <message>
        <source>the settings file could not be read: %1</source>
        <translation>die Einstellungsdatei konnte nicht gelesen werden: %1</translation>
    </message>
    <message>
        <source>the settings file is damaged: it is not in the settings format</source>
        <translation>die Einstellungsdatei ist beschädigt: sie hat nicht das Format von Einstellungen</translation>
    </message>
    <message>
        <source>the settings file could not be locked: %1</source>
        <translation>die Einstellungsdatei konnte nicht gesperrt werden: %1</translation>
    </message>
    <message>
        <source>the settings file could not be written whole</source>
        <translation>die Einstellungsdatei konnte nicht vollständig geschrieben werden</translation>
    </message>
    <message>
        <source>The settings could not be saved: the file
%1
which is locked while the settings are saved, is a link or a folder.

Nothing was written. Remove it, and the program makes the file anew.</source>
        <translation>Die Einstellungen konnten nicht gespeichert werden: Die Datei, die beim Speichern der Einstellungen gesperrt wird,
%1
ist eine Verknüpfung oder ein Ordner.

Es wurde nichts geschrieben. Entfernen Sie sie, dann legt das Programm die Datei neu an.</translation>
    </message>
</context>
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
<context>
    <name>ClientDatabase</name>
    <message>
        <source>The client database could not be opened for writing; it is only read.</source>
        <translation>Die Klientendatenbank konnte nicht zum Schreiben geöffnet werden; sie wird nur gelesen.</translation>
    </message>
    <message>
        <source>The client database is damaged or is not a database. It was left as it is; no clients are shown.

Restore it from a backup, or move it away to start with a new client database.</source>
        <translation>Die Klientendatenbank ist beschädigt oder keine Datenbank. Sie wurde unverändert gelassen; es werden keine Klienten angezeigt.

Stellen Sie sie aus einer Sicherung wieder her oder verschieben Sie sie, um mit einer neuen Klientendatenbank zu beginnen.</translation>
    </message>
    <message>
        <source>In the place of the client database there is a folder. It was left as it is; no clients are shown.

Move it away to start with a new client database.</source>
        <translation>An der Stelle der Klientendatenbank liegt ein Ordner. Er wurde unverändert gelassen; es werden keine Klienten angezeigt.

Verschieben Sie ihn, um mit einer neuen Klientendatenbank zu beginnen.</translation>
    </message>
    <message>
        <source>The client database is locked by another program. It was left as it is; no clients are shown.

Close that program and try again.</source>
        <translation>Die Klientendatenbank ist von einem anderen Programm gesperrt. Sie wurde unverändert gelassen; es werden keine Klienten angezeigt.

Schließen Sie dieses Programm und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>The client database holds a table of another layout. It was left as it is; no clients are shown and none is written into it.</source>
        <translation>Die Klientendatenbank enthält eine Tabelle mit anderem Aufbau. Sie wurde unverändert gelassen; es werden keine Klienten angezeigt und keiner hineingeschrieben.</translation>
    </message>
    <message>
        <source>The client database could not be opened. It was left as it is; no clients are shown.</source>
        <translation>Die Klientendatenbank konnte nicht geöffnet werden. Sie wurde unverändert gelassen; es werden keine Klienten angezeigt.</translation>
    </message>
    <message>
        <source>Make room on the drive, for instance by deleting or moving files you no longer need, and try again.</source>
        <translation>Schaffen Sie Platz auf dem Laufwerk, etwa indem Sie nicht mehr benötigte Dateien löschen oder verschieben, und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>another program is using it</source>
        <translation>ein anderes Programm verwendet sie</translation>
    </message>
    <message>
        <source>Close the other program that uses the client database and try again.</source>
        <translation>Schließen Sie das andere Programm, das die Klientendatenbank verwendet, und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>the file, its folder or its drive is read-only</source>
        <translation>die Datei, ihr Ordner oder ihr Laufwerk ist schreibgeschützt</translation>
    </message>
    <message>
        <source>Check that the drive is connected and works, then try again.</source>
        <translation>Prüfen Sie, ob das Laufwerk angeschlossen ist und funktioniert, und versuchen Sie es dann erneut.</translation>
    </message>
    <message>
        <source>The client database
%1
is read-only: its clients can be looked at, but not added, changed or removed.

To change clients, make the file writable (in its properties in the file manager) and open the client register again.</source>
        <translation>Die Klientendatenbank
%1
ist schreibgeschützt: Die Klienten darin können angesehen, aber nicht hinzugefügt, geändert oder entfernt werden.

Um Klienten zu ändern, heben Sie den Schreibschutz der Datei auf (in ihren Eigenschaften im Dateimanager)
und öffnen Sie die Klientenverwaltung erneut.</translation>
    </message>
    <message>
        <source>The folder that holds the client database
%1
is read-only: its clients can be looked at, but not added, changed or removed, since every change needs a file of its own in that folder for a moment.

To change clients, make the folder writable (in its properties in the file manager) and open the client register again.</source>
        <translation>Der Ordner der Klientendatenbank
%1
ist schreibgeschützt: Die Klienten darin können angesehen, aber nicht hinzugefügt, geändert oder entfernt werden,
denn jede Änderung braucht für einen Moment eine eigene Datei in diesem Ordner.

Um Klienten zu ändern, heben Sie den Schreibschutz des Ordners auf (in seinen Eigenschaften im Dateimanager)
und öffnen Sie die Klientenverwaltung erneut.</translation>
    </message>
    <message>
        <source>Make the client database and its folder writable (in their properties in the file manager), or keep the data folder on a drive that can be written, and open the client register again.</source>
        <translation>Heben Sie den Schreibschutz der Klientendatenbank und ihres Ordners auf (in deren Eigenschaften im Dateimanager) oder legen Sie den Datenordner auf ein beschreibbares Laufwerk, und öffnen Sie die Klientenverwaltung erneut.</translation>
    </message>
    <message>
        <source>Make room on the drive of the cache folder, for instance by deleting files you no longer need, and try again.</source>
        <translation>Schaffen Sie Platz auf dem Laufwerk des Cache-Ordners, etwa indem Sie nicht mehr benötigte Dateien löschen, und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Make the cache folder writable (in its properties in the file manager), and try again.</source>
        <translation>Heben Sie den Schreibschutz des Cache-Ordners auf (in seinen Eigenschaften im Dateimanager) und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>Check that the drive of the cache folder is connected and works, and try again.</source>
        <translation>Prüfen Sie, ob das Laufwerk des Cache-Ordners angeschlossen ist und funktioniert, und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>It is read through a copy in the cache folder
%1
which could not hold the copy.</source>
        <translation>Sie wird über eine Kopie im Cache-Ordner
%1
gelesen, der die Kopie nicht aufnehmen konnte.</translation>
    </message>
    <message>
        <source>Give yourself the right to read the file (in its properties in the file manager), and try again.</source>
        <translation>Geben Sie sich das Recht, die Datei zu lesen (in ihren Eigenschaften im Dateimanager), und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>The file belongs to another user: ask that user or an administrator to give you the right to read it, and try again.</source>
        <translation>Die Datei gehört einem anderen Benutzer: Bitten Sie diesen Benutzer oder einen Administrator, Ihnen das Recht zu geben, sie zu lesen, und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>The folder
%1
does not let you in. Give yourself access to it (in its properties in the file manager), and try again.</source>
        <translation>Der Ordner
%1
lässt Sie nicht hinein. Geben Sie sich Zugriff darauf (in seinen Eigenschaften im Dateimanager) und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>The folder
%1
belongs to another user and does not let you in. Ask that user or an administrator to give you access to it, and try again.</source>
        <translation>Der Ordner
%1
gehört einem anderen Benutzer und lässt Sie nicht hinein. Bitten Sie diesen Benutzer oder einen Administrator, Ihnen Zugriff darauf zu geben, und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>The client database cannot be read. It was left as it is; no clients are shown.</source>
        <translation>Die Klientendatenbank kann nicht gelesen werden. Sie wurde unverändert gelassen; es werden keine Klienten angezeigt.</translation>
    </message>
</context>
<context>
    <name>ClientFiles</name>
    <message>
        <source>The client&apos;s folder could not be made: %1</source>
        <translation>Der Ordner des Klienten konnte nicht angelegt werden: %1</translation>
    </message>
    <message>
        <source>The photo could not be copied: %1</source>
        <translation>Das Foto konnte nicht kopiert werden: %1</translation>
    </message>
</context>
<context>
    <name>ClientFolder</name>
    <message>
        <source>the drive cannot store the client&apos;s name &quot;%1&quot;, which ends in a dot or a blank; renaming the client helps</source>
        <translation>das Laufwerk kann den Namen des Klienten „%1“ nicht speichern, weil er auf einen Punkt oder ein Leerzeichen endet; eine Umbenennung des Klienten hilft</translation>
    </message>
    <message>
        <source>the drive cannot store the client&apos;s name &quot;%1&quot;; renaming the client helps</source>
        <translation>das Laufwerk kann den Namen des Klienten „%1“ nicht speichern; eine Umbenennung des Klienten hilft</translation>
    </message>
    <message>
        <source>the drive cannot store the character &quot;%1&quot; of the client&apos;s name &quot;%2&quot;; renaming the client without it helps</source>
        <translation>das Laufwerk kann das Zeichen „%1“ im Namen des Klienten „%2“ nicht speichern; eine Umbenennung des Klienten ohne dieses Zeichen hilft</translation>
    </message>
</context>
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
    <message>
        <source>The data folder
%1
belongs to another user, who could read and change what is written into it. Nothing was written there.

Move that folder elsewhere or rename it, so that the program makes a data folder of your own.</source>
        <translation>Der Datenordner
%1
gehört einem anderen Benutzer, der lesen und ändern könnte, was darin gespeichert wird. Dort wurde nichts gespeichert.

Verschieben Sie diesen Ordner oder benennen Sie ihn um, damit das Programm einen eigenen Datenordner anlegt.</translation>
    </message>
    <message>
        <source>The folder
%1
belongs to another user, who could read and change what is written into it. Nothing was written there.

Save into a folder of your own, or remove the link that leads there.</source>
        <translation>Der Ordner
%1
gehört einem anderen Benutzer, der lesen und ändern könnte, was darin gespeichert wird. Dort wurde nichts gespeichert.

Speichern Sie in einen eigenen Ordner, oder entfernen Sie die Verknüpfung, die dorthin führt.</translation>
    </message>
    <message>
        <source>The folder
%1
belongs to another user, who could read and change what is written into it. Nothing was written there.

Move that folder out of the data folder, so that the program makes one of your own.</source>
        <translation>Der Ordner
%1
gehört einem anderen Benutzer, der lesen und ändern könnte, was darin gespeichert wird. Dort wurde nichts gespeichert.

Verschieben Sie diesen Ordner aus dem Datenordner heraus, damit das Programm einen eigenen anlegt.</translation>
    </message>
    <message>
        <source>Nothing was written into the folder
%1
Another user may change the folders on the way to it, and this system offers the program no safe way to write there (the process folder /proc is missing).

Make the folders on the way writable for you alone, or make /proc available.</source>
        <translation>In den Ordner
%1
wurde nichts gespeichert. Ein anderer Benutzer kann die Ordner auf dem Weg dorthin ändern, und dieses System bietet dem Programm keinen sicheren Weg, dort zu schreiben (der Prozessordner /proc fehlt).

Machen Sie die Ordner auf dem Weg nur für sich selbst beschreibbar, oder stellen Sie /proc bereit.</translation>
    </message>
    <message>
        <source>The link
%1
belongs to another user, who could redirect what is written there into a folder of their own. Nothing was written there.

Remove that link, so that the program writes into a folder of your own.</source>
        <translation>Die Verknüpfung
%1
gehört einem anderen Benutzer, der das, was dort gespeichert wird, in einen Ordner umleiten könnte, der ihm gehört. Dort wurde nichts gespeichert.

Entfernen Sie diese Verknüpfung, damit das Programm in einen eigenen Ordner schreibt.</translation>
    </message>
    <message>
        <source>The link
%1
belongs to another user, who could redirect what is removed there to files of their own. Nothing was removed there.

Remove that link, so that the program removes only in folders of your own.</source>
        <translation>Die Verknüpfung
%1
gehört einem anderen Benutzer, der das Entfernen dort auf eigene Dateien umleiten könnte. Dort wurde nichts entfernt.

Entfernen Sie diese Verknüpfung, damit das Programm nur in eigenen Ordnern entfernt.</translation>
    </message>
    <message>
        <source>The data folder
%1
belongs to another user, who could read and change what is in it. Nothing was removed there.

Move that folder elsewhere or rename it, so that the program makes a data folder of your own.</source>
        <translation>Der Datenordner
%1
gehört einem anderen Benutzer, der lesen und ändern könnte, was darin liegt. Dort wurde nichts entfernt.

Verschieben Sie diesen Ordner oder benennen Sie ihn um, damit das Programm einen eigenen Datenordner anlegt.</translation>
    </message>
    <message>
        <source>The folder
%1
belongs to another user, who could read and change what is in it. Nothing was removed there.

Keep your files in a folder of your own, or remove the link that leads there.</source>
        <translation>Der Ordner
%1
gehört einem anderen Benutzer, der lesen und ändern könnte, was darin liegt. Dort wurde nichts entfernt.

Bewahren Sie Ihre Dateien in einem eigenen Ordner auf, oder entfernen Sie die Verknüpfung, die dorthin führt.</translation>
    </message>
    <message>
        <source>The folder
%1
belongs to another user, who could read and change what is in it. Nothing was removed there.

Move that folder out of the data folder, so that the program makes one of your own.</source>
        <translation>Der Ordner
%1
gehört einem anderen Benutzer, der lesen und ändern könnte, was darin liegt. Dort wurde nichts entfernt.

Verschieben Sie diesen Ordner aus dem Datenordner heraus, damit das Programm einen eigenen anlegt.</translation>
    </message>
</context>
<context>
    <name>DatabaseConversion</name>
    <message>
        <source>The old version could not be saved as &quot;%1&quot;.

The database was not converted.</source>
        <translation>Die alte Version konnte nicht als „%1“ gespeichert werden.

Die Datenbank wurde nicht umgewandelt.</translation>
    </message>
    <message>
        <source>The database &quot;%1&quot; was not converted and was left as it was.</source>
        <translation>Die Datenbank „%1“ wurde nicht umgewandelt und blieb, wie sie war.</translation>
    </message>
</context>
<context>
    <name>DateTimeChooser</name>
    <message>
        <source>

Choose date and time for the insertion point.
Push &apos;OK&apos; for current time.

</source>
        <translation>

Datum und Uhrzeit für den Einfügezeitpunkt wählen.
&apos;OK&apos; drücken für die aktuelle Zeit.

</translation>
    </message>
</context>
<context>
    <name>EbenenEditor</name>
    <message>
        <source>+ add preset</source>
        <translation>+ Vorlage hinzufügen</translation>
    </message>
    <message>
        <source>save</source>
        <translation>speichern</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>The level system name &quot;%1&quot; cannot be used as a file name.
Please give it a name without / \ : * ? &quot; &lt; &gt; | and not only blanks.

Nothing was saved.</source>
        <translation>Der Name des Ebenensystems &quot;%1&quot; kann nicht als Dateiname verwendet werden.
Bitte einen Namen ohne / \ : * ? &quot; &lt; &gt; | und nicht nur aus Leerzeichen wählen.

Es wurde nichts gespeichert.</translation>
    </message>
    <message>
        <source>Couldn&apos;t open save file.</source>
        <translation>Die Datei konnte nicht geöffnet werden.</translation>
    </message>
    <message>
        <source>Settings saved.</source>
        <translation>Einstellungen gespeichert.</translation>
    </message>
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
    <message>
        <source>The level system &quot;%1&quot; could not be saved to
%2

The file there was left as it was.</source>
        <translation>Das Ebenensystem „%1“ konnte nicht in
%2
gespeichert werden.

Die Datei dort blieb unverändert.</translation>
    </message>
</context>
<context>
    <name>Editor</name>
    <message>
        <source>The databases folder could not be shown: no program for showing folders is set up.

The folder is:
%1</source>
        <translation>Der Datenbankordner konnte nicht angezeigt werden: Es ist kein Programm zum Anzeigen von Ordnern eingerichtet.

Der Ordner ist:
%1</translation>
    </message>
    <message>
        <source>The database &quot;%1&quot; is damaged and cannot be read.

The file was left as it is.</source>
        <translation>Die Datenbank „%1“ ist beschädigt und kann nicht gelesen werden.

Die Datei wurde nicht verändert.</translation>
    </message>
    <message>
        <source>The database &quot;%1&quot; cannot be written: the file or its folder is read-only.

It is shown as it is and cannot be changed.</source>
        <translation>Die Datenbank „%1“ kann nicht geschrieben werden: Die Datei oder ihr Ordner ist schreibgeschützt.

Sie wird so angezeigt, wie sie ist, und kann nicht geändert werden.</translation>
    </message>
    <message>
        <source>The change could not be saved: the database &quot;%1&quot; cannot be written.

The table shows what the file holds.</source>
        <translation>Die Änderung konnte nicht gespeichert werden: Die Datenbank „%1“ kann nicht geschrieben werden.

Die Tabelle zeigt, was die Datei enthält.</translation>
    </message>
    <message>
        <source>A change you are typing has not been saved yet.</source>
        <translation>Eine Änderung, die Sie gerade eingeben, ist noch nicht gespeichert.</translation>
    </message>
    <message>
        <source>Do you want to save it before the editor closes?</source>
        <translation>Möchten Sie sie speichern, bevor der Editor geschlossen wird?</translation>
    </message>
    <message>
        <source>The workbook is too large to import.

An imported workbook may unpack to at most %1 MB and hold at most %2 cells.</source>
        <translation>Die Arbeitsmappe ist zu groß für den Import.

Eine importierte Arbeitsmappe darf entpackt höchstens %1 MB groß sein und höchstens %2 Zellen enthalten.</translation>
    </message>
    <message>
        <source>Editor</source>
        <translation>Editor</translation>
    </message>
    <message>
        <source>Can&apos;t open file. 
Is it used by an other application?</source>
        <translation>Datei kann nicht geöffnet werden. 
Wird sie von einer anderen Anwendung benutzt?</translation>
    </message>
    <message>
        <source>Capture picture from camera</source>
        <translation>Bild mit der Kamera aufnehmen</translation>
    </message>
    <message>
        <source>Load picture</source>
        <translation>Bild laden</translation>
    </message>
    <message>
        <source>Category to copy (source): 

</source>
        <translation>Zu kopierende Kategorie (Quelle): 

</translation>
    </message>
    <message>
        <source>Name of new Category (destination):
</source>
        <translation>Name der neuen Kategorie (Ziel):
</translation>
    </message>
    <message>
        <source>Copy a category...</source>
        <translation>Eine Kategorie kopieren...</translation>
    </message>
    <message>
        <source>Copy</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Category successfully copied!</source>
        <translation>Kategorie erfolgreich kopiert!</translation>
    </message>
    <message>
        <source>Error! Please try again.</source>
        <translation>Fehler! Bitte noch einmal versuchen.</translation>
    </message>
    <message>
        <source>_copy</source>
        <translation>_Kopie</translation>
    </message>
    <message>
        <source>Please choose a category to copy.</source>
        <translation>Bitte eine Kategorie zum Kopieren wählen.</translation>
    </message>
    <message>
        <source>The database you want to create with this import already exists.</source>
        <translation>Die Datenbank, die Sie mit diesem Import erstellen wollen, existiert bereits.</translation>
    </message>
    <message>
        <source>Do you want to overwrite?</source>
        <translation>Wollen Sie sie überschreiben?</translation>
    </message>
    <message>
        <source>Error while export.</source>
        <translation>Fehler beim Export.</translation>
    </message>
    <message>
        <source>Export aborted. Nothing was saved.</source>
        <translation>Export abgebrochen. Es wurde nichts gespeichert.</translation>
    </message>
    <message>
        <source>Export successful.</source>
        <translation>Export erfolgreich.</translation>
    </message>
    <message>
        <source>File exists!

Please choose another name.</source>
        <translation>Datei existiert bereits!

Bitte einen anderen Namen wählen.</translation>
    </message>
    <message>
        <source>Generating numbers...</source>
        <translation>Nummern werden erzeugt...</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Import XLSX...</source>
        <translation>XLSX-Import...</translation>
    </message>
    <message>
        <source>Abort Import</source>
        <translation>Import abbrechen</translation>
    </message>
    <message>
        <source>Import aborted. No database was written.</source>
        <translation>Import abgebrochen. Es wurde keine Datenbank geschrieben.</translation>
    </message>
    <message>
        <source>Import failed. No database was written.</source>
        <translation>Import fehlgeschlagen. Es wurde keine Datenbank geschrieben.</translation>
    </message>
    <message>
        <source>Import successful.</source>
        <translation>Import erfolgreich.</translation>
    </message>
    <message>
        <source>Error while removing old Database.

Please try removing with your operating system
 or choose an other unused name for the Excel file.
</source>
        <translation>Fehler beim Entfernen der alten Datenbank.

Bitte versuchen Sie, sie mit Ihrem Betriebssystem zu entfernen,
 oder wählen Sie einen anderen, unbenutzten Namen für die Excel-Datei.
</translation>
    </message>
    <message>
        <source>KElV</source>
        <translation>KElV</translation>
    </message>
    <message>
        <source>Database empty.

Please choose another.</source>
        <translation>Datenbank leer.

Bitte eine andere wählen.</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Text to project on target</source>
        <translation>Text zur Projektion auf das Ziel</translation>
    </message>
    <message>
        <source>Source of data</source>
        <translation>Quelle der Daten</translation>
    </message>
    <message>
        <source>Extern link</source>
        <translation>Externer Link</translation>
    </message>
    <message>
        <source>Filename</source>
        <translation>Dateiname</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>New Category created.</source>
        <translation>Neue Kategorie erstellt.</translation>
    </message>
    <message>
        <source>New database.</source>
        <translation>Neue Datenbank.</translation>
    </message>
    <message>
        <source>Categories name:</source>
        <translation>Name der Kategorie:</translation>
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
        <source>Open XLSX file</source>
        <translation>XLSX-Datei öffnen</translation>
    </message>
    <message>
        <source>Save XLSX file</source>
        <translation>XLSX-Datei speichern</translation>
    </message>
    <message>
        <source>Please open a database first.</source>
        <translation>Bitte zuerst eine Datenbank öffnen.</translation>
    </message>
    <message>
        <source>Please select a row first.</source>
        <translation>Bitte zuerst eine Zeile auswählen.</translation>
    </message>
    <message>
        <source>Row 1 cannot be deleted because it contains database infos.</source>
        <translation>Zeile 1 kann nicht gelöscht werden, da sie die Datenbankinformationen enthält.</translation>
    </message>
    <message>
        <source>The file could not be read as a workbook.</source>
        <translation>Die Datei konnte nicht als Arbeitsmappe gelesen werden.</translation>
    </message>
    <message>
        <source>The file is not a readable picture.</source>
        <translation>Die Datei ist kein lesbares Bild.</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Database&lt;/p&gt;&lt;p&gt;global&lt;/p&gt;&lt;p&gt;information:&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Datenbank&lt;/p&gt;&lt;p&gt;globale&lt;/p&gt;&lt;p&gt;Informationen:&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>-optional- Database name</source>
        <translation>-optional- Datenbankname</translation>
    </message>
    <message>
        <source>-optional- Database description</source>
        <translation>-optional- Datenbankbeschreibung</translation>
    </message>
    <message>
        <source>-optional- Database global text to send</source>
        <translation>-optional- Globaler Sendetext der Datenbank</translation>
    </message>
    <message>
        <source>-optional- Database source information and info</source>
        <translation>-optional- Quellenangaben und Infos zur Datenbank</translation>
    </message>
    <message>
        <source>-optional- Database external link (homepage, ...)</source>
        <translation>-optional- Externer Link der Datenbank (Homepage, ...)</translation>
    </message>
    <message>
        <source>-optional- DB global Picture</source>
        <translation>-optional- Globales DB-Bild</translation>
    </message>
    <message>
        <source> New database</source>
        <translation> Neue Datenbank</translation>
    </message>
    <message>
        <source> Copy database</source>
        <translation> Datenbank kopieren</translation>
    </message>
    <message>
        <source> EXCEL import</source>
        <translation> EXCEL-Import</translation>
    </message>
    <message>
        <source> EXCEL export</source>
        <translation> EXCEL-Export</translation>
    </message>
    <message>
        <source> Add row</source>
        <translation> Zeile hinzufügen</translation>
    </message>
    <message>
        <source> Delete row</source>
        <translation> Zeile löschen</translation>
    </message>
    <message>
        <source> Load Picture</source>
        <translation> Bild laden</translation>
    </message>
    <message>
        <source> Remove Picture</source>
        <translation> Bild entfernen</translation>
    </message>
    <message>
        <source> Show
 Database
 Folder</source>
        <translation> Datenbank-
 ordner
 zeigen</translation>
    </message>
    <message>
        <source>Numbers generator</source>
        <translation>Nummerngenerator</translation>
    </message>
    <message>
        <source> Generator</source>
        <translation> Generator</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;automatically&lt;/p&gt;&lt;p align=&quot;center&quot;&gt;saved&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;automatisch&lt;/p&gt;&lt;p align=&quot;center&quot;&gt;gespeichert&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source> Quit</source>
        <translation> Beenden</translation>
    </message>
    <message>
        <source>Error while removing old Database.

Please try removing with your operating system
 or choose an other unused name for the database file.
</source>
        <translation>Fehler beim Entfernen der alten Datenbank.

Bitte entfernen Sie sie mit Ihrem Betriebssystem
 oder wählen Sie einen anderen, unbenutzten Namen für die Datenbankdatei.
</translation>
    </message>
    <message>
        <source>Generation failed.</source>
        <translation>Erstellung fehlgeschlagen.</translation>
    </message>
    <message>
        <source>Generation successful.</source>
        <translation>Erstellung erfolgreich.</translation>
    </message>
    <message>
        <source>Generation aborted.</source>
        <translation>Erzeugung abgebrochen.</translation>
    </message>
    <message>
        <source>This database needs to be converted to a newer version.

The old version will be saved under *.old at the same place.</source>
        <translation>Diese Datenbank muss in eine neuere Version umgewandelt werden.

Die alte Version wird unter *.old am selben Ort gespeichert.</translation>
    </message>
    <message>
        <source>Do you want to create the new database?</source>
        <translation>Möchten Sie die neue Datenbank erstellen?</translation>
    </message>
</context>
<context>
    <name>EditorNames</name>
    <message>
        <source>Please choose another name.

A database name must not be empty and must not contain &quot;/&quot;, &quot;\&quot;, &quot;..&quot; or control characters.</source>
        <translation>Bitte einen anderen Namen wählen.

Ein Datenbankname darf nicht leer sein und darf weder &quot;/&quot;, &quot;\&quot;, &quot;..&quot; noch Steuerzeichen enthalten.</translation>
    </message>
</context>
<context>
    <name>Erscheinungsbild</name>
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
    <message>
        <source>Appearance</source>
        <translation>Erscheinungsbild</translation>
    </message>
</context>
<context>
    <name>ExternDevices</name>
    <message>
        <source>Extern Devices</source>
        <translation>Externe Geräte</translation>
    </message>
    <message>
        <source>+ Add Device</source>
        <translation>+ Gerät</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>Couldn&apos;t open save file.</source>
        <translation>Die Datei konnte nicht zum Speichern geöffnet werden.</translation>
    </message>
    <message>
        <source>Settings saved.</source>
        <translation>Einstellungen gespeichert.</translation>
    </message>
    <message>
        <source>Close without saving?</source>
        <translation>Ohne Speichern schließen?</translation>
    </message>
    <message>
        <source>The changed devices are not saved yet.</source>
        <translation>Die geänderten Geräte sind noch nicht gespeichert.</translation>
    </message>
</context>
<context>
    <name>ExternDevicesVorschau</name>
    <message>
        <source>Extern Devices</source>
        <translation>Externe Geräte</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Abbrechen</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source># input</source>
        <translation># Eingang</translation>
    </message>
    <message>
        <source># output</source>
        <translation># Ausgang</translation>
    </message>
    <message>
        <source># amplifier</source>
        <translation># Verstärker</translation>
    </message>
</context>
<context>
    <name>FailureReason</name>
    <message>
        <source>Reason: %1</source>
        <translation>Grund: %1</translation>
    </message>
    <message>
        <source>Please make room on the disk.</source>
        <translation>Bitte schaffen Sie Platz auf dem Datenträger.</translation>
    </message>
</context>
<context>
    <name>FollowUpTests</name>
    <message>
        <source>the file holds no analysis</source>
        <translation>die Datei enthält keine Analyse</translation>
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
        <source>The new database &quot;%1&quot; could not be written, and it could not be removed either: it holds only part of the marked results.

%2</source>
        <translation>Die neue Datenbank &quot;%1&quot; konnte nicht geschrieben werden und auch nicht entfernt werden: Sie enthält nur einen Teil der markierten Ergebnisse.

%2</translation>
    </message>
    <message>
        <source>The marked results could not be appended to &quot;%1&quot;; the database was left as it was.

%2</source>
        <translation>Die markierten Resultate konnten nicht an &quot;%1&quot; angehängt werden; die Datenbank blieb unverändert.

%2</translation>
    </message>
    <message>
        <source>Appending was aborted: %1 of the %2 marked results were added to &quot;%3&quot;.</source>
        <translation>Das Anhängen wurde abgebrochen: %1 der %2 markierten Ergebnisse wurden an „%3“ angehängt.</translation>
    </message>
    <message>
        <source>The database could not be written: it may be read-only or locked by another program, or the disk may be full.</source>
        <translation>Die Datenbank konnte nicht geschrieben werden: Sie ist vielleicht schreibgeschützt oder von einem anderen Programm gesperrt, oder der Datenträger ist voll.</translation>
    </message>
    <message>
        <source>Building the database was aborted: the new database holds %1 of the %2 marked results.</source>
        <translation>Das Erstellen der Datenbank wurde abgebrochen: Die neue Datenbank enthält %1 der %2 markierten Ergebnisse.</translation>
    </message>
    <message>
        <source>Global Search</source>
        <translation>Globale Suche</translation>
    </message>
    <message>
        <source>Which keyword should be searched?</source>
        <translation>Nach welchem Stichwort soll gesucht werden?</translation>
    </message>
    <message>
        <source>SEARCH</source>
        <translation>SUCHEN</translation>
    </message>
    <message>
        <source>Search:</source>
        <translation>Suchen in:</translation>
    </message>
    <message>
        <source>Database Entry</source>
        <translation>Datenbankeintrag</translation>
    </message>
    <message>
        <source>Description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>Send text</source>
        <translation>Sendetext</translation>
    </message>
    <message>
        <source>Database name</source>
        <translation>Datenbankname</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Ergebnis</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Marked Results</source>
        <translation>Markierte Ergebnisse</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Please, type a word for search.</source>
        <translation>Bitte geben Sie ein Suchwort ein.</translation>
    </message>
    <message>
        <source>The search should contain at least 3 characters.</source>
        <translation>Die Suche sollte mindestens 3 Zeichen enthalten.</translation>
    </message>
    <message>
        <source>results</source>
        <translation>Ergebnisse</translation>
    </message>
    <message>
        <source>Select result.</source>
        <translation>Ergebnis auswählen.</translation>
    </message>
    <message>
        <source>Create a new database</source>
        <translation>Neue Datenbank erstellen</translation>
    </message>
    <message>
        <source>Create a new database and do an analysis</source>
        <translation>Neue Datenbank erstellen und eine Analyse durchführen</translation>
    </message>
    <message>
        <source>Append to an existing database</source>
        <translation>An eine bestehende Datenbank anhängen</translation>
    </message>
    <message>
        <source>Takeover to mainwindow (without analysis)</source>
        <translation>In das Hauptfenster übernehmen (ohne Analyse)</translation>
    </message>
    <message>
        <source>Takeover to send</source>
        <translation>In den Sendebereich übernehmen</translation>
    </message>
    <message>
        <source>Takeover to mainwindow</source>
        <translation>In das Hauptfenster übernehmen</translation>
    </message>
    <message>
        <source>Takeover the marked results to mainwindow?
(without analysis)</source>
        <translation>Die markierten Ergebnisse in das Hauptfenster übernehmen?
(ohne Analyse)</translation>
    </message>
    <message>
        <source>Takeover to send area</source>
        <translation>In den Sendebereich übernehmen</translation>
    </message>
    <message>
        <source>Takeover the marked results to the send area?</source>
        <translation>Die markierten Ergebnisse in den Sendebereich übernehmen?</translation>
    </message>
    <message>
        <source>New database.</source>
        <translation>Neue Datenbank.</translation>
    </message>
    <message>
        <source>Database name:</source>
        <translation>Datenbankname:</translation>
    </message>
    <message>
        <source>The name must not contain &quot;/&quot; or &quot;\&quot;.

Please choose another name.</source>
        <translation>Der Name darf weder &quot;/&quot; noch &quot;\&quot; enthalten.

Bitte wählen Sie einen anderen Namen.</translation>
    </message>
    <message>
        <source>File exists!

Please choose another name.</source>
        <translation>Die Datei existiert bereits!

Bitte wählen Sie einen anderen Namen.</translation>
    </message>
    <message>
        <source>New database created successfuly.</source>
        <translation>Neue Datenbank erfolgreich erstellt.</translation>
    </message>
    <message>
        <source>Analysis</source>
        <translation>Analyse</translation>
    </message>
    <message>
        <source>Do an analysis with the marked results?</source>
        <translation>Eine Analyse mit den markierten Ergebnissen durchführen?</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Datei öffnen</translation>
    </message>
    <message>
        <source>Projects (*.pro)</source>
        <translation>Projekte (*.pro)</translation>
    </message>
    <message>
        <source>Successfully appended to database.</source>
        <translation>Erfolgreich an die Datenbank angehängt.</translation>
    </message>
    <message>
        <source>Fill the database...</source>
        <translation>Die Datenbank wird gefüllt...</translation>
    </message>
    <message>
        <source>%1 of %2</source>
        <translation>%1 von %2</translation>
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
    <name>ImageSettingsUi</name>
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
    <name>Installer</name>
    <message>
        <source>The folder %1 was not removed: %2</source>
        <translation>Der Ordner %1 wurde nicht entfernt: %2</translation>
    </message>
    <message>
        <source>%1 was not removed: the installation did not put it there.</source>
        <translation>%1 wurde nicht entfernt: Es stammt nicht von der Installation.</translation>
    </message>
    <message>
        <source>The folder %1 was not removed: it belongs to another user.</source>
        <translation>Der Ordner %1 wurde nicht entfernt: Er gehört einem anderen Benutzer.</translation>
    </message>
    <message>
        <source>The folder %1 was not removed: it holds files that the installation did not put there. Please move them to where they belong, then remove the folder.</source>
        <translation>Der Ordner %1 wurde nicht entfernt: Er enthält Dateien, die nicht von der Installation stammen. Bitte verschieben Sie sie an ihren Platz und entfernen Sie dann den Ordner.</translation>
    </message>
</context>
<context>
    <name>Klient</name>
    <message>
        <source>Picture not removed</source>
        <translation>Bild nicht entfernt</translation>
    </message>
    <message>
        <source>The profile picture could not be removed; the client keeps it:
%1

%2</source>
        <translation>Das Profilbild konnte nicht entfernt werden; der Klient behält es:
%1

%2</translation>
    </message>
    <message>
        <source>Klientenverwaltung</source>
        <translation>Klientenverwaltung</translation>
    </message>
    <message>
        <source>Choose this client and exit...</source>
        <translation>Diesen Klienten wählen und schließen...</translation>
    </message>
    <message>
        <source>Anonym scan</source>
        <translation>Anonymer Scan</translation>
    </message>
    <message>
        <source>Add client</source>
        <translation>Klient hinzufügen</translation>
    </message>
    <message>
        <source>Delete client</source>
        <translation>Klient löschen</translation>
    </message>
    <message>
        <source>Client</source>
        <translation>Klient</translation>
    </message>
    <message>
        <source>-</source>
        <translation>-</translation>
    </message>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>Extern document.</source>
        <translation>Externes Dokument.</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>Öffnen</translation>
    </message>
    <message>
        <source>Database for the clients was missed.

Error while installing Default-version.</source>
        <translation>Die Datenbank der Klienten fehlt.

Fehler beim Installieren der Standardversion.</translation>
    </message>
    <message>
        <source>Installing database for clients.

KElV installed Default-version.</source>
        <translation>Die Datenbank der Klienten wird installiert.

KElV hat die Standardversion installiert.</translation>
    </message>
    <message>
        <source>The database for the clients is corrupt.

Reinstalling a clean database through deleting the old.</source>
        <translation>Die Datenbank der Klienten ist beschädigt.

Eine saubere Datenbank wird installiert, wenn die alte gelöscht wird.</translation>
    </message>
    <message>
        <source>Number</source>
        <translation>Nummer</translation>
    </message>
    <message>
        <source>Salutation</source>
        <translation>Anrede</translation>
    </message>
    <message>
        <source>First Name</source>
        <translation>Vorname</translation>
    </message>
    <message>
        <source>Surname</source>
        <translation>Nachname</translation>
    </message>
    <message>
        <source>Birthday</source>
        <translation>Geburtsdatum</translation>
    </message>
    <message>
        <source>Street + Nr</source>
        <translation>Straße + Nr.</translation>
    </message>
    <message>
        <source>Postcode</source>
        <translation>Postleitzahl</translation>
    </message>
    <message>
        <source>Town</source>
        <translation>Wohnort</translation>
    </message>
    <message>
        <source>Note 1</source>
        <translation>Bemerkung 1</translation>
    </message>
    <message>
        <source>Note 2</source>
        <translation>Bemerkung 2</translation>
    </message>
    <message>
        <source>Really delete this client?</source>
        <translation>Diesen Klienten wirklich löschen?</translation>
    </message>
    <message>
        <source>This is not reversable. </source>
        <translation>Das kann nicht rückgängig gemacht werden. </translation>
    </message>
    <message>
        <source>Please wait...
Loading files...</source>
        <translation>Bitte warten...
Dateien werden geladen...</translation>
    </message>
    <message>
        <source>Abort Loading</source>
        <translation>Laden abbrechen</translation>
    </message>
    <message>
        <source>open data in send area</source>
        <translation>Daten im Sendebereich öffnen</translation>
    </message>
    <message>
        <source>print data</source>
        <translation>Daten drucken</translation>
    </message>
    <message>
        <source>Add text</source>
        <translation>Text hinzufügen</translation>
    </message>
    <message>
        <source>Add picture from camera</source>
        <translation>Bild von der Kamera hinzufügen</translation>
    </message>
    <message>
        <source>Load picture</source>
        <translation>Bild laden</translation>
    </message>
    <message>
        <source>Add external file</source>
        <translation>Externe Datei hinzufügen</translation>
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
        <source>Copy failed</source>
        <translation>Kopieren fehlgeschlagen</translation>
    </message>
    <message>
        <source>Kelv could not copy the file. </source>
        <translation>Kelv konnte die Datei nicht kopieren. </translation>
    </message>
    <message>
        <source>Delete this file?</source>
        <translation>Diese Datei löschen?</translation>
    </message>
    <message>
        <source>Deleting file failed</source>
        <translation>Löschen der Datei fehlgeschlagen</translation>
    </message>
    <message>
        <source>Kelv was not able to delete this file.</source>
        <translation>Kelv konnte diese Datei nicht löschen.</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Rate</source>
        <translation>Rate</translation>
    </message>
    <message>
        <source>Text...</source>
        <translation>Text...</translation>
    </message>
    <message>
        <source>Picture from camera</source>
        <translation>Bild von der Kamera</translation>
    </message>
    <message>
        <source>Delete this picture?</source>
        <translation>Dieses Bild löschen?</translation>
    </message>
    <message>
        <source>Analysis</source>
        <translation>Analyse</translation>
    </message>
    <message>
        <source>Send</source>
        <translation>Sendung</translation>
    </message>
    <message>
        <source>Invoice</source>
        <translation>Rechnung</translation>
    </message>
    <message>
        <source>Print results.</source>
        <translation>Ergebnisse drucken.</translation>
    </message>
    <message>
        <source>Extern: </source>
        <translation>Extern: </translation>
    </message>
    <message>
        <source>Broadcast</source>
        <translation>Sendung</translation>
    </message>
    <message>
        <source>Another client has the same name and so shares this client&apos;s folder. Their timelines, analyses and profile pictures show together, and prints from this folder leave out the address.

Give one of them a different name to keep them apart.</source>
        <translation>Ein anderer Klient hat denselben Namen und teilt sich daher den Ordner dieses Klienten. Ihre Zeitleisten, Analysen und Profilbilder werden gemeinsam angezeigt, und Ausdrucke aus diesem Ordner lassen die Adresse weg.

Geben Sie einem der beiden einen anderen Namen, um sie zu trennen.</translation>
    </message>
    <message>
        <source>The text in the preview has been changed.
Do you want to save your changes?</source>
        <translation>Der Text in der Vorschau wurde geändert.
Möchten Sie die Änderungen speichern?</translation>
    </message>
    <message>
        <source>The text could not be saved; it is still in the preview.</source>
        <translation>Der Text konnte nicht gespeichert werden; er steht weiterhin in der Vorschau.</translation>
    </message>
    <message>
        <source>Another client has the same name and shares this folder, so this document may belong to either of them. The letter leaves out the address and the birthday.</source>
        <translation>Ein anderer Klient hat denselben Namen und teilt sich diesen Ordner, daher kann dieses Dokument zu jedem der beiden gehören. Der Brief lässt Adresse und Geburtsdatum weg.</translation>
    </message>
    <message>
        <source>This file cannot be read as a picture. The profile picture stays as it was.</source>
        <translation>Diese Datei kann nicht als Bild gelesen werden. Das Profilbild bleibt, wie es war.</translation>
    </message>
    <message>
        <source>The profile picture could not be saved; the client keeps the picture it had.</source>
        <translation>Das Profilbild konnte nicht gespeichert werden; der Klient behält sein bisheriges Bild.</translation>
    </message>
    <message>
        <source>This entry is a folder. Kelv deletes only files; remove the folder in the file manager.</source>
        <translation>Dieser Eintrag ist ein Ordner. Kelv löscht nur Dateien; entfernen Sie den Ordner im Dateimanager.</translation>
    </message>
    <message>
        <source>Kelv could not read a picture from this file.</source>
        <translation>Kelv konnte aus dieser Datei kein Bild lesen.</translation>
    </message>
    <message>
        <source>No file manager was found to show the client&apos;s folder:
%1</source>
        <translation>Es wurde kein Dateimanager gefunden, der den Ordner des Klienten zeigt:
%1</translation>
    </message>
    <message>
        <source>No program was found to open this file:
%1</source>
        <translation>Es wurde kein Programm gefunden, das diese Datei öffnet:
%1</translation>
    </message>
    <message>
        <source>This picture cannot be shown.</source>
        <translation>Dieses Bild kann nicht angezeigt werden.</translation>
    </message>
    <message numerus="yes">
        <source>This client&apos;s name is too long for a folder on this disk, so nothing can be kept for the client: analyses, prints, texts and pictures would not be saved.

Shorten the first name or the surname by %n character(s).</source>
        <translation>
            <numerusform>Der Name dieses Klienten ist zu lang für einen Ordner auf diesem Datenträger, daher kann für den Klienten nichts gespeichert werden: Analysen, Ausdrucke, Texte und Bilder würden nicht gesichert.

Kürzen Sie den Vornamen oder den Nachnamen um %n Zeichen.</numerusform>
            <numerusform>Der Name dieses Klienten ist zu lang für einen Ordner auf diesem Datenträger, daher kann für den Klienten nichts gespeichert werden: Analysen, Ausdrucke, Texte und Bilder würden nicht gesichert.

Kürzen Sie den Vornamen oder den Nachnamen um %n Zeichen.</numerusform>
        </translation>
    </message>
    <message>
        <source>The client&apos;s folder could not be made: %1

Nothing can be kept for this client until it can be made.</source>
        <translation>Der Ordner des Klienten konnte nicht angelegt werden: %1

Für diesen Klienten kann nichts gespeichert werden, bis er angelegt werden kann.</translation>
    </message>
    <message>
        <source>The text could not be created in the client&apos;s folder: %1

Check that the folder can be written.</source>
        <translation>Der Text konnte im Ordner des Klienten nicht angelegt werden: %1

Prüfen Sie, ob der Ordner beschreibbar ist.</translation>
    </message>
    <message>
        <source>The picture could not be saved in the client&apos;s folder: %1

Check that the folder can be written.</source>
        <translation>Das Bild konnte im Ordner des Klienten nicht gespeichert werden: %1

Prüfen Sie, ob der Ordner beschreibbar ist.</translation>
    </message>
    <message>
        <source>The client database was left as it is; no clients are shown and none is written.</source>
        <translation>Die Klientendatenbank blieb, wie sie ist; es werden keine Klienten angezeigt und keine hineingeschrieben.</translation>
    </message>
    <message>
        <source>The clients are shown as the client database holds them; nothing is written into it.</source>
        <translation>Die Klienten werden angezeigt, wie die Klientendatenbank sie enthält; es wird nichts hineingeschrieben.</translation>
    </message>
    <message>
        <source>The client database could not be written: %1. The change was not saved; the table shows what the file holds.

%2</source>
        <translation>Die Klientendatenbank konnte nicht geschrieben werden: %1. Die Änderung wurde nicht gespeichert; die Tabelle zeigt, was die Datei enthält.

%2</translation>
    </message>
    <message>
        <source>The client database could not be written: %1. The client was not added.

%2</source>
        <translation>Die Klientendatenbank konnte nicht geschrieben werden: %1. Der Klient wurde nicht hinzugefügt.

%2</translation>
    </message>
    <message>
        <source>The client database could not be written: %1. The client was not deleted.

%2</source>
        <translation>Die Klientendatenbank konnte nicht geschrieben werden: %1. Der Klient wurde nicht gelöscht.

%2</translation>
    </message>
    <message>
        <source>This client&apos;s name cannot be a folder&apos;s name on the drive of the data folder, so nothing can be kept for the client: analyses, prints, texts and pictures would not be saved.

Rename the client.</source>
        <translation>Der Name dieses Klienten kann auf dem Laufwerk des Datenordners kein Ordnername sein, daher kann für den Klienten nichts aufbewahrt werden: Analysen, Drucke, Texte und Bilder würden nicht gespeichert.

Benennen Sie den Klienten um.</translation>
    </message>
    <message>
        <source>Please give yourself access to the client&apos;s folder (in its properties in the file manager).</source>
        <translation>Bitte geben Sie sich Zugriff auf den Ordner des Klienten (in seinen Eigenschaften im Dateimanager).</translation>
    </message>
</context>
<context>
    <name>NetworkErrorText</name>
    <message>
        <source>The transfer was cancelled.</source>
        <translation>Die Übertragung wurde abgebrochen.</translation>
    </message>
    <message>
        <source>The server did not answer in time. Check the internet connection and try again later.</source>
        <translation>Der Server hat nicht rechtzeitig geantwortet. Bitte prüfen Sie die Internetverbindung und versuchen Sie es später erneut.</translation>
    </message>
    <message>
        <source>The server refused the connection. Check the server address in the settings or try again later.</source>
        <translation>Der Server hat die Verbindung abgelehnt. Bitte prüfen Sie die Serveradresse in den Einstellungen oder versuchen Sie es später erneut.</translation>
    </message>
    <message>
        <source>The server could not be found. Check the internet connection and the server address in the settings.</source>
        <translation>Der Server wurde nicht gefunden. Bitte prüfen Sie die Internetverbindung und die Serveradresse in den Einstellungen.</translation>
    </message>
    <message>
        <source>The server closed the connection early. Please try again later.</source>
        <translation>Der Server hat die Verbindung vorzeitig beendet. Bitte versuchen Sie es später erneut.</translation>
    </message>
    <message>
        <source>No secure connection to the server could be made. Check the date and time of this computer and the connection mode in the settings.</source>
        <translation>Es konnte keine sichere Verbindung zum Server hergestellt werden. Bitte prüfen Sie Datum und Uhrzeit dieses Computers und den Verbindungsmodus in den Einstellungen.</translation>
    </message>
    <message>
        <source>The network is not available. Check the internet connection and try again.</source>
        <translation>Das Netzwerk ist nicht erreichbar. Bitte prüfen Sie die Internetverbindung und versuchen Sie es erneut.</translation>
    </message>
    <message>
        <source>The proxy server could not be reached. Check the proxy settings of this computer.</source>
        <translation>Der Proxy-Server ist nicht erreichbar. Bitte prüfen Sie die Proxy-Einstellungen dieses Computers.</translation>
    </message>
    <message>
        <source>The server refused access (HTTP %1). Check your account key.</source>
        <translation>Der Server hat den Zugriff verweigert (HTTP %1). Bitte prüfen Sie Ihren Kontoschlüssel.</translation>
    </message>
    <message>
        <source>The server does not accept a file of this size (HTTP 413).</source>
        <translation>Der Server nimmt keine Datei dieser Größe an (HTTP 413).</translation>
    </message>
    <message>
        <source>The server reported an error of its own (HTTP %1). Please try again later.</source>
        <translation>Auf dem Server ist ein Fehler aufgetreten (HTTP %1). Bitte versuchen Sie es später erneut.</translation>
    </message>
    <message>
        <source>The server could not handle the request (HTTP %1). Please try again later.</source>
        <translation>Der Server konnte die Anfrage nicht bearbeiten (HTTP %1). Bitte versuchen Sie es später erneut.</translation>
    </message>
    <message>
        <source>The connection to the server failed. Please try again later.</source>
        <translation>Die Verbindung zum Server ist fehlgeschlagen. Bitte versuchen Sie es später erneut.</translation>
    </message>
</context>
<context>
    <name>NetworkManagerDownloadDatabases</name>
    <message>
        <source>Cancel Download</source>
        <translation>Download abbrechen</translation>
    </message>
    <message>
        <source>%1: download failed: %2</source>
        <translation>%1: Download fehlgeschlagen: %2</translation>
    </message>
    <message>
        <source>%1: the server refused the download.</source>
        <translation>%1: Der Server hat den Download verweigert.</translation>
    </message>
    <message>
        <source>%1: the name was refused because it could leave its folder.</source>
        <translation>%1: Der Name wurde abgelehnt, weil er aus seinem Ordner führen könnte.</translation>
    </message>
</context>
<context>
    <name>NetworkManagerDownloadUniversal</name>
    <message>
        <source>Cancel Download</source>
        <translation>Download abbrechen</translation>
    </message>
    <message>
        <source>%1: download failed: %2</source>
        <translation>%1: Download fehlgeschlagen: %2</translation>
    </message>
    <message>
        <source>%1: the server refused the download.</source>
        <translation>%1: Der Server hat den Download verweigert.</translation>
    </message>
    <message>
        <source>%1: the name was refused because it could leave its folder.</source>
        <translation>%1: Der Name wurde abgelehnt, weil er aus seinem Ordner führen könnte.</translation>
    </message>
</context>
<context>
    <name>NetworkManagerUploadDatabases</name>
    <message>
        <source>%1: could not be read and was not sent.</source>
        <translation>%1: konnte nicht gelesen werden und wurde nicht gesendet.</translation>
    </message>
    <message>
        <source>%1: upload failed: %2</source>
        <translation>%1: Upload fehlgeschlagen: %2</translation>
    </message>
</context>
<context>
    <name>NetworkManagerUploadUniversal</name>
    <message>
        <source>Cancel Upload</source>
        <translation>Upload abbrechen</translation>
    </message>
    <message>
        <source>%1: could not be read and was not sent.</source>
        <translation>%1: konnte nicht gelesen werden und wurde nicht gesendet.</translation>
    </message>
    <message>
        <source>%1: upload failed: %2</source>
        <translation>%1: Upload fehlgeschlagen: %2</translation>
    </message>
</context>
<context>
    <name>NumberDatabase</name>
    <message>
        <source>the database did not read back whole after it was written; the disk may be full</source>
        <translation>die Datenbank ließ sich nach dem Schreiben nicht vollständig zurücklesen; der Datenträger ist vielleicht voll</translation>
    </message>
</context>
<context>
    <name>NummernGenerator</name>
    <message>
        <source>Number generator</source>
        <translation>Nummerngenerator</translation>
    </message>
    <message>
        <source>?</source>
        <translation>?</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-weight:700;&quot;&gt;Database name:&lt;/span&gt;&lt;br/&gt;(without file extension .pro)&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-weight:700;&quot;&gt;Datenbankname:&lt;/span&gt;&lt;br/&gt;(ohne Dateiendung .pro)&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-weight:700;&quot;&gt;Numbers begin:&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-weight:700;&quot;&gt;Nummern Anfang:&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-weight:700;&quot;&gt;Numbers end:&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-weight:700;&quot;&gt;Nummern Ende:&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-weight:700;&quot;&gt;Text pre - number:&lt;/span&gt;&lt;br/&gt;e.g. &amp;quot;Rate-nr: &amp;quot;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-weight:700;&quot;&gt;Text vor der Nummer:&lt;/span&gt;&lt;br/&gt;z.B. &amp;quot;Rate-Nr: &amp;quot;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-weight:700;&quot;&gt;Text post - number:&lt;/span&gt;&lt;br/&gt;e.g. &amp;quot; from book xy&amp;quot;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-weight:700;&quot;&gt;Text nach der Nummer:&lt;/span&gt;&lt;br/&gt;z.B. &amp;quot; aus Buch xy&amp;quot;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Wrong range.</source>
        <translation>Falscher Bereich.</translation>
    </message>
    <message>
        <source>Please type database name.</source>
        <translation>Bitte geben Sie einen Datenbanknamen ein.</translation>
    </message>
    <message>
        <source>The number generator generates a consecutive number of numbers into a database.

 Starting with number x to number y.
Field of application:

-numbered lists
-page numbers in books e.g. 56 to 89
-rate lists or books
-distance information
-weight
-means of payment e.g. How much should I spend? 

This way you don&apos;t need to enter these values manually into the database.
In the analysis you get the resonant values from the system and then you have to look them up.
</source>
        <translation>Der Nummerngenerator schreibt eine fortlaufende Reihe von Nummern in eine Datenbank.

 Beginnend mit der Nummer x bis zur Nummer y.
Anwendungsgebiete:

-nummerierte Listen
-Seitenzahlen in Büchern z.B. 56 bis 89
-Ratenlisten oder -bücher
-Entfernungsangaben
-Gewicht
-Zahlungsmittel z.B. Wie viel sollte ich ausgeben? 

So müssen Sie diese Werte nicht von Hand in die Datenbank eingeben.
In der Analyse erhalten Sie die resonanten Werte vom System und schlagen sie dann nach.
</translation>
    </message>
</context>
<context>
    <name>Print_Setup</name>
    <message>
        <source>These templates are damaged and are shown empty; Save replaces them:
%1</source>
        <translation>Diese Vorlagen sind beschädigt und werden leer angezeigt; Speichern ersetzt sie:
%1</translation>
    </message>
    <message>
        <source>The print settings have been modified.
Do you want to save your changes?</source>
        <translation>Die Druck Einstellungen wurden geändert.
Möchten Sie die Änderungen speichern?</translation>
    </message>
    <message>
        <source>Print Settings</source>
        <translation>Druck Einstellungen</translation>
    </message>
    <message>
        <source>Logo</source>
        <translation>Logo</translation>
    </message>
    <message>
        <source>Load logo</source>
        <translation>Logo laden</translation>
    </message>
    <message>
        <source>Remove Logo</source>
        <translation>Logo entfernen</translation>
    </message>
    <message>
        <source>Width in pixel: </source>
        <translation>Breite in Pixel:</translation>
    </message>
    <message>
        <source>Result Print</source>
        <translation>Ausdruck Resultate</translation>
    </message>
    <message>
        <source>Invoice</source>
        <translation>Rechnung</translation>
    </message>
    <message>
        <source>Header:</source>
        <translation>Kopf:</translation>
    </message>
    <message>
        <source>Title:</source>
        <translation>Titel:</translation>
    </message>
    <message>
        <source>Body:</source>
        <translation>Körper:</translation>
    </message>
    <message>
        <source>Bottom:</source>
        <translation>Fuß:</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Radionic Analysis</source>
        <translation>Radionische Analyse</translation>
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
        <source>Could not write to file &quot;%1&quot;</source>
        <translation>Konnte nicht in Datei schreiben &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Could not remove the file &quot;%1&quot;</source>
        <translation>Konnte die Datei &quot;%1&quot; nicht entfernen</translation>
    </message>
    <message>
        <source>%1 (not removed)</source>
        <translation>%1 (nicht entfernt)</translation>
    </message>
    <message>
        <source>These files in the folder
%1
could not be written or removed:
%2</source>
        <translation>Diese Dateien im Ordner
%1
konnten nicht geschrieben oder entfernt werden:
%2</translation>
    </message>
    <message>
        <source>These files in the folder
%1
could not be written:
%2</source>
        <translation>Diese Dateien im Ordner
%1
konnten nicht geschrieben werden:
%2</translation>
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
<context>
    <name>RateDatabase</name>
    <message>
        <source>the disk is full</source>
        <translation>der Datenträger ist voll</translation>
    </message>
    <message>
        <source>the disk refused the write (it may be full)</source>
        <translation>der Datenträger hat das Schreiben verweigert (er ist vielleicht voll)</translation>
    </message>
    <message>
        <source>the file or its folder may not be written</source>
        <translation>die Datei oder ihr Ordner darf nicht beschrieben werden</translation>
    </message>
    <message>
        <source>the database could not be written</source>
        <translation>die Datenbank konnte nicht geschrieben werden</translation>
    </message>
    <message>
        <source>the file could not be opened as a database</source>
        <translation>die Datei konnte nicht als Datenbank geöffnet werden</translation>
    </message>
</context>
<context>
    <name>ResultModes</name>
    <message>
        <source>Zero results.</source>
        <translation>Keine Ergebnisse.</translation>
    </message>
</context>
<context>
    <name>SendRowDelegate</name>
    <message>
        <source>Text...</source>
        <translation>Text...</translation>
    </message>
    <message>
        <source>random</source>
        <translation>Zufall</translation>
    </message>
</context>
<context>
    <name>Senden</name>
    <message>
        <source>This file cannot be read as a broadcast. It was left as it is:
%1</source>
        <translation>Diese Datei lässt sich nicht als Sendung lesen. Sie blieb unverändert:
%1</translation>
    </message>
    <message>
        <source>The broadcast file keeps its previous content:
%1</source>
        <translation>Die Sendungsdatei behält ihren bisherigen Inhalt:
%1</translation>
    </message>
    <message>
        <source>Nothing to broadcast!

Please fill the tables with content.</source>
        <translation>Nichts zu senden!

Bitte die Tabellen mit Inhalten füllen.</translation>
    </message>
    <message>
        <source>The broadcast file could not be read and was left as it is:
%1</source>
        <translation>Die Sendungsdatei konnte nicht gelesen werden und blieb unverändert:
%1</translation>
    </message>
    <message>
        <source>Stop broadcasting?</source>
        <translation>Sendung stoppen?</translation>
    </message>
    <message>
        <source>Stop this broadcast? You can&apos;t undo this.</source>
        <translation>Diese Sendung stoppen? Das kann nicht rückgängig gemacht werden.</translation>
    </message>
    <message>
        <source>Delete broadcast?</source>
        <translation>Sendung löschen?</translation>
    </message>
    <message>
        <source>

Delete this broadcast? You can&apos;t undo this.</source>
        <translation>

Diese Sendung löschen? Das kann nicht rückgängig gemacht werden.</translation>
    </message>
    <message>
        <source>Delete in broadcast area.</source>
        <translation>Im Sendebereich löschen.</translation>
    </message>
    <message>
        <source>Delete in all areas:
broadcast &amp; client area.</source>
        <translation>In allen Bereichen löschen:
Sende- und Klientenbereich.</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Abbruch</translation>
    </message>
    <message>
        <source>Deleting file failed
</source>
        <translation>Löschen der Datei fehlgeschlagen
</translation>
    </message>
    <message>
        <source>Kelv was not able to delete this file.</source>
        <translation>Kelv konnte diese Datei nicht löschen.</translation>
    </message>
    <message>
        <source>open data in send area</source>
        <translation>Daten im Sendebereich öffnen</translation>
    </message>
    <message>
        <source>print data</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>The broadcast has already been loaded into the radionic field and is active.


</source>
        <translation>Die Sendung wurde bereits in das radionische Feld geladen und ist aktiv.


</translation>
    </message>
    <message>
        <source>transmission in progress...</source>
        <translation>Sendung läuft...</translation>
    </message>
    <message>
        <source>Loading field...</source>
        <translation>Feld wird hochgeladen...</translation>
    </message>
    <message>
        <source>Copy...</source>
        <translation>Kopiere...</translation>
    </message>
    <message>
        <source>Broadcast aborted.</source>
        <translation>Sendung abgebrochen.</translation>
    </message>
    <message>
        <source>The broadcast is being installed as a radionic field.
Please wait...
Please do not turn off computer.</source>
        <translation>Die Sendung wird nun als ein radionisches Feld installiert.

Bitte warten...

Bitte den Computer nicht ausschalten.
</translation>
    </message>
    <message>
        <source>Copying process running.
Please wait...
Please do not turn off computer.</source>
        <translation>Kopiervorgang läuft.
Bitte warten...
Bitte den Computer nicht ausschalten.</translation>
    </message>
    <message>
        <source>
The broadcast is being installed as a radionic field.

Please wait...

Please do not turn off computer.

</source>
        <translation>Die Sendung wird nun als ein radionisches Feld installiert.

Bitte warten...

Bitte den Computer nicht ausschalten.

</translation>
    </message>
    <message>
        <source>
Copying process running.

Please wait...

Please do not turn off computer.

</source>
        <translation>
Kopiervorgang läuft.

Bitte warten...

Bitte den Computer nicht ausschalten.

</translation>
    </message>
    <message>
        <source>Broadcast</source>
        <translation>Sendung</translation>
    </message>
    <message>
        <source>Project results to target.</source>
        <translation>Ergebnisse auf Ziel projizieren.</translation>
    </message>
    <message>
        <source>Editor</source>
        <translation>Editor</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Insert objects to send here</source>
        <translation>Hier Objekte zum Senden einfügen</translation>
    </message>
    <message>
        <source>Insert target objects here</source>
        <translation>Hier Zielobjekte einfügen</translation>
    </message>
    <message>
        <source>Enter data to be transmitted here.</source>
        <translation>Hier die zu übertragenden Daten eingeben.</translation>
    </message>
    <message>
        <source>Enter target objects here.</source>
        <translation>Hier die Zielobjekte eingeben.</translation>
    </message>
    <message>
        <source>+</source>
        <translation>+</translation>
    </message>
    <message>
        <source>Total
Rate</source>
        <translation>Gesamt
Rate</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Neu</translation>
    </message>
    <message>
        <source>Load /
Import</source>
        <translation>Laden /
Import</translation>
    </message>
    <message>
        <source>Save </source>
        <translation>Sichern </translation>
    </message>
    <message>
        <source>Configure 
broadcast</source>
        <translation>Sendung 
konfigurieren</translation>
    </message>
    <message>
        <source>back</source>
        <translation>zurück</translation>
    </message>
    <message>
        <source>Loading and transfer area...</source>
        <translation>Lade- und Übernahmebereich...</translation>
    </message>
    <message>
        <source>Add Analysis</source>
        <translation>Analyse hinzufügen</translation>
    </message>
    <message>
        <source>Add Database</source>
        <translation>Datenbank hinzufügen</translation>
    </message>
    <message>
        <source>Add Save</source>
        <translation>Sicherung hinzufügen</translation>
    </message>
    <message>
        <source>Filter: </source>
        <translation>Filter: </translation>
    </message>
    <message>
        <source>Filter:</source>
        <translation>Filter:</translation>
    </message>
    <message>
        <source>TakeOver</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <source>Send-Table</source>
        <translation>Sende-Tabelle</translation>
    </message>
    <message>
        <source>Created</source>
        <translation>Erstellt</translation>
    </message>
    <message>
        <source>ErstelltYYMMDD</source>
        <translation>ErstelltYYMMDD</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>End</source>
        <translation>Ende</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Intensity</source>
        <translation>Intensität</translation>
    </message>
    <message>
        <source>Take 
Over</source>
        <translation>Über-
nahme</translation>
    </message>
    <message>
        <source>Print</source>
        <translation>Drucken</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Löschen</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Bild</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Rate</source>
        <translation>Rate</translation>
    </message>
    <message>
        <source>Quit without saving?</source>
        <translation>Ohne Speichern verlassen?</translation>
    </message>
    <message>
        <source>There is unsaved content.</source>
        <translation>Es gibt ungesicherte Inhalte.</translation>
    </message>
    <message>
        <source>Active broadcasts.</source>
        <translation>Aktive Sendungen.</translation>
    </message>
    <message>
        <source>
There are active live broadcasts.

Its recommended to not switch off the computer.

Cancel anyway?

</source>
        <translation>
Es laufen aktive Live-Sendungen.

Es wird empfohlen, den Computer nicht auszuschalten.

Trotzdem beenden?

</translation>
    </message>
    <message>
        <source>Load picture</source>
        <translation>Bild laden</translation>
    </message>
    <message>
        <source>Capture picture from camera</source>
        <translation>Bild mit der Kamera aufnehmen</translation>
    </message>
    <message>
        <source>[ X ] Remove picture</source>
        <translation>[ X ] Bild entfernen</translation>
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
        <source>Insert new line</source>
        <translation>Neue Zeile einfügen</translation>
    </message>
    <message>
        <source>Add client</source>
        <translation>Klient hinzufügen</translation>
    </message>
    <message>
        <source>The client database cannot be read…</source>
        <translation>Die Klientendatenbank kann nicht gelesen werden …</translation>
    </message>
    <message>
        <source>Add device</source>
        <translation>Gerät hinzufügen</translation>
    </message>
    <message>
        <source>Add directive</source>
        <translation>Direktive hinzufügen</translation>
    </message>
    <message>
        <source>Add analysis from load area</source>
        <translation>Analyse aus dem Ladebereich hinzufügen</translation>
    </message>
    <message>
        <source>Add database entry from load area</source>
        <translation>Datenbankeintrag aus dem Ladebereich hinzufügen</translation>
    </message>
    <message>
        <source>Add save from load area</source>
        <translation>Sicherung aus dem Ladebereich hinzufügen</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Invalid name!

A name must not contain &quot;/&quot; or &quot;\&quot; and must not be &quot;.&quot; or &quot;..&quot;.</source>
        <translation>Ungültiger Name!

Ein Name darf weder &quot;/&quot; noch &quot;\&quot; enthalten und nicht &quot;.&quot; oder &quot;..&quot; sein.</translation>
    </message>
    <message>
        <source>File exists!

Please choose another name.</source>
        <translation>Datei existiert bereits!

Bitte einen anderen Namen wählen.</translation>
    </message>
    <message>
        <source>Couldn&apos;t save file!</source>
        <translation>Datei konnte nicht gespeichert werden!</translation>
    </message>
    <message>
        <source>Couldn&apos;t save the copy in the client&apos;s folder.

Nothing was saved.</source>
        <translation>Die Kopie im Ordner des Klienten konnte nicht gespeichert werden.

Es wurde nichts gespeichert.</translation>
    </message>
    <message>
        <source>Nothing to save!

Please fill the tables with content.</source>
        <translation>Nichts zu speichern!

Bitte die Tabellen mit Inhalt füllen.</translation>
    </message>
    <message>
        <source>Save successful!

</source>
        <translation>Speichern erfolgreich!

</translation>
    </message>
    <message>
        <source>Problems with save!

Something went wrong while saving.</source>
        <translation>Probleme beim Speichern!

Beim Speichern ist etwas schiefgegangen.</translation>
    </message>
    <message>
        <source>Loading database...</source>
        <translation>Datenbank wird geladen...</translation>
    </message>
    <message>
        <source>Abort loading</source>
        <translation>Laden abbrechen</translation>
    </message>
    <message>
        <source>Takeover to broadcast editor finished.</source>
        <translation>Übernahme in den Sende-Editor abgeschlossen.</translation>
    </message>
    <message>
        <source>Nothing was taken over.

The file holds no rows or could not be read.</source>
        <translation>Es wurde nichts übernommen.

Die Datei enthält keine Zeilen oder konnte nicht gelesen werden.</translation>
    </message>
    <message>
        <source>No extern devices created.

Goto main screen for the devices editor.</source>
        <translation>Keine externen Geräte angelegt.

Der Geräte-Editor ist im Hauptfenster.</translation>
    </message>
    <message>
        <source>Save template</source>
        <translation>Vorlage speichern</translation>
    </message>
    <message>
        <source>Name of template</source>
        <translation>Name der Vorlage</translation>
    </message>
    <message>
        <source>Name the template</source>
        <translation>Vorlage benennen</translation>
    </message>
    <message>
        <source>The templates could not be read or written.

The template was not saved.</source>
        <translation>Die Vorlagen konnten nicht gelesen oder geschrieben werden.

Die Vorlage wurde nicht gespeichert.</translation>
    </message>
    <message>
        <source>The templates could not be read or written.

The template was not deleted.</source>
        <translation>Die Vorlagen konnten nicht gelesen oder geschrieben werden.

Die Vorlage wurde nicht gelöscht.</translation>
    </message>
    <message>
        <source>The file &quot;%1&quot; is damaged or empty and cannot be shown.

It was left as it is.</source>
        <translation>Die Datei „%1“ ist beschädigt oder leer und kann nicht angezeigt werden.

Sie wurde nicht verändert.</translation>
    </message>
    <message>
        <source>Info</source>
        <translation>Info</translation>
    </message>
    <message>
        <source>This broadcast was started for another client (folder &quot;%1&quot;), not for the active client. The print leaves out the address and the birthday.</source>
        <translation>Diese Sendung wurde für einen anderen Klienten gestartet (Ordner &quot;%1&quot;), nicht für den aktiven Klienten. Der Ausdruck lässt Anschrift und Geburtsdatum weg.</translation>
    </message>
    <message>
        <source>This broadcast was started for %1, not for the active client. The print leaves out the address and the birthday.</source>
        <translation>Diese Sendung wurde für %1 gestartet, nicht für den aktiven Klienten. Der Ausdruck lässt Anschrift und Geburtsdatum weg.</translation>
    </message>
    <message>
        <source>Couldn&apos;t save the copy in the client&apos;s folder.

The broadcast file could not be removed again and stays:
%1

%2</source>
        <translation>Die Kopie im Ordner des Klienten konnte nicht gespeichert werden.

Die Sendungsdatei konnte nicht wieder entfernt werden und bleibt bestehen:
%1

%2</translation>
    </message>
</context>
<context>
    <name>SendungAnServer</name>
    <message>
        <source>The request was cancelled.</source>
        <translation>Die Anfrage wurde abgebrochen.</translation>
    </message>
    <message>
        <source>The server refused the name check: %1</source>
        <translation>Der Server hat die Prüfung des Codes abgelehnt: %1</translation>
    </message>
    <message>
        <source>Network-TimeOut</source>
        <translation>Netzwerk-Zeitüberschreitung</translation>
    </message>
    <message>
        <source>The server has no publishing key set up, so it cannot take broadcasts yet.

Please tell support. Nothing was published.</source>
        <translation>Auf dem Server ist noch kein Veröffentlichungsschlüssel eingerichtet, daher kann er noch keine Sendungen annehmen.

Bitte informieren Sie den Support. Es wurde nichts veröffentlicht.</translation>
    </message>
    <message>
        <source>The server could not read the broadcast: the publishing key in this program&apos;s settings is not the key of the server and the mobile app.

Enter the key you were given as &quot;publishingKey&quot; in the settings file. Nothing was published.</source>
        <translation>Der Server konnte die Sendung nicht lesen: Der Veröffentlichungsschlüssel in den Einstellungen dieses Programms ist nicht der Schlüssel des Servers und der mobilen App.

Bitte tragen Sie den Schlüssel, den Sie erhalten haben, als &quot;publishingKey&quot; in die Einstellungsdatei ein. Es wurde nichts veröffentlicht.</translation>
    </message>
    <message>
        <source>The server refused the broadcast code: a code may only hold letters, digits, &quot;_&quot; and &quot;-&quot;.

Please create another code. Nothing was published.</source>
        <translation>Der Server hat den Sendungscode abgelehnt: Ein Code darf nur Buchstaben, Ziffern, &quot;_&quot; und &quot;-&quot; enthalten.

Bitte erstellen Sie einen anderen Code. Es wurde nichts veröffentlicht.</translation>
    </message>
    <message>
        <source>The server received the broadcast incomplete.

Please try again. Nothing was published.</source>
        <translation>Der Server hat die Sendung unvollständig erhalten.

Bitte versuchen Sie es erneut. Es wurde nichts veröffentlicht.</translation>
    </message>
    <message>
        <source>The server could not store the broadcast.

Please try again later. Nothing was published.</source>
        <translation>Der Server konnte die Sendung nicht speichern.

Bitte versuchen Sie es später erneut. Es wurde nichts veröffentlicht.</translation>
    </message>
    <message>
        <source>The server did not answer within %1 seconds. Please try again later.</source>
        <translation>Der Server hat nicht innerhalb von %1 Sekunden geantwortet. Bitte versuchen Sie es später erneut.</translation>
    </message>
    <message>
        <source>The server gave no answer to the name check. Please try again later.</source>
        <translation>Der Server hat auf die Prüfung des Codes nicht geantwortet. Bitte versuchen Sie es später erneut.</translation>
    </message>
</context>
<context>
    <name>SendungsTabellenObjekt</name>
    <message>
        <source>Damaged file</source>
        <translation>Beschädigte Datei</translation>
    </message>
    <message>
        <source>Waiting for start </source>
        <translation>Warte auf Start</translation>
    </message>
    <message>
        <source>Immediately broadcast </source>
        <translation>Sofort-Sendung </translation>
    </message>
    <message>
        <source>Relay broadcast </source>
        <translation>Staffel-Sendung </translation>
    </message>
    <message>
        <source>Permanent broadcast </source>
        <translation>Dauer-Sendung</translation>
    </message>
    <message>
        <source>Copying process running </source>
        <translation>Kopiervorgang läuft...</translation>
    </message>
    <message>
        <source>Finished</source>
        <translation>Beendet</translation>
    </message>
    <message>
        <source>Aborted</source>
        <translation>Abgebrochen</translation>
    </message>
    <message>
        <source>Saved</source>
        <translation>Gespeichert</translation>
    </message>
    <message>
        <source>Upload</source>
        <translation>Upload</translation>
    </message>
</context>
<context>
    <name>SessionLog</name>
    <message>
        <source>Database(s):</source>
        <translation>Datenbanken:</translation>
    </message>
    <message>
        <source>Question: </source>
        <translation>Frage:</translation>
    </message>
    <message>
        <source>Results: </source>
        <translation>Resultate:</translation>
    </message>
</context>
<context>
    <name>SettingsSyncCenter</name>
    <message>
        <source>Settings SyncCenter</source>
        <translation>Einstellungen SyncCenter</translation>
    </message>
</context>
<context>
    <name>SingleDevice</name>
    <message>
        <source>delete</source>
        <translation>löschen</translation>
    </message>
    <message>
        <source>Load picture</source>
        <translation>Bild laden</translation>
    </message>
    <message>
        <source>Capture picture from camera</source>
        <translation>Bild mit der Kamera aufnehmen</translation>
    </message>
    <message>
        <source>Open File</source>
        <translation>Datei öffnen</translation>
    </message>
    <message>
        <source>Images (*.png *.xpm *.jpg)</source>
        <translation>Bilder (*.png *.xpm *.jpg)</translation>
    </message>
</context>
<context>
    <name>SingleEbene</name>
    <message>
        <source>name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>description</source>
        <translation>Beschreibung</translation>
    </message>
    <message>
        <source>save</source>
        <translation>speichern</translation>
    </message>
    <message>
        <source>delete</source>
        <translation>löschen</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>Farbe</translation>
    </message>
</context>
<context>
    <name>SingleInstance</name>
    <message>
        <source>Whether the application is already running could not be checked: the lock file
%1
cannot be used.

If it runs twice, each instance may overwrite what the other saved. Remove whatever is in the lock file&apos;s place, and start the application again.</source>
        <translation>Ob das Programm bereits läuft, konnte nicht geprüft werden: Die Sperrdatei
%1
kann nicht verwendet werden.

Läuft es zweimal, kann jede Instanz überschreiben, was die andere gespeichert hat. Entfernen Sie, was an der Stelle der Sperrdatei liegt, und starten Sie das Programm erneut.</translation>
    </message>
    <message>
        <source>Whether the application is already running could not be checked: the lock file
%1
could not be made.

If it runs twice, each instance may overwrite what the other saved.</source>
        <translation>Ob das Programm bereits läuft, konnte nicht geprüft werden: Die Sperrdatei
%1
konnte nicht angelegt werden.

Läuft es zweimal, kann jede Instanz überschreiben, was die andere gespeichert hat.</translation>
    </message>
    <message>
        <source>Make the data folder writable (in its properties in the file manager), and start the application again.</source>
        <translation>Heben Sie den Schreibschutz des Datenordners auf (in seinen Eigenschaften im Dateimanager) und starten Sie das Programm erneut.</translation>
    </message>
</context>
<context>
    <name>SpreadsheetTransfer</name>
    <message>
        <source>Row %1 (entry ID %2), cell %3 holds %4 characters; a workbook cell holds at most %5.
Nothing was saved.</source>
        <translation>Zeile %1 (Eintrag mit ID %2), Zelle %3 enthält %4 Zeichen; eine Zelle einer Arbeitsmappe fasst höchstens %5.
Es wurde nichts gespeichert.</translation>
    </message>
    <message>
        <source>The workbook could not be written (the disk may be full or the folder not writable).
A file that was there before is unchanged.</source>
        <translation>Die Arbeitsmappe konnte nicht geschrieben werden (der Datenträger ist vielleicht voll oder der Ordner nicht beschreibbar).
Eine bereits vorhandene Datei ist unverändert.</translation>
    </message>
    <message>
        <source>Cell %1 of the workbook holds %2 characters; a workbook cell holds at most %3.
Nothing was imported.</source>
        <translation>Zelle %1 der Arbeitsmappe enthält %2 Zeichen; eine Zelle einer Arbeitsmappe fasst höchstens %3.
Es wurde nichts importiert.</translation>
    </message>
    <message>
        <source>The workbook holds more text than one import takes: at most %1 characters in all.
Nothing was imported.</source>
        <translation>Die Arbeitsmappe enthält mehr Text, als ein Import übernimmt: höchstens %1 Zeichen insgesamt.
Es wurde nichts importiert.</translation>
    </message>
</context>
<context>
    <name>StaffelSendung</name>
    <message>
        <source>Select broadcast type...</source>
        <translation>Wähle Sendungstyp...</translation>
    </message>
    <message>
        <source>Immediate broadcast</source>
        <translation>Sofort-Sendung </translation>
    </message>
    <message>
        <source>Duration:</source>
        <translation>Dauer:</translation>
    </message>
    <message>
        <source>Days</source>
        <translation>Tage</translation>
    </message>
    <message>
        <source>Hours</source>
        <translation>Stunden</translation>
    </message>
    <message>
        <source>Minutes</source>
        <translation>Minuten</translation>
    </message>
    <message>
        <source>Start date / time: </source>
        <translation>Start Datum - Zeit:</translation>
    </message>
    <message>
        <source>Now</source>
        <translation>Jetzt sofort</translation>
    </message>
    <message>
        <source>Later</source>
        <translation>Später</translation>
    </message>
    <message>
        <source>Name of broadcast:</source>
        <translation>Name der Sendung:</translation>
    </message>
    <message>
        <source>Intensity 0 - 100% : </source>
        <translation>Intensität 0 - 100: </translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbruch</translation>
    </message>
    <message>
        <source>Start</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Staggered broadcast</source>
        <translation>Staffel-Sendung</translation>
    </message>
    <message>
        <source>1. Start</source>
        <translation>1. Start</translation>
    </message>
    <message>
        <source>Later:</source>
        <translation>Später</translation>
    </message>
    <message>
        <source>2.  End</source>
        <translation>2. Ende</translation>
    </message>
    <message>
        <source>Years</source>
        <translation>Jahre</translation>
    </message>
    <message>
        <source>3.  Selection of days</source>
        <translation>3. Auswahl der Tage</translation>
    </message>
    <message>
        <source>Dayly broadcast</source>
        <translation>Tägliche Besendung</translation>
    </message>
    <message>
        <source>Selected days</source>
        <translation>Nur an diesen Tagen:</translation>
    </message>
    <message>
        <source>Mo</source>
        <translation>Mo</translation>
    </message>
    <message>
        <source>Tue</source>
        <translation>Di</translation>
    </message>
    <message>
        <source>Wed</source>
        <translation>Mi</translation>
    </message>
    <message>
        <source>Thu</source>
        <translation>Do</translation>
    </message>
    <message>
        <source>Fri</source>
        <translation>Fr</translation>
    </message>
    <message>
        <source>Sat</source>
        <translation>Sa</translation>
    </message>
    <message>
        <source>Sun</source>
        <translation>So</translation>
    </message>
    <message>
        <source>4.  Daily duration</source>
        <translation>4. Tägliche Dauer</translation>
    </message>
    <message>
        <source>24hours</source>
        <translation>24 Stunden</translation>
    </message>
    <message>
        <source>Time Period (hh:mm)</source>
        <translation>Zeitraum (hh:mm)</translation>
    </message>
    <message>
        <source>5.  Name of broadcast</source>
        <translation>5. Name der Sendung</translation>
    </message>
    <message>
        <source>6. Intensity (0-100%)</source>
        <translation>6. Intensität</translation>
    </message>
    <message>
        <source>Continuous broadcast</source>
        <translation>Dauer-Sendung</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Intensity (0-100)</source>
        <translation>Intensität</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;Continuous broadcasts never stop until they are finished manually. &lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p align=&quot;center&quot;&gt;Dauer-Sendungen enden nie, außer sie werden manuell gestoppt. &lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>Copy Remedies</source>
        <translation>Kopieren</translation>
    </message>
    <message>
        <source>Second(s) (recommended)</source>
        <translation>Sekunden (30 Sekunden empfohlen)</translation>
    </message>
    <message>
        <source>Send to mobile</source>
        <translation>Senden an Mobilfunkgerät</translation>
    </message>
    <message>
        <source>?</source>
        <translation>?</translation>
    </message>
    <message>
        <source>Broadcast code:</source>
        <translation>Sendungscode:</translation>
    </message>
    <message>
        <source>New broadcast code</source>
        <translation>Neuer Sendungscode</translation>
    </message>
    <message>
        <source>Notes:</source>
        <translation>Notizen:</translation>
    </message>
    <message>
        <source>Upload broadcast to KElV server</source>
        <translation>Hochladen des Broadcast zum KElV Server</translation>
    </message>
    <message>
        <source>Duration of broadcast is zero.</source>
        <translation>Dauer der Sendung ist Null.</translation>
    </message>
    <message>
        <source>Start is in the past.</source>
        <translation>Der Start ist in der Vergangenheit.</translation>
    </message>
    <message>
        <source>Please give a name.</source>
        <translation>Bitte einen Namen vergeben.</translation>
    </message>
    <message>
        <source>Time is zero. </source>
        <translation>Sendezeit ist null.</translation>
    </message>
    <message>
        <source>Time is too short. Should be &gt;60s. </source>
        <translation>Zeit ist zu kurz. Sie sollte &gt;60 Sekunden sein.</translation>
    </message>
    <message>
        <source>Daily durations end is before start.</source>
        <translation>Das Ende des täglichen Zeitraumes ist vor dem Start.</translation>
    </message>
    <message>
        <source>Daily duration is zero.</source>
        <translation>Tägliche Dauer ist Null.</translation>
    </message>
    <message>
        <source>Here you can provide a broadcast for the free KElV mobil app.

1. In the app, the user enter the code of the broadcast,
2. Download it to the mobile device,
3. Apply broadcast manually.

The broadcast is scrambled with a key that this program shares with the app. This keeps it from being read in passing, but it is no end-to-end encryption: whoever has the app and the code can open it.</source>
        <translation>Hier können Sie eine Sendung für die kostenlose KElV-Mobil-App bereitstellen.

1. In der App gibt der Nutzer den Code der Sendung ein,
2. lädt sie auf das Mobilgerät herunter,
3. und wendet die Sendung manuell an.

Die Sendung wird mit einem Schlüssel verschleiert, den dieses Programm mit der App teilt. Das schützt sie vor dem Mitlesen im Vorbeigehen, ist aber keine Ende-zu-Ende-Verschlüsselung: Wer die App und den Code hat, kann sie öffnen.</translation>
    </message>
    <message>
        <source>Uploading...</source>
        <translation>Hochladen...</translation>
    </message>
    <message>
        <source>No publishing key is set.

Enter the key that this program shares with the mobile app as &quot;publishingKey&quot; in the settings file. Nothing was uploaded.</source>
        <translation>Es ist kein Veröffentlichungsschlüssel eingestellt.

Tragen Sie den Schlüssel, den dieses Programm mit der Mobil-App teilt, als &quot;publishingKey&quot; in die Einstellungsdatei ein. Es wurde nichts hochgeladen.</translation>
    </message>
    <message>
        <source>A broadcast named %1 is already stored on this computer.
Please create another code.</source>
        <translation>Auf diesem Computer ist bereits eine Sendung namens %1 gespeichert.
Bitte einen anderen Code erzeugen.</translation>
    </message>
    <message>
        <source>Checking the broadcast code with the server...</source>
        <translation>Der Sendungscode wird beim Server geprüft...</translation>
    </message>
    <message>
        <source>Cancelled. Nothing was uploaded.</source>
        <translation>Abgebrochen. Es wurde nichts hochgeladen.</translation>
    </message>
    <message>
        <source>The name check failed. Nothing was uploaded.</source>
        <translation>Die Prüfung des Codes ist fehlgeschlagen. Es wurde nichts hochgeladen.</translation>
    </message>
    <message>
        <source>The code was used before. Nothing was uploaded.</source>
        <translation>Der Code wurde schon einmal verwendet. Es wurde nichts hochgeladen.</translation>
    </message>
    <message>
        <source>Sorry, the code of this broadcast was used in past.
 Please create another one.</source>
        <translation>Der Code dieser Sendung wurde leider schon einmal verwendet.
 Bitte einen neuen erzeugen.</translation>
    </message>
    <message>
        <source>Nothing was uploaded.</source>
        <translation>Es wurde nichts hochgeladen.</translation>
    </message>
    <message>
        <source>The broadcast could not be enciphered. Nothing was uploaded.</source>
        <translation>Die Sendung konnte nicht verschlüsselt werden. Es wurde nichts hochgeladen.</translation>
    </message>
    <message>
        <source>Uploading the broadcast...</source>
        <translation>Die Sendung wird hochgeladen...</translation>
    </message>
    <message>
        <source>Cancelled. The server may still have received the broadcast.</source>
        <translation>Abgebrochen. Der Server hat die Sendung eventuell trotzdem erhalten.</translation>
    </message>
    <message>
        <source>The upload failed.</source>
        <translation>Das Hochladen ist fehlgeschlagen.</translation>
    </message>
    <message>
        <source>Upload failed</source>
        <translation>Hochladen fehlgeschlagen</translation>
    </message>
    <message>
        <source>Published under the code %1.</source>
        <translation>Unter dem Code %1 veröffentlicht.</translation>
    </message>
    <message>
        <source>The server refused the upload.</source>
        <translation>Der Server hat das Hochladen abgelehnt.</translation>
    </message>
    <message>
        <source>File too large!</source>
        <translation>Datei zu groß!</translation>
    </message>
    <message>
        <source>Wrong file type!</source>
        <translation>Falscher Dateityp!</translation>
    </message>
    <message>
        <source>File limit reached for today!</source>
        <translation>Das Tageslimit für Dateien ist erreicht!</translation>
    </message>
    <message>
        <source>Name is used in past!</source>
        <translation>Der Name wurde schon einmal verwendet!</translation>
    </message>
    <message>
        <source>Upload successful</source>
        <translation>Hochladen erfolgreich</translation>
    </message>
    <message>
        <source>Unknown upload error.</source>
        <translation>Unbekannter Fehler beim Hochladen.</translation>
    </message>
    <message>
        <source>Not stored here</source>
        <translation>Hier nicht gespeichert</translation>
    </message>
    <message>
        <source>The broadcast was published under the code %1, but it could not be stored on this computer.

The mobile app can fetch it with this code; it is not listed among your broadcasts here.</source>
        <translation>Die Sendung wurde unter dem Code %1 veröffentlicht, konnte aber auf diesem Computer nicht gespeichert werden.

Die Mobil-App kann sie mit diesem Code abrufen; in Ihren Sendungen hier ist sie nicht aufgeführt.</translation>
    </message>
    <message>
        <source>The server could not check the broadcast code:
%1

Nothing was uploaded.</source>
        <translation>Der Server konnte den Sendungscode nicht prüfen:
%1

Es wurde nichts hochgeladen.</translation>
    </message>
    <message>
        <source>The publishing key in the settings file is not valid: it must be a whole number from 0 to 18446744073709551615, or a hexadecimal number that starts with &quot;0x&quot;.

Enter the key that this program shares with the mobile app as &quot;publishingKey&quot; in the settings file. Nothing was uploaded.</source>
        <translation>Der Veröffentlichungsschlüssel in der Einstellungsdatei ist ungültig: Er muss eine ganze Zahl von 0 bis 18446744073709551615 sein oder eine Hexadezimalzahl, die mit &quot;0x&quot; beginnt.

Tragen Sie den Schlüssel, den dieses Programm mit der Mobil-App teilt, als &quot;publishingKey&quot; in die Einstellungsdatei ein. Es wurde nichts hochgeladen.</translation>
    </message>
</context>
<context>
    <name>SyncCenter</name>
    <message>
        <source>Sync Center</source>
        <translation>Sync Center</translation>
    </message>
    <message>
        <source>Files</source>
        <translation>Dateien</translation>
    </message>
    <message>
        <source>Factory Databases</source>
        <translation>Werk-Datenbanken</translation>
    </message>
    <message>
        <source>Community Databases</source>
        <translation>Community-Datenbanken</translation>
    </message>
    <message>
        <source>Archive</source>
        <translation>Archiv</translation>
    </message>
    <message>
        <source>Remove</source>
        <translation>Entfernen</translation>
    </message>
    <message>
        <source>All</source>
        <translation>Alle</translation>
    </message>
    <message>
        <source>Filename</source>
        <translation>Dateiname</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Datum</translation>
    </message>
    <message>
        <source>Location</source>
        <translation>Ort</translation>
    </message>
    <message>
        <source>Comparison</source>
        <translation>Vergleich</translation>
    </message>
    <message>
        <source>Relation</source>
        <translation>Bezug</translation>
    </message>
    <message>
        <source>Type</source>
        <translation>Typ</translation>
    </message>
    <message>
        <source>Origin</source>
        <translation>Ursprung</translation>
    </message>
    <message>
        <source>Sync</source>
        <translation>Sync</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Herunterladen</translation>
    </message>
    <message>
        <source>Restore file</source>
        <translation>Datei wiederherstellen</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation>Beenden</translation>
    </message>
    <message>
        <source>Cloud</source>
        <translation>Cloud</translation>
    </message>
    <message>
        <source>Local</source>
        <translation>Lokal</translation>
    </message>
    <message>
        <source>Local only</source>
        <translation>Nur Lokal</translation>
    </message>
    <message>
        <source>Newer version in cloud</source>
        <translation>Neuere Version in Cloud</translation>
    </message>
    <message>
        <source>Newer version on this device</source>
        <translation>Neuere Version auf diesem Gerät</translation>
    </message>
    <message>
        <source>After downloading the files, they will appear in the sync folder and may need to be synced to the server.
Please do not be surprised.
</source>
        <translation>Nach dem Herunterladen erscheinen die Dateien im Sync-Ordner und müssen eventuell noch zum Server synchronisiert werden.
Bitte nicht wundern.
</translation>
    </message>
    <message>
        <source>Restore archived files should only be done if the current files are unusable.
Are you sure?
</source>
        <translation>Archive sollten nur wiederhergestellt werden wenn aktuelle Dateien unbrauchbar sind.
Sind Sie sicher?
</translation>
    </message>
    <message>
        <source>You are about to delete files.
Are you sure?
This cannot be undone.</source>
        <translation>Sie sind dabei Dateien zu löschen.
Sind Sie sicher?
Das kann nicht rückgängig gemacht werden.</translation>
    </message>
    <message>
        <source>KElV</source>
        <translation>KElV</translation>
    </message>
    <message>
        <source>Restore Success</source>
        <translation>Wiederherstellung erfolgreich</translation>
    </message>
    <message>
        <source>Restore Failed</source>
        <translation>Wiederherstellung gescheitert.</translation>
    </message>
    <message>
        <source>File exist!

</source>
        <translation>Datei existiert!

</translation>
    </message>
    <message>
        <source>Removed successfully: </source>
        <translation>Entfernen erfolgreich: </translation>
    </message>
    <message>
        <source> files in cloud.</source>
        <translation> Dateien in Cloud.</translation>
    </message>
    <message>
        <source>Error while removing: 

</source>
        <translation>Fehler beim Entfernen: 

</translation>
    </message>
    <message>
        <source> files from local disk.</source>
        <translation> Dateien von lokaler Festplatte.</translation>
    </message>
    <message>
        <source>The server listed names that could leave their folder; they were left out:
%1</source>
        <translation>Der Server nannte Dateinamen, die aus ihrem Ordner führen könnten; sie wurden ausgelassen:
%1</translation>
    </message>
    <message>
        <source>The file list could not be fetched from the server. The tables were left as they were.

%1</source>
        <translation>Die Dateiliste konnte nicht vom Server geholt werden. Die Tabellen blieben unverändert.

%1</translation>
    </message>
    <message>
        <source>The server refused the file list for this account key. The tables were left as they were.

Check the account key in the settings; if it is right, please contact support.</source>
        <translation>Der Server hat die Dateiliste für diesen Kontoschlüssel verweigert. Die Tabellen blieben unverändert.

Bitte prüfen Sie den Kontoschlüssel in den Einstellungen; wenn er stimmt, wenden Sie sich bitte an den Support.</translation>
    </message>
    <message>
        <source>The server&apos;s answer is not a file list that this program can read. The tables were left as they were.

Please try again later.</source>
        <translation>Die Antwort des Servers ist keine Dateiliste, die dieses Programm lesen kann. Die Tabellen blieben unverändert.

Bitte versuchen Sie es später erneut.</translation>
    </message>
    <message>
        <source>%1 could not be restored in the cloud.

%2</source>
        <translation>%1 konnte in der Cloud nicht wiederhergestellt werden.

%2</translation>
    </message>
    <message>
        <source>%1 could not be removed from the cloud.

%2</source>
        <translation>%1 konnte nicht aus der Cloud entfernt werden.

%2</translation>
    </message>
    <message>
        <source>The other files (%1) were not sent for removal.</source>
        <translation>Die übrigen Dateien (%1) wurden nicht zum Entfernen gesendet.</translation>
    </message>
    <message>
        <source>%1: the cloud refused the removal.</source>
        <translation>%1: Die Cloud hat das Entfernen abgelehnt.</translation>
    </message>
    <message>
        <source>Removing files...</source>
        <translation>Dateien werden entfernt...</translation>
    </message>
    <message>
        <source>Abort</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Cloud / Local</source>
        <translation>Cloud / Lokal</translation>
    </message>
    <message>
        <source>Cloud only</source>
        <translation>Nur in Cloud</translation>
    </message>
    <message>
        <source>Synchron</source>
        <translation>Synchron</translation>
    </message>
    <message>
        <source>archive</source>
        <translation>Archiv</translation>
    </message>
    <message>
        <source>Analysis</source>
        <translation>Analyse</translation>
    </message>
    <message>
        <source>Database</source>
        <translation>Datenbank</translation>
    </message>
    <message>
        <source>Broadcast</source>
        <translation>Sendung</translation>
    </message>
    <message>
        <source>Synchronisation problem</source>
        <translation>Problem bei der Synchronisation</translation>
    </message>
</context>
<context>
    <name>SystemErrorText</name>
    <message>
        <source>the file or folder does not exist</source>
        <translation>die Datei oder der Ordner existiert nicht</translation>
    </message>
    <message>
        <source>access was denied</source>
        <translation>der Zugriff wurde verweigert</translation>
    </message>
    <message>
        <source>access was denied (the operation is not permitted)</source>
        <translation>der Zugriff wurde verweigert (der Vorgang ist nicht erlaubt)</translation>
    </message>
    <message>
        <source>the drive is read-only</source>
        <translation>das Laufwerk ist schreibgeschützt</translation>
    </message>
    <message>
        <source>the disk is full</source>
        <translation>der Datenträger ist voll</translation>
    </message>
    <message>
        <source>a part of the path is not a folder</source>
        <translation>ein Teil des Pfades ist kein Ordner</translation>
    </message>
    <message>
        <source>the name is too long for the drive</source>
        <translation>der Name ist für das Laufwerk zu lang</translation>
    </message>
    <message>
        <source>your storage quota on the drive is used up</source>
        <translation>Ihr Speicherkontingent auf dem Laufwerk ist aufgebraucht</translation>
    </message>
    <message>
        <source>the drive could not be read or written (input/output error)</source>
        <translation>das Laufwerk konnte nicht gelesen oder beschrieben werden (Ein-/Ausgabefehler)</translation>
    </message>
    <message>
        <source>the drive cannot store a character of the name</source>
        <translation>das Laufwerk kann ein Zeichen des Namens nicht speichern</translation>
    </message>
    <message>
        <source>the file is too large for the drive</source>
        <translation>die Datei ist für das Laufwerk zu groß</translation>
    </message>
    <message>
        <source>a file or folder of that name exists already</source>
        <translation>eine Datei oder ein Ordner dieses Namens ist bereits vorhanden</translation>
    </message>
    <message>
        <source>it is a folder</source>
        <translation>es ist ein Ordner</translation>
    </message>
    <message>
        <source>the folder is not empty</source>
        <translation>der Ordner ist nicht leer</translation>
    </message>
    <message>
        <source>another program is using it</source>
        <translation>ein anderes Programm verwendet es gerade</translation>
    </message>
    <message>
        <source>the file is a program that is running</source>
        <translation>die Datei ist ein Programm, das gerade läuft</translation>
    </message>
    <message>
        <source>its links run in a circle</source>
        <translation>seine Verknüpfungen führen im Kreis</translation>
    </message>
    <message>
        <source>the system has run out of resources; closing other programs helps</source>
        <translation>dem System sind die Mittel ausgegangen; das Schließen anderer Programme hilft</translation>
    </message>
    <message>
        <source>this program has too many files open; restarting it helps</source>
        <translation>dieses Programm hat zu viele Dateien geöffnet; ein Neustart des Programms hilft</translation>
    </message>
    <message>
        <source>the system has too many files open; closing other programs helps</source>
        <translation>das System hat zu viele Dateien geöffnet; das Schließen anderer Programme hilft</translation>
    </message>
    <message>
        <source>the system refused with the error %1 (number %2)</source>
        <translation>das System lehnte mit dem Fehler %1 (Nummer %2) ab</translation>
    </message>
    <message>
        <source>the drive cannot store this name</source>
        <translation>das Laufwerk kann diesen Namen nicht speichern</translation>
    </message>
    <message>
        <source>the drive cannot store the name &quot;%1&quot;, which ends in a dot or a blank; renaming it helps</source>
        <translation>das Laufwerk kann den Namen „%1“ nicht speichern, weil er auf einen Punkt oder ein Leerzeichen endet; eine Umbenennung hilft</translation>
    </message>
    <message>
        <source>the drive cannot store the character &quot;%1&quot; in the name &quot;%2&quot;; renaming it without that character helps</source>
        <translation>das Laufwerk kann das Zeichen „%1“ im Namen „%2“ nicht speichern; eine Umbenennung ohne dieses Zeichen hilft</translation>
    </message>
</context>
<context>
    <name>TestWiederholung</name>
    <message>
        <source>The %1 strongest of %2 results; check results to choose others.</source>
        <translation>Die %1 stärksten von %2 Resultaten; haken Sie Resultate an, um andere zu wählen.</translation>
    </message>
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
        <source>The follow-up analysis could not be saved to &quot;%1&quot;:
%2</source>
        <translation>Die Folge-Analyse konnte nicht in „%1“ gespeichert werden:
%2</translation>
    </message>
</context>
<context>
    <name>TextBlock</name>
    <message>
        <source>The text-block store &quot;%1&quot; is damaged and cannot be read. It was left as it is.</source>
        <translation>Der Textbaustein-Speicher „%1“ ist beschädigt und kann nicht gelesen werden. Er blieb unverändert.</translation>
    </message>
    <message>
        <source>The text-block store &quot;%1&quot; has a layout that this window does not know.</source>
        <translation>Der Textbaustein-Speicher „%1“ hat einen Aufbau, den dieses Fenster nicht kennt.</translation>
    </message>
    <message>
        <source>The text-block store &quot;%1&quot; could not be prepared for editing.</source>
        <translation>Der Textbaustein-Speicher „%1“ konnte nicht zum Bearbeiten vorbereitet werden.</translation>
    </message>
    <message>
        <source>It was left as it is: its blocks can be taken over, but not changed here.</source>
        <translation>Er blieb unverändert: Seine Bausteine können übernommen, aber hier nicht geändert werden.</translation>
    </message>
    <message>
        <source>TextBlock</source>
        <translation>Textbausteine</translation>
    </message>
    <message>
        <source>The database for the textblock function is missed.

Please reinstall the software.</source>
        <translation>Die Datenbank für die Textbaustein-Funktion fehlt.

Bitte installieren Sie die Software neu.</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Submit successful.</source>
        <translation>Erfolgreich gespeichert.</translation>
    </message>
    <message>
        <source>The database reported an error: %1</source>
        <translation>Die Datenbank meldet einen Fehler: %1</translation>
    </message>
    <message>
        <source>Changes reverted.</source>
        <translation>Änderungen verworfen.</translation>
    </message>
    <message>
        <source>The document has been modified.</source>
        <translation>Das Dokument wurde geändert.</translation>
    </message>
    <message>
        <source>Do you want to save your changes?</source>
        <translation>Möchten Sie die Änderungen speichern?</translation>
    </message>
    <message>
        <source>Accept</source>
        <translation>Übernehmen</translation>
    </message>
    <message>
        <source>Add row</source>
        <translation>Zeile hinzufügen</translation>
    </message>
    <message>
        <source>Delete row</source>
        <translation>Zeile löschen</translation>
    </message>
    <message>
        <source>Submit changes</source>
        <translation>Änderungen speichern</translation>
    </message>
    <message>
        <source>Revert changes</source>
        <translation>Änderungen verwerfen</translation>
    </message>
    <message>
        <source>Quit</source>
        <translation>Beenden</translation>
    </message>
</context>
<context>
    <name>TextEdit</name>
    <message>
        <source>&quot;%1&quot; is not an HTML or plain-text document. The editor opens only those; the file was left as it is.</source>
        <translation>„%1“ ist kein HTML- oder Textdokument. Der Editor öffnet nur solche; die Datei blieb unverändert.</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Hilfe</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Über</translation>
    </message>
    <message>
        <source>About &amp;Qt</source>
        <translation>Über &amp;Qt</translation>
    </message>
    <message>
        <source>File Actions</source>
        <translation>Datei-Aktionen</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Datei</translation>
    </message>
    <message>
        <source>&amp;New</source>
        <translation>&amp;Neu</translation>
    </message>
    <message>
        <source>&amp;Open...</source>
        <translation>Ö&amp;ffnen...</translation>
    </message>
    <message>
        <source>&amp;Save</source>
        <translation>&amp;Speichern</translation>
    </message>
    <message>
        <source>Save &amp;As...</source>
        <translation>Speichern &amp;unter...</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>&amp;Drucken...</translation>
    </message>
    <message>
        <source>Print Preview...</source>
        <translation>Druckvorschau...</translation>
    </message>
    <message>
        <source>&amp;Export PDF...</source>
        <translation>PDF &amp;exportieren...</translation>
    </message>
    <message>
        <source>&amp;Quit</source>
        <translation>&amp;Beenden</translation>
    </message>
    <message>
        <source>Edit Actions</source>
        <translation>Bearbeiten-Aktionen</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Bearbeiten</translation>
    </message>
    <message>
        <source>&amp;Undo</source>
        <translation>&amp;Rückgängig</translation>
    </message>
    <message>
        <source>&amp;Redo</source>
        <translation>&amp;Wiederherstellen</translation>
    </message>
    <message>
        <source>Cu&amp;t</source>
        <translation>&amp;Ausschneiden</translation>
    </message>
    <message>
        <source>&amp;Copy</source>
        <translation>&amp;Kopieren</translation>
    </message>
    <message>
        <source>&amp;Paste</source>
        <translation>&amp;Einfügen</translation>
    </message>
    <message>
        <source>TextBlock</source>
        <translation>Textbaustein</translation>
    </message>
    <message>
        <source>Text Block</source>
        <translation>Textbaustein</translation>
    </message>
    <message>
        <source>Ctrl+t</source>
        <translation>Ctrl+t</translation>
    </message>
    <message>
        <source>Format Actions</source>
        <translation>Format-Aktionen</translation>
    </message>
    <message>
        <source>F&amp;ormat</source>
        <translation>F&amp;ormat</translation>
    </message>
    <message>
        <source>&amp;Bold</source>
        <translation>&amp;Fett</translation>
    </message>
    <message>
        <source>&amp;Italic</source>
        <translation>&amp;Kursiv</translation>
    </message>
    <message>
        <source>&amp;Underline</source>
        <translation>&amp;Unterstrichen</translation>
    </message>
    <message>
        <source>&amp;Left</source>
        <translation>&amp;Links</translation>
    </message>
    <message>
        <source>C&amp;enter</source>
        <translation>&amp;Zentriert</translation>
    </message>
    <message>
        <source>&amp;Right</source>
        <translation>&amp;Rechts</translation>
    </message>
    <message>
        <source>&amp;Justify</source>
        <translation>&amp;Blocksatz</translation>
    </message>
    <message>
        <source>&amp;Color...</source>
        <translation>&amp;Farbe...</translation>
    </message>
    <message>
        <source>The document has been modified.
Do you want to save your changes?</source>
        <translation>Das Dokument wurde geändert.
Möchten Sie die Änderungen speichern?</translation>
    </message>
    <message>
        <source>%1[*] - %2</source>
        <translation>%1[*] - %2</translation>
    </message>
    <message>
        <source>Open File...</source>
        <translation>Datei öffnen...</translation>
    </message>
    <message>
        <source>Opened &quot;%1&quot;</source>
        <translation>&quot;%1&quot; geöffnet</translation>
    </message>
    <message>
        <source>Could not open &quot;%1&quot;</source>
        <translation>Konnte &quot;%1&quot; nicht öffnen</translation>
    </message>
    <message>
        <source>Wrote &quot;%1&quot;</source>
        <translation>&quot;%1&quot; geschrieben</translation>
    </message>
    <message>
        <source>Could not write to file &quot;%1&quot;</source>
        <translation>Konnte nicht in Datei schreiben &quot;%1&quot;</translation>
    </message>
    <message>
        <source>Save as...</source>
        <translation>Speichern unter...</translation>
    </message>
    <message>
        <source>Print Document</source>
        <translation>Dokument drucken</translation>
    </message>
    <message>
        <source>Could not export &quot;%1&quot;</source>
        <translation>Das Dokument konnte nicht als „%1“ exportiert werden.</translation>
    </message>
    <message>
        <source>Export PDF</source>
        <translation>PDF exportieren</translation>
    </message>
    <message>
        <source>Exported &quot;%1&quot;</source>
        <translation>&quot;%1&quot; exportiert</translation>
    </message>
    <message>
        <source>This editor writes, formats, prints and exports the documents of the program, with text blocks that are inserted at the cursor.</source>
        <translation>Dieser Editor schreibt, formatiert, druckt und exportiert die Dokumente des Programms, mit Textbausteinen, die an der Schreibmarke eingefügt werden.</translation>
    </message>
    <message>
        <source>Could not print to &quot;%1&quot;</source>
        <translation>Das Dokument konnte nicht in „%1“ gedruckt werden.</translation>
    </message>
    <message>
        <source>the print could not begin</source>
        <translation>der Druck konnte nicht beginnen</translation>
    </message>
    <message>
        <source>the PDF came out incomplete</source>
        <translation>das PDF wurde nicht vollständig erzeugt</translation>
    </message>
</context>
<context>
    <name>TimeChooserSend</name>
    <message>
        <source>

Choose time period for sending.

</source>
        <translation>

Bitte einen Zeitraum für die Besendung wählen.

</translation>
    </message>
    <message>
        <source>minute</source>
        <translation>Minuten</translation>
    </message>
    <message>
        <source>hour</source>
        <translation>Stunden</translation>
    </message>
</context>
<context>
    <name>TransferQueue</name>
    <message>
        <source>%1: the existing file could not be archived, so it was not replaced.</source>
        <translation>%1: Die vorhandene Datei konnte nicht archiviert werden und wurde deshalb nicht ersetzt.</translation>
    </message>
    <message>
        <source>%1: the download could not be saved: %2. The file there keeps its old content.</source>
        <translation>%1: Der Download konnte nicht gespeichert werden: %2. Die Datei dort behält ihren bisherigen Inhalt.</translation>
    </message>
    <message>
        <source>%1: the download could not be saved: %2.</source>
        <translation>%1: Der Download konnte nicht gespeichert werden: %2.</translation>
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
<context>
    <name>VideoSettingsUi</name>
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
</TS>
