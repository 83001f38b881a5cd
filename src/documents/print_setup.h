#pragma once

#include <QPixmap>
#include <QWidget>

namespace Ui {
class Print_Setup;
}

class QTextEdit;

// "Print Settings": the letter and invoice templates side by side, and the logo with its
// width. Nothing is written before Save; Save writes every template and hands the width
// to the main window.
class Print_Setup : public QWidget
{
    Q_OBJECT

public:
    Print_Setup(QWidget* parent, int widthLogo);
    ~Print_Setup() override;

    Ui::Print_Setup* form() const { return ui; }

signals:
    void signal_saveWidthLogoInCameraSettings(int width);

public slots:
    void on_pushButton_saveFuss_clicked();
    void on_pushButton_insertLogo_clicked();
    void on_pushButton_removeLogo_clicked();
    void on_spinBox_pixelWidth_valueChanged(int value);
    bool saveKopfInvoice();
    bool saveFussInvoice();
    bool saveUeberschriftInvoice();
    bool saveBodyInvoice();

private:
    void showLogoAtWidth();
    bool saveLogo();
    void reportWriteFailure(const QString& path);

    Ui::Print_Setup* ui = nullptr;
    int widthLogo = 480;
    QPixmap logo;
    // Remove Logo was pressed and no logo was loaded since: Save removes the stored one.
    bool logoRemoved = false;
};
