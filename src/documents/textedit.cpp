/*
 * Main window of the rich-text editor: one QTextEdit with file, edit, text-block and format menus
 * and tool bars. Documents are read through TextTemplate as HTML or plain text and saved through
 * DocumentFile::save. Printing to a file and PDF export go through printIntoFile, which renders
 * into memory or a temporary file, checks that the PDF is whole and moves it into place. Format
 * actions merge a character format into the selection or the word under the cursor, and the
 * cursor's format flows back into the font, size, colour and alignment controls. Each modal dialog
 * runs under a WindowWait, and windowGone is checked before the window is touched again.
 */
#include "textedit.h"

#include "app/checkedwrite.h"
#include "app/colordialog.h"
#include "app/filedialog.h"
#include "app/globals.h"
#include "app/messagebox.h"
#include "app/systemerrortext.h"
#include "app/themes.h"
#include "documents/documentfile.h"
#include "documents/textblock.h"
#include "documents/texttemplate.h"
#include "documents/windowwait.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPaintEngine>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextList>
#include <QToolBar>
#include <QToolButton>

#include <sys/mman.h>

namespace {

// Prefers the desktop theme's icon by name. The picture under rsrcPath is the fallback when the
// theme has none.
QIcon themedIcon(const char* themeName, const char* picture)
{
    return QIcon::fromTheme(QLatin1String(themeName), QIcon(rsrcPath + QLatin1String(picture)));
}

// A plain 16x16 square of the colour, used as the icon of the colour action.
QPixmap colourSwatch(const QColor& c)
{
    QPixmap pix(16, 16);
    pix.fill(c);
    return pix;
}

} // namespace

// The order matters. The actions must exist before fontChanged, colorChanged, alignmentChanged and
// watchDocument, which set their state and connect the document to actionSave, actionUndo and
// actionRedo.
TextEdit::TextEdit(QWidget* parent)
    : QMainWindow(parent)
{
    setWindowTitle(QGuiApplication::applicationDisplayName());

    textEdit = new QTextEdit(this);
    connect(textEdit, &QTextEdit::currentCharFormatChanged, this, &TextEdit::currentCharFormatChanged);
    connect(textEdit, &QTextEdit::cursorPositionChanged, this, &TextEdit::cursorPositionChanged);
    setCentralWidget(textEdit);

    setToolButtonStyle(Qt::ToolButtonFollowStyle);
    setupFileActions();
    setupEditActions();
    setupTextBlockActions();
    setupTextActions();

    QMenu* helpMenu = menuBar()->addMenu(tr("Help"));
    helpMenu->addAction(tr("About"), this, &TextEdit::about);
    helpMenu->addAction(tr("About &Qt"), qApp, &QApplication::aboutQt);

    // Monochrome pictures take the text colour, so they stay visible on a dark palette.
    const QColor iconColour = palette().color(QPalette::WindowText);
    // The colour action is left out because its icon is a swatch of the text colour and must keep
    // that colour.
    for (QAction* a : findChildren<QAction*>()) {
        if (a != actionTextColor && !a->icon().isNull())
            a->setIcon(Themes::tintedIcon(a->icon(), iconColour));
    }

    QFont textFont(QStringLiteral("Helvetica"));
    textFont.setStyleHint(QFont::SansSerif);
    textEdit->setFont(textFont);
    fontChanged(textEdit->font());
    colorChanged(textEdit->textColor());
    alignmentChanged(textEdit->alignment());

    watchDocument(textEdit->document());

    // A fresh document has no selection, so there is nothing to cut or copy.
    actionCut->setEnabled(false);
    actionCopy->setEnabled(false);

    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, &TextEdit::clipboardDataChanged);

    textEdit->setFocus();
    // Gives the "untitled.txt" title and clears the modified mark that setting the font may have
    // raised.
    setCurrentFileName(QString());
    textEdit->setOverwriteMode(false);
}

TextEdit::~TextEdit() = default;

