#pragma once

#include "app/photomove.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>
#include <memory>

class CaptureFinisher;
class DeviceHold;
class QCamera;
class QCameraImageCapture;
class QMediaRecorder;

// The reports of one set of camera objects (a picture captured, a photo saved, an error)
// while their receivers are at work on them. The receivers run inside the signal of the
// object that sent the report and may show boxes and wait in the event loop meanwhile;
// objects that change hands then must outlive that signal, however long it takes.
class CaptureReports
{
public:
    // Hands one report to its receivers; `reports` lives at least as long as the call.
    static void deliver(std::shared_ptr<CaptureReports> reports, const std::function<void()>& toReceivers);
    bool underWay() const { return m_underWay > 0; }

private:
    friend class CaptureFinisher;

    int m_underWay = 0;
    // The finisher that took the objects over, told when the last report has returned.
    QPointer<CaptureFinisher> m_finisher;
};

// A window that drops its camera while a still capture is under way would leave the
// photo in the pictures folder, where nobody handles it. The finisher keeps the
// camera objects alive until the photo is saved or has failed, removes the file (one
// that stays is made private and reported through LeftPhotos), and then deletes the
// objects and itself, though never before the reports their receivers are at work on have
// returned. Until then it keeps the hold on the device of the session it took over from,
// if that session held one.
class CaptureFinisher : public QObject
{
    Q_OBJECT

public:
    // Takes ownership of the three objects and cuts their connections to `owner`.
    // `photoOwed`: a capture is still waiting for the backend's answer.
    static void takeOver(QObject* owner, QCamera* camera, QCameraImageCapture* imageCapture,
                         QMediaRecorder* mediaRecorder, std::shared_ptr<DeviceHold> hold,
                         std::shared_ptr<CaptureReports> reports, bool photoOwed);

    // How long a finisher waits for a backend that does not report back; 10 s unless set.
    static int giveUpMs();
    static void setGiveUpMs(int milliseconds);

    ~CaptureFinisher() override;

private:
    friend class CaptureReports;

    CaptureFinisher(QCamera* camera, QCameraImageCapture* imageCapture, QMediaRecorder* mediaRecorder,
                    std::shared_ptr<DeviceHold> hold, std::shared_ptr<CaptureReports> reports, bool photoOwed);
    void photoSaved(int id, const QString& fileName);
    // Nothing more is to come from the backend: the objects go once no report is under way.
    void end();
    void reportsReturned();

    QCamera* m_camera;
    QCameraImageCapture* m_imageCapture;
    QMediaRecorder* m_mediaRecorder;
    QTimer m_giveUp;
    std::shared_ptr<DeviceHold> m_hold;
    std::shared_ptr<CaptureReports> m_reports;
    bool m_ended = false;
};

// The photos finishers could not remove. The window they were taken for has gone, so the
// main window tells the user of them. They are told from the event loop, never from inside
// the backend's signal: the receiver shows a box.
class LeftPhotos : public QObject
{
    Q_OBJECT

public:
    static LeftPhotos* instance();

signals:
    void left(const PhotoMove& move, const QString& photo);

private:
    LeftPhotos() = default;
};
