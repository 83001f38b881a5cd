/*
 * Builds the requests to the server's synchronisation scripts and reads their replies. Host and
 * time-out live in two file-level variables: the setters change them, and endpoint and request
 * read them on every call, so a changed setting applies to the next request built. Queries and the
 * ten-part upload form are put together item by item. Replies are classified by the substrings
 * they contain. A listing body first goes through readListing, which keeps the JSON objects that
 * have a file name; parseListing then turns each into a SyncFile and drops names that are not
 * plain file names.
 */
#include "syncprotocol.h"

#include "app/networkerrortext.h"

#include <QDebug>
#include <QHttpMultiPart>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QNetworkRequest>
#include <QStandardPaths>
#include <QSysInfo>

#include <cmath>

namespace SyncProtocol {

namespace {
// setHost stores this trimmed; endpoint reads it afresh for each URL.
QString serverHost = QStringLiteral("127.0.0.1:8088");
// Copied into each request as a transfer time-out, so it counts time without data moving, not the
// length of the whole request.
int requestTimeout = 30000;

// One form-data part named name with body as its bytes; callers add a content type afterwards
// where a part needs one.
QHttpPart textPart(const QString& name, const QByteArray& body)
{
    QHttpPart part;
    part.setHeader(QNetworkRequest::ContentDispositionHeader,
                   QStringLiteral("form-data; name=\"%1\"").arg(name));
    part.setBody(body);
    return part;
}
} // namespace

QString host()
{
    return serverHost;
}

void setHost(const QString& value)
{
    serverHost = value.trimmed();
}

int timeoutMs()
{
    return requestTimeout;
}

void setTimeoutMs(int milliseconds)
{
    requestTimeout = milliseconds;
}

// The match is exact, so "Modus1" or " modus1" gives http.
QString scheme(const QString& connectionMode)
{
    return connectionMode == QLatin1String("modus1") ? QStringLiteral("https") : QStringLiteral("http");
}

// The URL holds only scheme, host and script path; callers attach the query items.
QUrl endpoint(const QString& script, const QString& connectionMode)
{
    QUrl url;
    url.setScheme(scheme(connectionMode));
    // The setting may carry a port; anything that is not a plain authority gives an invalid URL.
    url.setAuthority(serverHost, QUrl::StrictMode);
    url.setPath(script);
    return url;
}

QNetworkRequest request(const QUrl& url)
{
    QNetworkRequest req(url);
    req.setTransferTimeout(requestTimeout);
    return req;
}

QUrlQuery listQuery(const QString& key)
{
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("Order"), QStringLiteral("giveMeAllFilesOfThisUser"));
    query.addQueryItem(QStringLiteral("regKey"), key);
    return query;
}

// Items go in the order Order, fileName, regKey, path.
QUrlQuery downloadQuery(const SyncFile& file, const QString& key)
{
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("Order"), QStringLiteral("download"));
    query.addQueryItem(QStringLiteral("fileName"), file.fileName);
    // The key goes through Latin-1 bytes read back as UTF-8, as the server has always received it.
    const QByteArray latin = key.toLatin1();
    query.addQueryItem(QStringLiteral("regKey"), QString::fromUtf8(latin.constData()));
    query.addQueryItem(QStringLiteral("path"), file.path);
    return query;
}

QUrlQuery restoreQuery(const QString& key, const QString& fileName)
{
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("Order"), QStringLiteral("restoreFiles"));
    query.addQueryItem(QStringLiteral("regKey"), key);
    query.addQueryItem(QStringLiteral("file2Restore"), fileName);
    return query;
}

QUrlQuery removeQuery(const QString& key, const QString& fileName)
{
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("Order"), QStringLiteral("removeFiles"));
    query.addQueryItem(QStringLiteral("regKey"), key);
    query.addQueryItem(QStringLiteral("file2Remove"), fileName);
    return query;
}

// Carries neither key nor path, only the order and the file name.
QUrlQuery databaseDownloadQuery(const QString& fileName)
{
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("Order"), QStringLiteral("download"));
    query.addQueryItem(QStringLiteral("fileName"), fileName);
    return query;
}

// USER is tried first, then USERNAME; the result is empty when neither is set.
QString userName()
{
    QString name = qEnvironmentVariable("USER");
    if (name.isEmpty())
        name = qEnvironmentVariable("USERNAME");
    return name;
}

