/*
 * Builds one simulated camera and hands out its controls. The constructor creates a single frame
 * source and passes it to the camera, capture, exposure and recorder controls, so all of them see
 * the same scene and the same exposure. Frames reach a viewfinder through the renderer control.
 * Controls are looked up by interface id. Only the renderer is handed out exclusively, and
 * releaseControl() frees it again. Every control is a child of the service, so each one lives
 * exactly as long as the service does.
 */
#include "simulatedcameraservice.h"

#include "simulatedcameracontrol.h"
#include "simulatedcameraexposurecontrol.h"
#include "simulatedcamerainfocontrol.h"
#include "simulatedcameralockscontrol.h"
#include "simulatedframesource.h"
#include "simulatedimagecapturecontrol.h"
#include "simulatedimageencodercontrol.h"
#include "simulatedmediacontainercontrol.h"
#include "simulatedmediarecordercontrol.h"
#include "simulatedvideodeviceselectorcontrol.h"
#include "simulatedvideoencodersettingscontrol.h"
#include "simulatedvideorenderercontrol.h"

// Members are initialised in their declaration order in the header, not in the order of this list.
// Several controls receive m_frames, m_camera, m_imageEncoder or m_videoEncoder, so those members
// must stay declared before the controls that take them.
SimulatedCameraService::SimulatedCameraService(QObject* parent)
    : QMediaService(parent)
    , m_frames(new SimulatedFrameSource(this))
    , m_camera(new SimulatedCameraControl(m_frames, this))
    , m_imageEncoder(new SimulatedImageEncoderControl(this))
    , m_imageCapture(new SimulatedImageCaptureControl(m_camera, m_imageEncoder, m_frames, this))
    , m_renderer(new SimulatedVideoRendererControl(this))
    , m_deviceSelector(new SimulatedVideoDeviceSelectorControl(this))
    , m_info(new SimulatedCameraInfoControl(this))
    , m_exposure(new SimulatedCameraExposureControl(m_frames, this))
    , m_locks(new SimulatedCameraLocksControl(m_camera, this))
    , m_videoEncoder(new SimulatedVideoEncoderSettingsControl(this))
    , m_container(new SimulatedMediaContainerControl(this))
    , m_recorder(new SimulatedMediaRecorderControl(m_camera, m_videoEncoder, m_frames, this))
{
    // Each rendered frame goes straight to the renderer, and a stopped source tells the renderer
    // to stop, so the viewfinder drops its last frame.
    connect(m_frames, &SimulatedFrameSource::frameReady, m_renderer, &SimulatedVideoRendererControl::present);
    connect(m_frames, &SimulatedFrameSource::stopped, m_renderer, &SimulatedVideoRendererControl::stop);
}

SimulatedCameraService::~SimulatedCameraService()
{
    // The frames are stopped while the child controls still exist. The stopped() signal therefore
    // still reaches the renderer before QObject deletes the children.
    m_frames->setRunning(false);
}

QMediaControl* SimulatedCameraService::requestControl(const char* name)
{
    // The shared controls can be requested any number of times, and every request returns the same
    // object. The renderer is left out of this table because it is given to only one requester at
    // a time.
    const QList<QPair<const char*, QMediaControl*>> controls = {
        {QCameraControl_iid, m_camera},
        {QCameraImageCaptureControl_iid, m_imageCapture},
        {QImageEncoderControl_iid, m_imageEncoder},
        {QVideoDeviceSelectorControl_iid, m_deviceSelector},
        {QCameraInfoControl_iid, m_info},
        {QCameraExposureControl_iid, m_exposure},
        {QCameraLocksControl_iid, m_locks},
        {QVideoEncoderSettingsControl_iid, m_videoEncoder},
        {QMediaContainerControl_iid, m_container},
        {QMediaRecorderControl_iid, m_recorder},
    };
    // Names are matched by string content with qstrcmp, not by pointer. A name that matches no
    // entry falls through to the renderer check below.
    for (const auto& control : controls) {
        if (qstrcmp(name, control.first) == 0)
            return control.second;
    }
    // Only one viewfinder at a time can take the frames.
    if (qstrcmp(name, QVideoRendererControl_iid) == 0 && !m_rendererInUse) {
        m_rendererInUse = true;
        return m_renderer;
    }
    return nullptr;
}

void SimulatedCameraService::releaseControl(QMediaControl* control)
{
    // Only the renderer has anything to undo. Its surface is detached, and it becomes available to
    // the next request. Releasing any other control does nothing, and the service keeps owning it.
    if (control == m_renderer) {
        m_renderer->setSurface(nullptr);
        m_rendererInUse = false;
    }
}
