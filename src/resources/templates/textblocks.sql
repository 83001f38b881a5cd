-- The text-block store: one table, one text column, three sample blocks.
CREATE TABLE textblocks (column1 STRING);
INSERT INTO textblocks (column1) VALUES ('Trinken Sie über den Tag verteilt reichlich stilles Wasser.');
INSERT INTO textblocks (column1) VALUES ('Gönnen Sie sich nach der Sitzung etwas Ruhe.
Achten Sie in den kommenden Tagen auf Ihr Befinden und notieren Sie, was sich verändert.');
INSERT INTO textblocks (column1) VALUES ('Empfehlungen für die nächsten Wochen:
- täglich mindestens 20 Minuten Bewegung an der frischen Luft
- regelmäßige Mahlzeiten, in Ruhe eingenommen
- eine Stunde vor dem Schlafengehen keine Bildschirme mehr
- Zeit für etwas, das Ihnen Freude macht');
