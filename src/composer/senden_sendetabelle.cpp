// The composer's side of the "Send-Table" tab: reading stored broadcasts and projects,
// listing them and showing the tables of the selected one. The broadcast runs add their
// live rows, status and animations on top of this frame.
#include "composer/senden.h"

#include "ui_senden.h"

#include "app/datafolder.h"
#include "composer/sendprojectfile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsOpacityEffect>
#include <QJsonDocument>
#include <QLabel>
#include <QPainter>
#include <QProgressDialog>
#include <QTableWidget>
#include <QTimeLine>

namespace {
// Each cell of a list row carries the full file path under this role, so selecting any cell leads
// back to the file.
const int pathRole = Qt::UserRole + 1;
}

// A file that cannot be opened gives an empty object, which addSendungToActiveList skips. A file
// that opens but does not parse still gets a sendeDaten holding its name, path and birth time, so
// it still gets a row.
QJsonObject Senden::loadSendeDatenFromFile(QString fileName)
{
    const QString path = SendProjectFile::projectFolder() + QLatin1Char('/') + fileName;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        qWarning("Couldn't open save file.");
        return QJsonObject();
    }
    QJsonObject document = QJsonDocument::fromJson(file.readAll()).object();
    QJsonObject sendeDaten = document.value(QStringLiteral("sendeDaten")).toObject();
    // Where the file system records no birth time the date is invalid and this column stays empty.
    sendeDaten.insert(QStringLiteral("fileInfo_birthTime"), QFileInfo(path).birthTime().toString());
    sendeDaten.insert(QStringLiteral("fileName"), fileName);
    sendeDaten.insert(QStringLiteral("path"), path);
    document.insert(QStringLiteral("sendeDaten"), sendeDaten);
    return document;
}

void Senden::addSendungToActiveList(QJsonObject project)
{
    const QJsonObject daten = project.value(QStringLiteral("sendeDaten")).toObject();
    if (daten.isEmpty())
        return;
    QTableWidget* table = ui->tableWidget_sendeTabelle;
    const int row = table->rowCount();
    table->insertRow(row);
    const QString typ = daten.value(QStringLiteral("typ")).toString();
    // A file of type "Sicherung" shows the translated "Saved" instead of its stored status.
    const QString status = typ == QLatin1String("Sicherung") ? tr("Saved") : daten.value(QStringLiteral("status")).toString();
    // Without a stored name, the file's name without its last suffix is shown: "show.v2.json"
    // gives "show.v2".
    const QString name = daten.value(QStringLiteral("nameSendung")).toString().isEmpty()
        ? QFileInfo(daten.value(QStringLiteral("fileName")).toString()).completeBaseName()
        : daten.value(QStringLiteral("nameSendung")).toString();
    const QString texts[] = {daten.value(QStringLiteral("fileInfo_birthTime")).toString(),
                             daten.value(QStringLiteral("zeitErstellungSendung")).toString(),
                             name,
                             daten.value(QStringLiteral("startSendung")).toString(),
                             daten.value(QStringLiteral("endeSendung")).toString(),
                             status,
                             typ,
                             daten.value(QStringLiteral("intensitaet")).toString()};
    // There are exactly eight columns, matching the eight texts; every cell is read-only.
    for (int column = 0; column < 8; ++column) {
        auto* item = new QTableWidgetItem(texts[column]);
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
        item->setData(pathRole, daten.value(QStringLiteral("path")).toString());
        table->setItem(row, column, item);
    }
}

void Senden::loadActiveSendungen()
{
    // Every file in the project folder is read, sorted by name regardless of case.
    const QStringList files = QDir(SendProjectFile::projectFolder())
                                  .entryList(QDir::Files, QDir::Name | QDir::IgnoreCase);
    if (files.isEmpty())
        return;
    QProgressDialog progress(tr("Loading database..."), tr("Abort loading"), 0, files.size(), this);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(100);
    for (int i = 0; i < files.size(); ++i) {
        progress.setValue(i);
        // Cancelling keeps the rows added so far; rows are appended, as the table is not cleared
        // here.
        if (progress.wasCanceled())
            break;
        addSendungToActiveList(loadSendeDatenFromFile(files.at(i)));
    }
    progress.setValue(files.size());
}

