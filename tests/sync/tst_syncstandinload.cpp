#include "syncserverfixture.h"
#include "testenvironment.h"

#include "sync/syncprotocol.h"

#include <QCryptographicHash>
#include <QHttpMultiPart>
#include <QMap>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRandomGenerator>
#include <QSet>
#include <QSignalSpy>

#include <functional>
#include <memory>

// The server stand-in as a real PHP server runs it, with several workers taking requests at
// once: uploads, downloads and listings of one account run side by side, and every byte that
// comes back is checked against what the server answered as stored.
namespace {

const QString key = QStringLiteral("load-key");
const QString uploadPart = QStringLiteral("fileNameUpload");
const QString archivePrefix = QStringLiteral("Kelv_KRU_Server/SyncFiles/archive/");

// Each stored version carries its number in its modification time, so a listing tells
// which version the server's bookkeeping holds for a name.
const QDateTime firstTime(QDate(2021, 1, 1), QTime(0, 0), Qt::UTC);

QString timeOf(int version)
{
    return firstTime.addSecs(version).toString(SyncProtocol::timeFormat);
}

int versionOfTime(const QString& time)
{
    QDateTime parsed = QDateTime::fromString(time, SyncProtocol::timeFormat);
    if (!parsed.isValid())
        return -1;
    parsed.setTimeSpec(Qt::UTC);
    return int(firstTime.secsTo(parsed));
}

// The bytes of one version of a file: its name and number, then bytes that follow from them,
// of a length that differs from version to version.
QByteArray contentOf(const QString& name, int version)
{
    const QByteArray head = name.toUtf8() + '|' + QByteArray::number(version) + '|';
    const int size = 256 + (version * 7919) % 16384;
    QByteArray bytes = head;
    QByteArray block = head;
    while (bytes.size() < size) {
        block = QCryptographicHash::hash(block, QCryptographicHash::Sha256);
        bytes += block;
    }
    bytes.truncate(size);
    return bytes;
}

// The version a body holds whole, or -1 when it is no version of that name.
int versionOfContent(const QString& name, const QByteArray& body)
{
    const QList<QByteArray> fields = body.left(300).split('|');
    if (fields.size() < 3 || fields.at(0) != name.toUtf8())
        return -1;
    bool ok = false;
    const int version = fields.at(1).toInt(&ok);
    return ok && version >= 0 && body == contentOf(name, version) ? version : -1;
}

// Several clients of one account at once, each sending its next request when its last one
// is answered. Uploads of one name follow each other, so a name's versions are stored in the
// order they are numbered and every answer can be checked against the newest one stored.
class LoadRun : public QObject
{
    Q_OBJECT

public:
    LoadRun(int names, int clients)
    {
        for (int i = 0; i < names; ++i)
            fileNames << QStringLiteral("Datei%1.pro").arg(i, 2, 10, QLatin1Char('0'));
        // Each manager keeps up to six connections to one server.
        for (int i = 0; i < (clients + 5) / 6; ++i)
            managers << new QNetworkAccessManager(this);
        clientCount = clients;
    }

    int requests = 0;
    qint64 bytesChecked = 0;
    // Every problem found, and per kind of request how many requests had one.
    QStringList failures;
    QMap<QString, int> failedRequests;

    int failedRequestCount() const
    {
        int count = 0;
        for (const int n : failedRequests)
            count += n;
        return count;
    }

    // Sends count requests, then checks what the server holds in the end; emits done.
    void start(int count)
    {
        toSend = count;
        for (int client = 0; client < clientCount; ++client)
            next(client);
    }

signals:
    void done();

private:
    QNetworkAccessManager* managerOf(int client) const { return managers.at(client % managers.size()); }

    // Counts a request of this kind as failed when its check found a problem.
    void settle(const QString& kind, int problemsBefore)
    {
        if (failures.size() > problemsBefore)
            ++failedRequests[kind];
    }

    QNetworkReply* get(int client, const QUrlQuery& query)
    {
        ++requests;
        QUrl url = SyncProtocol::endpoint(SyncProtocol::fileScript, QString());
        url.setQuery(query);
        return managerOf(client)->get(SyncProtocol::request(url));
    }

    // What came, or why nothing came.
    bool bodyOf(QNetworkReply* reply, QByteArray* body, const QString& what)
    {
        reply->deleteLater();
        if (reply->error() != QNetworkReply::NoError) {
            failures << QStringLiteral("%1: %2").arg(what, reply->errorString());
            return false;
        }
        *body = reply->readAll();
        return true;
    }