// Builds the File menu and its tool bar. Save, Print and PDF export appear in both; Save As and
// Print Preview only in the menu.
void TextEdit::setupFileActions()
{
    QToolBar* tb = addToolBar(tr("File Actions"));
    QMenu* menu = menuBar()->addMenu(tr("&File"));

    QAction* a = menu->addAction(themedIcon("document-new", "/filenew.png"), tr("&New"), this, &TextEdit::fileNew);
    tb->addAction(a);
    a->setPriority(QAction::LowPriority);
    a->setShortcut(QKeySequence::New);

    a = menu->addAction(themedIcon("document-open", "/fileopen.png"), tr("&Open..."), this, &TextEdit::fileOpen);
    a->setShortcut(QKeySequence::Open);
    tb->addAction(a);

    menu->addSeparator();

    actionSave = menu->addAction(themedIcon("document-save", "/filesave.png"), tr("&Save"), this, &TextEdit::fileSave);
    actionSave->setShortcut(QKeySequence::Save);
    actionSave->setEnabled(true);
    tb->addAction(actionSave);

    a = menu->addAction(tr("Save &As..."), this, &TextEdit::fileSaveAs);
    a->setPriority(QAction::LowPriority);
    menu->addSeparator();

    a = menu->addAction(themedIcon("document-print", "/fileprint.png"), tr("&Print..."), this, &TextEdit::filePrint);
    a->setPriority(QAction::LowPriority);
    a->setShortcut(QKeySequence::Print);
    tb->addAction(a);

    menu->addAction(themedIcon("fileprint", "/fileprint.png"), tr("Print Preview..."), this,
                    &TextEdit::filePrintPreview);

    a = menu->addAction(themedIcon("exportpdf", "/exportpdf.png"), tr("&Export PDF..."), this,
                        &TextEdit::filePrintPdf);
    a->setPriority(QAction::LowPriority);
    a->setShortcut(Qt::CTRL | Qt::Key_D);
    tb->addAction(a);

    menu->addSeparator();

    // Quit closes through closeEvent, so unsaved changes are still asked about.
    a = menu->addAction(tr("&Quit"), this, &QWidget::close);
    a->setShortcut(Qt::CTRL | Qt::Key_Q);
}

void TextEdit::setupEditActions()
{
    QToolBar* tb = addToolBar(tr("Edit Actions"));
    QMenu* menu = menuBar()->addMenu(tr("&Edit"));

    actionUndo = menu->addAction(themedIcon("edit-undo", "/editundo.png"), tr("&Undo"), textEdit, &QTextEdit::undo);
    actionUndo->setShortcut(QKeySequence::Undo);
    tb->addAction(actionUndo);

    actionRedo = menu->addAction(themedIcon("edit-redo", "/editredo.png"), tr("&Redo"), textEdit, &QTextEdit::redo);
    actionRedo->setPriority(QAction::LowPriority);
    actionRedo->setShortcut(QKeySequence::Redo);
    tb->addAction(actionRedo);
    menu->addSeparator();

    actionCut = menu->addAction(themedIcon("edit-cut", "/editcut.png"), tr("Cu&t"), textEdit, &QTextEdit::cut);
    actionCut->setPriority(QAction::LowPriority);
    actionCut->setShortcut(QKeySequence::Cut);
    tb->addAction(actionCut);

    actionCopy = menu->addAction(themedIcon("edit-copy", "/editcopy.png"), tr("&Copy"), textEdit, &QTextEdit::copy);
    actionCopy->setPriority(QAction::LowPriority);
    actionCopy->setShortcut(QKeySequence::Copy);
    tb->addAction(actionCopy);

    actionPaste = menu->addAction(themedIcon("edit-paste", "/editpaste.png"), tr("&Paste"), textEdit,
                                  &QTextEdit::paste);
    actionPaste->setPriority(QAction::LowPriority);
    actionPaste->setShortcut(QKeySequence::Paste);
    tb->addAction(actionPaste);
    // Paste starts enabled only when the clipboard holds text; clipboardDataChanged keeps it
    // current afterwards.
    if (const QMimeData* md = QApplication::clipboard()->mimeData())
        actionPaste->setEnabled(md->hasText());
}

// The tool bar holds a single button that opens a text-block window through textBlockClicked.
void TextEdit::setupTextBlockActions()
{
    QToolBar* tb = addToolBar(tr("TextBlock"));
    textBlockButton = new QToolButton(tb);
    textBlockButton->setText(QStringLiteral("A2"));
    textBlockButton->setIcon(QIcon(rsrcPath + QLatin1String("/textblock3.png")));
    textBlockButton->setToolTip(tr("Text Block"));
    textBlockButton->setShortcut(QKeySequence(tr("Ctrl+t")));
    connect(textBlockButton, &QToolButton::clicked, this, &TextEdit::textBlockClicked);
    tb->addWidget(textBlockButton);
}

