#include "datafolder.h"

#include "app/checkedwrite.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryFile>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace DataFolder {

namespace {

QString cleanAbsolute(const QString& path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

bool isAtOrBelow(const QString& path, const QString& folder)
{
    return path == folder || path.startsWith(folder + QLatin1Char('/'));
}

} // namespace

QString path()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QStringLiteral("/Kelv");
}

QString subFolder(const QString& name)
{
    return path() + QLatin1Char('/') + name;
}

QString settingsFile()
{
    return path() + QStringLiteral("/Settings") + QStringLiteral("/kelvSettings.conf");
}

bool isWritable()
{
    // Permission bits do not tell (a read-only medium, or root), so a file is tried.
    QTemporaryFile probe(path() + QStringLiteral("/.kelv_write_probe_XXXXXX"));
    return probe.open();
}

QString cacheFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
}

bool isInside(const QString& given)
{
    const QString wanted = cleanAbsolute(given);
    return isAtOrBelow(wanted, cleanAbsolute(path())) || isAtOrBelow(wanted, cleanAbsolute(cacheFolder()));
}

bool holdsClientData(const QString& given)
{
    const QString wanted = cleanAbsolute(given);
    const QString dataFolder = cleanAbsolute(path());
    for (const char* name : {"Clients", "Tests", "Sessions", "Settings", "Destination_Target_Files"}) {
        if (isAtOrBelow(wanted, dataFolder + QLatin1Char('/') + QLatin1String(name)))
            return true;
    }
    return false;
}

QString unsafeWhereClientDataGoes(const QString& folder)
{
    return holdsClientData(folder) ? unsafeForClientData(folder) : QString();
}

bool makeFolder(const QString& folder, QString* error)
{
    const QString wanted = cleanAbsolute(folder);
    if (QFileInfo(wanted).isDir())
        return true;
    // The folders that are missing, from the top down; a name a link holds is taken.
    QStringList missing;
    for (QString path = wanted; !QFileInfo(path).exists() && !QFileInfo(path).isSymLink();
         path = QFileInfo(path).absolutePath())
        missing.prepend(path);
    for (const QString& path : qAsConst(missing)) {
        // Made closed to others from the start: under an open creation mask another user could
        // otherwise list it or plant a folder of their own in it before its access is set.
        const bool ours = isInside(path);
        const QByteArray encoded = QFile::encodeName(path);
        if (::mkdir(encoded.constData(), ours ? S_IRWXU : S_IRWXU | S_IRWXG | S_IRWXO) != 0) {
            // Made meanwhile by someone else: it is theirs, and keeps its access.
            if (errno == EEXIST && QFileInfo(path).isDir())
                continue;
            if (error)
                *error = QString::fromLocal8Bit(std::strerror(errno));
            return false;
        }
        // A creation mask may have taken away more than others' access.
        if (ours)
            ::chmod(encoded.constData(), S_IRWXU);
    }
    return true;
}

bool makePrivate(const QString& file)
{
    return QFile::setPermissions(file, CheckedWrite::privatePermissions);
}

QString unsafeForClientData(const QString& folder)
{
    const QString dataFolder = cleanAbsolute(path());
    QStringList chain;
    for (QString above = cleanAbsolute(folder); above.startsWith(dataFolder + QLatin1Char('/'));
         above = QFileInfo(above).absolutePath())
        chain.prepend(above);
    for (const QString& step : qAsConst(chain)) {
        // Where a link stands, the folder it leads to takes the files.
        struct stat status;
        if (::stat(QFile::encodeName(step).constData(), &status) != 0)
            continue;
        const QString shown = QDir::toNativeSeparators(step);
        if (status.st_uid != ::geteuid())
            return QCoreApplication::translate("DataFolder",
                                               "The folder\n%1\nbelongs to another user, who could read and change "
                                               "what is written into it. Nothing about your clients was written "
                                               "there.\n\nMove that folder out of the data folder, so that the "
                                               "program makes one of your own.")
                .arg(shown);
        // Group-writable alone is left alone: with a group of one's own, as many systems give
        // every user, it opens nothing to others.
        if (status.st_mode & S_IWOTH)
            return QCoreApplication::translate("DataFolder",
                                               "The folder\n%1\nmay be changed by every user of this computer, who "
                                               "could rename and replace what is written into it. Nothing about your "
                                               "clients was written there.\n\nMake the folder writable for yourself "
                                               "alone (for example: chmod 700).")
                .arg(shown);
    }
    return QString();
}

} // namespace DataFolder