    void next(int client)
    {
        if (toSend == 0) {
            if (--clientCount == 0)
                checkTheEnd();
            return;
        }
        --toSend;
        const quint32 pick = random.bounded(100);
        QStringList idle;
        for (const QString& name : qAsConst(fileNames)) {
            if (!uploading.contains(name))
                idle << name;
        }
        if (pick < 40 && !idle.isEmpty())
            upload(client, idle.at(int(random.bounded(quint32(idle.size())))));
        else if (pick < 80)
            download(client, fileNames.at(int(random.bounded(quint32(fileNames.size())))));
        else
            list(client);
    }

    void upload(int client, const QString& name)
    {
        const int version = nextVersion++;
        SyncFile file;
        file.fileName = name;
        file.data = contentOf(name, version);
        file.lastModified = timeOf(version);
        uploading.insert(name);
        ++requests;
        QHttpMultiPart* form = SyncProtocol::uploadForm(file, key, uploadPart);
        QNetworkReply* reply = managerOf(client)->post(
            SyncProtocol::request(SyncProtocol::endpoint(SyncProtocol::fileScript, QString())), form);
        form->setParent(reply);
        connect(reply, &QNetworkReply::finished, this, [this, reply, client, name, version] {
            const int problemsBefore = failures.size();
            uploading.remove(name);
            const QString what = QStringLiteral("upload of %1 version %2").arg(name).arg(version);
            QByteArray body;
            if (bodyOf(reply, &body, what)) {
                if (body == "upload-success") {
                    newest[name] = version;
                    stored.insert(qMakePair(name, version));
                } else {
                    failures << QStringLiteral("%1 answered \"%2\"").arg(what, QString::fromUtf8(body.left(80)));
                }
            }
            settle(QStringLiteral("uploads"), problemsBefore);
            next(client);
        });
    }

    void download(int client, const QString& name)
    {
        SyncFile file;
        file.fileName = name;
        file.path = SyncProtocol::userFilesPrefix + name;
        const int newestBefore = newest.value(name, -1);
        QNetworkReply* reply = get(client, SyncProtocol::downloadQuery(file, key));
        connect(reply, &QNetworkReply::finished, this, [this, reply, client, name, newestBefore] {
            const int problemsBefore = failures.size();
            checkDownload(reply, name, newestBefore, QStringLiteral("download of %1").arg(name));
            settle(QStringLiteral("downloads"), problemsBefore);
            next(client);
        });
    }

    // A download holds a whole version stored no earlier than the newest answered as stored
    // before it was asked for; a name never stored is refused.
    int checkDownload(QNetworkReply* reply, const QString& name, int newestBefore, const QString& what)
    {
        QByteArray body;
        if (!bodyOf(reply, &body, what))
            return -1;
        if (SyncProtocol::isDownloadFailure(body)) {
            if (newestBefore >= 0)
                failures << QStringLiteral("%1: refused after version %2 was stored").arg(what).arg(newestBefore);
            return -1;
        }
        const int version = versionOfContent(name, body);
        if (version < 0)
            failures << QStringLiteral("%1: %2 bytes that are no version of it").arg(what).arg(body.size());
        else if (version < newestBefore)
            failures << QStringLiteral("%1: version %2 after version %3 was stored").arg(what).arg(version).arg(newestBefore);
        else
            bytesChecked += body.size();
        return version;
    }

    void list(int client)
    {
        const QHash<QString, int> newestBefore = newest;
        QNetworkReply* reply = get(client, SyncProtocol::listQuery(key));
        connect(reply, &QNetworkReply::finished, this, [this, reply, client, newestBefore] {
            const int problemsBefore = failures.size();
            QList<SyncFile> listed;
            if (readListing(reply, &listed)) {
                QHash<QString, int> current;
                for (const SyncFile& file : qAsConst(listed)) {
                    if (file.path.startsWith(SyncProtocol::userFilesPrefix) && !file.path.startsWith(archivePrefix))
                        current.insert(file.fileName, versionOfTime(file.lastModified));
                }
                for (auto it = newestBefore.cbegin(); it != newestBefore.cend(); ++it) {
                    if (current.value(it.key(), -1) < it.value())
                        failures << QStringLiteral("listing: %1 as version %2 after version %3 was stored")
                                        .arg(it.key())
                                        .arg(current.value(it.key(), -1))
                                        .arg(it.value());
                }
            }
            settle(QStringLiteral("listings"), problemsBefore);
            next(client);
        });
    }

    bool readListing(QNetworkReply* reply, QList<SyncFile>* listed)
    {
        QByteArray body;
        if (!bodyOf(reply, &body, QStringLiteral("listing")))
            return false;
        if (!SyncProtocol::isListing(body)) {
            failures << QStringLiteral("listing: unreadable, %1 bytes").arg(body.size());
            return false;
        }
        *listed = SyncProtocol::parseListing(body);
        return true;
    }

