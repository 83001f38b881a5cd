// Does one of the program's writes to the file named by the first argument up to the step
// named by the second, and is killed there at once, as a crash or a kill would end it: what
// it leaves is what such a write leaves at that step. Steps that the write's own code offers
// no moment for are made with the classes it makes them with.
#include "app/checkedwrite.h"
#include "app/settingsfile.h"
#include "temporarybeside.h"
#include "databases/ratedatabase.h"
#include "databases/spreadsheettransfer.h"

#include <QCoreApplication>
#include <QFile>
#include <QLockFile>
#include <QSaveFile>
#include <QSettings>

#include <csignal>
#include <cstdlib>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QByteArray settingsText("[Camera]\naccountKey=A-1234\n");

[[noreturn]] void killed()
{
    std::raise(SIGKILL);
    std::abort();
}

QList<QStringList> rows()
{
    QList<QStringList> rows;
    for (int i = 0; i < 200; ++i)
        rows << QStringList{QString::number(i), QStringLiteral("Eintrag")};
    return rows;
}

// An import killed when it has written `done` rows (0 to 200).
void importKilledAt(const QString& target, int done)
{
    SpreadsheetTransfer::importIntoDatabase(rows(), target, [done](int written, int) {
        if (written == done)
            killed();
        return true;
    });
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return 2;
    const QString target = QString::fromLocal8Bit(argv[1]);
    const QByteArray step = argv[2];

    if (step == "settings made") {
        // The commit's temporary settings are made as the writer starts.
        const CheckedWrite::SettingsFile file(target);
        killed();
    } else if (step == "settings written") {
        // Every value written into the temporary settings, before they take the file's place.
        CheckedWrite::SettingsFile file(target);
        file.settings().setValue(QStringLiteral("Camera/accountKey"), QStringLiteral("A-1234"));
        file.settings().sync();
        killed();
    } else if (step == "settings being written") {
        // The settings class writes its file under a lock file and through a save file of its own.
        CheckedWrite::SettingsFile file(target);
        const QString temporary = file.settings().fileName();
        QLockFile lock(temporary + QStringLiteral(".lock"));
        QSaveFile part(temporary);
        if (!lock.lock() || !part.open(QIODevice::WriteOnly) || part.write(settingsText) < 0 || !part.flush())
            return 1;
        killed();
    } else if (step == "settings read back") {
        // The copy the commit reads the written settings back from.
        KelvTest::TemporaryBeside copy(target, QStringLiteral("check"));
        if (!copy.file.write(settingsText, false))
            return 1;
        killed();
    } else if (step == "import made") {
        // The import's database before its first bytes.
        const KelvTest::TemporaryBeside building(target, QStringLiteral("import"));
        killed();
    } else if (step == "import first row") {
        importKilledAt(target, 1);
    } else if (step == "import halfway") {
        importKilledAt(target, 100);
    } else if (step == "import whole") {
        // Every row in, before the database takes the target's place.
        const KelvTest::TemporaryBeside building(target, QStringLiteral("import"));
        QList<RateRow> entries;
        for (const QStringList& row : rows()) {
            RateRow entry;
            entry.column1 = row.value(0);
            entries << entry;
        }
        if (!RateDatabase::fill(building.file.fileName(), QStringLiteral("main"), RateRow::adminPlaceholders(), entries))
            return 1;
        killed();
    } else if (step == "file written") {
        // A checked write's bytes on the disk, before they take the target's place.
        KelvTest::TemporaryBeside temporary(target, QStringLiteral("saving"));
        if (!temporary.file.write(QByteArray(70000, 'n'), true))
            return 1;
        killed();
    } else if (step == "pipe") {
        // A pipe under a temporary file's name: opened, it would wait for a writer for ever.
        const KelvTest::TemporaryBeside temporary(target, QStringLiteral("import"));
        const QByteArray name = QFile::encodeName(temporary.file.fileName());
        if (::unlink(name.constData()) != 0 || ::mkfifo(name.constData(), S_IRUSR | S_IWUSR) != 0)
            return 1;
        killed();
    }
    return 2;
}
