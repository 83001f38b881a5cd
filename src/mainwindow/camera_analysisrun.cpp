// The analysis run of the main window: the capture triggers, the "analyse" pipeline
// from the photo to the stored results, its animation and the records it leaves.
#include "mainwindow/camera.h"
#include "ui_camera.h"

#include "analysis/analysisfile.h"
#include "analysis/resulttable.h"
#include "analysis/sessionlog.h"
#include "app/clock.h"
#include "app/datafolder.h"
#include "app/datafoldernotice.h"
#include "app/failurereason.h"
#include "app/globals.h"
#include "capture/capturesession.h"
#include "app/messagebox.h"
#include "app/systemerrortext.h"
#include "widgets/rangeslider.h"

#include <QDebug>
#include <QGraphicsBlurEffect>
#include <QGraphicsColorizeEffect>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QPainter>
#include <QProgressDialog>

namespace {

// Where the disk had no room, the box ends as every box of a failed write does: with the one
// thing that helps.
QString withRoomRequest(const QString& text, const QString& reason)
{
    return FailureReason::noRoom(reason) ? text + QStringLiteral("\n\n") + FailureReason::roomRequest() : text;
}

} // namespace

void Camera::on_pushButton_autoDetection_clicked()
{
    // dispatchPhoto reads this string once the photo has been saved, to choose the analysis.
    // imageSaved or displayCaptureError then clears isCapturingImage.
    analyseOrZauberstabOrResonanzAnalyse = QStringLiteral("zauberstab");
    isCapturingImage = true;
    captureSession->capture();
}

void Camera::on_pushButton_ResonanzAnalyse_clicked()
{
    analyseOrZauberstabOrResonanzAnalyse = QStringLiteral("resonanzAnalyse");
    isCapturingImage = true;
    captureSession->capture();
}

void Camera::slotCameraEmpfaengtTestWiederholen(int anzahl)
{
    // processTestWiederholung later reads the number of results kept here.
    anzahlResultateFuerTestWiederholung = anzahl;
    analyseOrZauberstabOrResonanzAnalyse = QStringLiteral("testwiederholung");
    isCapturingImage = true;
    captureSession->capture();
}

void Camera::processMatrix(int requestId, QImage img)
{
    // The photo is kept before any check, so the analysis file written later carries the picture
    // this run was made from.
    letztesBildVonCamera = img;

    // Both checks come before the animation, so no animation runs for an analysis that cannot give
    // results.
    if (datenbankAuswahl.isEmpty()) {
        MessageBox::information(this, tr("Info"), tr("Please select a database first."));
        return;
    }
    const int upperValue = rsH->upperValue();
    if (upperValue == 0) {
        MessageBox::show(nullptr, QMessageBox::NoIcon, QString(), tr("Maximum number of results is zero."));
        return;
    }

    // The animation runs to its end before the databases are merged, so any warnings from the
    // merge appear after it.
    analyseKino(requestId, img);

    const QList<DatenbankForm> BigList = zusammenfuehrenDatenbankenSQL();
    if (BigList.isEmpty()) {
        MessageBox::show(nullptr, QMessageBox::NoIcon, QString(), tr("Database is empty."));
        return;
    }

    // d is the number of results wanted, capped at the number of entries, and e is the count of
    // numbers drawn from the picture. For example, a maximum of 10 with 4 entries gives d = 4 and
    // e = 13.
    const int d = qMin(upperValue, BigList.size());
    const int e = 3 * d + 1;

    QList<DatenbankForm> raw;
    QList<DatenbankForm> sorted;
    switch (ui->comboBox->currentIndex()) {
    case 0:
        raw = gesamtDatenbankModusMatrix(radionicCalculationMatrix(img, e), BigList);
        if (!raw.isEmpty())
            sorted = handleDoppelteUndSort_gesamtModus(raw);
        break;
    case 1:
        // This mode draws e numbers for each selected database. With 3 databases and e = 13, that
        // is 39 numbers.
        raw = jedeDatenbankModusMatrix(radionicCalculationMatrix(img, datenbankAuswahl.size() * e), BigList);
        if (!raw.isEmpty())
            sorted = handleDoppelteUndSort_einzelModus(raw);
        break;
    case 2:
        raw = datenbankFairness(radionicCalculationMatrix(img, e), BigList);
        if (!raw.isEmpty())
            sorted = handleDoppelteUndSort_DBFairnessModus(raw);
        break;
    default:
        // With no mode, raw stays empty, so the run ends at the test below without a box.
        qWarning() << "No result mode is chosen; the analysis gives no results";
        break;
    }
    // The mode has told the user already; the selection stays for another try.
    if (raw.isEmpty())
        return;

    // Each result is stamped with the level system and client of this moment before it is stored
    // or saved.
    for (DatenbankForm& entry : sorted) {
        entry.ebenenSystem = aktuellesEbenenSystem;
        entry.klient = KlientAktuellCamera;
    }

    for (const DatenbankForm& entry : qAsConst(sorted)) {
        resultList.append(entry);
        // These lines collect the results for the session log. saveResult writes them out and then
        // clears them.
        resultsForSave += QStringLiteral("    ") + entry.text + QLatin1Char('\n');
    }

    // The analysis file, its copy and the log line carry this one moment.
    analysisTime = Clock::currentDateTime();
    saveTestJSON(sorted);

    // The spacer separates this run's rows from the next run's in the result table.
    resultList.append(ResultTable::spacerEntry());

    delayResult();
    createTableViewResult();
    // The log lists the run's databases, so it is written before the selection is cleared.
    saveResult();
    clearSelection();
    refreshBackground();
    checkForNewFilesInSyncCenter();
}