    // In the end the server holds each version answered as stored exactly once: the newest of
    // each name as its file, every earlier one as an archive, each listed with its own time.
    void checkTheEnd()
    {
        QNetworkReply* reply = get(0, SyncProtocol::listQuery(key));
        connect(reply, &QNetworkReply::finished, this, [this, reply] {
            const int problemsBefore = failures.size();
            QList<SyncFile> listed;
            if (!readListing(reply, &listed)) {
                settle(QStringLiteral("final listing"), problemsBefore);
                emit done();
                return;
            }
            auto held = std::make_shared<QList<QPair<QString, int>>>();
            auto waiting = std::make_shared<int>(listed.size());
            const auto finish = [this, held] {
                QSet<QPair<QString, int>> found;
                for (const auto& entry : qAsConst(*held)) {
                    if (found.contains(entry))
                        failures << QStringLiteral("%1 version %2 is held twice").arg(entry.first).arg(entry.second);
                    found.insert(entry);
                }
                for (const auto& entry : qAsConst(stored)) {
                    if (!found.contains(entry))
                        failures << QStringLiteral("%1 version %2 was answered as stored and is not held")
                                        .arg(entry.first)
                                        .arg(entry.second);
                }
                emit done();
            };
            // An archive's path names the file it was a copy of.
            const auto nameOf = [](const SyncFile& file) {
                return file.path.startsWith(archivePrefix) ? file.path.section(QLatin1Char('/'), -2, -2)
                                                           : file.fileName;
            };
            for (const SyncFile& file : qAsConst(listed)) {
                const int listedVersion = versionOfTime(file.lastModified);
                if (!file.path.startsWith(archivePrefix) && listedVersion != newest.value(file.fileName, -1))
                    failures << QStringLiteral("end: %1 listed as version %2, newest stored %3")
                                    .arg(file.fileName)
                                    .arg(listedVersion)
                                    .arg(newest.value(file.fileName, -1));
            }
            settle(QStringLiteral("final listing"), problemsBefore);
            if (listed.isEmpty())
                finish();
            int client = 0;
            for (const SyncFile& file : qAsConst(listed)) {
                const QString name = nameOf(file);
                const int listedVersion = versionOfTime(file.lastModified);
                QNetworkReply* download = get(client++, SyncProtocol::downloadQuery(file, key));
                connect(download, &QNetworkReply::finished, this,
                        [this, download, file, name, listedVersion, held, waiting, finish] {
                            const int problemsBefore = failures.size();
                            const QString what = QStringLiteral("end: download of %1").arg(file.fileName);
                            const int version = checkDownload(download, name, -1, what);
                            if (version >= 0 && version != listedVersion)
                                failures << QStringLiteral("%1: holds version %2, listed as version %3")
                                                .arg(what)
                                                .arg(version)
                                                .arg(listedVersion);
                            if (version >= 0)
                                held->append(qMakePair(name, version));
                            settle(QStringLiteral("final downloads"), problemsBefore);
                            if (--*waiting == 0)
                                finish();
                        });
            }
        });
    }

    QList<QNetworkAccessManager*> managers;
    QStringList fileNames;
    int clientCount = 0;
    int toSend = 0;
    int nextVersion = 0;
    QRandomGenerator random{20261215};
    QSet<QString> uploading;
    QHash<QString, int> newest;
    QSet<QPair<QString, int>> stored;
};

// Two clients remove one name and store it again, over and over, while four others download
// it: each download brings a whole version of the file, or is answered as failed; never as a
// success without the file.
class RemovalRace : public QObject
{
    Q_OBJECT

public:
    explicit RemovalRace(int downloads)
        : downloadsLeft(downloads)
    {
    }

    int downloadsAnswered = 0;
    int wholeVersions = 0;
    QStringList failures;

    void start()
    {
        for (int client = 0; client < changers; ++client)
            change(client);
        for (int client = 0; client < downloaders; ++client)
            download(client);
    }

signals:
    void done();

private:
    static constexpr int changers = 2;
    static constexpr int downloaders = 4;

    QNetworkReply* get(const QUrlQuery& query)
    {
        QUrl url = SyncProtocol::endpoint(SyncProtocol::fileScript, QString());
        url.setQuery(query);
        return manager.get(SyncProtocol::request(url));
    }

    void stopped()
    {
        if (++clientsStopped == changers + downloaders)
            emit done();
    }

