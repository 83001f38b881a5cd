/*
 * Dialog that shows every readable level-system file of EbenenSystemFile::ordner() as one
 * SingleEbene block per table row and writes all blocks back on save. On loading, each block
 * remembers the file it came from and the name it had; speichern() passes both to
 * EbenenSystemFile::planeSpeichern(), so a system that was not renamed goes back to its own file
 * and a renamed or new one gets a free "<name>.json". Deleting a block only records its file in
 * geloeschteDateien, and that file is removed after the next save has written every block. The
 * save button and a block's editorBitteSpeichern request both run speichern() and then emit
 * settingsSavedInEbenenEditor.
 */
#include "ebeneneditor.h"
#include "ui_ebeneneditor.h"

#include "analysis/ebenensystemfile.h"
#include "analysis/singleebene.h"
#include "app/checkedwrite.h"
#include "app/datafolder.h"
#include "app/failurereason.h"
#include "app/messagebox.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHeaderView>
#include <QJsonDocument>

EbenenEditor::EbenenEditor(QWidget* parent)
    : QDialog(parent)
    , ui(new Ui::EbenenEditor)
{
    ui->setupUi(this);
    connect(ui->pushButton, &QPushButton::clicked, this, &EbenenEditor::on_pushButton_clicked);
    connect(ui->pushButton_save, &QPushButton::clicked, this, &EbenenEditor::on_pushButton_save_clicked);
    ui->tableWidget_devices->setColumnCount(1);
    // The width set here is then taken over by Stretch mode, which keeps the single column filling
    // the table when the dialog is resized.
    ui->tableWidget_devices->setColumnWidth(0, ui->tableWidget_devices->width());
    ui->tableWidget_devices->horizontalHeader()->hide();
    ui->tableWidget_devices->verticalHeader()->hide();
    ui->tableWidget_devices->setRowCount(0);
    ui->tableWidget_devices->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    ui->tableWidget_devices->setAlternatingRowColors(true);
    ui->tableWidget_devices->setWordWrap(true);
    // Rows hold tall block widgets, so scrolling by pixel avoids jumping a whole block at a time.
    ui->tableWidget_devices->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);

    // Loaded in the constructor, so the table is filled before the dialog is shown.
    ladeEbenenSysteme();
}

EbenenEditor::~EbenenEditor()
{
    delete ui;
}

void EbenenEditor::ladeEbenenSysteme()
{
    const QDir ordner(EbenenSystemFile::ordner());
    // Only *.json files, sorted by name without regard to case, so the blocks appear in the same
    // order at every opening.
    const QStringList namen =
        ordner.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    QStringList beschaedigt;
    for (int i = 0; i < namen.size(); ++i) {
        const QString pfad = ordner.filePath(namen.at(i));
        QJsonObject objekt;
        QString fehler;
        // A damaged file is left out and left alone, so the others can still be edited and saved.
        if (!EbenenSystemFile::lese(pfad, &objekt, &fehler)) {
            qWarning() << "Level system file not readable:" << pfad << fehler;
            beschaedigt << QDir::toNativeSeparators(pfad);
            continue;
        }
        auto* block = new SingleEbene(this);
        const SingleEbeneStruct system = EbenenSystemFile::ausJson(objekt);
        block->setEbenenSystem(system);
        // Remembers the file name and the name as read; a later save compares that name with the
        // current one to tell whether the system was renamed.
        block->setHerkunft(namen.at(i), system.name);
        fuegeBlockHinzu(block);
        qDebug() << " load " << i << namen.at(i);
    }
    // Row heights follow the blocks' sizes only once every row exists.
    ui->tableWidget_devices->resizeRowsToContents();
    if (!beschaedigt.isEmpty())
        MessageBox::information(this, tr("Info"),
                                tr("These level system files are damaged or cannot be read. They are not shown "
                                   "and stay as they are:\n\n%1")
                                    .arg(beschaedigt.join(QLatin1Char('\n'))));
}

