/*
 * Edits the print templates: seven text editors for the report's header, footer and title and the
 * invoice's header, footer, title and body, plus the logo and the width it prints at. The
 * constructor fills the editors from the template files and then clears each document's modified
 * flag. After that, hasUnsavedChanges sees only the user's edits, together with logoChanged and
 * the width saved last. save writes each template and the logo separately, collects every failure
 * and reports them in one message built by failureText; only a full success clears the modified
 * state. closeEvent offers that save when anything changed.
 */
#include "print_setup.h"
#include "ui_print_setup.h"

#include "app/checkedwrite.h"
#include "app/failurereason.h"
#include "app/filedialog.h"
#include "app/messagebox.h"
#include "app/screenplacement.h"
#include "app/systemerrortext.h"
#include "documents/documentfile.h"
#include "documents/documentprint.h"
#include "documents/printtemplates.h"
#include "documents/texttemplate.h"
#include "documents/windowwait.h"

#include <QBuffer>
#include <QCloseEvent>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

// Fills the editor from the template; false when the template is damaged (the editor stays empty).
bool fillEditor(QTextEdit* editor, const QString& fileName)
{
    const TextTemplate::Text text = TextTemplate::read(fileName);
    // When nothing was read, the result is false only if the template was flagged damaged; a file
    // that is simply absent leaves the editor empty and counts as success.
    if (!text.found)
        return !text.damaged;
    // HTML templates keep their formatting; plain text, the format the titles are saved in, goes
    // in as it is.
    if (text.isHtml)
        editor->setHtml(text.text);
    else
        editor->setPlainText(text.text);
    return true;
}

} // namespace