void Camera::analyseKino(int, QImage imgKino)
{
    // Only the plain analysis with no selection skips the animation. The other kinds animate even
    // without a selection.
    if (datenbankAuswahl.isEmpty() && analyseOrZauberstabOrResonanzAnalyse == QLatin1String("analyse"))
        return;

    // The label is capped at the viewfinder's size, so the picture on page 1 fits where the camera
    // image was.
    ui->label_5->setMaximumSize(ui->viewfinder->size());
    ui->stackedWidget->setCurrentIndex(1);
    const QImage source = imgKino.scaled(ui->label_5->size(), Qt::KeepAspectRatio, Qt::FastTransformation);
    ui->label_5->setPixmap(QPixmap::fromImage(source));

    QProgressDialog progress(tr("Analyze..."), tr("Abort"), 0, 100, this);
    // Not modal: a modal dialog would swallow the user's close of the main window. The
    // window's controls are switched off instead, so nothing else starts meanwhile.
    progress.setWindowModality(Qt::NonModal);
    progress.setMinimumDuration(100);
    progress.setValue(0);
    progress.show();
    ui->centralwidget->setEnabled(false);
    ui->menubar->setEnabled(false);

    // Abort only hides the dialog: the analysis always runs to its end.
    for (int i = 0; i < 100; ++i) {
        delayResult();
        progress.setValue(i);
        auto* blur = new QGraphicsBlurEffect;
        blur->setBlurRadius(i);
        auto* colorize = new QGraphicsColorizeEffect;
        colorize->setColor(Qt::white);
        colorize->setStrength(0.01 * i);
        // Every frame starts from the unblurred source, so the blur does not pile up from one
        // frame to the next. Both effects are handed over to applyEffectToImage.
        const QImage frame = applyEffectToImage(applyEffectToImage(source, blur, 0), colorize, 0);
        ui->label_5->setPixmap(QPixmap::fromImage(frame));
    }

    // The camera page and the controls come back only after the last frame.
    ui->stackedWidget->setCurrentIndex(0);
    ui->centralwidget->setEnabled(true);
    ui->menubar->setEnabled(true);
    progress.setValue(0);
    progress.hide();
    progress.close();
}

