#include "sessionlog.h"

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

bool SessionLog::append(const QString& sessionsFolder, const QDate& day, const QString& text)
{
    QDir().mkpath(sessionsFolder);
    QFile file(filePath(sessionsFolder, day));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
        qWarning() << "The session log could not be opened:" << file.fileName() << file.errorString();
        return false;
    }
    const QByteArray bytes = text.toUtf8();
    if (file.write(bytes) != bytes.size()) {
        qWarning() << "The session log was not written completely:" << file.fileName() << file.errorString();
        return false;
    }
    return true;
}
