<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Camera</name>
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
</context>
</TS>