// Takes ownership of `effect`.
QImage Camera::applyEffectToImage(QImage src, QGraphicsEffect* effect, int extent)
{
    // A null image has nothing to render, so the effect is deleted here to keep the ownership
    // promise.
    if (src.isNull()) {
        delete effect;
        return QImage();
    }
    if (!effect)
        return src;

    QGraphicsScene scene;
    auto* item = new QGraphicsPixmapItem(QPixmap::fromImage(src));
    item->setGraphicsEffect(effect);
    scene.addItem(item);

    // The result is the picture grown by extent on every side and filled transparent. For example,
    // extent 5 on 100×80 gives 110×90; the callers here pass 0, which keeps the size.
    QImage result(src.size() + QSize(extent * 2, extent * 2), QImage::Format_ARGB32);
    result.fill(Qt::transparent);
    QPainter painter(&result);
    // The source rectangle starts at −extent, so an effect that spills past the picture's edges is
    // caught in the margin.
    scene.render(&painter, QRectF(),
                 QRectF(-extent, -extent, src.width() + extent * 2, src.height() + extent * 2));
    painter.end();
    return result;
}

void Camera::delay()
{
    Clock::wait(20);
}

void Camera::delayResult()
{
    Clock::wait(30);
}

AnalysisFile::Focus Camera::analysisFocus() const
{
    AnalysisFile::Focus focus;
    focus.text = ui->textEdit->toPlainText();
    // The focus picture is whatever the label shows at the moment, and may be null.
    focus.picture = ui->label_focusBild->pixmap(Qt::ReturnByValue);
    return focus;
}

QJsonObject Camera::createJsonForSave(QList<DatenbankForm> sortedList)
{
    return AnalysisFile::build(sortedList, letztesBildVonCamera, KlientAktuellCamera, analysisFocus(), analysisTime);
}

void Camera::saveTestJSON(QList<DatenbankForm> sortedList)
{
    // The same document as createJsonForSave() gives, written out without passing its
    // pictures through the JSON writer.
    const QByteArray json =
        AnalysisFile::toJson(sortedList, letztesBildVonCamera, KlientAktuellCamera, analysisFocus(), analysisTime);
    QString error;
    // The file goes to the Tests folder and to the client's folder. An empty name with an error
    // means not even the Tests file was written.
    const QString name = AnalysisFile::save(json, DataFolder::subFolder(QStringLiteral("Tests")),
                                            getAndCreateClientFolder(), analysisTime, KlientAktuellCamera, &error);
    // With no error, or with a read-only data folder already reported in its own box, there is
    // nothing more to say.
    if (error.isEmpty() || DataFolder::reportReadOnly(this, tr("the analysis file")))
        return;
    const QString reason = SystemErrorText::translated(error);
    MessageBox::warning(this, tr("Analysis not saved"),
                        withRoomRequest(name.isEmpty() ? tr("The analysis file could not be saved:\n%1\n\nThe results "
                                                            "are shown but not kept.")
                                                             .arg(reason)
                                                       : tr("The analysis file was saved in the Tests folder, but its "
                                                            "copy in the client's folder could not be saved:\n%1")
                                                             .arg(reason),
                                        error));
}

void Camera::saveResult()
{
    // The block is built first, since resultsForSave is cleared right after. It is cleared even
    // when the append fails, so the next run's entry does not repeat these results.
    const QString block =
        SessionLog::block(analysisTime, datenbankAuswahl, ui->textEdit->toPlainText(), resultsForSave);
    qDebug() << "Camera::resultsForSave in saveResult" << resultsForSave;
    resultsForSave.clear();
    QString error;
    // Entries go into the Sessions folder under the date of analysisTime. That is the same moment
    // the analysis file carries.
    if (SessionLog::append(DataFolder::subFolder(QStringLiteral("Sessions")), analysisTime.date(), block, &error)
        || DataFolder::reportReadOnly(this, tr("the session log")))
        return;
    MessageBox::warning(this, tr("Session log not saved"),
                        withRoomRequest(tr("This analysis could not be added to the session log:\n%1")
                                            .arg(SystemErrorText::translated(error)),
                                        error));
}
