-- The client database template: the table Klienten and three invented sample clients.
CREATE TABLE "Klienten" (
    "Nummer" INTEGER,
    "Anrede" TEXT,
    "Vorname" TEXT,
    "Nachname" TEXT,
    "Geburtsdatum" TEXT,
    "Strasse" TEXT,
    "Postleitzahl" TEXT,
    "Wohnort" TEXT,
    "Bemerkung 1" TEXT,
    "Bemerkung 2" TEXT
);
INSERT INTO "Klienten" VALUES (1, 'Frau', 'Lena', 'Beispielhaft', '14.03.1978', 'Birkenallee 7', '01234', 'Musterstadt', 'Erstgespräch am 05.02.2024', 'Schläft schlecht ein');
INSERT INTO "Klienten" VALUES (2, 'Herr', 'Jonas', 'Musterlein', '02.11.1965', 'Am Mühlbach 23', '54321', 'Beispielheim', 'Kommt alle vier Wochen', 'Rückenschmerzen nach der Arbeit');
INSERT INTO "Klienten" VALUES (3, 'Frau', 'Greta', 'Probefeld', '27.07.1991', 'Gartenstraße 4a', '98765', 'Neudorf am See', 'Analyse per Foto', 'Wünscht Rückruf am Abend');
