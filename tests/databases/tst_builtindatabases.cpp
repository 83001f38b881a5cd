/*
 * Checks the rate databases bundled in the Qt resource folder :/profiDatenbankenFiles against a
 * fixed list grouped by kind. One test compares the folder's file names with the listed names plus
 * ".pro". A data-driven test copies each file to the temp folder, opens it with the SQLite driver,
 * and checks its first table's columns, its admin row and its entries. expectedByKind is the only
 * source of names for both tests, so adding or renaming a shipped database means changing it
 * there.
 */
#include "testenvironment.h"

#include <QDirIterator>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>

// The 93 rate databases the program ships, by kind.
static const QMap<QString, QStringList>& expectedByKind()
{
    // The function-local static is built on first use, and the returned reference stays valid.
    // QMap keeps its keys sorted, so the data rows come out grouped by kind in alphabetical order,
    // not in the order written here.
    static const QMap<QString, QStringList> kinds{
        {"organs",
         {"Organ_Augen", "Organ_Bauchspeicheldruese", "Organ_Blut", "Organ_Dickdarm", "Organ_Duenndarm",
          "Organ_Gallenblase", "Organ_Gebaermutter_Eierstoecke", "Organ_Gehirn", "Organ_Gelenke", "Organ_Harnblase",
          "Organ_Haut", "Organ_Herz", "Organ_Knochen", "Organ_Leber", "Organ_Lunge", "Organ_Lymphsystem",
          "Organ_Magen", "Organ_Milz", "Organ_Muskulatur", "Organ_Nebennieren", "Organ_Nervensystem", "Organ_Niere",
          "Organ_Ohren", "Organ_Prostata", "Organ_Schilddruese", "Organ_Wirbelsaeule", "Organ_Zaehne"}},
        {"further analyses",
         {"Analyse_Atmosphaere", "Analyse_Emotionale_Resonanz", "Analyse_Mentale_Resonanz", "Analyse_Pflanzenzustand",
          "Analyse_Spirituelle_Resonanz", "Analyse_Tier", "Analyse_Verhalten_Anderer"}},
        {"homoeopathy",
         {"Homoeopathie_System_sat_2750_Einträge", "Homoeopathie_60_Mittel", "Homoeopathie_177_bewaehrte_Mittel",
          "Homoeopathie_Potenzen", "Homöo_Hausapotheke", "Homoeopathie_Polychreste_Sammlung",
          "Homoeopathie_Kleine_Mittel_Sammlung"}},
        {"mineral salts", {"Mineralsalze_Basissalze", "Mineralsalze_Ergaenzungssalze"}},
        {"yoga",
         {"Yoga_Basic", "Yoga_Sequenzen_Atmung", "Yoga_Sequenzen_Drehungen", "Yoga_Sequenzen_Gleichgewicht",
          "Yoga_Sequenzen_Hueftoeffner_Sitz", "Yoga_Sequenzen_Rueckbeugen", "Yoga_Sequenzen_Seitbeugen",
          "Yoga_Sequenzen_Umkehrhaltungen", "Yoga_Sequenzen_Vorbeugen"}},
        {"astrology", {"Astrologie_Planeten", "Astrologie_Haeuser", "Astrologie_Zeichen"}},
        {"plants and natural substances",
         {"Heilpflanzen", "Heilpflanzen_Vitalstoffe", "Aetherische_Oele", "Naturwirkstoffe", "Heilsteine",
          "Einheimische_Baeume", "Pollen", "Sanjeevini"}},
        {"nutrition and deficiencies",
         {"Vitaminmaengel", "Mineralstoffmängel", "Aminosäuren", "Hormone", "Nahrung-Giftstoffe",
          "Nahrungsmittel-meiden", "Nahrungsmittel-empfohlen"}},
        {"body and illness",
         {"Meridiane", "Chakren", "Muskeln", "Nerven", "Belastete_Organe", "Schmerzen-Massnahmen_Mittel",
          "Ursachen_Krankheiten_1_0", "Viren, Bakterien, Parasiten, Pilze und sonstige eukaryote Einzeller",
          "Hund-Krankheiten"}},
        {"guidance and divination",
         {"I_Ging", "Runen", "Buch_der_Antworten", "Ja_Nein", "Was_tut_mir_gut", "Was ist jetzt gut für mich",
          "Komplimentomat", "Tarot", "Kabbala_Zahlen"}},
        {"other",
         {"Farben", "Musiktherapie", "Baubiologie_Belastung_Innenraum", "Heilzahlen_Sammlung",
          "Selbstheilung_Impulse"}},
    };
    return kinds;
}

