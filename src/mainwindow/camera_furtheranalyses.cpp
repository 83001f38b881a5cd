// The smaller analyses of the main window: the automatic database choice, the resonance
// analysis, the numbers of a follow-up analysis, the potency determination and the
// timed manual test.
#include "mainwindow/camera.h"
#include "ui_camera.h"

#include "analysis/furtheranalyses.h"
#include "analysis/resulttable.h"
#include "app/clock.h"
#include "app/globals.h"
#include "app/messagebox.h"
#include "app/themes.h"
#include "widgets/rangeslider.h"

#include <QDebug>
#include <QListWidget>
#include <QProgressDialog>

void Camera::processDatenbankenAutomatik(int requestId, QImage img)
{
    QStringList names;
    for (int i = 0; i < ui->listWidget_2->count(); ++i)
        names << ui->listWidget_2->item(i)->text();

    // The count comes from the range slider's two values and the number of category names, and it
    // is taken before either check below.
    const int count = FurtherAnalyses::automatikAnzahl(rsH->lowerValue(), rsH->upperValue(), names.size());
    // An empty category list is reported first, so a user with no categories gets this message
    // even when the count is zero as well.
    if (names.isEmpty()) {
        MessageBox::information(this, tr("Info"), tr("No Categories available."));
        return;
    }
    if (count == 0) {
        MessageBox::information(this, tr("Info"), tr("Zero results"));
        return;
    }

    // The numbers are drawn from the image first. automatikAuswahl then maps them onto the
    // category names, and only the names it returns are checked below.
    const QList<quint32> numbers = radionicCalculationMatrix(img, count);
    analyseKino(requestId, img);
    const QStringList chosen = FurtherAnalyses::automatikAuswahl(numbers, names);

    // The selection is rebuilt once afterwards, not once per changed item.
    {
        // The blocker is released at the closing brace, before highlightChecked runs, so that call
        // itself is not silenced.
        const QSignalBlocker blocker(ui->listWidget_2);
        for (int i = 0; i < ui->listWidget_2->count(); ++i) {
            QListWidgetItem* item = ui->listWidget_2->item(i);
            item->setCheckState(chosen.contains(item->text()) ? Qt::Checked : Qt::Unchecked);
        }
    }
    highlightChecked(nullptr);
    qDebug() << "ProcessAutomatikFinished";
}

void Camera::resonanzAnalyse(int requestId, QImage img)
{
    analyseKino(requestId, img);

    // Eleven numbers are drawn from the frame, and resonanzStufe turns them into the level text
    // that the row and the popup share.
    const QString stufe = FurtherAnalyses::resonanzStufe(radionicCalculationMatrix(img, 11));
    const QString fokus = ui->textEdit->toPlainText();

    // The resonance result becomes its own entry under the active client. The table is rebuilt
    // from resultList so that the row shows at once.
    DatenbankForm resonanz;
    resonanz.text = FurtherAnalyses::resonanzZeile(stufe, fokus);
    resonanz.klient = KlientAktuellCamera;
    resultList.append(resonanz);
    createTableViewResult();

    popupLabel(FurtherAnalyses::resonanzPopup(stufe, fokus));
}

void Camera::processTestWiederholung(int requestId, QImage img)
{
    // The frame is kept in letztesBildVonCamera before the analysis runs.
    letztesBildVonCamera = img;
    analyseKino(requestId, img);

    // anzahlResultateFuerTestWiederholung numbers are drawn. The resulting list reaches listeners
    // through the signal only after delayResult returns.
    const QList<int> list =
        FurtherAnalyses::wiederholungsListe(radionicCalculationMatrix(img, anzahlResultateFuerTestWiederholung));
    for (int i = 0; i < list.size(); ++i)
        qDebug() << "wiederholungsTestList" << i << list.at(i);

    delayResult();
    emit signalWhenProcessTestWiederholungFinished(list);
    refreshBackground();
    qDebug() << "ProcessTestWiederholungFinished";
}