    void change(int client)
    {
        if (downloadsLeft == 0) {
            stopped();
            return;
        }
        QNetworkReply* removal = get(SyncProtocol::removeQuery(key, name));
        connect(removal, &QNetworkReply::finished, this, [this, removal, client] {
            removal->deleteLater();
            SyncFile file;
            file.fileName = name;
            file.data = contentOf(name, nextVersion++);
            file.lastModified = timeOf(0);
            QHttpMultiPart* form = SyncProtocol::uploadForm(file, key, uploadPart);
            QNetworkReply* upload =
                manager.post(SyncProtocol::request(SyncProtocol::endpoint(SyncProtocol::fileScript, QString())), form);
            form->setParent(upload);
            connect(upload, &QNetworkReply::finished, this, [this, upload, client] {
                upload->deleteLater();
                change(client);
            });
        });
    }

    void download(int client)
    {
        if (downloadsLeft == 0) {
            stopped();
            return;
        }
        --downloadsLeft;
        SyncFile file;
        file.fileName = name;
        file.path = SyncProtocol::userFilesPrefix + name;
        QNetworkReply* reply = get(SyncProtocol::downloadQuery(file, key));
        connect(reply, &QNetworkReply::finished, this, [this, reply, client] {
            reply->deleteLater();
            ++downloadsAnswered;
            const QByteArray body = reply->readAll();
            if (reply->error() == QNetworkReply::NoError && !SyncProtocol::isDownloadFailure(body)) {
                if (versionOfContent(name, body) < 0) {
                    failures << QStringLiteral("download %1: answered as a success with %2 bytes that are no "
                                               "version of the file")
                                    .arg(downloadsAnswered)
                                    .arg(body.size());
                    // One is enough: the rest of the run is not needed to show it.
                    downloadsLeft = 0;
                } else {
                    ++wholeVersions;
                }
            }
            download(client);
        });
    }

    const QString name = QStringLiteral("Umkaempft.pro");
    QNetworkAccessManager manager;
    int downloadsLeft = 0;
    int nextVersion = 0;
    int clientsStopped = 0;
};

} // namespace

class TestSyncStandInLoad : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void concurrentRequestsKeepEveryByte();
    void downloadsRacingRemovalsAreWholeOrFailed();

private:
    std::unique_ptr<KelvTest::SyncServerFixture> server;
};

// Each test has a server of its own, with as many workers as a small real server.
void TestSyncStandInLoad::init()
{
    server = std::make_unique<KelvTest::SyncServerFixture>();
    server->setWorkers(8);
    QString error;
    QVERIFY2(server->start(&error), qPrintable(error));
    SyncProtocol::setHost(server->host());
    SyncProtocol::setTimeoutMs(60000);
}

void TestSyncStandInLoad::cleanup()
{
    server.reset();
}

void TestSyncStandInLoad::concurrentRequestsKeepEveryByte()
{
    LoadRun run(12, 24);
    QSignalSpy done(&run, &LoadRun::done);
    run.start(1500);
    QVERIFY(KelvTest::waitWhileProgressing(done, [&run] { return run.requests; }));
    QStringList kinds;
    for (auto it = run.failedRequests.cbegin(); it != run.failedRequests.cend(); ++it)
        kinds << QStringLiteral("%1 %2").arg(it.key()).arg(it.value());
    qInfo().noquote() << QStringLiteral("%1 requests, %2 failed%3, %4 problems, %5 bytes checked")
                             .arg(run.requests)
                             .arg(run.failedRequestCount())
                             .arg(kinds.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(kinds.join(QStringLiteral(", "))))
                             .arg(run.failures.size())
                             .arg(run.bytesChecked);
    QVERIFY2(run.failures.isEmpty(), qPrintable(run.failures.mid(0, 12).join(QLatin1Char('\n'))));

    // The requests were answered by several workers, not one after the other by one.
    QSet<QByteArray> workers;
    for (const QByteArray& line : server->takeLog().split('\n')) {
        if (line.contains("Accepted") && line.startsWith('['))
            workers.insert(line.left(line.indexOf(']')));
    }
    QVERIFY2(workers.size() > 1, qPrintable(QString::number(workers.size())));
}

void TestSyncStandInLoad::downloadsRacingRemovalsAreWholeOrFailed()
{
    RemovalRace race(20000);
    QSignalSpy done(&race, &RemovalRace::done);
    race.start();
    QVERIFY(KelvTest::waitWhileProgressing(done, [&race] { return race.downloadsAnswered; }));
    qInfo().noquote() << QStringLiteral("%1 downloads, %2 whole versions").arg(race.downloadsAnswered).arg(race.wholeVersions);
    QVERIFY2(race.failures.isEmpty(), qPrintable(race.failures.join(QLatin1Char('\n'))));
    // The race was run: downloads found the file as well as missed it.
    QVERIFY(race.wholeVersions > 0);
    QVERIFY(race.wholeVersions < race.downloadsAnswered);
}

KELV_TEST_MAIN(TestSyncStandInLoad)
#include "tst_syncstandinload.moc"