void TextEdit::setupTextActions()
{
    QToolBar* tb = addToolBar(tr("Format Actions"));
    QMenu* menu = menuBar()->addMenu(tr("F&ormat"));

    actionTextBold = menu->addAction(themedIcon("format-text-bold", "/textbold.png"), tr("&Bold"), this,
                                     &TextEdit::textBold);
    actionTextBold->setShortcut(Qt::CTRL | Qt::Key_B);
    actionTextBold->setPriority(QAction::LowPriority);
    QFont bold;
    bold.setBold(true);
    actionTextBold->setFont(bold);
    tb->addAction(actionTextBold);
    actionTextBold->setCheckable(true);

    actionTextItalic = menu->addAction(themedIcon("format-text-italic", "/textitalic.png"), tr("&Italic"), this,
                                       &TextEdit::textItalic);
    actionTextItalic->setPriority(QAction::LowPriority);
    actionTextItalic->setShortcut(Qt::CTRL | Qt::Key_I);
    QFont italic;
    italic.setItalic(true);
    actionTextItalic->setFont(italic);
    tb->addAction(actionTextItalic);
    actionTextItalic->setCheckable(true);

    actionTextUnderline = menu->addAction(themedIcon("format-text-underline", "/textunder.png"), tr("&Underline"),
                                          this, &TextEdit::textUnderline);
    actionTextUnderline->setShortcut(Qt::CTRL | Qt::Key_U);
    actionTextUnderline->setPriority(QAction::LowPriority);
    QFont underline;
    underline.setUnderline(true);
    actionTextUnderline->setFont(underline);
    tb->addAction(actionTextUnderline);
    actionTextUnderline->setCheckable(true);

    menu->addSeparator();

    auto* alignGroup = new QActionGroup(this);
    connect(alignGroup, &QActionGroup::triggered, this, &TextEdit::textAlign);

    // The group decides the order of the tool bar and the menu; it follows the layout direction.
    if (QApplication::isLeftToRight()) {
        actionAlignLeft = alignGroup->addAction(themedIcon("format-justify-left", "/textleft.png"), tr("&Left"));
        actionAlignCenter =
            alignGroup->addAction(themedIcon("format-justify-center", "/textcenter.png"), tr("C&enter"));
        actionAlignRight = alignGroup->addAction(themedIcon("format-justify-right", "/textright.png"), tr("&Right"));
    } else {
        actionAlignRight = alignGroup->addAction(themedIcon("format-justify-right", "/textright.png"), tr("&Right"));
        actionAlignCenter =
            alignGroup->addAction(themedIcon("format-justify-center", "/textcenter.png"), tr("C&enter"));
        actionAlignLeft = alignGroup->addAction(themedIcon("format-justify-left", "/textleft.png"), tr("&Left"));
    }
    actionAlignJustify = alignGroup->addAction(themedIcon("format-justify-fill", "/textjustify.png"), tr("&Justify"));

    actionAlignLeft->setShortcut(Qt::CTRL | Qt::Key_L);
    actionAlignCenter->setShortcut(Qt::CTRL | Qt::Key_E);
    actionAlignRight->setShortcut(Qt::CTRL | Qt::Key_R);
    actionAlignJustify->setShortcut(Qt::CTRL | Qt::Key_J);
    // The group is exclusive, so checking one alignment unchecks the others.
    for (QAction* a : alignGroup->actions()) {
        a->setCheckable(true);
        a->setPriority(QAction::LowPriority);
    }

    tb->addActions(alignGroup->actions());
    menu->addActions(alignGroup->actions());

    menu->addSeparator();

    actionTextColor = menu->addAction(colourSwatch(Qt::black), tr("&Color..."), this, &TextEdit::textColor);
    tb->addAction(actionTextColor);

    // A second "Format Actions" bar, placed after a break so it sits on its own row below the
    // first. It may only dock at the top or the bottom.
    tb = addToolBar(tr("Format Actions"));
    tb->setAllowedAreas(Qt::TopToolBarArea | Qt::BottomToolBarArea);
    addToolBarBreak(Qt::TopToolBarArea);
    addToolBar(tb);

    comboStyle = new QComboBox(tb);
    tb->addWidget(comboStyle);
    // The list names stay as they are in every language.
    comboStyle->addItem(QStringLiteral("Standard"));
    comboStyle->addItem(QStringLiteral("Bullet List (Disc)"));
    comboStyle->addItem(QStringLiteral("Bullet List (Circle)"));
    comboStyle->addItem(QStringLiteral("Bullet List (Square)"));
    comboStyle->addItem(QStringLiteral("Ordered List (Decimal)"));
    comboStyle->addItem(QStringLiteral("Ordered List (Alpha lower)"));
    comboStyle->addItem(QStringLiteral("Ordered List (Alpha upper)"));
    comboStyle->addItem(QStringLiteral("Ordered List (Roman lower)"));
    comboStyle->addItem(QStringLiteral("Ordered List (Roman upper)"));
    // The item index is handed to textStyle, which relies on this exact order: 0 is Standard, 1 to
    // 3 are bullets, 4 to 8 are ordered lists.
    connect(comboStyle, QOverload<int>::of(&QComboBox::activated), this, &TextEdit::textStyle);

    comboFont = new QFontComboBox(tb);
    tb->addWidget(comboFont);
    connect(comboFont, &QComboBox::textActivated, this, &TextEdit::textFamily);

    comboSize = new QComboBox(tb);
    comboSize->setObjectName(QStringLiteral("comboSize"));
    tb->addWidget(comboSize);
    comboSize->setEditable(true);
    // indexOf gives -1 when the application's point size is not a standard size; the combo then
    // shows no current item.
    const QList<int> standardSizes = QFontDatabase::standardSizes();
    for (int size : standardSizes)
        comboSize->addItem(QString::number(size));
    comboSize->setCurrentIndex(standardSizes.indexOf(QApplication::font().pointSize()));
    connect(comboSize, &QComboBox::textActivated, this, &TextEdit::textSize);
}

