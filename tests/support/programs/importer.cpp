// Imports rows into a rate database as the editor does, and stops halfway: "kill" ends the
// process there at once, as a crash or a kill would; "hold" says "holding" on its standard
// output, waits there until its standard input closes and then finishes the import.
#include "databases/spreadsheettransfer.h"

#include <QCoreApplication>

#include <csignal>
#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return 2;
    const QString target = QString::fromLocal8Bit(argv[1]);
    const bool kill = std::strcmp(argv[2], "kill") == 0;
    QList<QStringList> rows;
    for (int i = 0; i < 200; ++i)
        rows << QStringList{QString::number(i), QStringLiteral("Eintrag")};
    const auto halfway = [kill](int done, int total) {
        if (done != total / 2)
            return true;
        if (kill)
            std::raise(SIGKILL);
        std::fputs("holding\n", stdout);
        std::fflush(stdout);
        while (std::fgetc(stdin) != EOF) {
        }
        return true;
    };
    return SpreadsheetTransfer::importIntoDatabase(rows, target, halfway) == SpreadsheetTransfer::Result::Done ? 0 : 1;
}
