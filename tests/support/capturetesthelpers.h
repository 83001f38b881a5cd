#pragma once

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QImage>
#include <QStandardPaths>
#include <QTimer>

#include <functional>

namespace CaptureTest {

inline QString picturesPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
}

// The photos the camera left in its picture folder.
inline QStringList picturesOnDisk()
{
    return QDir(picturesPath()).entryList(QDir::Files, QDir::Name);
}

inline double meanBrightness(const QImage& image)
{
    const QImage grey = image.convertToFormat(QImage::Format_Grayscale8);
    qint64 sum = 0;
    for (int y = 0; y < grey.height(); ++y) {
        const uchar* line = grey.constScanLine(y);
        for (int x = 0; x < grey.width(); ++x)
            sum += line[x];
    }
    return double(sum) / (grey.width() * grey.height());
}

// Runs `handle` on the next modal dialog once its exec() is running.
inline void whenModalDialogShows(const std::function<void(QDialog*)>& handle)
{
    auto* poll = new QTimer;
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [poll, handle] {
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            poll->stop();
            poll->deleteLater();
            handle(dialog);
        }
    });
    poll->start();
}

// The top-level windows of one class that are still alive.
template<typename T>
QList<T*> topLevels()
{
    QList<T*> found;
    const QWidgetList widgets = QApplication::topLevelWidgets();
    for (QWidget* widget : widgets) {
        if (auto* window = qobject_cast<T*>(widget))
            found.append(window);
    }
    return found;
}

} // namespace CaptureTest
