#pragma once

#include <QDialog>

namespace Ui {
class EbenenEditor;
}

class SingleEbene;

// The level-system editor: every level system of the level-system folder as one
// editable block; every save writes all blocks back.
class EbenenEditor : public QDialog
{
    Q_OBJECT

public:
    explicit EbenenEditor(QWidget* parent = nullptr);
    ~EbenenEditor() override;

signals:
    void settingsSavedInEbenenEditor();

public slots:
    void on_pushButton_clicked();
    void save();
    void handleDeleteButtonClickedFromSingle(SingleEbene* SingleEbene);
    void on_pushButton_save_clicked();

private:
    void ladeEbenenSysteme();
    void fuegeBlockHinzu(SingleEbene* block);
    QList<SingleEbene*> bloecke() const;
    // Writes every block to its file, removes the files of deleted blocks and reports the outcome.
    void speichern();

    Ui::EbenenEditor* ui;
    // Files of blocks deleted since the last save; they go at the next save.
    QStringList geloeschteDateien;
};