Print_Setup::Print_Setup(QWidget* parent, int widthLogo)
    : QWidget(parent)
    , ui(new Ui::Print_Setup)
    , widthLogo(widthLogo)
    , savedWidth(widthLogo)
{
    ui->setupUi(this);
    // The form is higher than what some screens leave for it once the title bar is drawn.
    ScreenPlacement::placeWithin(this);
    connect(ui->pushButton_saveFuss, &QPushButton::clicked, this, &Print_Setup::on_pushButton_saveFuss_clicked);
    connect(ui->pushButton_insertLogo, &QPushButton::clicked, this, &Print_Setup::on_pushButton_insertLogo_clicked);
    connect(ui->pushButton_removeLogo, &QPushButton::clicked, this, &Print_Setup::on_pushButton_removeLogo_clicked);

    ui->spinBox_pixelWidth->setValue(widthLogo);
    connect(ui->spinBox_pixelWidth, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &Print_Setup::on_spinBox_pixelWidth_valueChanged);

    // Loads the stored logo, which saveLogo wrote already fitted; a missing file leaves the logo
    // null and the preview empty.
    if (logo.load(TextTemplate::path(PrintTemplates::logo))) {
        qDebug() << "logo" << logo.width() << logo.height() << "widthLogo" << widthLogo
                 << "scaled height" << logo.height() * widthLogo / logo.width();
        // The preview is bounded by the label's height and by the smaller of the print width and
        // the logo's own width, keeping the aspect ratio.
        ui->label_headerPicture->setPixmap(logo.scaled(qMin(widthLogo, logo.width()), ui->label_headerPicture->height(),
                                                       Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }

    const QList<QPair<QTextEdit*, QLatin1String>> templates = {
        {ui->textEdit_Kopf, PrintTemplates::header},           {ui->textEdit_Fuss, PrintTemplates::bottom},
        {ui->textEdit_Ueberschrift, PrintTemplates::title},    {ui->textEdit_Kopf_2, PrintTemplates::headerInvoice},
        {ui->textEdit_Fuss_2, PrintTemplates::bottomInvoice}, {ui->textEdit_Ueberschrift_2, PrintTemplates::titleInvoice},
        {ui->textEdit_body, PrintTemplates::bodyInvoice}};
    QStringList damaged;
    for (const auto& entry : templates) {
        if (!fillEditor(entry.first, entry.second))
            damaged << QDir::toNativeSeparators(TextTemplate::path(entry.second));
    }
    // Clears any modified state left by filling, so the window opens as unchanged.
    for (QTextEdit* editor : editors())
        editor->document()->setModified(false);
    // Damaged templates are named together in one warning, after every editor has been filled.
    if (!damaged.isEmpty()) {
        qWarning() << "damaged print templates:" << damaged;
        MessageBox::warning(this, tr("Print Settings"),
                            tr("These templates are damaged and are shown empty; Save replaces them:\n%1")
                                .arg(damaged.join(QLatin1Char('\n'))));
    }
}

QList<QTextEdit*> Print_Setup::editors() const
{
    return {ui->textEdit_Kopf,    ui->textEdit_Fuss,          ui->textEdit_Ueberschrift, ui->textEdit_Kopf_2,
            ui->textEdit_Fuss_2, ui->textEdit_Ueberschrift_2, ui->textEdit_body};
}

bool Print_Setup::hasUnsavedChanges() const
{
    // A width different from the one last saved counts as a change even when there is no logo.
    if (logoChanged || ui->spinBox_pixelWidth->value() != savedWidth)
        return true;
    for (const QTextEdit* editor : editors()) {
        if (editor->document()->isModified())
            return true;
    }
    return false;
}

Print_Setup::~Print_Setup()
{
    delete ui;
}

// The preview shows the logo as it prints: at the chosen width, never above its own.
void Print_Setup::showLogoAtWidth()
{
    ui->label_headerPicture->clear();
    ui->label_headerPicture->setPixmap(QPixmap::fromImage(DocumentPrint::fittedLogo(logo.toImage(), widthLogo)));
}

void Print_Setup::on_pushButton_insertLogo_clicked()
{
    QString fileName;
    {
        // WindowWait marks the window busy while the file dialog is open; if the window went away
        // meanwhile, the slot returns without touching its members.
        const WindowWait wait(this);
        fileName = FileDialog::getOpenFileName(this, tr("Open File"),
                                               QStandardPaths::writableLocation(QStandardPaths::PicturesLocation),
                                               tr("Images (*.png *.xpm *.jpg)"));
        if (wait.windowGone())
            return;
    }
    // A cancelled dialog or an unreadable file keeps the logo held so far.
    QPixmap loaded;
    if (fileName.isEmpty() || !loaded.load(fileName))
        return;
    // A new picture cancels a pending removal and counts as a change.
    logo = loaded;
    logoRemoved = false;
    logoChanged = true;
    showLogoAtWidth();
}

void Print_Setup::on_pushButton_removeLogo_clicked()
{
    ui->label_headerPicture->clear();
    // Removing counts as a change only when there was something to remove: a change already
    // pending, a logo in the window, or a logo file on disk.
    logoChanged = logoChanged || !logo.isNull() || QFile::exists(TextTemplate::path(PrintTemplates::logo));
    logo = QPixmap();
    logoRemoved = true;
}

void Print_Setup::on_spinBox_pixelWidth_valueChanged(int value)
{
    // The width is kept even without a logo, for the next logo inserted and for save.
    widthLogo = value;
    if (logo.isNull())
        return;
    qDebug() << "logo" << logo.width() << logo.height() << "widthLogo" << widthLogo
             << "scaled height" << logo.height() * widthLogo / logo.width();
    showLogoAtWidth();
}

namespace {

// Writes one editor to its template path; on failure it logs the path and the reason and passes
// the reason on.
bool writeEditor(QTextEdit* editor, const QString& fileName, const char* format, QString* error)
{
    QString reason;
    if (DocumentFile::save(editor->document(), TextTemplate::path(fileName), format, &reason))
        return true;
    qWarning() << "print template not written:" << TextTemplate::path(fileName) << reason;
    if (error)
        *error = reason;
    return false;
}

// The files that could not be written, or the logo that could not be removed, each with why, and
// what the user is told: a cause that all of them share is said once.
struct Failure
{
    QString path;
    QString reason;
    bool removal = false;
};
using Failures = QList<Failure>;

QString failureText(const Failures& failed)
{
    // A single failure gives one full sentence with the path and the reason added.
    if (failed.size() == 1) {
        const Failure& failure = failed.first();
        const QString file = QDir::toNativeSeparators(failure.path);
        return FailureReason::addedTo(failure.removal ? Print_Setup::tr("Could not remove the file \"%1\"").arg(file)
                                                      : Print_Setup::tr("Could not write to file \"%1\"").arg(file),
                                      failure.reason);
    }
    QStringList reasons;
    for (const Failure& failure : failed)
        reasons << SystemErrorText::translated(failure.reason);
    // oneCause holds when every translated reason equals the first, for example three files all
    // failing on a full disk; the reason is then given once after the list instead of on each
    // line.
    const bool oneCause = reasons.count(reasons.first()) == reasons.size();
    QStringList lines;
    bool noRoom = false;
    bool removal = false;
    for (int i = 0; i < failed.size(); ++i) {
        QString name = QFileInfo(failed.at(i).path).fileName();
        if (failed.at(i).removal)
            name = Print_Setup::tr("%1 (not removed)").arg(name);
        // Each line names only the file; its reason follows unless all failures share one cause or
        // the reason is empty.
        lines << (oneCause || reasons.at(i).isEmpty() ? name : name + QStringLiteral(": ") + reasons.at(i));
        // noRoom is checked on the untranslated reason, so the request for free space is added
        // even when the causes differ.
        noRoom = noRoom || FailureReason::noRoom(failed.at(i).reason);
        removal = removal || failed.at(i).removal;
    }
    // Every template lies in the same folder, which is named once.
    const QString folder = QDir::toNativeSeparators(QFileInfo(failed.first().path).path());
    const QString text =
        (removal ? Print_Setup::tr("These files in the folder\n%1\ncould not be written or removed:\n%2")
                 : Print_Setup::tr("These files in the folder\n%1\ncould not be written:\n%2"))
            .arg(folder, lines.join(QLatin1Char('\n')));
    if (oneCause)
        return FailureReason::addedTo(text, failed.first().reason);
    return noRoom ? text + QStringLiteral("\n\n") + FailureReason::roomRequest() : text;
}

} // namespace

bool Print_Setup::saveKopfInvoice(QString* error)
{
    return writeEditor(ui->textEdit_Kopf_2, PrintTemplates::headerInvoice, "html", error);
}

bool Print_Setup::saveFussInvoice(QString* error)
{
    return writeEditor(ui->textEdit_Fuss_2, PrintTemplates::bottomInvoice, "html", error);
}

bool Print_Setup::saveUeberschriftInvoice(QString* error)
{
    return writeEditor(ui->textEdit_Ueberschrift_2, PrintTemplates::titleInvoice, "plaintext", error);
}

bool Print_Setup::saveBodyInvoice(QString* error)
{
    return writeEditor(ui->textEdit_body, PrintTemplates::bodyInvoice, "html", error);
}

// The logo is stored at the width it prints at, so that a large picture does not weigh
// on every print; the picture as loaded stays in the window for a later width.
bool Print_Setup::saveLogo(QString* error)
{
    // With a logo, the fitted PNG replaces the file; without one, the file is removed only if the
    // user removed the logo.
    const QString path = TextTemplate::path(PrintTemplates::logo);
    if (!logo.isNull()) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        // The PNG is encoded in memory first, so a failed encoding leaves the file untouched.
        if (DocumentPrint::fittedLogo(logo.toImage(), widthLogo).save(&buffer, "PNG")
            && CheckedWrite::saveFile(path, png, error))
            return true;
        qWarning() << "logo not written:" << path << *error;
        return false;
    }
    // A logo that is gone already counts as removed.
    if (logoRemoved && !CheckedWrite::remove(path, error)) {
        qWarning() << "logo not removed:" << path << *error;
        return false;
    }
    return true;
}

bool Print_Setup::save()
{
    Failures failed;
    QString error;
    // Each write puts its reason into `error` before its check takes it.
    const auto check = [&failed, &error](bool written, QLatin1String fileName, bool removal = false) {
        // A failed write records its path, its reason and whether it was a removal; error is
        // cleared after every call so no reason carries over to the next file.
        if (!written)
            failed.append({TextTemplate::path(fileName), error, removal});
        error.clear();
    };
    // Every write runs whatever the earlier ones returned, so one failed file does not stop the
    // others.
    check(saveKopfInvoice(&error), PrintTemplates::headerInvoice);
    check(saveFussInvoice(&error), PrintTemplates::bottomInvoice);
    check(saveUeberschriftInvoice(&error), PrintTemplates::titleInvoice);
    check(saveBodyInvoice(&error), PrintTemplates::bodyInvoice);
    check(writeEditor(ui->textEdit_Kopf, PrintTemplates::header, "html", &error), PrintTemplates::header);
    check(writeEditor(ui->textEdit_Fuss, PrintTemplates::bottom, "html", &error), PrintTemplates::bottom);
    check(writeEditor(ui->textEdit_Ueberschrift, PrintTemplates::title, "plaintext", &error), PrintTemplates::title);
    // Without a picture, saving the logo removes its file.
    check(saveLogo(&error), PrintTemplates::logo, logo.isNull());

    // The width is sent to the camera settings even when some file failed.
    emit signal_saveWidthLogoInCameraSettings(ui->spinBox_pixelWidth->value());

    // Only when everything was written does the window count as saved; otherwise hasUnsavedChanges
    // still reports the edits.
    if (failed.isEmpty()) {
        for (QTextEdit* editor : editors())
            editor->document()->setModified(false);
        logoChanged = false;
        savedWidth = ui->spinBox_pixelWidth->value();
        return true;
    }
    // The window keeps every edit, so the user can clear the cause and save again.
    const WindowWait wait(this);
    MessageBox::warning(this, tr("Print Settings"), failureText(failed));
    return false;
}

void Print_Setup::on_pushButton_saveFuss_clicked()
{
    // close then runs closeEvent, which after a full save finds nothing unsaved and accepts.
    if (save())
        close();
}

void Print_Setup::closeEvent(QCloseEvent* event)
{
    // A dialog of this window is still open and its caller needs the window afterwards.
    if (WindowWait::isWaiting(this)) {
        event->ignore();
        return;
    }
    if (hasUnsavedChanges()) {
        MessageBox::Button answer = QMessageBox::Cancel;
        {
            const WindowWait wait(this);
            answer = MessageBox::warning(this, tr("Print Settings"),
                                         tr("The print settings have been modified.\nDo you want to save your changes?"),
                                         QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
            // If the window went away during the question, nothing more is done with the event.
            if (wait.windowGone())
                return;
        }
        // Yes closes only if the save succeeds, No closes and drops the edits, and Cancel keeps
        // the window open.
        if (answer == QMessageBox::Cancel || (answer == QMessageBox::Yes && !save())) {
            event->ignore();
            return;
        }
    }
    event->accept();
}
