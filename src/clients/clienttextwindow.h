#pragma once

#include <QString>
#include <QWidget>

class QTextDocument;
class QTextEdit;

// A plain editor window for the texts of the timeline and for printed letters, used
// where the register opens a document for editing. A text file is saved back into its
// own file as HTML; a letter is shown for reading, copying and printing from there.
class ClientTextWindow : public QWidget
{
    Q_OBJECT

public:
    // Edits the file at `path`.
    explicit ClientTextWindow(const QString& path, QWidget* parent = nullptr);
    // Shows `document`, which the window takes over.
    explicit ClientTextWindow(QTextDocument* document, QWidget* parent = nullptr);

    QTextEdit* textEdit() const { return editor; }
    QString fileName() const { return path; }

    // Writes the text into the file as HTML; false when it cannot be written.
    bool save();

signals:
    void closeSignalTextEdit();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void build();

    QTextEdit* editor = nullptr;
    QString path;
};
