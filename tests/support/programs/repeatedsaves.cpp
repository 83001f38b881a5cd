// Saves a new file under the name the first argument gives, and removes it again, as many
// times as the second argument says, once its standard input closes; the last one stays.
// Several of these started together write into one folder at once, as two instances of the
// program would, and as fast as they can. Says why on its error output and ends with 1 at
// the first save that fails.
#include "app/checkedwrite.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 3)
        return 2;
    const QString target = QString::fromLocal8Bit(argv[1]);
    bool counted = false;
    const int saves = QByteArray(argv[2]).toInt(&counted);
    if (!counted)
        return 2;
    // All writers begin at the same moment.
    while (std::fgetc(stdin) != EOF) {
    }
    for (int i = 0; i < saves; ++i) {
        QString error;
        if (!CheckedWrite::saveNewFile(target, QByteArray::number(i), &error)) {
            std::fprintf(stderr, "save %d failed: %s\n", i, qPrintable(error));
            return 1;
        }
        if (i + 1 < saves && !QFile::remove(target)) {
            std::fprintf(stderr, "save %d could not be removed\n", i);
            return 1;
        }
    }
    return 0;
}
