#pragma once

#include <QElapsedTimer>
#include <QFile>
#include <QMediaRecorderControl>
#include <QTimer>
#include <QUrl>

class SimulatedCameraControl;
class SimulatedFrameSource;
class SimulatedVideoEncoderSettingsControl;

// Records the scene as a Motion JPEG stream (one JPEG after the other) into the
// movies folder, at the size and frame rate of the video settings. The simulated
// camera has no microphone, so there is no sound.
class SimulatedMediaRecorderControl : public QMediaRecorderControl
{
    Q_OBJECT

public:
    SimulatedMediaRecorderControl(SimulatedCameraControl* camera, SimulatedVideoEncoderSettingsControl* video,
                                  SimulatedFrameSource* frames, QObject* parent);

    QUrl outputLocation() const override;
    bool setOutputLocation(const QUrl& location) override;
    QMediaRecorder::State state() const override;
    QMediaRecorder::Status status() const override;
    qint64 duration() const override;
    bool isMuted() const override;
    qreal volume() const override;
    void applySettings() override;

public slots:
    void setState(QMediaRecorder::State state) override;
    void setMuted(bool muted) override;
    void setVolume(qreal volume) override;

private:
    bool begin();
    void finish();
    void writeFrame();
    void setStatus(QMediaRecorder::Status status);
    void changeState(QMediaRecorder::State state);
    qint64 recordedMs() const;

    SimulatedCameraControl* m_camera;
    SimulatedVideoEncoderSettingsControl* m_video;
    SimulatedFrameSource* m_frames;
    QUrl m_location;
    QFile m_file;
    QTimer m_frameTimer;
    QElapsedTimer m_segment;
    qint64 m_recordedBefore = 0;
    QMediaRecorder::State m_state = QMediaRecorder::StoppedState;
    QMediaRecorder::Status m_status = QMediaRecorder::LoadedStatus;
    bool m_muted = false;
    qreal m_volume = 1.0;
};