void Camera::on_pushButton_potency_clicked()
{
    // The lines of any earlier run are dropped, so that the log block holds only this run.
    resultsForSave.clear();

    QTableWidget* table = ui->tableWidgetResult;
    if (table->rowCount() == 0) {
        MessageBox::show(nullptr, QMessageBox::NoIcon, QString(), tr("There are no results for analyzing."));
        return;
    }

    // The checked rows are collected once, before the loop. A table row index is used directly as
    // the resultList index, and entries appended inside the loop do not add rows to process.
    for (int r : ResultTable::angehakteZeilen(table)) {
        // A row without its entry has nothing to copy.
        if (r >= resultList.size())
            continue;

        const QString potency = FurtherAnalyses::zufallsPotenz(potenzen);
        const QTableWidgetItem* name = table->item(r, ResultTable::SpalteName);
        resultsForSave += QStringLiteral("    ") + (name ? name->text() : QString()) + QLatin1Char(' ') + potency
                          + QLatin1Char('\n');

        // The original entry stays. A copy with the potency added to its text goes to the end of
        // resultList.
        DatenbankForm copy = resultList.at(r);
        copy.text += QLatin1Char(' ') + potency;
        resultList.append(copy);

        // One dialog is made for each row and stepped from 1 to 99 with a delay between steps. It
        // is shown only if a run lasts longer than 100 ms. A cancel ends the whole run, and copies
        // already appended stay in resultList.
        QProgressDialog progress(tr("Determine potency..."), tr("Abort"), 1, 100, this);
        progress.setWindowModality(Qt::WindowModal);
        progress.setMinimumDuration(100);
        for (int j = 1; j < 100; ++j) {
            progress.setValue(j);
            if (progress.wasCanceled()) {
                progress.close();
                // No log block is written for a cancelled run; its lines must not end up
                // in the block of a later analysis.
                resultsForSave.clear();
                return;
            }
            delay();
        }
        progress.setValue(100);
    }

    qDebug() << "aus schleife raus";
    // Every row loses its check, not only the rows processed.
    for (int r = 0; r < table->rowCount(); ++r)
        ResultTable::setzeHaken(table, r, false);

    // The spacer closes the block, and analysisTime is set before saveResult so that the block
    // carries this run's time.
    resultList.append(ResultTable::spacerEntry());
    analysisTime = Clock::currentDateTime();
    saveResult();
    createTableViewResult();
}

void Camera::on_pushButton_manualAnalysis_clicked()
{
    showInCameraPanel({ui->frame_manuellerTest}, true);
    // Each 10 ms tick adds 10 to steps. With a maximum of 1000, for example, the test ends after
    // 100 ticks, about one second.
    steps = 0;
    ui->progressBar_mauellerTest->setValue(steps);
    manualTestTimer.start(10);
}

void Camera::timerProgressManualTest()
{
    steps += 10;
    ui->progressBar_mauellerTest->setValue(steps);
    // At or past the end: a test that overshot would otherwise never stop.
    if (steps >= ui->progressBar_mauellerTest->maximum()) {
        steps = 0;
        ui->progressBar_mauellerTest->setValue(steps);
        showInCameraPanel({ui->frame_manuellerTest}, false);
        manualTestTimer.stop();
        return;
    }

    // The arrows take the theme's text colour, which reads on the theme's ground.
    const QImage pfeil =
        Themes::inColour(QImage(QStringLiteral(":/pfeil01.png")), Themes::textColour(actualSkin, fontColor));
    QLabel* const labels[] = {ui->label_pfeil01, ui->label_pfeil02, ui->label_pfeil03};
    for (int i = 0; i < 3; ++i) {
        // Each arrow's pulse advances one step, and its value becomes the alpha of the coloured
        // arrow image.
        pfeilPulse[i].schritt();
        labels[i]->setPixmap(QPixmap::fromImage(FurtherAnalyses::pfeilMitAlpha(pfeil, pfeilPulse[i].wert())));
    }
}
