/*
 * Runs a dialog where the user builds a custom background either from a picture or from a
 * background colour, each paired with a font colour. The setters and picker slots keep bgPixmap,
 * bgColor and fontColor in step with two previews: the picture label, and a label whose style
 * sheet shows both colours. Accepting the picture side first writes the previewed picture as PNG
 * to the themes' custom picture path, then emits the signal with mode "picture". Accepting the
 * colour side emits with mode "color" and writes no file. Every button box closes the dialog,
 * which then deletes itself.
 */
#include "choosecustombackground.h"
#include "ui_choosecustombackground.h"

#include "app/checkedwrite.h"
#include "app/colordialog.h"
#include "app/datafolder.h"
#include "app/failurereason.h"
#include "app/filedialog.h"
#include "app/messagebox.h"
#include "app/themes.h"

#include <QBuffer>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

ChooseCustomBackground::ChooseCustomBackground(QWidget* parent) : QDialog(parent), ui(new Ui::ChooseCustomBackground)
{
    ui->setupUi(this);
    connect(ui->pushButton_loadBackground, &QPushButton::clicked, this,
            &ChooseCustomBackground::on_pushButton_loadBackground_clicked);
    connect(ui->pushButton_removeBackground, &QPushButton::clicked, this,
            &ChooseCustomBackground::on_pushButton_removeBackground_clicked);
    connect(ui->pushButton_chooseFontColorPictureSide, &QPushButton::clicked, this,
            &ChooseCustomBackground::on_pushButton_chooseFontColorPictureSide_clicked);
    connect(ui->pushButton_chooseBackgroundColor, &QPushButton::clicked, this,
            &ChooseCustomBackground::on_pushButton_chooseBackgroundColor_clicked);
    connect(ui->pushButton_chooseFontColor, &QPushButton::clicked, this,
            &ChooseCustomBackground::on_pushButton_chooseFontColor_clicked);
    connect(ui->buttonBox, &QDialogButtonBox::accepted, this, &ChooseCustomBackground::on_buttonBox_accepted);
    connect(ui->buttonBox, &QDialogButtonBox::rejected, this, &ChooseCustomBackground::on_buttonBox_rejected);
    connect(ui->buttonBox_Color, &QDialogButtonBox::accepted, this,
            &ChooseCustomBackground::on_buttonBox_Color_accepted);
    connect(ui->buttonBox_Color, &QDialogButtonBox::rejected, this,
            &ChooseCustomBackground::on_buttonBox_Color_rejected);
    // Closing by the title bar would otherwise leave one hidden dialog behind per opening.
    setAttribute(Qt::WA_DeleteOnClose);
}

ChooseCustomBackground::~ChooseCustomBackground()
{
    delete ui;
}

// Sets the stored picture and the preview label together, so that savePreviewPicture, which reads
// the label, starts from the same picture as bgPixmap.
void ChooseCustomBackground::setBackgroundPicture(QPixmap picture)
{
    bgPixmap = picture;
    ui->label_showBackground->setPixmap(bgPixmap);
}

void ChooseCustomBackground::setBackgroundColor(QColor color)
{
    bgColor = color;
    restyleColorPreview();
}

void ChooseCustomBackground::setFontColor(QColor color)
{
    fontColor = color;
    restyleColorPreview();
}

// Both colours go into one style sheet, so the preview shows the font colour on the background
// colour; name() gives "#rrggbb", so white on black becomes "background-color: #000000; color:
// #ffffff;".
void ChooseCustomBackground::restyleColorPreview()
{
    ui->label_showBackgroundColor->setStyleSheet(
        QStringLiteral("background-color: %1; color: %2;").arg(bgColor.name(), fontColor.name()));
}

