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
    // Writes every block to the file named after it and reports the outcome.
    void speichern();

    Ui::EbenenEditor* ui;
};
