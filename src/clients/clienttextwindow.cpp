/*
 * A top-level window that either edits a text file or shows a QTextDocument it is handed. Both
 * constructors call build first. build adds the editor, and adds a title and a Save button only
 * when a path is known. save writes through a QSaveFile and clears the modified flag on success.
 * closeEvent asks about unsaved changes only for a file-backed text, then emits
 * closeSignalTextEdit.
 */
#include "clienttextwindow.h"

#include "app/messagebox.h"

#include <QCloseEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QPushButton>
#include <QSaveFile>
#include <QTextCodec>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>

// The path is set in the initialiser list, before build runs, so build sees it and adds the title
// and the Save button. A file that cannot be opened leaves the editor empty, and a later save
// still writes to the path.
ClientTextWindow::ClientTextWindow(const QString& filePath, QWidget* parent)
    : QWidget(parent, Qt::Window)
    , path(filePath)
{
    build();
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray bytes = file.readAll();
        // codecForHtml takes the charset from an HTML meta tag or a byte-order mark and falls back
        // to the UTF-8 codec given, so a plain text file is read as UTF-8.
        const QString text = QTextCodec::codecForHtml(bytes, QTextCodec::codecForName("UTF-8"))->toUnicode(bytes);
        // Qt's heuristic decides between HTML and plain text. save always writes HTML, so a plain
        // file comes back as HTML after its first save.
        if (Qt::mightBeRichText(text))
            editor->setHtml(text);
        else
            editor->setPlainText(text);
    }
    // The file starts out unmodified, so closeEvent asks only about edits made after loading.
    editor->document()->setModified(false);
}

// No path is stored, so this window gets no Save button, save returns false and closeEvent never
// asks about saving.
ClientTextWindow::ClientTextWindow(QTextDocument* document, QWidget* parent)
    : QWidget(parent, Qt::Window)
{
    build();
    // Reparenting ties the document's life to the window, which deletes itself on close.
    document->setParent(this);
    editor->setDocument(document);
}

void ClientTextWindow::build()
{
    setAttribute(Qt::WA_DeleteOnClose);
    editor = new QTextEdit(this);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(editor);
    // Only a file-backed window gets a title and a Save button; a window showing a document has
    // neither.
    if (!path.isEmpty()) {
        setWindowTitle(path.section(QLatin1Char('/'), -1));
        auto* saveButton = new QPushButton(tr("Save"), this);
        connect(saveButton, &QPushButton::clicked, this, [this] {
            if (!save())
                MessageBox::warning(this, tr("Info"), tr("Couldn't save file!"));
        });
        auto* row = new QHBoxLayout;
        row->addStretch();
        row->addWidget(saveButton);
        layout->addLayout(row);
    }
}

// The text is always written as UTF-8 HTML. QSaveFile replaces the target only on commit, so a
// failed write leaves the old file as it was. The modified flag is cleared only after a successful
// commit.
bool ClientTextWindow::save()
{
    if (path.isEmpty())
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(editor->toHtml().toUtf8());
    if (!file.commit())
        return false;
    editor->document()->setModified(false);
    return true;
}

void ClientTextWindow::closeEvent(QCloseEvent* event)
{
    if (!path.isEmpty() && editor->document()->isModified()) {
        const MessageBox::Button answer =
            MessageBox::question(this, tr("Info"), tr("Save the changes to this text?"),
                                 QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, QMessageBox::Save);
        // Cancel, or a Save that fails, ignores the close so the window and its text stay. Discard
        // falls through to accept without writing.
        if (answer == QMessageBox::Cancel) {
            event->ignore();
            return;
        }
        if (answer == QMessageBox::Save && !save()) {
            MessageBox::warning(this, tr("Info"), tr("Couldn't save file!"));
            event->ignore();
            return;
        }
    }
    event->accept();
    // Emitted only for an accepted close, just before the window deletes itself.
    emit closeSignalTextEdit();
}
