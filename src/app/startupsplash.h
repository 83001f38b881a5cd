#pragma once

#include <QObject>
#include <QPointer>

class QPixmap;
class QSplashScreen;
class QWidget;

// The splash picture shown while the program starts. It stays on top of every window until
// the main window shows, so a box asked for meanwhile (a camera that cannot start) would wait
// for its answer behind it and the program would look hung: the splash steps aside as soon
// as any dialog shows.
class StartupSplash : public QObject
{
public:
    // Shows the picture at once, on top of the other windows.
    explicit StartupSplash(const QPixmap& picture);
    ~StartupSplash() override;
    StartupSplash(const StartupSplash&) = delete;
    StartupSplash& operator=(const StartupSplash&) = delete;

    // Closes the splash once the main window is on the screen.
    void finish(QWidget* mainWindow);

    // The splash window while it exists; it is deleted once closed.
    QSplashScreen* window() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QSplashScreen> m_splash;
};
