#pragma once

#include <QDialog>
#include <QImageEncoderSettings>
#include <QVariant>

namespace Ui {
class ImageSettingsUi;
}

class QCameraImageCapture;
class QComboBox;

// Lets the user choose the format, size and quality of still pictures. It lists what
// the capture's device offers; the opener keeps and applies the chosen settings.
class ImageSettings : public QDialog
{
    Q_OBJECT

public:
    explicit ImageSettings(QCameraImageCapture* imageCapture, QWidget* parent = nullptr);
    ~ImageSettings() override;

    QImageEncoderSettings readImageSettings() const;
    void presetImageSettings(const QImageEncoderSettings& settings);

protected:
    // For the capture window's variant, which words the "Default" entries in its own context.
    ImageSettings(QCameraImageCapture* imageCapture, const QString& defaultFormatText,
                  const QString& defaultResolutionText, QWidget* parent);

    void changeEvent(QEvent* event) override;

private:
    void fillBoxes(const QString& defaultFormatText, const QString& defaultResolutionText);
    QVariant comboBoxValue(const QComboBox* box) const;
    void selectComboBoxValue(QComboBox* box, const QVariant& value);

    Ui::ImageSettingsUi* ui;
    QCameraImageCapture* imagecapture;
};
