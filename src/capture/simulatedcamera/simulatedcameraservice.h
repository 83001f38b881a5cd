/*
 * Declares the service that owns one simulated camera. It holds the frame source and a pointer to
 * each control it creates as a child, plus a flag for the single renderer a viewfinder may hold.
 * Qt Multimedia reaches the controls through requestControl() and returns them through
 * releaseControl().
 */
#pragma once

#include <QMediaService>

class SimulatedCameraControl;
class SimulatedCameraExposureControl;
class SimulatedCameraInfoControl;
class SimulatedCameraLocksControl;
class SimulatedFrameSource;
class SimulatedImageCaptureControl;
class SimulatedImageEncoderControl;
class SimulatedMediaContainerControl;
class SimulatedMediaRecorderControl;
class SimulatedVideoDeviceSelectorControl;
class SimulatedVideoEncoderSettingsControl;
class SimulatedVideoRendererControl;

// One opened simulated camera: its scene and the controls Qt Multimedia asks for.
class SimulatedCameraService : public QMediaService
{
    Q_OBJECT

public:
    explicit SimulatedCameraService(QObject* parent = nullptr);
    ~SimulatedCameraService() override;

    QMediaControl* requestControl(const char* name) override;
    void releaseControl(QMediaControl* control) override;

private:
    // The declaration order here is the order of construction. The frame source and the camera,
    // image encoder and video encoder controls must come before the controls whose constructors
    // take them.
    SimulatedFrameSource* m_frames;
    SimulatedCameraControl* m_camera;
    SimulatedImageEncoderControl* m_imageEncoder;
    SimulatedImageCaptureControl* m_imageCapture;
    SimulatedVideoRendererControl* m_renderer;
    SimulatedVideoDeviceSelectorControl* m_deviceSelector;
    SimulatedCameraInfoControl* m_info;
    SimulatedCameraExposureControl* m_exposure;
    SimulatedCameraLocksControl* m_locks;
    SimulatedVideoEncoderSettingsControl* m_videoEncoder;
    SimulatedMediaContainerControl* m_container;
    SimulatedMediaRecorderControl* m_recorder;
    // This is true while a requester holds the renderer. Until releaseControl() returns it,
    // further renderer requests get null.
    bool m_rendererInUse = false;
};
