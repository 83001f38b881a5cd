#pragma once

#include "app/datenbankform.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>

class QTableWidgetItem;

namespace Ui {
class GlobaleSuche;
}

// The global search: every rate database of the data folder is read once into
// memory, searched for words, and the marked hits are handed on or written into
// a rate database.
class GlobaleSuche : public QDialog
{
    Q_OBJECT

public:
    explicit GlobaleSuche(QWidget* parent = nullptr);
    ~GlobaleSuche() override;

    QString searchText;
    QList<DatenbankForm> globalDatabase;
    QList<DatenbankForm> searchResults;

public slots:
    void createGlobalDatabase();
    QList<DatenbankForm> zusammenfuehrenDatenbankenSQL(QStringList databasesList);
    void starteSuche();
    void searchSingleWord(QString searchString);
    void searchMultipleWords(QStringList searchList);
    void setTableWidgetResults(QList<DatenbankForm> list);
    void checkOrUncheckAllResults(int arg1);

    QList<DatenbankForm> createMarkedResultsList();
    bool createNewDatabaseAndFill();
    void onAnalysisChoosen();
    bool appendToExistingDatabase();
    void onTakeOverToMainWindowChoosen();
    void onTakeOverToSend();
    bool updateDatabase(QList<DatenbankForm> markedResultsList);

    // Escape would only hide the window; it has to close like the Quit button.
    void reject() override;

signals:
    void signalInSearch_searchClosed();
    void signalInSearch_UebernahmeInMainWindow(QList<DatenbankForm> list);
    void signalInSearch_UebernahmeZuSendebereich(QList<DatenbankForm> list);
    void signalInSearch_doAnalysisInCamera(QString databaseName);

protected:
    void closeEvent(QCloseEvent* event) override;

private slots:
    void on_pushButton_starteSuche_clicked();
    void on_lineEdit_returnPressed();
    void on_pushButton_quit_clicked();
    void on_pushButton_markedResults_clicked();

private:
    // The texts of the record that the checked boxes ask to search.
    QStringList searchedFields(const DatenbankForm& record) const;
    // Asks for a name and writes a new database from the marked results. Returns
    // the name, or an empty text when no database could be opened.
    QString buildNewDatabase(bool* filled);
    bool askYesNo(const QString& text, const QString& informativeText);
    // For the user, in the user's language; the driver's own words go to the log.
    QString writeFailureText() const;
    QString abortedText() const;
    // The check item of a result row, or null when the row has none.
    QTableWidgetItem* checkItemOf(int row) const;

    Ui::GlobaleSuche* ui;
    // Why the last fill of a database failed.
    // What the last fill did: why it failed (for the log), how many results it
    // wrote, and whether the user aborted it.
    QString lastWriteError;
    int lastFilled = 0;
    int lastTotal = 0;
    bool lastAborted = false;
};