class TestBuiltInDatabases : public QObject
{
    Q_OBJECT

private slots:
    void theResourceFolderHoldsExactlyTheListedDatabases()
    {
        QStringList found;
        // Without flags the iterator lists only the folder's direct entries, not subfolders.
        // fileName() gives the bare name that matches the listed names.
        QDirIterator it(QStringLiteral(":/profiDatenbankenFiles"));
        while (it.hasNext()) {
            it.next();
            found << it.fileName();
        }
        QStringList expected;
        for (const QStringList& names : expectedByKind())
            for (const QString& name : names)
                expected << name + QStringLiteral(".pro");
        // Sorting both lists makes the comparison independent of order. A name that is missing,
        // extra or duplicated on either side still makes the lists differ.
        found.sort();
        expected.sort();
        // The count guards the list itself: a database dropped from both the list and the
        // resources would otherwise pass unnoticed.
        QCOMPARE(expected.size(), 93);
        QCOMPARE(found, expected);
    }

    void everyDatabaseHasItsAdminRowAndRealEntries_data()
    {
        QTest::addColumn<QString>("name");
        for (auto it = expectedByKind().cbegin(); it != expectedByKind().cend(); ++it)
            for (const QString& name : it.value())
                QTest::newRow(qPrintable(it.key() + QStringLiteral(": ") + name)) << name + QStringLiteral(".pro");
    }
    void everyDatabaseHasItsAdminRowAndRealEntries()
    {
        QFETCH(QString, name);
        // SQLite opens files on disk and not Qt resources, so each database is copied out to the
        // temp folder first.
        const QString copy = QDir::temp().filePath(name);
        // QFile::copy fails when the target exists, so a copy left by an earlier run is removed
        // first.
        QFile::remove(copy);
        QVERIFY(QFile::copy(QStringLiteral(":/profiDatenbankenFiles/") + name, copy));
        // Gives the owner read and write on the copy, because a file copied out of the resources
        // can carry read-only permissions, which the later removal and the driver would trip over.
        QFile::setPermissions(copy, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        {
            // Every row reuses the connection name "builtin". Removing it at the end of each row
            // is what lets the next row add it again.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("builtin"));
            db.setDatabaseName(copy);
            QVERIFY(db.open());
            const QStringList tables = db.tables();
            QVERIFY(!tables.isEmpty());
            // Only the first table of each file is checked.
            const QString table = tables.first();
            const QSqlRecord columns = db.record(table);
            const QStringList expectedColumns{"ID", "column1", "column2", "column3", "column4",
                                              "column5", "filename", "bilder"};
            // Both the number of columns and their order must match, not just the names.
            QCOMPARE(columns.count(), expectedColumns.size());
            for (int i = 0; i < expectedColumns.size(); ++i)
                QCOMPARE(columns.fieldName(i), expectedColumns.at(i));

            QSqlQuery query(db);
            // The table name is put in double quotes, SQLite's identifier quoting, so that names
            // with spaces or other odd characters still work.
            QVERIFY(query.exec(QStringLiteral("SELECT ID, column1, column2 FROM \"%1\"").arg(table)));
            // The first row must be the admin row: ID 1, with a non-blank description in column2.
            QVERIFY(query.next());
            QCOMPARE(query.value(0).toInt(), 1);
            QVERIFY2(!query.value(2).toString().trimmed().isEmpty(), "the admin row describes the database");
            int entries = 0;
            QSet<QString> entryNames;
            // Every later row is an entry. A blank column1 fails with the row's ID in the message.
            while (query.next()) {
                const QString entry = query.value(1).toString();
                QVERIFY2(!entry.trimmed().isEmpty(), qPrintable(QStringLiteral("row %1").arg(query.value(0).toInt())));
                entryNames.insert(entry);
                ++entries;
            }
            QVERIFY(entries >= 1);
            // The set holds each distinct name once, so a count equal to the number of entries
            // means no entry name appears twice.
            QCOMPARE(entryNames.size(), entries);
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("builtin"));
        QFile::remove(copy);
    }
};

KELV_TEST_MAIN(TestBuiltInDatabases)
#include "tst_builtindatabases.moc"
