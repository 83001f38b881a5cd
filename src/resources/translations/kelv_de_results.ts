<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Camera</name>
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
        <translation>Wirklich löschen?</translation>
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
</context>
</TS>
