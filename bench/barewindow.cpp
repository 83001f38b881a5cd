// The yardstick of the start-up benchmark: an empty main window shown maximized,
// with the same application attributes as the program and the same probe.
#include "app/startupprobe.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv)
{
    QApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QApplication app(argc, argv);
    QMainWindow window;
    window.showMaximized();
    StartupProbe::watch(&window);
    return app.exec();
}
