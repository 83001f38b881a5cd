#include "analysisfile.h"

#include "app/checkedwrite.h"
#include "app/checkedfolder.h"
#include "app/clientfolder.h"

#include <QBuffer>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QImageWriter>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>

#include <algorithm>
#include <limits>

namespace {

const QString suffix = QStringLiteral("___KElV_Analyse.json");

const QByteArray& fallbackPng();

// The pictures of a document, PNG bytes in the order the JSON writer puts them: the
// rows (their keys sort by position), then the focus, then the target. When they
// are collected apart, the document holds empty strings in their place.
class Pictures
{
public:
    explicit Pictures(QList<QByteArray>* apart)
        : m_apart(apart)
    {
    }

    QString value(const QByteArray& png) const
    {
        if (!m_apart)
            return QString::fromLatin1(png.toBase64());
        m_apart->append(png);
        return QStringLiteral("");
    }

private:
    QList<QByteArray>* m_apart;
};

QByteArray encodePng(const QImage& picture)
{
    if (picture.isNull())
        return QByteArray();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The fastest zlib level: a camera photo takes a fraction of the default's time
    // for a few percent more bytes, and the pixels are the same.
    QImageWriter writer(&buffer, "PNG");
    writer.setQuality(80);
    writer.write(picture);
    return bytes;
}

int base64Size(int bytes)
{
    return (bytes + 2) / 3 * 4;
}

// Standard Base64 with padding, written straight into `out`, which has room for it.
char* appendBase64(char* out, const QByteArray& bytes)
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    const auto* in = reinterpret_cast<const uchar*>(bytes.constData());
    const int whole = bytes.size() / 3 * 3;
    for (int i = 0; i < whole; i += 3) {
        const quint32 n = (quint32(in[i]) << 16) | (quint32(in[i + 1]) << 8) | in[i + 2];
        *out++ = alphabet[(n >> 18) & 63];
        *out++ = alphabet[(n >> 12) & 63];
        *out++ = alphabet[(n >> 6) & 63];
        *out++ = alphabet[n & 63];
    }
    const int rest = bytes.size() - whole;
    if (rest > 0) {
        const quint32 n = (quint32(in[whole]) << 16) | (rest == 2 ? quint32(in[whole + 1]) << 8 : 0);
        *out++ = alphabet[(n >> 18) & 63];
        *out++ = alphabet[(n >> 12) & 63];
        *out++ = rest == 2 ? alphabet[(n >> 6) & 63] : '=';
        *out++ = '=';
    }
    return out;
}

QJsonObject destinationRow(const DatenbankForm& entry, const Pictures& pictures)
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
    row.insert(QStringLiteral("picture"), pictures.value(png.isEmpty() ? fallbackPng() : png));
    row.insert(QStringLiteral("potenz"), entry.potenz);
    row.insert(QStringLiteral("sendeText"), entry.sendeText);
    row.insert(QStringLiteral("text"), entry.text);
    return row;
}

// The built-in picture, encoded once for the whole session.
const QByteArray& fallbackPng()
{
    static const QByteArray encoded = encodePng(QImage(AnalysisFile::fallbackPicture));
    return encoded;
}

QJsonObject buildDocument(const QList<DatenbankForm>& sortedList, const QImage& analysedImage,
                          const KlientStruct& klient, const AnalysisFile::Focus& focus, const QDateTime& datum,
                          const Pictures& pictures)
{
    QJsonObject destination;
    for (int i = 0; i < sortedList.size(); ++i)
        destination.insert(QStringLiteral("zeile%1").arg(i, 5, 10, QLatin1Char('0')),
                           destinationRow(sortedList.at(i), pictures));

    QJsonObject focusRow;
    focusRow.insert(QStringLiteral("text"), QStringLiteral("Fokus:\n") + focus.text);
    if (!focus.picture.isNull())
        focusRow.insert(QStringLiteral("picture"), pictures.value(encodePng(focus.picture.toImage())));

    QJsonObject targetRow;
    targetRow.insert(QStringLiteral("picture"), pictures.value(encodePng(analysedImage)));
    targetRow.insert(QStringLiteral("text"), klient.vorname + QLatin1Char('_') + klient.nachname);

    QJsonObject analyse;
    analyse.insert(QStringLiteral("datum"), QJsonValue::fromVariant(datum));
    analyse.insert(QStringLiteral("destination"), destination);
    analyse.insert(QStringLiteral("focus"), QJsonObject{{QStringLiteral("zeile0"), focusRow}});
    analyse.insert(QStringLiteral("target"), QJsonObject{{QStringLiteral("zeile0"), targetRow}});

    return QJsonObject{{QStringLiteral("00001"), analyse}};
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
    return QString::fromLatin1(encodePng(picture).toBase64());
}

QJsonObject build(const QList<DatenbankForm>& sortedList, const QImage& analysedImage, const KlientStruct& klient,
                  const Focus& focus, const QDateTime& datum)
{
    return buildDocument(sortedList, analysedImage, klient, focus, datum, Pictures(nullptr));
}

