// The yardsticks of the start-up benchmark: an empty main window shown maximized, with the
// same application attributes as the program and the same probe. Built as bench_linkedwindow
// (KELV_LINKED_WINDOW), it is linked against every library the program links and shows one
// line of text: the part of a start that the program cannot leave out, its libraries loaded
// and bound and the font system read.
#include "app/startupprobe.h"

#include <QApplication>
#include <QMainWindow>
#ifdef KELV_LINKED_WINDOW
#include <QLabel>
#endif

int main(int argc, char** argv)
{
    QApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QApplication app(argc, argv);
    QMainWindow window;
#ifdef KELV_LINKED_WINDOW
    window.setCentralWidget(new QLabel(QStringLiteral("KElV")));
#endif
    window.showMaximized();
    StartupProbe::watch(&window);
    return app.exec();
}