// Returns false with a reason in error, and leaves the shown document untouched, when the file is
// missing, unreadable or not text. On success the decoded text replaces the document as HTML or
// plain text, and the file name becomes the current one.
bool TextEdit::loadFile(const QString& f, QString* error)
{
    const QString shown = QDir::toNativeSeparators(f);
    QFile file(f);
    if (!file.exists() || !file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = tr("Could not open \"%1\"").arg(shown);
        return false;
    }
    const QByteArray bytes = file.readAll();
    // What the editor cannot read it would show as garbage, and a save would write that
    // garbage over the user's file.
    if (!TextTemplate::isText(bytes)) {
        if (error)
            *error = tr("\"%1\" is not an HTML or plain-text document. The editor opens only those; the file was "
                        "left as it is.")
                         .arg(shown);
        return false;
    }
    const TextTemplate::Text text = TextTemplate::decode(bytes);
    if (text.isHtml)
        textEdit->setHtml(text.text);
    else
        textEdit->setPlainText(text.text);
    // Also clears the modified mark, so a freshly loaded file counts as unchanged.
    setCurrentFileName(f);
    return true;
}

// Switches the editor to another document. The old document's connections are cut before
// setDocument, because after it textEdit->document() already returns the new one.
void TextEdit::setDocument(QTextDocument* document)
{
    // A document shown before may live on with its owner; it no longer speaks for this window.
    for (QObject* receiver : std::initializer_list<QObject*>{this, actionSave, actionUndo, actionRedo})
        disconnect(textEdit->document(), nullptr, receiver, nullptr);
    textEdit->setDocument(document);
    watchDocument(document);
}

// Ties Save, Undo, Redo and the window's modified mark to the document's signals, and copies the
// document's present state into them, since the signals fire only on changes.
void TextEdit::watchDocument(QTextDocument* document)
{
    connect(document, &QTextDocument::modificationChanged, actionSave, &QAction::setEnabled);
    connect(document, &QTextDocument::modificationChanged, this, &QWidget::setWindowModified);
    connect(document, &QTextDocument::undoAvailable, actionUndo, &QAction::setEnabled);
    connect(document, &QTextDocument::redoAvailable, actionRedo, &QAction::setEnabled);
    setWindowModified(document->isModified());
    actionUndo->setEnabled(document->isUndoAvailable());
    actionRedo->setEnabled(document->isRedoAvailable());
}