void EbenenEditor::fuegeBlockHinzu(SingleEbene* block)
{
    // New blocks always go to the end, and speichern() saves in this row order.
    const int zeile = ui->tableWidget_devices->rowCount();
    ui->tableWidget_devices->insertRow(zeile);
    ui->tableWidget_devices->setCellWidget(zeile, 0, block);
    // Loaded and new blocks are both wired here to the delete and save requests, which is why
    // loading and the add button both go through this method.
    connect(block, &SingleEbene::signalButtonDeleteClicked, this, &EbenenEditor::handleDeleteButtonClickedFromSingle);
    connect(block, &SingleEbene::editorBitteSpeichern, this, &EbenenEditor::save);
}

void EbenenEditor::on_pushButton_clicked()
{
    // A new block has no source file, so the plan sends it to "<name>.json" and checks that this
    // file is free.
    fuegeBlockHinzu(new SingleEbene(this));
    ui->tableWidget_devices->horizontalHeader()->hide();
    ui->tableWidget_devices->verticalHeader()->hide();
    ui->tableWidget_devices->resizeRowsToContents();
}

QList<SingleEbene*> EbenenEditor::bloecke() const
{
    QList<SingleEbene*> liste;
    for (int zeile = 0; zeile < ui->tableWidget_devices->rowCount(); ++zeile) {
        // qobject_cast skips any row whose cell holds no SingleEbene.
        if (auto* block = qobject_cast<SingleEbene*>(ui->tableWidget_devices->cellWidget(zeile, 0)))
            liste << block;
    }
    return liste;
}

void EbenenEditor::handleDeleteButtonClickedFromSingle(SingleEbene* SingleEbene)
{
    for (int zeile = 0; zeile < ui->tableWidget_devices->rowCount(); ++zeile) {
        if (ui->tableWidget_devices->cellWidget(zeile, 0) == SingleEbene) {
            qDebug() << "delete SingleEbene da, row:" << zeile;
            // Only a block read from a file leaves a file to remove; a deleted new block leaves
            // nothing behind.
            if (!SingleEbene->quellDatei().isEmpty())
                geloeschteDateien << SingleEbene->quellDatei();
            ui->tableWidget_devices->removeRow(zeile);
            return;
        }
    }
}

void EbenenEditor::save()
{
    // Same path as the save button: write first, then announce.
    speichern();
    emit settingsSavedInEbenenEditor();
}

void EbenenEditor::on_pushButton_save_clicked()
{
    speichern();
    emit settingsSavedInEbenenEditor();
}

