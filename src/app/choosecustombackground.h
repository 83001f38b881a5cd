#pragma once

#include <QColor>
#include <QDialog>
#include <QPixmap>

namespace Ui {
class ChooseCustomBackground;
}

// Lets the user make a custom background: a picture with a font colour, or a background
// colour with a font colour. The choice goes back through one signal.
class ChooseCustomBackground : public QDialog
{
    Q_OBJECT

public:
    explicit ChooseCustomBackground(QWidget* parent = nullptr);
    ~ChooseCustomBackground() override;

    void setBackgroundPicture(QPixmap picture);
    void setBackgroundColor(QColor color);
    void setFontColor(QColor color);

    QPixmap bgPixmap;
    QColor bgColor;
    QColor fontColor;

signals:
    void signal_datenVonCustomBgAnCameraUebergeben(QString mode, QPixmap bgPixmap, QColor bgColor, QColor fontColor);

private slots:
    void on_pushButton_loadBackground_clicked();
    void on_pushButton_removeBackground_clicked();
    void on_pushButton_chooseFontColorPictureSide_clicked();
    void on_pushButton_chooseBackgroundColor_clicked();
    void on_pushButton_chooseFontColor_clicked();
    void on_buttonBox_accepted();
    void on_buttonBox_rejected();
    void on_buttonBox_Color_accepted();
    void on_buttonBox_Color_rejected();

private:
    void restyleColorPreview();
    void savePreviewPicture();

    Ui::ChooseCustomBackground* ui;
};
