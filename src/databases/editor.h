#pragma once

#include "databases/numberdatabase.h"

#include <QDialog>
#include <QHash>
#include <QImage>
#include <QModelIndex>
#include <QPair>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

namespace Ui {
class Editor;
}

class EditorTableModel;
class QDataWidgetMapper;
class QLineEdit;
class QListWidgetItem;
class WrappingHeader;

// The database editor: lists the rate databases, opens one (converting or
// upgrading older files), shows its entries in an editable table and its admin
// row in the panel below, and writes every change to the file at once. It also
// copies databases, gives entries and databases pictures, moves databases to and
// from workbooks and opens the number generator.
class Editor : public QDialog
{
    Q_OBJECT

public:
    explicit Editor(QWidget* parent = nullptr);
    ~Editor() override;

    // The database last chosen in the list (file name with ".pro"), for the whole run.
    static QString currentDatabaseName;

    void fillDatabaseList();
    int get_SQL_ID_widthTableRow(QSqlDatabase db);

signals:
    void aendereWasInCamera();
    void bitteHauptCameraAusschalten();
    void bitteHauptCameraEinschalten();

public slots:
    void itemClicked(QListWidgetItem* item);
    void itemSelectionChangedListWidget();
    void newDatabaseButtonclicked();
    void verlassen();
    void resetDesignModel();
    void slot_NummernDatenbankBerechnen(QStringList nummernList, QString databaseName);
    void numbersRequested(NumberRange range, QString databaseName);

private slots:
    void on_pushButton_OpenFolder_clicked();
    void on_addRowButton_clicked();
    void on_deleteRowButton_clicked();
    void on_copyCategoryButton_clicked();
    void on_modelDataChanged();
    void on_pushButtonLoadPicture_clicked();
    void on_pushButton_DB_picture_clicked();
    void on_loadPicActionTriggered();
    void on_loadPicActionTriggered_globalDBPicture();
    void on_captureFromCameraActionTriggered();
    void on_captureFromCameraActionTriggered_globalDBPicture();
    void empfangeFertigesBildVonCamera(QImage img);
    void empfangeFertigesBildVonCamera_DB_Picture(QImage img);
    void on_pushButtonRemovePicture_clicked();
    void bildAnzeigenNachNeuerZeile(QModelIndex index);
    void bildAnzeigenDBNachItemClicked();
    void on_pushButton_excelExport_clicked();
    void on_pushButton_excelImport_clicked();
    void on_pushButton_numbersGenerator_clicked();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Marks a wait in a local event loop for as long as it lasts; the window does
    // not close meanwhile, and the guard tells when it was deleted all the same.
    class Wait
    {
    public:
        explicit Wait(Editor* editor);
        ~Wait();
        Wait(const Wait&) = delete;
        Wait& operator=(const Wait&) = delete;
        bool windowGone() const { return editor.isNull(); }

    private:
        QPointer<Editor> editor;
    };

    // Where a camera picture goes: fixed when it is asked for, so that a picture
    // arriving after the user moved on still lands in the row it was taken for.
    struct PictureTarget
    {
        QString databasePath;
        int id = -1;
    };

    void placeWindow();
    void connectForm();
    QString databasesFolder() const;
    QString currentDatabasePath() const;
    QSqlDatabase editorConnection() const;
    void openDatabaseNamed(const QString& fileName);
    bool checkDatabaseOpen();
    bool checkRowSelected();
    void showChoiceMenu(bool groupPicture);
    void loadPictureFromFile(bool groupPicture);
    void requestCameraPicture(bool groupPicture);
    void storeCameraPicture(const PictureTarget& target, const QImage& image, const QString& fileName);
    void reReadTable();
    void setDatabaseButtonsEnabled(bool enabled);
    // Writes a number database through `write` (given the folder, the name and the progress).
    void writeNumberDatabase(const QString& databaseName,
                             const std::function<NumberDatabase::WriteResult(const ProgressCallback&, QString*)>& write);
    // Puts the list selection and the current name back on the database the table shows.
    void keepShownDatabase();
    void showWriteFailure();
    void showDamaged(const QString& name);
    // The five fields of the admin row's panel.
    QList<QLineEdit*> panelFields() const;
    // Binds the panel to the admin row and shows its texts from their beginning.
    void showAdminRow();
    // Lets the cells and the panel fields change the file, or shows them as they are.
    void allowChanges(bool writable);
    // The cell editor open in the table, or null.
    QWidget* openCellEditor() const;

    // What is typed and has not reached the file: the cell being edited and the panel
    // fields whose text differs from the admin row.
    struct OpenEdit
    {
        QPersistentModelIndex cell;
        QVariant cellValue;
        QList<QPair<QPointer<QLineEdit>, QString>> fields;
        QPointer<QWidget> focus;
        bool isEmpty() const { return !cell.isValid() && fields.isEmpty(); }
    };
    // Takes what is typed out of the window: the cell editor closes without writing and
    // the panel shows the admin row again, so that nothing reaches the file when a
    // question takes the focus.
    OpenEdit takeOpenEdit();
    // Puts it back as it was typed, the focus with it.
    void restoreOpenEdit(const OpenEdit& edit);
    // False when the file refused it.
    bool writeOpenEdit(const OpenEdit& edit);
    // Asks about an edit still being typed; false when the user keeps the window open.
    bool settleOpenEdit();

    Ui::Editor* ui;
    EditorTableModel* model = nullptr;
    // The database the table and the panel show; every command acts on it.
    QString shownDatabaseName;
    // A file just refused or declined when the list chose it, until the event loop runs again.
    QString refusedChoice;
    // What the list's selection chose since the mouse was last pressed on it.
    QString chosenSincePress;
    bool writeFailureQueued = false;
    bool writeFailed = false;
    bool damageReported = false;
    // Dialogs, questions and progress that wait in a local event loop; the window
    // does not close under them.
    int waits = 0;
    QDataWidgetMapper* mapper = nullptr;
    // The table's column header: it wraps texts wider than their column.
    WrappingHeader* header = nullptr;
    // The table model's own connection, so that the default connection used by
    // every other reader and writer of rate files never disturbs it.
    QString connectionName;
    QHash<const QObject*, PictureTarget> pendingCaptures;
};
