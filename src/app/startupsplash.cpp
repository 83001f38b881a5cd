#include "startupsplash.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QSplashScreen>

StartupSplash::StartupSplash(const QPixmap& picture)
    : m_splash(new QSplashScreen(picture, Qt::WindowStaysOnTopHint))
{
    // The splash goes, with its picture and its window's pixels, as soon as it has closed.
    m_splash->setAttribute(Qt::WA_DeleteOnClose);
    QCoreApplication::instance()->installEventFilter(this);
    m_splash->show();
    m_splash->raise();
    m_splash->activateWindow();
    QApplication::processEvents();
}

StartupSplash::~StartupSplash()
{
    delete m_splash;
}

void StartupSplash::finish(QWidget* mainWindow)
{
    // A splash that stepped aside for a box is closed all the same, so it is deleted.
    if (m_splash)
        m_splash->finish(mainWindow);
    QCoreApplication::instance()->removeEventFilter(this);
}

QSplashScreen* StartupSplash::window() const
{
    return m_splash;
}

bool StartupSplash::eventFilter(QObject* watched, QEvent* event)
{
    // Only hidden here: the splash may be waiting inside its own finish() for the main window,
    // and deleting it there would pull it from under that wait.
    if (event->type() == QEvent::Show && m_splash && qobject_cast<QDialog*>(watched)) {
        m_splash->hide();
        QCoreApplication::instance()->removeEventFilter(this);
    }
    return false;
}
