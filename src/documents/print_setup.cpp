#include "print_setup.h"
#include "ui_print_setup.h"

#include "app/filedialog.h"
#include "app/messagebox.h"
#include "documents/printtemplates.h"
#include "documents/texttemplate.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTextDocumentWriter>

namespace {

void fillEditor(QTextEdit* editor, const QString& fileName)
{
    const TextTemplate::Text text = TextTemplate::read(fileName);
    if (!text.found)
        return;
    if (text.isHtml)
        editor->setHtml(text.text);
    else
        editor->setPlainText(text.text);
}

} // namespace

Print_Setup::Print_Setup(QWidget* parent, int widthLogo)
    : QWidget(parent)
    , ui(new Ui::Print_Setup)
    , widthLogo(widthLogo)
{
    ui->setupUi(this);
    connect(ui->pushButton_saveFuss, &QPushButton::clicked, this, &Print_Setup::on_pushButton_saveFuss_clicked);
    connect(ui->pushButton_insertLogo, &QPushButton::clicked, this, &Print_Setup::on_pushButton_insertLogo_clicked);
    connect(ui->pushButton_removeLogo, &QPushButton::clicked, this, &Print_Setup::on_pushButton_removeLogo_clicked);

    ui->spinBox_pixelWidth->setValue(widthLogo);
    connect(ui->spinBox_pixelWidth, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &Print_Setup::on_spinBox_pixelWidth_valueChanged);

    if (logo.load(TextTemplate::path(PrintTemplates::logo))) {
        qDebug() << "logo" << logo.width() << logo.height() << "widthLogo" << widthLogo
                 << "scaled height" << logo.height() * widthLogo / logo.width();
        ui->label_headerPicture->setPixmap(logo.scaled(widthLogo, ui->label_headerPicture->height(),
                                                       Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }

    fillEditor(ui->textEdit_Kopf, PrintTemplates::header);
    fillEditor(ui->textEdit_Fuss, PrintTemplates::bottom);
    fillEditor(ui->textEdit_Ueberschrift, PrintTemplates::title);
    fillEditor(ui->textEdit_Kopf_2, PrintTemplates::headerInvoice);
    fillEditor(ui->textEdit_Fuss_2, PrintTemplates::bottomInvoice);
    fillEditor(ui->textEdit_Ueberschrift_2, PrintTemplates::titleInvoice);
    fillEditor(ui->textEdit_body, PrintTemplates::bodyInvoice);
}

Print_Setup::~Print_Setup()
{
    delete ui;
}

void Print_Setup::showLogoAtWidth()
{
    ui->label_headerPicture->clear();
    const int height = logo.height() * widthLogo / logo.width();
    ui->label_headerPicture->setPixmap(logo.scaled(widthLogo, height, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void Print_Setup::on_pushButton_insertLogo_clicked()
{
    const QString fileName =
        FileDialog::getOpenFileName(this, tr("Open File"),
                                    QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
                                    tr("Images (*.png *.xpm *.jpg)"));
    // A cancelled dialog or an unreadable file keeps the logo held so far.
    QPixmap loaded;
    if (fileName.isEmpty() || !loaded.load(fileName))
        return;
    logo = loaded;
    logoRemoved = false;
    showLogoAtWidth();
}

void Print_Setup::on_pushButton_removeLogo_clicked()
{
    ui->label_headerPicture->clear();
    logo = QPixmap();
    logoRemoved = true;
}

void Print_Setup::on_spinBox_pixelWidth_valueChanged(int value)
{
    widthLogo = value;
    if (logo.isNull())
        return;
    qDebug() << "logo" << logo.width() << logo.height() << "widthLogo" << widthLogo
             << "scaled height" << logo.height() * widthLogo / logo.width();
    showLogoAtWidth();
}

void Print_Setup::reportWriteFailure(const QString& path)
{
    MessageBox::information(this, tr("Info"), tr("Could not write to file \"%1\"").arg(QDir::toNativeSeparators(path)));
}

namespace {

bool writeEditor(QTextEdit* editor, const QString& fileName, const char* format)
{
    QTextDocumentWriter writer(TextTemplate::path(fileName), format);
    return writer.write(editor->document());
}

} // namespace

bool Print_Setup::saveKopfInvoice()
{
    const bool ok = writeEditor(ui->textEdit_Kopf_2, PrintTemplates::headerInvoice, "html");
    if (!ok)
        reportWriteFailure(TextTemplate::path(PrintTemplates::headerInvoice));
    return ok;
}

bool Print_Setup::saveFussInvoice()
{
    const bool ok = writeEditor(ui->textEdit_Fuss_2, PrintTemplates::bottomInvoice, "html");
    if (!ok)
        reportWriteFailure(TextTemplate::path(PrintTemplates::bottomInvoice));
    return ok;
}

bool Print_Setup::saveUeberschriftInvoice()
{
    const bool ok = writeEditor(ui->textEdit_Ueberschrift_2, PrintTemplates::titleInvoice, "plaintext");
    if (!ok)
        reportWriteFailure(TextTemplate::path(PrintTemplates::titleInvoice));
    return ok;
}

bool Print_Setup::saveBodyInvoice()
{
    const bool ok = writeEditor(ui->textEdit_body, PrintTemplates::bodyInvoice, "html");
    if (!ok)
        reportWriteFailure(TextTemplate::path(PrintTemplates::bodyInvoice));
    return ok;
}

// The logo is stored as loaded, so a later width scales the original and not a copy
// that was already shrunk; prints fit it to the width themselves.
bool Print_Setup::saveLogo()
{
    const QString path = TextTemplate::path(PrintTemplates::logo);
    if (!logo.isNull())
        return logo.save(path, "PNG");
    if (logoRemoved && QFile::exists(path))
        return QFile::remove(path);
    return true;
}

void Print_Setup::on_pushButton_saveFuss_clicked()
{
    saveKopfInvoice();
    saveFussInvoice();
    saveUeberschriftInvoice();
    saveBodyInvoice();

    struct Letter
    {
        QTextEdit* editor;
        QLatin1String fileName;
        const char* format;
    };
    const Letter letters[] = {{ui->textEdit_Kopf, PrintTemplates::header, "html"},
                              {ui->textEdit_Fuss, PrintTemplates::bottom, "html"},
                              {ui->textEdit_Ueberschrift, PrintTemplates::title, "plaintext"}};
    QStringList failed;
    for (const Letter& letter : letters) {
        if (!writeEditor(letter.editor, letter.fileName, letter.format))
            failed << TextTemplate::path(letter.fileName);
    }
    if (!saveLogo())
        failed << TextTemplate::path(PrintTemplates::logo);

    emit signal_saveWidthLogoInCameraSettings(ui->spinBox_pixelWidth->value());

    for (const QString& path : failed)
        reportWriteFailure(path);
    close();
}
