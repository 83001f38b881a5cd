#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace KelvTest {

// The text of a PDF file as poppler's pdftotext reads it (layout kept), or an empty text
// with the reason in *error when the file cannot be read.
QString pdfText(const QString& path, QString* error);

// Saves a picture of the widget as <name>.png into the folder named by KELV_SCREENSHOT_DIR,
// when that variable is set; otherwise does nothing.
void saveScreenshot(QWidget* widget, const QString& name);

// Runs `during` inside the next modal dialog's wait (a real dialog, not a test answer),
// then dismisses that dialog; for tests of what a window does while it waits.
void whileNextModalWaits(std::function<void()> during);

} // namespace KelvTest
