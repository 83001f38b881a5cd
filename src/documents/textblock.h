#pragma once

#include <QModelIndex>
#include <QWidget>

namespace Ui {
class TextBlock;
}

class QSqlTableModel;

// The table of reusable text blocks kept in Templates/textblocks.db. The user adds,
// edits and deletes blocks, submits or reverts the changes, and takes one block over
// into the text editor through aendereWasInTextEdit. Leaving sends an empty text, which
// only brings the editor to the front.
class TextBlock : public QWidget
{
    Q_OBJECT

public:
    explicit TextBlock(QWidget* parent = nullptr);
    ~TextBlock() override;

    QSqlTableModel* model() const { return m_model; }
    // The column that holds the block texts.
    int textColumn() const { return m_textColumn; }

signals:
    void aendereWasInTextEdit(QString transferText);

public slots:
    bool submit();
    void revertAll();
    void openModel();
    void verlassen();
    void on_addRowButton_clicked();
    void on_deleteRowButton_clicked();
    void on_pushButton_uebernahme_clicked();
    void on_tableView_pressed(QModelIndex index);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void showStoreMissing();
    QList<int> selectedRows() const;
    // The leave rules: true when the window may close.
    bool mayLeave();

    Ui::TextBlock* ui = nullptr;
    QSqlTableModel* m_model = nullptr;
    int m_textColumn = 0;
    // Every window holds the store on a connection of its own, removed with the window.
    QString m_connectionName;
    bool m_left = false;
};