void Senden::showSelectedSendung()
{
    ui->tableWidget_destination_Tabelle->setRowCount(0);
    ui->tableWidget_target_Tabelle->setRowCount(0);
    // The animation rows are cleared with the tables, so the overlay never shows rows of an
    // earlier selection.
    animationRows.clear();
    const QList<QTableWidgetItem*> selected = ui->tableWidget_sendeTabelle->selectedItems();
    if (selected.isEmpty())
        return;
    QFile file(selected.first()->data(pathRole).toString());
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QList<QList<ZeilenForm>> tables =
        readZeilenListsFromSendung(QJsonDocument::fromJson(file.readAll()).object());
    // Anything other than exactly two lists leaves both tables empty.
    if (tables.size() != 2)
        return;
    QTableWidget* previews[] = {ui->tableWidget_destination_Tabelle, ui->tableWidget_target_Tabelle};
    for (int t = 0; t < 2; ++t) {
        QTableWidget* table = previews[t];
        for (const ZeilenForm& zeile : tables.at(t)) {
            const int row = table->rowCount();
            table->insertRow(row);
            auto* pictureLabel = new QLabel;
            pictureLabel->setPixmap(zeile.picture.scaled(50, 50, Qt::KeepAspectRatio, Qt::SmoothTransformation));
            // Column 0 stays empty; the picture, text and rate fill columns 1 to 3, and the
            // picture is scaled into 50 by 50 keeping its shape.
            table->setCellWidget(row, 1, pictureLabel);
            auto* textItem = new QTableWidgetItem(zeile.text);
            table->setItem(row, 2, textItem);
            auto* rateLabel = new QLabel(zeile.rate);
            table->setCellWidget(row, 3, rateLabel);
            // The row index is stored with its widgets so the overlay animation can reach them
            // later.
            animationRows.append({table, zeile.picture, zeile.text, zeile.rate, pictureLabel, row, textItem, rateLabel});
        }
        table->resizeRowsToContents();
    }
}

void Senden::updateSendenActive()
{
    const QPixmap emblem(QStringLiteral(":/Kelv_mobil_circle_02_200_200_Vorschau.png"));
    // With the pulse off, the emblem is set only when the label's pixmap differs from it.
    if (!emblemPulseOn) {
        if (ui->label_broadcast->pixmap(Qt::ReturnByValue).cacheKey() != emblem.cacheKey())
            ui->label_broadcast->setPixmap(emblem);
        return;
    }
    if (emblemPulseRising)
        emblemOpacity += 0.06;
    else
        emblemOpacity -= 0.06;
    // The opacity rises and falls by 0.06 per call and turns at 1.0 and at 0.06. From 0.96 it
    // reaches about 1.02, which turns it downward.
    if (emblemOpacity >= 1.0)
        emblemPulseRising = false;
    else if (emblemOpacity <= 0.06)
        emblemPulseRising = true;
    QPixmap faded(emblem.size());
    faded.fill(Qt::transparent);
    QPainter painter(&faded);
    // The bound keeps an overshoot such as 1.02 from being painted above full opacity.
    painter.setOpacity(qBound(0.0, emblemOpacity, 1.0));
    painter.drawPixmap(0, 0, emblem);
    painter.end();
    ui->label_broadcast->setPixmap(faded);
}

void Senden::animationLabels()
{
    if (animationRows.isEmpty())
        return;
    // The index wraps around: with three rows, index 2 moves to 0.
    animationRowIndex = (animationRowIndex + 1) % animationRows.size();
    labelFadeIn->start();
}

void Senden::animationStaffelSendungInMorphogeneticField()
{
    ++fieldAnimationStep;
    fieldFadeIn->start();
}

void Senden::labelAnimationFrame(int frame)
{
    // The index is checked because showSelectedSendung can clear the rows while a fade is still
    // running.
    if (animationRowIndex < 0 || animationRowIndex >= animationRows.size())
        return;
    const AnimationsZeile& zeile = animationRows.at(animationRowIndex);
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(overlayTextLabel->graphicsEffect());
    // The opacity effect is created on the first frame and reused afterwards.
    if (!effect) {
        effect = new QGraphicsOpacityEffect(overlayTextLabel);
        overlayTextLabel->setGraphicsEffect(effect);
    }
    // A frame of 0 to 100 maps to an opacity of 0 to 1: frame 50 gives 0.5.
    effect->setOpacity(frame / 100.0);
    overlayTextLabel->setText(zeile.text);
    overlayPictureLabel->setPixmap(zeile.picture.scaled(overlayPictureLabel->size(), Qt::KeepAspectRatio));
}

void Senden::fieldAnimationFrame(int frame)
{
    ui->progressBar_Sendung->setValue(frame);
}

bool Senden::hasActiveLiveBroadcast() const
{
    // The list rows of this frame are stored files only; running broadcasts report here
    // once the broadcast runs add their live rows.
    return false;
}