QString versionText()
{
    return QStringLiteral("%1.%2.%3").arg(4).arg(2).arg(2);
}

// The form is created with new and no parent, so the caller owns it and must keep it alive until
// the upload's reply is finished. Every text part after the name goes through toLatin1, so
// characters outside Latin-1 become question marks.
QHttpMultiPart* uploadForm(const SyncFile& file, const QString& key, const QString& firstPartName)
{
    auto* form = new QHttpMultiPart(QHttpMultiPart::FormDataType);

    QHttpPart name = textPart(firstPartName, file.fileName.toUtf8());
    // The server has always received the whole header line as the value.
    name.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("Content-Type: text/html; charset=UTF-8"));
    form->append(name);
    form->append(textPart(QStringLiteral("kelvApp"), QByteArrayLiteral("kelv_desktop")));
    form->append(textPart(QStringLiteral("Version"), versionText().toLatin1()));
    form->append(textPart(QStringLiteral("Language"), QLocale::system().name().toLatin1()));
    // The file's bytes go unchanged as the data part, marked as JSON.
    QHttpPart data = textPart(QStringLiteral("SendungDatabase"), file.data);
    data.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    form->append(data);
    form->append(textPart(QStringLiteral("regKey"), key.toLatin1()));
    form->append(textPart(QStringLiteral("DocumentsFolder"),
                          QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation).toLatin1()));
    form->append(textPart(QStringLiteral("UserName"), userName().toLatin1()));
    form->append(textPart(QStringLiteral("CPU"), QSysInfo::currentCpuArchitecture().toLatin1()));
    form->append(textPart(QStringLiteral("lastModified"), file.lastModified.toLatin1()));
    return form;
}

// The marker may stand anywhere in the body, not only as the whole reply.
bool isDownloadFailure(const QByteArray& body)
{
    return body.contains("download-failed");
}

// An empty body counts as failure, and the failure marker wins when both markers appear. A body
// with neither marker gives None.
Outcome restoreOutcome(const QByteArray& body)
{
    if (body.isEmpty() || body.contains("restore-failed"))
        return Outcome::Failure;
    return body.contains("restore-success") ? Outcome::Success : Outcome::None;
}

Outcome removeOutcome(const QByteArray& body)
{
    if (body.isEmpty() || body.contains("remove-failed"))
        return Outcome::Failure;
    return body.contains("remove-success") ? Outcome::Success : Outcome::None;
}

// Refuses both platforms' separators, the drive colon and control characters, as well as the exact
// names "." and "..". For example, "../a" fails at the slash and "a:b" fails at the colon, while
// "..a" passes.
bool isSafeFileName(const QString& fileName)
{
    if (fileName.isEmpty() || fileName == QLatin1String(".") || fileName == QLatin1String(".."))
        return false;
    for (const QChar c : fileName) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char(':') || c.unicode() < 0x20)
            return false;
    }
    return true;
}

// "rates.tar.gz" gives "rates"; a name without a dot comes back whole, and ".x" gives empty text.
QString baseNameOf(const QString& fileName)
{
    return fileName.section(QLatin1Char('.'), 0, 0);
}

QString timeText(const QDateTime& time)
{
    return time.toString(timeFormat);
}

bool isTimeText(const QString& text)
{
    // "yyyy-MM-dd hh:mm:ss"
    static const char pattern[] = "0000-00-00 00:00:00";
    // Checking the length first keeps the loop below from reading past the end.
    if (text.size() != 19)
        return false;
    for (int i = 0; i < 19; ++i) {
        const QChar c = text.at(i);
        // A '0' in the pattern stands for any ASCII digit; every other place must hold exactly the
        // pattern's separator.
        if (pattern[i] == '0' ? !(c >= QLatin1Char('0') && c <= QLatin1Char('9')) : c != QLatin1Char(pattern[i]))
            return false;
    }
    // The shape check above leaves only digits in each slice, so toInt always gets a number here.
    const auto number = [&text](int from, int length) { return text.midRef(from, length).toInt(); };
    // The shape alone lets through the 30th of February or hour 25; the calendar check refuses
    // them.
    return QDate::isValid(number(0, 4), number(5, 2), number(8, 2))
        && QTime::isValid(number(11, 2), number(14, 2), number(17, 2));
}

