/*
 * Gives tests what lies outside the widgets: the text of a PDF through the pdftotext tool,
 * screenshots on request and a hook into a modal dialog's wait.
 */
#include "documentsupport.h"

#include "testenvironment.h"

#include <QApplication>
#include <QDialog>
#include <QDir>
#include <QPixmap>
#include <QProcess>
#include <QTimer>
#include <QWidget>

namespace KelvTest {

QString pdfText(const QString& path, QString* error)
{
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    // When the tool fails to start or finish, *error gets the process's own error text, so error
    // must not be null.
    if (!KelvTest::waitForFinished(process)) {
        *error = QStringLiteral("pdftotext did not run: ") + process.errorString();
        return QString();
    }
    // A crash or a non-zero exit gives the tool's standard error as the reason.
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        *error = QString::fromLocal8Bit(process.readAllStandardError());
        return QString();
    }
    return QString::fromUtf8(process.readAllStandardOutput());
}

void saveScreenshot(QWidget* widget, const QString& name)
{
    const QString dir = qEnvironmentVariable("KELV_SCREENSHOT_DIR");
    if (dir.isEmpty())
        return;
    QDir().mkpath(dir);
    widget->grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"));
}

void whileNextModalWaits(std::function<void()> during)
{
    // A zero timer fires only once an event loop runs: the dialog's own.
    QTimer::singleShot(0, [during] {
        during();
        // The dialog is looked up after during() ran, since during() may have closed it or opened
        // another.
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* dialog = qobject_cast<QDialog*>(modal))
            dialog->reject();
        else if (modal)
            modal->close();
    });
}

} // namespace KelvTest