// Returns true when the current document may be dropped. Yes always asks for a name through
// fileSaveAs and counts only if the write succeeded. Cancel, Escape or a vanished window return
// false.
bool TextEdit::maybeSave()
{
    if (!textEdit->document()->isModified())
        return true;
    MessageBox::Button ret = QMessageBox::Cancel;
    {
        const WindowWait wait(this);
        ret = MessageBox::warning(this, QGuiApplication::applicationDisplayName(),
                                  tr("The document has been modified.\nDo you want to save your changes?"),
                                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        if (wait.windowGone())
            return false;
    }
    if (ret == QMessageBox::Yes)
        return fileSaveAs();
    return ret == QMessageBox::No;
}

// The "[*]" in the title is where Qt shows the modified mark once setWindowModified(true) is
// called. For "letter.odt" the title becomes "letter.odt[*] - " followed by the application name.
void TextEdit::setCurrentFileName(const QString& name)
{
    fileName = name;
    textEdit->document()->setModified(false);

    const QString shownName = fileName.isEmpty() ? QStringLiteral("untitled.txt") : QFileInfo(fileName).fileName();
    setWindowTitle(tr("%1[*] - %2").arg(shownName, QGuiApplication::applicationDisplayName()));
    setWindowModified(false);
}

void TextEdit::fileNew()
{
    if (maybeSave()) {
        textEdit->clear();
        setCurrentFileName(QString());
    }
}

void TextEdit::fileOpen()
{
    // Opening replaces the document, so unsaved edits are offered for saving first.
    if (!maybeSave())
        return;
    QString fn;
    {
        const WindowWait wait(this);
        // Only what the editor can read back is offered.
        fn = FileDialog::getFileNameForMimeTypes(this, tr("Open File..."), FileDialog::Mode::Open,
                                                 {QStringLiteral("text/html"), QStringLiteral("text/plain")},
                                                 QString(), dialogFolder());
        if (wait.windowGone())
            return;
    }
    if (fn.isEmpty())
        return;
    QString error;
    if (loadFile(fn, &error)) {
        statusBar()->showMessage(tr("Opened \"%1\"").arg(QDir::toNativeSeparators(fn)));
        return;
    }
    statusBar()->showMessage(tr("Could not open \"%1\"").arg(QDir::toNativeSeparators(fn)));
    const WindowWait wait(this);
    MessageBox::warning(this, tr("Open File..."), error);
}

// A name under ":/" is a Qt resource, which cannot be written, so it is handled like a document
// without a name.
bool TextEdit::fileSave()
{
    if (fileName.isEmpty() || fileName.startsWith(QLatin1String(":/")))
        return fileSaveAs();

    QTextDocument* document = textEdit->document();
    QString error;
    const bool success = DocumentFile::save(document, fileName, QByteArray(), &error, filePermissions);
    if (success) {
        // Clearing the mark emits modificationChanged, which disables Save and removes the mark
        // from the title.
        document->setModified(false);
        statusBar()->showMessage(tr("Wrote \"%1\"").arg(QDir::toNativeSeparators(fileName)));
        // Receivers may ask the user before they copy the document; the window stays meanwhile.
        const WindowWait wait(this);
        emit successfulSave(fileName, document);
    } else {
        qWarning() << "text editor could not write" << fileName << error;
        const QString failed = tr("Could not write to file \"%1\"").arg(QDir::toNativeSeparators(fileName));
        statusBar()->showMessage(failed);
        // Why, in a box: a folder that may not take the text is for the user to put right. The text
        // stays in the window, unsaved.
        MessageBox::warning(this, QGuiApplication::applicationDisplayName(),
                            failed + QStringLiteral("\n\n") + SystemErrorText::translated(error));
    }
    return success;
}

// Dialogs start in the current file's folder when that folder still exists. An unnamed or resource
// document starts in the user's Documents folder.
QString TextEdit::dialogFolder() const
{
    if (!fileName.isEmpty() && !fileName.startsWith(QLatin1String(":/"))) {
        const QFileInfo file(fileName);
        if (file.absoluteDir().exists())
            return file.absolutePath();
    }
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

bool TextEdit::fileSaveAs()
{
    QString fn;
    {
        const WindowWait wait(this);
        fn = FileDialog::getFileNameForMimeTypes(this, tr("Save as..."), FileDialog::Mode::Save,
                                                 {QStringLiteral("application/vnd.oasis.opendocument.text"),
                                                  QStringLiteral("text/html"), QStringLiteral("text/plain")},
                                                 QStringLiteral("odt"), dialogFolder());
        if (wait.windowGone())
            return false;
    }
    if (fn.isEmpty())
        return false;
    // Naming the file clears the modified mark; a failed write has to bring it back.
    const bool wasModified = textEdit->document()->isModified();
    // The chosen name stays the current file name even when the write below fails.
    setCurrentFileName(fn);
    const bool saved = fileSave();
    if (!saved && wasModified) {
        textEdit->document()->setModified(true);
        setWindowModified(true);
    }
    return saved;
}

// Opens the print dialog, preset to print only the selection when there is one, and prints if the
// dialog is accepted.
void TextEdit::filePrint()
{
    QPrinter printer(QPrinter::HighResolution);
    // The dialog is a child of the window and goes with it, should the window go first.
    QPointer<QPrintDialog> dlg = new QPrintDialog(&printer, this);
    if (textEdit->textCursor().hasSelection())
        dlg->setOption(QAbstractPrintDialog::PrintSelection);
    dlg->setWindowTitle(tr("Print Document"));
    const WindowWait wait(this);
    const bool accepted = dlg->exec() == QDialog::Accepted;
    if (wait.windowGone())
        return;
    if (accepted)
        printDocument(&printer);
    // If the dialog was already deleted with the window, the QPointer is null and deleting it does
    // nothing.
    delete dlg.data();
}

// Every page the preview asks for is painted through printDocument, which sends the preview's
// picture engine straight to printLetters.
void TextEdit::filePrintPreview()
{
    QPrinter printer(QPrinter::HighResolution);
    QPointer<QPrintPreviewDialog> preview = new QPrintPreviewDialog(&printer, this);
    connect(preview.data(), &QPrintPreviewDialog::paintRequested, this, &TextEdit::printDocument);
    const WindowWait wait(this);
    preview->exec();
    delete preview.data();
}

// Without an output file the printer is a real device and is printed to directly. A chosen file
// goes through printIntoFile, and its failure is shown in a box.
void TextEdit::printDocument(QPrinter* printer)
{
    const QString output = printer->outputFileName();
    // The preview paints into pictures of its own, whatever file the printer names.
    if (output.isEmpty() || printer->paintEngine()->type() == QPaintEngine::Picture) {
        printLetters(printer);
        return;
    }
    QString error;
    if (printIntoFile(printer, output, tr("Could not print to \"%1\"").arg(QDir::toNativeSeparators(output)), &error))
        return;
    const WindowWait wait(this);
    MessageBox::warning(this, tr("Print Document"), error);
}

// Returns true once a complete PDF has replaced target. Otherwise error holds a sentence for the
// user.
bool TextEdit::printIntoFile(QPrinter* printer, const QString& target, const QString& failed, QString* error)
{
    // fail puts the system's reason, translated, under the failed sentence, or uses the sentence
    // alone when the reason is empty.
    const auto fail = [&target, &failed, error](const QString& reason) {
        qWarning() << "print to file failed:" << target << reason;
        // The cause follows in the user's language; a reason in the system's wording is put into it.
        *error = reason.isEmpty() ? failed : failed + QStringLiteral("\n\n") + SystemErrorText::translated(reason);
        return false;
    };
    // refuse passes the reason on as the whole message, for causes the user has to put right.
    const auto refuse = [&target, error](const QString& sentence) {
        qWarning() << "print file refused:" << target << sentence;
        *error = sentence;
        return false;
    };
    // The print engine checks none of its writes, and root may write any file: only a whole PDF,
    // written through the target's folder as it was checked, takes the target's place, as a save
    // does. A file its owner made read-only is not printed over, and nothing lands where a folder
    // of another user's stands in the way of client data.
    CheckedWrite::Place place;
    QString reason;
    bool forTheUser = false;
    // forTheUser chooses between the two messages: a path the user can correct is refused,
    // anything else is a failure.
    if (!CheckedWrite::placeOf(target, &place, &reason, CheckedFolder::Make::No, &forTheUser))
        return forTheUser ? refuse(reason) : fail(reason);
    if (!CheckedWrite::mayReplace(place.folder, place.name, &reason))
        return refuse(reason);
    // The engine prints into memory, and the checked write below puts the PDF on the disk: a disk
    // without room then says so, where the engine would only leave a PDF cut short. Where memory
    // has no path (no /proc), the engine prints into the temporary file itself.
    const Descriptor memory(::memfd_create("print", MFD_CLOEXEC));
    // For descriptor 7 this gives "/proc/self/fd/7", a path the print engine can open like a file.
    QString inMemory = QStringLiteral("/proc/self/fd/") + QString::number(memory.get());
    if (!memory.isValid() || !QFileInfo::exists(inMemory))
        inMemory.clear();
    // Without memory the engine must write through the target's folder. If no path through it can
    // be formed, nothing is printed.
    if (inMemory.isEmpty() && place.folder.pathThrough(place.name, &reason).isEmpty())
        return refuse(reason);
    // A temporary file is made in the target's folder in both cases. Either it receives the PDF
    // bytes read back from memory, or the engine prints into it directly.
    CheckedWrite::TemporariesFolder temporaries(place.folder);
    CheckedWrite::ProcessTemporary draft(temporaries, QStringLiteral("print"));
    if (!draft.isValid())
        return fail(draft.errorString());
    const QString printed = inMemory.isEmpty() ? draft.pathThrough(&reason) : inMemory;
    if (printed.isEmpty())
        return fail(reason);

    // The output name is set back to target afterwards, so the printer still names the user's
    // file.
    printer->setOutputFileName(printed);
    printLetters(printer);
    // A printer in the Error state could not start the job, so no PDF was written.
    const bool begun = printer->printerState() != QPrinter::Error;
    printer->setOutputFileName(target);
    if (!begun)
        return fail(tr("the print could not begin"));
    QByteArray pdf;
    // Reads the PDF back from where it was printed and rejects one that is cut short.
    if (!readWholePdf(printed, &pdf, &reason))
        return fail(reason);
    // A PDF printed into the temporary file only needs to reach the disk. A PDF printed into
    // memory is written into the temporary file here.
    if (!(inMemory.isEmpty() ? draft.syncToDisk(&reason) : draft.write(pdf, true, &reason)))
        return fail(reason);
    // Unless the editor says otherwise, the print keeps the access of the file it replaces.
    QFileDevice::Permissions kept;
    // Checked again after printing, since the target may have changed meanwhile. This call also
    // reports the permissions of the file being replaced.
    if (!CheckedWrite::mayReplace(place.folder, place.name, &reason, &kept))
        return refuse(reason);
    draft.finish(filePermissions.value_or(kept));
    if (!draft.moveInto(place.folder, place.name, true, &reason))
        return fail(reason);
    return true;
}

void TextEdit::printLetters(QPrinter* printer)
{
    // Fonts draw letter pairs such as "tt", "ti" or "fi" as one glyph, which a PDF keeps with no
    // text for it: the word could then not be found or copied. Printed without such shaping, each
    // letter keeps a glyph of its own; scripts that cannot do without shaping keep it. The
    // formats' fonts take it from the document's font.
    QTextDocument* document = textEdit->document();
    const QFont shown = document->defaultFont();
    QFont printed = shown;
    printed.setStyleStrategy(QFont::StyleStrategy(shown.styleStrategy() | QFont::PreferNoShaping));
    document->setDefaultFont(printed);
    textEdit->print(printer);
    // The shown font is put back right after printing, so the screen keeps its usual shaping.
    document->setDefaultFont(shown);
}

// Fills pdf and returns true only for a complete PDF; otherwise reason says why.
bool TextEdit::readWholePdf(const QString& path, QByteArray* pdf, QString* reason)
{
    QFile printed(path);
    if (!printed.open(QIODevice::ReadOnly)) {
        *reason = printed.errorString();
        return false;
    }
    if (!CheckedWrite::readWhole(printed, pdf, reason))
        return false;
    // A PDF begins with its version and ends with the mark of its end, after its table of contents.
    if (!pdf->startsWith("%PDF-") || !pdf->right(1024).trimmed().endsWith("%%EOF")) {
        *reason = tr("the PDF came out incomplete");
        return false;
    }
    return true;
}

// Writes the document as a PDF to pdfName without any dialog. error may be null. It is set only
// when the export fails.
bool TextEdit::exportPdf(const QString& pdfName, QString* error)
{
    QPrinter printer(QPrinter::HighResolution);
    // PdfFormat makes the engine write a PDF into whatever output name printIntoFile sets.
    printer.setOutputFormat(QPrinter::PdfFormat);
    QString told;
    if (printIntoFile(&printer, pdfName, tr("Could not export \"%1\"").arg(QDir::toNativeSeparators(pdfName)), &told))
        return true;
    if (error)
        *error = told;
    return false;
}

void TextEdit::filePrintPdf()
{
    // Held for the whole function, so the window is not closed while the file dialog or the
    // warning box is open.
    const WindowWait wait(this);
    const QString pdfName = FileDialog::getFileNameForMimeTypes(
        this, tr("Export PDF"), FileDialog::Mode::Save, {QStringLiteral("application/pdf")}, QStringLiteral("pdf"),
        dialogFolder());
    if (wait.windowGone() || pdfName.isEmpty())
        return;
    QString error;
    if (exportPdf(pdfName, &error)) {
        statusBar()->showMessage(tr("Exported \"%1\"").arg(QDir::toNativeSeparators(pdfName)));
    } else {
        statusBar()->showMessage(tr("Could not export \"%1\"").arg(QDir::toNativeSeparators(pdfName)));
        MessageBox::warning(this, tr("Export PDF"), error);
    }
}

// A checkable action has already toggled when it triggers, so isChecked() is the state being asked
// for.
void TextEdit::textBold()
{
    QTextCharFormat fmt;
    fmt.setFontWeight(actionTextBold->isChecked() ? QFont::Bold : QFont::Normal);
    mergeFormatOnWordOrSelection(fmt);
}

void TextEdit::textUnderline()
{
    QTextCharFormat fmt;
    fmt.setFontUnderline(actionTextUnderline->isChecked());
    mergeFormatOnWordOrSelection(fmt);
}

void TextEdit::textItalic()
{
    QTextCharFormat fmt;
    fmt.setFontItalic(actionTextItalic->isChecked());
    mergeFormatOnWordOrSelection(fmt);
}

void TextEdit::textFamily(const QString& f)
{
    QTextCharFormat fmt;
    fmt.setFontFamily(f);
    mergeFormatOnWordOrSelection(fmt);
}

void TextEdit::textSize(const QString& p)
{
    const qreal pointSize = p.toDouble();
    if (pointSize > 0) {
        QTextCharFormat fmt;
        fmt.setFontPointSize(pointSize);
        mergeFormatOnWordOrSelection(fmt);
    }
}

void TextEdit::textStyle(int styleIndex)
{
    QTextCursor cursor = textEdit->textCursor();

    // Index 0 is "Standard".
    if (styleIndex == 0) {
        // Merging a block format without a list object leaves the list in place, so the
        // paragraph is taken out of its list directly.
        if (QTextList* list = cursor.currentList())
            list->remove(cursor.block());
        return;
    }

    // Index 1 (Disc) and any index not listed keep ListDisc.
    QTextListFormat::Style style = QTextListFormat::ListDisc;
    switch (styleIndex) {
    case 2: style = QTextListFormat::ListCircle; break;
    case 3: style = QTextListFormat::ListSquare; break;
    case 4: style = QTextListFormat::ListDecimal; break;
    case 5: style = QTextListFormat::ListLowerAlpha; break;
    case 6: style = QTextListFormat::ListUpperAlpha; break;
    case 7: style = QTextListFormat::ListLowerRoman; break;
    case 8: style = QTextListFormat::ListUpperRoman; break;
    default: break;
    }

    // The edit block makes the list change a single undo step.
    cursor.beginEditBlock();
    QTextBlockFormat blockFmt = cursor.blockFormat();
    QTextListFormat listFmt;
    // A paragraph already in a list keeps its list's format and only changes style. Otherwise its
    // indent moves into the list: a block indented 1 gets a list of indent 2 and a block indent of
    // 0.
    if (cursor.currentList()) {
        listFmt = cursor.currentList()->format();
    } else {
        listFmt.setIndent(blockFmt.indent() + 1);
        blockFmt.setIndent(0);
        cursor.setBlockFormat(blockFmt);
    }
    listFmt.setStyle(style);
    cursor.createList(listFmt);
    cursor.endEditBlock();
}

void TextEdit::textColor()
{
    const WindowWait wait(this);
    const QColor col = ColorDialog::getColor(textEdit->textColor(), this, QString());
    // The dialog returns an invalid colour when cancelled, and the text is then left as it was.
    if (wait.windowGone() || !col.isValid())
        return;
    QTextCharFormat fmt;
    fmt.setForeground(col);
    mergeFormatOnWordOrSelection(fmt);
    colorChanged(col);
}

void TextEdit::textAlign(QAction* a)
{
    // AlignAbsolute makes left and right mean the physical sides, whatever the layout direction.
    if (a == actionAlignLeft)
        textEdit->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute);
    else if (a == actionAlignCenter)
        textEdit->setAlignment(Qt::AlignHCenter);
    else if (a == actionAlignRight)
        textEdit->setAlignment(Qt::AlignRight | Qt::AlignAbsolute);
    else if (a == actionAlignJustify)
        textEdit->setAlignment(Qt::AlignJustify);
}

// Mirrors the format under the cursor in the controls, so they show what typing would produce.
void TextEdit::currentCharFormatChanged(const QTextCharFormat& format)
{
    fontChanged(format.font());
    colorChanged(format.foreground().color());
}

void TextEdit::cursorPositionChanged()
{
    alignmentChanged(textEdit->alignment());
}

void TextEdit::clipboardDataChanged()
{
    if (const QMimeData* md = QApplication::clipboard()->mimeData())
        actionPaste->setEnabled(md->hasText());
}

void TextEdit::about()
{
    const WindowWait wait(this);
    MessageBox::show(this, QMessageBox::NoIcon, tr("About"),
                     tr("This editor writes, formats, prints and exports the documents of the program, "
                        "with text blocks that are inserted at the cursor."));
}

// Without a selection the word under the cursor is formatted; with the cursor inside "hello", Bold
// makes the whole word bold. mergeCurrentCharFormat also applies the format to text typed next.
void TextEdit::mergeFormatOnWordOrSelection(const QTextCharFormat& format)
{
    QTextCursor cursor = textEdit->textCursor();
    if (!cursor.hasSelection())
        cursor.select(QTextCursor::WordUnderCursor);
    cursor.mergeCharFormat(format);
    textEdit->mergeCurrentCharFormat(format);
}

void TextEdit::fontChanged(const QFont& f)
{
    // QFontInfo gives the family actually used, which is what the combo lists. An unlisted family
    // makes the index -1, and the combo shows no family.
    comboFont->setCurrentIndex(comboFont->findText(QFontInfo(f).family(), Qt::MatchExactly | Qt::MatchCaseSensitive));
    comboSize->setCurrentIndex(comboSize->findText(QString::number(f.pointSize())));
    actionTextBold->setChecked(f.bold());
    actionTextItalic->setChecked(f.italic());
    actionTextUnderline->setChecked(f.underline());
}

void TextEdit::colorChanged(const QColor& c)
{
    actionTextColor->setIcon(colourSwatch(c));
}

void TextEdit::alignmentChanged(Qt::Alignment a)
{
    // The bits are tested in this order. Left with AlignAbsolute still checks Left, and an
    // alignment with none of the four bits changes nothing.
    if (a & Qt::AlignLeft)
        actionAlignLeft->setChecked(true);
    else if (a & Qt::AlignHCenter)
        actionAlignCenter->setChecked(true);
    else if (a & Qt::AlignRight)
        actionAlignRight->setChecked(true);
    else if (a & Qt::AlignJustify)
        actionAlignJustify->setChecked(true);
}

void TextEdit::closeEvent(QCloseEvent* event)
{
    // A dialog of this window is still open and its caller needs the window afterwards.
    if (WindowWait::isWaiting(this)) {
        event->ignore();
        return;
    }
    // maybeSave can run a nested event loop in which the window is deleted; the QPointer tells
    // whether this and event may still be used.
    const QPointer<TextEdit> self(this);
    const bool goOn = maybeSave();
    if (!self)
        return;
    if (goOn) {
        event->accept();
        // The window is deleted once control returns to the event loop, so the signal below still
        // reaches its receivers from a live object.
        deleteLater();
        emit closeSignalTextEdit();
        qDebug() << "close Event in TextEDit";
    } else {
        event->ignore();
    }
}

// The text-block window has no parent, so it is a top-level window of its own; it deletes itself
// when it leaves. Each click opens another one. Qt drops the connection when either side is
// destroyed.
void TextEdit::textBlockClicked()
{
    auto* textBlock = new TextBlock(nullptr);
    textBlock->show();
    connect(textBlock, &TextBlock::aendereWasInTextEdit, this, &TextEdit::inTextEditAendern);
}

void TextEdit::inTextEditAendern(QString text)
{
    // Leaving the text-block window sends an empty text only to bring this window to the
    // front; inserting it would delete the user's selection.
    if (!text.isEmpty())
        textEdit->insertPlainText(text);
    // Runs for every text, empty ones included, so leaving the text-block window always brings the
    // editor back to the front.
    show();
    raise();
    activateWindow();
}
