// Saves one value into the settings file named by the first argument, as the program saves its
// settings, and says on its output whether this process could name files through its open folders
// (/proc/self/fd), then ends with 0 when the settings were saved, or with 1 and the reason after
// that first line.
#include "app/checkedwrite.h"
#include "app/settingsfile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2)
        return 2;
    std::printf("%s\n", QFileInfo(QStringLiteral("/proc/self/fd")).isDir() ? "process folder" : "no process folder");
    std::fflush(stdout);
    CheckedWrite::SettingsFile file(QString::fromLocal8Bit(argv[1]));
    file.settings().setValue(QStringLiteral("Camera/accountKey"), QStringLiteral("A-1234"));
    QString error;
    if (!file.commit(&error)) {
        std::printf("%s\n", qPrintable(error));
        return 1;
    }
    return 0;
}
