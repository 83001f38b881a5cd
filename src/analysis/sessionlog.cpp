#include "sessionlog.h"

#include "app/checkedwrite.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QLocale>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

QString SessionLog::block(const QDateTime& time, const QStringList& databases, const QString& question,
                          const QString& results)
{
    const QString blanks = QStringLiteral("    ");
    QString text = QLocale::system().toString(time, QStringLiteral("dd-MMMM-yyyy  hh:mm:ss")) + QStringLiteral("\n\n");
    text += tr("Database(s):") + QLatin1Char('\n');
    for (const QString& database : databases)
        text += blanks + database + QLatin1Char('\n');
    text += QLatin1Char('\n');
    text += tr("Question: ") + QLatin1Char('\n') + blanks + question + QStringLiteral("\n\n");
    text += tr("Results: ") + QLatin1Char('\n') + results;
    text += QLatin1Char('\n') + QString(59, QLatin1Char('*')) + QStringLiteral("\n\n\n");
    return text;
}

QString SessionLog::filePath(const QString& sessionsFolder, const QDate& day)
{
    return sessionsFolder + QStringLiteral("/Sessions_from_") + day.toString(QStringLiteral("yyyy-MM-dd"))
           + QStringLiteral(".txt");
}

bool SessionLog::append(const QString& sessionsFolder, const QDate& day, const QString& text, QString* errorText)
{
    const QString path = filePath(sessionsFolder, day);
    const auto fail = [&](const QString& warning, const QString& reason) {
        qWarning() << warning << path << reason;
        if (errorText)
            *errorText = QDir::toNativeSeparators(path) + QStringLiteral(": ") + reason;
        return false;
    };
    // The logs tell of clients: the folder is its owner's alone, and a folder of another user's
    // on the way takes nothing (the message names it). The log is written through the folder
    // that was looked at.
    CheckedWrite::Place place;
    QString reason;
    bool forTheUser = false;
    if (!CheckedWrite::placeOf(path, &place, &reason, CheckedFolder::Make::IfMissing, &forTheUser)) {
        if (!forTheUser)
            return fail(QStringLiteral("The session log could not be opened:"), reason);
        qWarning() << "The session log could not be written:" << reason;
        if (errorText)
            *errorText = reason;
        return false;
    }
    // Root may append to any file: a log its owner made read-only is left as it is, as every
    // checked write leaves such a file, and the refusal says so in the checked writes' words.
    QString refusal;
    if (!CheckedWrite::mayReplace(place.folder, place.name, &refusal)) {
        qWarning() << "The session log is read-only:" << path;
        if (errorText)
            *errorText = refusal;
        return false;
    }
    const int descriptor = ::openat(place.folder.handle(), QFile::encodeName(place.name).constData(),
                                    O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (descriptor < 0)
        return fail(QStringLiteral("The session log could not be opened:"), QString::fromLocal8Bit(std::strerror(errno)));
    QFile file;
    // Unbuffered: after a failed write no buffered rest may stand in the way of the cut.
    if (!file.open(descriptor, QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered,
                   QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        return fail(QStringLiteral("The session log could not be opened:"), file.errorString());
    }
    // The log holds questions and results about clients: like the analyses it is its owner's
    // alone, a log an earlier version left readable by all included.
    place.folder.giveAccess(descriptor, CheckedWrite::privatePermissions);
    const qint64 before = file.size();
    // One write: a block either lands whole or is taken back.
    if (!CheckedWrite::writeAll(file, text.toUtf8())) {
        const QString written = file.errorString();
        file.resize(before);
        return fail(QStringLiteral("The session log was not written completely:"), written);
    }
    return true;
}