void ChooseCustomBackground::on_pushButton_loadBackground_clicked()
{
    const QString fileName =
        FileDialog::getOpenFileName(this, tr("Open File"),
                                    QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
                                    tr("Images (*.png *.xpm *.jpg)"));
    // An empty name means the file dialog was cancelled, and the current picture stays.
    if (fileName.isEmpty())
        return;
    const QPixmap picture(fileName);
    // A file that does not decode leaves bgPixmap and the preview as they were, with only a log
    // warning.
    if (picture.isNull()) {
        qWarning() << "Not a readable picture:" << fileName;
        return;
    }
    bgPixmap = picture;
    ui->label_showBackground->clear();
    ui->label_showBackground->setPixmap(bgPixmap);
}

void ChooseCustomBackground::on_pushButton_removeBackground_clicked()
{
    // Only the preview label is cleared; savePreviewPicture then finds a null pixmap and writes no
    // file.
    ui->label_showBackground->clear();
}

void ChooseCustomBackground::on_pushButton_chooseFontColorPictureSide_clicked()
{
    // Starts from white; cancelling returns an invalid colour and leaves fontColor as it was.
    const QColor color = ColorDialog::getColor(Qt::white, nullptr, QString());
    if (!color.isValid())
        return;
    fontColor = color;
    // Restyles only the picture side's font sample; the colour preview keeps its old font colour
    // until restyleColorPreview runs again.
    ui->label_showFontColorPicture->setStyleSheet(QStringLiteral("color: %1;").arg(fontColor.name()));
}

void ChooseCustomBackground::on_pushButton_chooseBackgroundColor_clicked()
{
    // An invalid colour means Cancel and leaves bgColor unchanged.
    const QColor color = ColorDialog::getColor(Qt::white, nullptr, QString());
    if (!color.isValid())
        return;
    bgColor = color;
    restyleColorPreview();
}

void ChooseCustomBackground::on_pushButton_chooseFontColor_clicked()
{
    // An invalid colour means Cancel and leaves fontColor unchanged.
    const QColor color = ColorDialog::getColor(Qt::white, nullptr, QString());
    if (!color.isValid())
        return;
    fontColor = color;
    restyleColorPreview();
}

void ChooseCustomBackground::savePreviewPicture()
{
    // Reads the picture back from the label rather than from bgPixmap, so the file holds what the
    // preview shows; a cleared label gives a null pixmap, and nothing is written.
    const QPixmap preview = ui->label_showBackground->pixmap(Qt::ReturnByValue);
    if (preview.isNull())
        return;
    const QString path = Themes::customPicturePath();
    // A missing Templates folder must not lose the chosen picture.
    DataFolder::makeFolder(QFileInfo(path).absolutePath());
    // The PNG is encoded into memory first, so that CheckedWrite::saveFile gets the whole file in
    // one call.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QString reason;
    // A checked write: the picture gets the data folder's access whatever the creation mask.
    if (!preview.save(&buffer, "PNG") || !CheckedWrite::saveFile(path, png, &reason)) {
        // Either failure, encoding or writing, ends in one log line and one message; reason stays
        // empty when the encode failed, because saveFile is then never called.
        qWarning() << "Could not write the background picture" << path << reason;
        MessageBox::warning(this, tr("Background"),
                            FailureReason::addedTo(tr("The background picture could not be saved as \"%1\".")
                                                       .arg(QDir::toNativeSeparators(path)),
                                                   reason));
    }
}

void ChooseCustomBackground::on_buttonBox_accepted()
{
    // The file is written before the signal goes out, and the signal is emitted even when the save
    // failed.
    savePreviewPicture();
    emit signal_datenVonCustomBgAnCameraUebergeben(QStringLiteral("picture"), bgPixmap, bgColor, fontColor);
    // close() comes after the emit; with WA_DeleteOnClose it deletes the dialog, so no member may
    // be used after it.
    close();
}

void ChooseCustomBackground::on_buttonBox_rejected()
{
    close();
}

void ChooseCustomBackground::on_buttonBox_Color_accepted()
{
    // The colour side writes no file, but the signal still carries the current bgPixmap alongside
    // both colours.
    emit signal_datenVonCustomBgAnCameraUebergeben(QStringLiteral("color"), bgPixmap, bgColor, fontColor);
    close();
}

void ChooseCustomBackground::on_buttonBox_Color_rejected()
{
    close();
}