int compareTimes(const QString& a, const QString& b)
{
    // An empty or malformed time on either side makes the pair read as equal rather than ordered.
    if (!isTimeText(a) || !isTimeText(b))
        return 0;
    // For two valid texts the first differing character decides, for example month 09 against 10
    // at the month's first digit, which is the same as comparing the times.
    return a.compare(b);
}

namespace {
// The four keys parseListing reads from each listing object.
const QString fileNameKey = QStringLiteral("fileName");
const QString lastModifiedKey = QStringLiteral("lastModified");
const QString typeKey = QStringLiteral("type");
const QString pathKey = QStringLiteral("path");

// A value of an entry as text: a number as it reads, a truth value as "true" or "false", and
// null, a missing key, an object or an array as empty text.
QString textOf(const QJsonValue& value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Double: {
        // Whole numbers up to 2^53 are held exactly and read without an exponent.
        const double number = value.toDouble();
        if (std::abs(number) <= 9007199254740992.0 && number == std::trunc(number))
            return QString::number(qint64(number));
        // Other numbers, such as 1.5 or 1e20, get the shortest text that reads back as the same
        // double.
        return QString::number(number, 'g', QLocale::FloatingPointShortest);
    }
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    default:
        return QString();
    }
}

// An object with a file name; its other values are read as text, whatever they are.
bool isFileRecord(const QJsonValue& value)
{
    // A name sent as a number counts, because textOf makes it text; an empty string, null or an
    // object as the name does not.
    return value.isObject() && !textOf(value.toObject().value(fileNameKey)).isEmpty();
}

// The file records a listing body holds, with how many entries were none; false for a body
// that is no listing: not a JSON array, or a non-empty array without a single record.
bool readListing(const QByteArray& body, QJsonArray* records, int* skipped)
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(body, &error);
    if (error.error != QJsonParseError::NoError) {
        qDebug() << "fromJson failed: " << error.errorString();
        // A broken reply can be megabytes long; the start tells what came.
        qDebug() << NetworkErrorText::excerpt(body);
        return false;
    }
    // A JSON object or scalar parses without error but is no listing.
    if (!doc.isArray())
        return false;
    const QJsonArray entries = doc.array();
    // records is appended to and never cleared, so the skipped count below is right only when it
    // comes in empty.
    for (const QJsonValue& value : entries) {
        if (isFileRecord(value))
            records->append(value);
    }
    *skipped = entries.size() - records->size();
    // An empty array is a listing of no files. For example, three entries of which none is a
    // record give false; with one record they give true and skipped 2.
    return entries.isEmpty() || !records->isEmpty();
}
} // namespace

// Parses the whole body only to answer yes or no; the records found are discarded.
bool isListing(const QByteArray& body)
{
    QJsonArray records;
    int skipped = 0;
    return readListing(body, &records, &skipped);
}

QList<SyncFile> parseListing(const QByteArray& body, QStringList* refused, int* skipped)
{
    QList<SyncFile> files;
    QJsonArray array;
    int notRecords = 0;
    const bool listing = readListing(body, &array, &notRecords);
    // A body that is no listing reports 0 skipped, not a count from a partial read.
    if (skipped)
        *skipped = listing ? notRecords : 0;
    if (!listing)
        return files;
    files.reserve(array.size());
    for (const QJsonValue& value : qAsConst(array)) {
        const QJsonObject object = value.toObject();
        SyncFile file;
        file.fileName = textOf(object.value(fileNameKey));
        file.lastModified = textOf(object.value(lastModifiedKey));
        file.type = textOf(object.value(typeKey));
        file.path = textOf(object.value(pathKey));
        // All four values are read before the check so that the refused name can be logged.
        // Refused names are not counted in skipped, and each is reported once however often it
        // comes.
        if (!isSafeFileName(file.fileName)) {
            qWarning() << "Sync listing: refused file name" << file.fileName;
            if (refused && !refused->contains(file.fileName))
                refused->append(file.fileName);
            continue;
        }
        file.baseName = baseNameOf(file.fileName);
        files.append(file);
    }
    return files;
}

} // namespace SyncProtocol
