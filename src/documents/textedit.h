#pragma once

#include <QFileDevice>
#include <QMainWindow>
#include <QTextCharFormat>

#include <optional>

class QAction;
class QActionGroup;
class QComboBox;
class QFontComboBox;
class QPrinter;
class QTextDocument;
class QTextEdit;
class QToolButton;

// The program's document window: one rich-text area with File, Edit, Format and Help
// menus, five tool bars and a Text Block button. Openers hand it a prepared document
// (setDocument) or a file (loadFile). It deletes itself once it has accepted a close.
class TextEdit : public QMainWindow
{
    Q_OBJECT

public:
    explicit TextEdit(QWidget* parent = nullptr);
    ~TextEdit() override;

    // Shows the given document; its owner stays its owner. File name and title stay as they are.
    void setDocument(QTextDocument* document);
    // Reads an HTML or plain-text file by the template reading rule; false (and nothing
    // changed) when it is missing, cannot be read or holds anything else, with the reason
    // for the user in *error.
    bool loadFile(const QString& fileName, QString* error = nullptr);
    // Writes the shown document as PDF, as printDocument prints into a file; false, with the
    // reason for the user in *error, when that fails.
    bool exportPdf(const QString& fileName, QString* error = nullptr);
    // The access every file this editor saves, exports or prints to gets, for documents that
    // hold personal data; without it a new file is readable by all and a replaced one keeps its access.
    void setFilePermissions(QFileDevice::Permissions permissions) { filePermissions = permissions; }

    // Prints the shown document (the selection, when the printer asks for it only). Into a file
    // the document is printed as a save writes one: into a temporary file beside it, which takes
    // the file's place only as a whole PDF, with the editor's file access; a failure is shown with
    // its cause and leaves the old file whole. A file its owner made read-only is not printed over, and no file
    // lands where a folder of another user's stands in the way of client data: a box says so,
    // with the words of a refused save.
    void printDocument(QPrinter* printer);

    QTextEdit* textArea() const { return textEdit; }
    QString currentFileName() const { return fileName; }

signals:
    void closeSignalTextEdit();
    void successfulSave(QString fileName, QTextDocument* dokument);

public slots:
    void fileNew();
    void inTextEditAendern(QString text);

protected:
    void closeEvent(QCloseEvent* event) override;

private slots:
    void fileOpen();
    bool fileSave();
    bool fileSaveAs();
    void filePrint();
    void filePrintPreview();
    void filePrintPdf();

    void textBold();
    void textUnderline();
    void textItalic();
    void textFamily(const QString& f);
    void textSize(const QString& p);
    void textStyle(int styleIndex);
    void textColor();
    void textAlign(QAction* a);

    void currentCharFormatChanged(const QTextCharFormat& format);
    void cursorPositionChanged();

    void clipboardDataChanged();
    void about();
    void textBlockClicked();

private:
    // Prints into the file `target` as printDocument describes; false when it did not land, with
    // what the user is to be told in `error`: a refusal as it stands (the file or its folder may
    // not take it), otherwise `failed` and the cause.
    bool printIntoFile(QPrinter* printer, const QString& target, const QString& failed, QString* error);
    // Prints the document, or the selection when the printer asks for it only, each letter in a
    // glyph of its own.
    void printLetters(QPrinter* printer);
    // Reads the PDF printed into the file at `path`; false, with the reason, unless the file holds
    // a PDF from its beginning to its end.
    static bool readWholePdf(const QString& path, QByteArray* pdf, QString* reason);
    void setupFileActions();
    void setupEditActions();
    void setupTextBlockActions();
    void setupTextActions();
    bool maybeSave();
    // Lets the window's modified mark, Save, Undo and Redo follow the document shown.
    void watchDocument(QTextDocument* document);
    // Where the file dialogs start: beside the document's file, else in the user's documents.
    QString dialogFolder() const;
    void setCurrentFileName(const QString& name);

    void mergeFormatOnWordOrSelection(const QTextCharFormat& format);
    void fontChanged(const QFont& f);
    void colorChanged(const QColor& c);
    void alignmentChanged(Qt::Alignment a);

    QAction* actionSave = nullptr;
    QAction* actionTextBold = nullptr;
    QAction* actionTextUnderline = nullptr;
    QAction* actionTextItalic = nullptr;
    QAction* actionTextColor = nullptr;
    QAction* actionAlignLeft = nullptr;
    QAction* actionAlignCenter = nullptr;
    QAction* actionAlignRight = nullptr;
    QAction* actionAlignJustify = nullptr;
    QAction* actionUndo = nullptr;
    QAction* actionRedo = nullptr;
    QAction* actionCut = nullptr;
    QAction* actionCopy = nullptr;
    QAction* actionPaste = nullptr;

    QComboBox* comboStyle = nullptr;
    QFontComboBox* comboFont = nullptr;
    QComboBox* comboSize = nullptr;
    QToolButton* textBlockButton = nullptr;

    QString fileName;
    std::optional<QFileDevice::Permissions> filePermissions;
    QTextEdit* textEdit = nullptr;
};
