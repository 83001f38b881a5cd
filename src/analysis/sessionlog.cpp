#include "sessionlog.h"

#include "app/checkedwrite.h"
#include "app/clientfolder.h"
#include "app/datafolder.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QLocale>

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
    QFile file(filePath(sessionsFolder, day));
    const auto fail = [&](const QString& warning, const QString& reason) {
        qWarning() << warning << file.fileName() << reason;
        if (errorText)
            *errorText = QDir::toNativeSeparators(file.fileName()) + QStringLiteral(": ") + reason;
        return false;
    };
    // The logs tell of clients: the folder is its owner's alone, and one that another user
    // could read or change takes nothing (the message names it).
    ClientFolder::makeFolder(sessionsFolder);
    const QString unsafe = DataFolder::unsafeForClientData(sessionsFolder);
    if (!unsafe.isEmpty()) {
        qWarning() << "The session log could not be written:" << unsafe;
        if (errorText)
            *errorText = unsafe;
        return false;
    }
    // Root may append to any file: a log its owner made read-only is left as it is, as every
    // checked write leaves such a file, and the refusal says so in the checked writes' words.
    const QString target = CheckedWrite::writeTarget(file.fileName());
    QString refusal;
    if (!CheckedWrite::mayReplace(target.isEmpty() ? file.fileName() : target, &refusal)) {
        qWarning() << "The session log is read-only:" << file.fileName();
        if (errorText)
            *errorText = refusal;
        return false;
    }
    // Unbuffered: after a failed write no buffered rest may stand in the way of the cut.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text | QIODevice::Unbuffered))
        return fail(QStringLiteral("The session log could not be opened:"), file.errorString());
    // The log holds questions and results about clients: like the analyses it is its owner's
    // alone, a log an earlier version left readable by all included.
    if (!file.setPermissions(CheckedWrite::privatePermissions))
        qWarning() << "The session log keeps its access:" << file.fileName() << file.errorString();
    const qint64 before = file.size();
    // One write: a block either lands whole or is taken back.
    if (!CheckedWrite::writeAll(file, text.toUtf8())) {
        const QString reason = file.errorString();
        file.resize(before);
        return fail(QStringLiteral("The session log was not written completely:"), reason);
    }
    return true;
}
