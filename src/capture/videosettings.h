#pragma once

#include <QAudioEncoderSettings>
#include <QDialog>
#include <QVariant>
#include <QVideoEncoderSettings>

namespace Ui {
class VideoSettingsUi;
}

class QComboBox;
class QMediaRecorder;

// Lets the user choose how the recorder encodes sound and video and which container
// it writes. It lists what the recorder offers; the opener keeps and applies the values.
class VideoSettings : public QDialog
{
    Q_OBJECT

public:
    explicit VideoSettings(QMediaRecorder* mediaRecorder, QWidget* parent = nullptr);
    ~VideoSettings() override;

    QAudioEncoderSettings readAudioSettings() const;
    QVideoEncoderSettings readVideoSettings() const;
    QString readContainerFormat() const;

    void presetAudioSettings(const QAudioEncoderSettings& settings);
    void presetVideoSettings(const QVideoEncoderSettings& settings);
    void presetContainerFormat(const QString& format);

protected:
    void changeEvent(QEvent* event) override;

private:
    QVariant comboBoxValue(const QComboBox* box) const;
    void selectComboBoxValue(QComboBox* box, const QVariant& value);

    Ui::VideoSettingsUi* ui;
    QMediaRecorder* mediaRecorder;
};
