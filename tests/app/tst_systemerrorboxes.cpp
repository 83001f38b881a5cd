// The boxes that give the system's reason for a failed write give it in the user's language, not
// in the system's English: one window of each kind, each with its write made to fail.
#include "camerafixture.h"
#include "readonlypaths.h"
#include "testenvironment.h"

#include "app/clientfolder.h"
#include "app/datafolder.h"
#include "app/photomove.h"
#include "app/photomovenotice.h"
#include "app/systemerrortext.h"
#include "clients/clientfiles.h"
#include "mainwindow/camera.h"

#include <QDir>
#include <QFile>
#include <QImage>

#include <cerrno>
#include <cstring>
#include <memory>

namespace {

enum class Failure { ClientsFolderIsAFile, ReadOnlySessionsFolder, PhotosClientFolderIsAFile };

QString systemWording(int code)
{
    return QString::fromLocal8Bit(std::strerror(code));
}

// Puts a file where the folder `path` would be.
bool fileInPlaceOf(const QString& path)
{
    QDir(path).removeRecursively();
    if (!QDir().mkpath(QFileInfo(path).path()))
        return false;
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && QFileInfo(path).isFile();
}

} // namespace

Q_DECLARE_METATYPE(Failure)

class TestSystemErrorBoxes : public QObject
{
    Q_OBJECT

    KelvTest::CameraFixture fixture;
    Camera* window = nullptr;

    // One analysis over a built-in database, saved as every analysis is.
    bool analyse()
    {
        if (!fixture.check({QStringLiteral("Farben.pro")}))
            return false;
        QImage photo(64, 48, QImage::Format_RGB32);
        photo.fill(QColor(120, 80, 200));
        return QMetaObject::invokeMethod(window, "processMatrix", Q_ARG(int, 1), Q_ARG(QImage, photo));
    }

private slots:
    void init()
    {
        window = fixture.setUp();
        QVERIFY(fixture.invoke("on_actionDeutsch_triggered"));
    }
    void cleanup() { fixture.tearDown(); }

    void boxGivesTheCauseInTheUsersLanguage_data()
    {
        QTest::addColumn<Failure>("failure");
        // The system's error numbers the write may meet; the first is the one the box names.
        QTest::addColumn<QList<int>>("codes");
        QTest::newRow("analysis: a file in the place of the Clients folder")
            << Failure::ClientsFolderIsAFile << QList<int>{ENOTDIR};
        // Root is refused by the immutable attribute (EPERM), anyone else by the folder's modes.
        QTest::newRow("session log: a read-only Sessions folder")
            << Failure::ReadOnlySessionsFolder << QList<int>{EACCES, EPERM};
        QTest::newRow("photo left: a file in the place of the client's folder")
            << Failure::PhotosClientFolderIsAFile << QList<int>{ENOTDIR};
    }

    void boxGivesTheCauseInTheUsersLanguage()
    {
        QFETCH(Failure, failure);
        QFETCH(QList<int>, codes);
        std::unique_ptr<KelvTest::ReadOnlyPaths> readOnly;
        MessageBox::clearShown();
        switch (failure) {
        case Failure::ClientsFolderIsAFile:
            QVERIFY(fileInPlaceOf(DataFolder::subFolder(QStringLiteral("Clients"))));
            QVERIFY(analyse());
            break;
        case Failure::ReadOnlySessionsFolder: {
            const QString sessions = DataFolder::subFolder(QStringLiteral("Sessions"));
            QVERIFY(QDir().mkpath(sessions));
            readOnly = std::make_unique<KelvTest::ReadOnlyPaths>(QStringList{sessions});
            if (!readOnly->holds())
                QSKIP(qPrintable(readOnly->reason()));
            QVERIFY(analyse());
            break;
        }
        case Failure::PhotosClientFolderIsAFile: {
            const QString photo = KelvTest::homePath() + QStringLiteral("/IMG_00000001.jpg");
            QImage picture(32, 24, QImage::Format_RGB32);
            picture.fill(Qt::darkCyan);
            QVERIFY(picture.save(photo, "JPG"));
            const QString clientFolder = DataFolder::subFolder(QStringLiteral("Clients")) + QStringLiteral("/Winter_Lea");
            QVERIFY(fileInPlaceOf(clientFolder));
            const PhotoMove move = ClientFiles::movePhoto(photo, clientFolder + QStringLiteral("/photo.jpg"));
            QCOMPARE(move.outcome, PhotoMove::Outcome::NotCopied);
            CameraPhoto::reportLeft(window, move, photo, clientFolder);
            break;
        }
        }

        QCOMPARE(MessageBox::shown().size(), 1);
        const QString text = MessageBox::shown().first().text;
        const QString german = SystemErrorText::forCode(codes.first());
        QVERIFY2(german != systemWording(codes.first()), qPrintable(german));
        QVERIFY2(text.contains(german), qPrintable(text));
        for (const int code : codes)
            QVERIFY2(!text.contains(systemWording(code)), qPrintable(text));
    }
};

KELV_TEST_MAIN(TestSystemErrorBoxes)
#include "tst_systemerrorboxes.moc"