QByteArray toJson(const QList<DatenbankForm>& sortedList, const QImage& analysedImage, const KlientStruct& klient,
                  const Focus& focus, const QDateTime& datum)
{
    QList<QByteArray> pictures;
    const QByteArray skeleton =
        QJsonDocument(buildDocument(sortedList, analysedImage, klient, focus, datum, Pictures(&pictures)))
            .toJson(QJsonDocument::Indented);

    // Every quote inside a text is escaped, so this key and its empty value can only be
    // one of the picture places, met in the order the pictures were collected.
    static const QByteArray place("\"picture\": \"\"");
    qint64 size = skeleton.size();
    for (const QByteArray& picture : qAsConst(pictures))
        size += base64Size(picture.size());
    // A byte array holds at most 2 GB.
    if (size >= std::numeric_limits<int>::max()) {
        qWarning() << "The analysis file would be too large:" << size << "bytes";
        return QByteArray();
    }
    // One buffer, the pictures encoded straight into it: a large analysis is mostly
    // picture bytes, and every extra copy of them shows.
    QByteArray json(int(size), Qt::Uninitialized);
    char* out = json.data();
    int from = 0;
    for (const QByteArray& picture : qAsConst(pictures)) {
        const int at = skeleton.indexOf(place, from);
        if (at < 0)
            return QJsonDocument(build(sortedList, analysedImage, klient, focus, datum)).toJson(QJsonDocument::Indented);
        const int valueStart = at + place.size() - 1;
        out = std::copy(skeleton.constData() + from, skeleton.constData() + valueStart, out);
        out = appendBase64(out, picture);
        from = valueStart;
    }
    std::copy(skeleton.constData() + from, skeleton.constData() + skeleton.size(), out);
    return json;
}

QString save(const QJsonObject& analysis, const QString& testsFolder, const QString& clientFolder,
             const QDateTime& stamp, const KlientStruct& klient, QString* errorText)
{
    return save(QJsonDocument(analysis).toJson(QJsonDocument::Indented), testsFolder, clientFolder, stamp, klient,
                errorText);
}

QString save(const QByteArray& json, const QString& testsFolder, const QString& clientFolder,
             const QDateTime& stamp, const KlientStruct& klient, QString* errorText)
{
    const auto tell = [errorText](const QString& reason) {
        if (errorText)
            *errorText = reason;
    };
    // A folder's refusal is a sentence of its own; any other failure is named with its folder.
    const auto folderFailed = [&tell](const CheckedFolder& folder, const char* refusedWarning) {
        if (folder.isRefused()) {
            qWarning() << refusedWarning << folder.error();
            tell(folder.error());
        } else {
            qWarning() << "Couldn't open save file." << folder.path() << folder.error();
            tell(QDir::toNativeSeparators(folder.path()) + QStringLiteral(": ") + folder.error());
        }
    };
    // File names tell whose analysis it is: the folders are their owner's alone, and a folder
    // of another user's on the way takes no copy (the message names it).
    const CheckedFolder tests =
        CheckedFolder::open(testsFolder, CheckedFolder::Make::IfMissing, CheckedFolder::Purpose::ClientData);
    if (!tests.isOpen()) {
        folderFailed(tests, "Analysis not saved:");
        return QString();
    }
    const CheckedFolder client =
        CheckedFolder::open(clientFolder, CheckedFolder::Make::IfMissing, CheckedFolder::Purpose::ClientData);

    int number = 1;
    QString name = fileName(stamp, klient, number);
    while (QFile::exists(testsFolder + QLatin1Char('/') + name) || QFile::exists(clientFolder + QLatin1Char('/') + name))
        name = fileName(stamp, klient, ++number);

    const QString testsPath = testsFolder + QLatin1Char('/') + name;
    if (json.isEmpty()) {
        if (errorText)
            *errorText = QDir::toNativeSeparators(testsPath) + QStringLiteral(": too large");
        return QString();
    }
    QString reason;
    // Analyses are personal data, in the tests folder as in the client's.
    CheckedWrite::TemporariesFolder testsTemporaries(tests);
    if (!CheckedWrite::saveNewFile(testsTemporaries, name, json, &reason, CheckedWrite::privatePermissions)) {
        qWarning() << "Couldn't open save file." << testsPath << reason;
        tell(QDir::toNativeSeparators(testsPath) + QStringLiteral(": ")
             + ClientFolder::reasonForClientName(reason, klient));
        return QString();
    }
    if (!client.isOpen()) {
        folderFailed(client, "Analysis not copied into the client's folder:");
        return name;
    }
    const QString clientPath = clientFolder + QLatin1Char('/') + name;
    CheckedWrite::TemporariesFolder clientTemporaries(client);
    if (!CheckedWrite::saveNewFile(clientTemporaries, name, json, &reason, CheckedWrite::privatePermissions)) {
        qWarning() << "Couldn't open save file." << clientPath << reason;
        tell(QDir::toNativeSeparators(clientPath) + QStringLiteral(": ")
             + ClientFolder::reasonForClientName(reason, klient));
    }
    return name;
}

} // namespace AnalysisFile
