#include "ebeneneditor.h"
#include "ui_ebeneneditor.h"

#include "analysis/ebenensystemfile.h"
#include "analysis/singleebene.h"
#include "app/checkedwrite.h"
#include "app/messagebox.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QJsonDocument>
#include <QSaveFile>

EbenenEditor::EbenenEditor(QWidget* parent)
    : QDialog(parent)
    , ui(new Ui::EbenenEditor)
{
    ui->setupUi(this);
    connect(ui->pushButton, &QPushButton::clicked, this, &EbenenEditor::on_pushButton_clicked);
    connect(ui->pushButton_save, &QPushButton::clicked, this, &EbenenEditor::on_pushButton_save_clicked);
    ui->tableWidget_devices->setColumnCount(1);
    ui->tableWidget_devices->setColumnWidth(0, ui->tableWidget_devices->width());
    ui->tableWidget_devices->horizontalHeader()->hide();
    ui->tableWidget_devices->verticalHeader()->hide();
    ui->tableWidget_devices->setRowCount(0);
    ui->tableWidget_devices->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    ui->tableWidget_devices->setAlternatingRowColors(true);
    ui->tableWidget_devices->setWordWrap(true);
    ui->tableWidget_devices->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);

    ladeEbenenSysteme();
}

EbenenEditor::~EbenenEditor()
{
    delete ui;
}

void EbenenEditor::ladeEbenenSysteme()
{
    const QDir ordner(EbenenSystemFile::ordner());
    const QStringList namen =
        ordner.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    for (int i = 0; i < namen.size(); ++i) {
        const QString pfad = ordner.filePath(namen.at(i));
        QFile datei(pfad);
        if (!datei.open(QIODevice::ReadOnly | QIODevice::Text)) {
            MessageBox::information(this, tr("Info"), tr("Couldn't open save file. \n") + pfad);
            return;
        }
        // A file that is not valid JSON shows as an empty block.
        const QJsonObject objekt = QJsonDocument::fromJson(datei.readAll()).object();
        auto* block = new SingleEbene(this);
        block->setEbenenSystem(EbenenSystemFile::ausJson(objekt));
        fuegeBlockHinzu(block);
        qDebug() << " load " << i << namen.at(i);
    }
    ui->tableWidget_devices->resizeRowsToContents();
}

void EbenenEditor::fuegeBlockHinzu(SingleEbene* block)
{
    const int zeile = ui->tableWidget_devices->rowCount();
    ui->tableWidget_devices->insertRow(zeile);
    ui->tableWidget_devices->setCellWidget(zeile, 0, block);
    connect(block, &SingleEbene::signalButtonDeleteClicked, this, &EbenenEditor::handleDeleteButtonClickedFromSingle);
    connect(block, &SingleEbene::editorBitteSpeichern, this, &EbenenEditor::save);
}

void EbenenEditor::on_pushButton_clicked()
{
    fuegeBlockHinzu(new SingleEbene(this));
    ui->tableWidget_devices->horizontalHeader()->hide();
    ui->tableWidget_devices->verticalHeader()->hide();
    ui->tableWidget_devices->resizeRowsToContents();
}

void EbenenEditor::handleDeleteButtonClickedFromSingle(SingleEbene* SingleEbene)
{
    for (int zeile = 0; zeile < ui->tableWidget_devices->rowCount(); ++zeile) {
        if (ui->tableWidget_devices->cellWidget(zeile, 0) == SingleEbene) {
            qDebug() << "delete SingleEbene da, row:" << zeile;
            ui->tableWidget_devices->removeRow(zeile);
            return;
        }
    }
}

void EbenenEditor::save()
{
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
    QList<SingleEbeneStruct> systeme;
    const int zeilen = ui->tableWidget_devices->rowCount();
    for (int zeile = 0; zeile < zeilen; ++zeile) {
        if (auto* block = qobject_cast<SingleEbene*>(ui->tableWidget_devices->cellWidget(zeile, 0)))
            systeme.append(block->ebenenSystem());
    }
    qDebug() << " find nr of single in tablewidget " << systeme.size();

    // Every file is named after its system, so a name that is no plain file name is
    // refused before anything is written.
    for (int i = 0; i < systeme.size(); ++i) {
        qDebug() << " read " << i << systeme.at(i).name;
        if (!EbenenSystemFile::istGueltigerName(systeme.at(i).name)) {
            MessageBox::information(
                this, tr("Info"),
                tr("The level system name \"%1\" cannot be used as a file name.\n"
                   "Please give it a name without / \\ : * ? \" < > | and not only blanks.\n\nNothing was saved.")
                    .arg(systeme.at(i).name));
            return;
        }
    }

    const QString ordner = EbenenSystemFile::ordner();
    QDir().mkpath(ordner);
    for (int i = 0; i < systeme.size(); ++i) {
        qDebug() << "save json Nr" << i;
        // Written aside and renamed into place, so a failed write leaves the old file whole.
        const QString pfad = EbenenSystemFile::dateiPfad(ordner, systeme.at(i).name);
        QSaveFile datei(pfad);
        const QByteArray json =
            QJsonDocument(EbenenSystemFile::alsJson(systeme.at(i))).toJson(QJsonDocument::Indented);
        if (!datei.open(QIODevice::WriteOnly | QIODevice::Text)) {
            MessageBox::information(this, tr("Info"), tr("Couldn't open save file."));
            return;
        }
        if (!CheckedWrite::writeAll(datei, json) || !datei.commit()) {
            qWarning() << "Level system not saved:" << pfad << datei.errorString();
            MessageBox::warning(this, tr("Info"),
                                tr("The level system \"%1\" could not be saved to\n%2\n\n"
                                   "The file there was left as it was.")
                                    .arg(systeme.at(i).name, QDir::toNativeSeparators(pfad)));
            return;
        }
    }
    MessageBox::information(this, tr("Info"), tr("Settings saved."));
}
