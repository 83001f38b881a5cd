#include "analysisfile.h"

#include "app/checkedwrite.h"
#include "app/clientfolder.h"

#include <QBuffer>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>

namespace {

const QString suffix = QStringLiteral("___KElV_Analyse.json");

const QString& fallbackBase64();

QJsonObject destinationRow(const DatenbankForm& entry)
{
    QJsonArray prozente;
    for (int p : entry.ebenenProzente)
        prozente.append(p);

    // The bytes as the database holds them where they are PNG already: no decoding.
    const QByteArray png = entry.picture.pngBytes();

    QJsonObject row;
    row.insert(QStringLiteral("beschreibung"), entry.beschreibung);
    row.insert(QStringLiteral("datenbankName"), entry.datenbankName);
    row.insert(QStringLiteral("ebenenProzente"), prozente);
    row.insert(QStringLiteral("intensity"), entry.intensity);
    row.insert(QStringLiteral("picture"), png.isEmpty() ? fallbackBase64() : QString::fromLatin1(png.toBase64()));
    row.insert(QStringLiteral("potenz"), entry.potenz);
    row.insert(QStringLiteral("sendeText"), entry.sendeText);
    row.insert(QStringLiteral("text"), entry.text);
    return row;
}

// The built-in picture, encoded once for the whole session.
const QString& fallbackBase64()
{
    static const QString encoded = AnalysisFile::pngBase64(QImage(AnalysisFile::fallbackPicture));
    return encoded;
}

} // namespace

namespace AnalysisFile {

const QString fallbackPicture = QStringLiteral(":/Kelv_mobil_circle_02_200_200_Vorschau.png");

QString fileName(const QDateTime& stamp, const KlientStruct& klient, int number)
{
    QString name = stamp.toString(QStringLiteral("yyyy_MM_dd___hh-mm-ss")) + QStringLiteral("___")
                   + ClientFolder::folderName(klient);
    if (number > 1)
        name += QLatin1Char('_') + QString::number(number);
    return name + suffix;
}

QString pngBase64(const QImage& picture)
{
    if (picture.isNull())
        return QString();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The fastest zlib level: a camera photo takes a fraction of the default's time
    // for a few percent more bytes, and the pixels are the same.
    QImageWriter writer(&buffer, "PNG");
    writer.setQuality(80);
    writer.write(picture);
    return QString::fromLatin1(bytes.toBase64());
}

QJsonObject build(const QList<DatenbankForm>& sortedList, const QImage& analysedImage, const KlientStruct& klient,
                  const Focus& focus, const QDateTime& datum)
{
    QJsonObject destination;
    for (int i = 0; i < sortedList.size(); ++i)
        destination.insert(QStringLiteral("zeile%1").arg(i, 5, 10, QLatin1Char('0')), destinationRow(sortedList.at(i)));

    QJsonObject focusRow;
    focusRow.insert(QStringLiteral("text"), QStringLiteral("Fokus:\n") + focus.text);
    if (!focus.picture.isNull())
        focusRow.insert(QStringLiteral("picture"), pngBase64(focus.picture.toImage()));

    QJsonObject targetRow;
    targetRow.insert(QStringLiteral("picture"), pngBase64(analysedImage));
    targetRow.insert(QStringLiteral("text"), klient.vorname + QLatin1Char('_') + klient.nachname);

    QJsonObject analyse;
    analyse.insert(QStringLiteral("datum"), QJsonValue::fromVariant(datum));
    analyse.insert(QStringLiteral("destination"), destination);
    analyse.insert(QStringLiteral("focus"), QJsonObject{{QStringLiteral("zeile0"), focusRow}});
    analyse.insert(QStringLiteral("target"), QJsonObject{{QStringLiteral("zeile0"), targetRow}});

    return QJsonObject{{QStringLiteral("00001"), analyse}};
}

QString save(const QJsonObject& analysis, const QString& testsFolder, const QString& clientFolder,
             const QDateTime& stamp, const KlientStruct& klient, QString* errorText)
{
    QDir().mkpath(testsFolder);
    QDir().mkpath(clientFolder);

    int number = 1;
    QString name = fileName(stamp, klient, number);
    while (QFile::exists(testsFolder + QLatin1Char('/') + name) || QFile::exists(clientFolder + QLatin1Char('/') + name))
        name = fileName(stamp, klient, ++number);

    const QByteArray json = QJsonDocument(analysis).toJson(QJsonDocument::Indented);
    QString reason;
    const QString testsPath = testsFolder + QLatin1Char('/') + name;
    if (!CheckedWrite::saveNewFile(testsPath, json, &reason)) {
        qWarning() << "Couldn't open save file." << testsPath << reason;
        if (errorText)
            *errorText = QDir::toNativeSeparators(testsPath) + QStringLiteral(": ") + reason;
        return QString();
    }
    const QString clientPath = clientFolder + QLatin1Char('/') + name;
    if (!CheckedWrite::saveNewFile(clientPath, json, &reason)) {
        qWarning() << "Couldn't open save file." << clientPath << reason;
        if (errorText)
            *errorText = QDir::toNativeSeparators(clientPath) + QStringLiteral(": ") + reason;
    }
    return name;
}

} // namespace AnalysisFile
