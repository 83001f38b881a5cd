#pragma once

#include <QPixmap>
#include <QWidget>

namespace Ui {
class Print_Setup;
}

class QTextEdit;

// "Print Settings": the letter and invoice templates side by side, and the logo with its
// width. Nothing is written before Save; Save writes every template and hands the width
// to the main window, and closes the window when everything was written.
class Print_Setup : public QWidget
{
    Q_OBJECT

public:
    Print_Setup(QWidget* parent, int widthLogo);
    ~Print_Setup() override;

    Ui::Print_Setup* form() const { return ui; }
    // Templates, logo or width differ from what was read or last saved.
    bool hasUnsavedChanges() const;

signals:
    void signal_saveWidthLogoInCameraSettings(int width);

public slots:
    void on_pushButton_saveFuss_clicked();
    void on_pushButton_insertLogo_clicked();
    void on_pushButton_removeLogo_clicked();
    void on_spinBox_pixelWidth_valueChanged(int value);
    // Each writes its template; false, with the reason in `error`, when it could not.
    bool saveKopfInvoice(QString* error = nullptr);
    bool saveFussInvoice(QString* error = nullptr);
    bool saveUeberschriftInvoice(QString* error = nullptr);
    bool saveBodyInvoice(QString* error = nullptr);

protected:
    // Unsaved changes are asked about; Cancel, or a save that fails, keeps the window open.
    void closeEvent(QCloseEvent* event) override;

private:
    void showLogoAtWidth();
    bool saveLogo(QString* error);
    // Writes everything; on a failure says once which files were not written and why, and returns
    // false.
    bool save();
    QList<QTextEdit*> editors() const;

    Ui::Print_Setup* ui = nullptr;
    int widthLogo = 480;
    QPixmap logo;
    // Remove Logo was pressed and no logo was loaded since: Save removes the stored one.
    bool logoRemoved = false;
    bool logoChanged = false;
    int savedWidth = 480;
};