void EbenenEditor::speichern()
{
    qDebug() << "save erhalten";
    // Blocks are collected in row order, and eintraege, plan.zielDateien and liste keep that
    // order, so index i means the same system in all three.
    const QList<SingleEbene*> liste = bloecke();
    QList<EbenenSystemFile::Eintrag> eintraege;
    for (SingleEbene* block : liste)
        eintraege.append({block->ebenenSystem(), block->quellDatei(), block->geladenerName()});
    qDebug() << " find nr of single in tablewidget " << eintraege.size();
    for (int i = 0; i < eintraege.size(); ++i)
        qDebug() << " read " << i << eintraege.at(i).system.name;

    const QString ordner = EbenenSystemFile::ordner();
    // A folder that is not there yet (its installation failed at the start) first gets the
    // built-in systems the next start would have brought: once this save makes the folder,
    // the start leaves it alone. The plan already counts their files as taken.
    const bool ohneOrdner = !QDir(ordner).exists();
    // Without the folder, the check uses the built-in file names, because installiereEingebaute()
    // puts those files there below, before the blocks are written.
    const QStringList vorhandene =
        ohneOrdner ? EbenenSystemFile::eingebauteDateien() : QDir(ordner).entryList(QDir::Files);
    // Everything is checked before anything is written, so a refused save changes no file.
    const EbenenSystemFile::Plan plan = EbenenSystemFile::planeSpeichern(eintraege, vorhandene, geloeschteDateien);
    if (plan.fehler == EbenenSystemFile::Plan::UngueltigerName) {
        MessageBox::information(
            this, tr("Info"),
            tr("The level system name \"%1\" cannot be used as a file name.\n"
               "Please give it a name without / \\ : * ? \" < > | and not only blanks.\n\nNothing was saved.")
                .arg(plan.fehlerName));
        return;
    }
    if (plan.fehler == EbenenSystemFile::Plan::DateiBelegt) {
        MessageBox::information(this, tr("Info"),
                                tr("The level system \"%1\" would overwrite the file \"%2\", which belongs to "
                                   "another level system.\nPlease give it another name.\n\nNothing was saved.")
                                    .arg(plan.fehlerName, plan.fehlerDatei));
        return;
    }

    // Installed before the blocks are written, so the blocks' files are written last; a failed
    // installation is only logged and the save goes on.
    if (ohneOrdner) {
        const Installer::Result eingebaut = EbenenSystemFile::installiereEingebaute();
        if (eingebaut.outcome == Installer::Result::Failed)
            qWarning() << "Built-in level systems not installed:" << eingebaut.errorText;
    }
    // Also makes the folder when the installation did not.
    DataFolder::makeFolder(ordner);
    for (int i = 0; i < eintraege.size(); ++i) {
        qDebug() << "save json Nr" << i;
        // Written aside and renamed into place, so a failed write leaves the old file whole.
        const QString pfad = ordner + QLatin1Char('/') + plan.zielDateien.at(i);
        // A directory under the target name cannot be replaced by a file, so the save stops;
        // blocks written in earlier rounds stay written, and no deleted file is removed.
        if (QFileInfo(pfad).isDir()) {
            MessageBox::information(this, tr("Info"), tr("Couldn't open save file."));
            return;
        }
        const QByteArray json =
            QJsonDocument(EbenenSystemFile::alsJson(eintraege.at(i).system)).toJson(QJsonDocument::Indented);
        QString grund;
        if (!CheckedWrite::saveFile(pfad, json, &grund)) {
            qWarning() << "Level system not saved:" << pfad << grund;
            MessageBox::warning(this, tr("Info"),
                                FailureReason::addedTo(tr("The level system \"%1\" could not be saved to\n%2\n\n"
                                                          "The file there was left as it was.")
                                                           .arg(eintraege.at(i).system.name,
                                                                QDir::toNativeSeparators(pfad)),
                                                       grund));
            // Stopping here leaves earlier files written and geloeschteDateien unchanged, so the
            // deleted files are still removed at a later save.
            return;
        }
        // After a successful write the block's origin becomes its new file and name, so another
        // save in the same session treats it as not renamed.
        liste.at(i)->setHerkunft(plan.zielDateien.at(i), eintraege.at(i).system.name);
    }

    // A file that could not be removed stays on the list and is tried again at the next save.
    geloeschteDateien.clear();
    // geloeschteDateien was cleared just above and is refilled only with the files whose removal
    // fails.
    QStringList nichtEntfernt;
    // plan.entfernen leaves out any deleted file that a system now writes again, so a file just
    // saved is never removed.
    for (const QString& datei : plan.entfernen) {
        const QString pfad = ordner + QLatin1Char('/') + datei;
        if (!CheckedWrite::remove(pfad)) {
            geloeschteDateien << datei;
            nichtEntfernt << QDir::toNativeSeparators(pfad);
        }
    }
    if (!nichtEntfernt.isEmpty()) {
        MessageBox::warning(this, tr("Info"),
                            tr("The level systems were saved, but these deleted ones could not be removed:\n\n%1")
                                .arg(nichtEntfernt.join(QLatin1Char('\n'))));
        // Returns so that the success message does not follow the warning.
        return;
    }
    MessageBox::information(this, tr("Info"), tr("Settings saved."));
}
