#pragma once

#include <QStringList>
#include <QtGlobal>

namespace KelvTest {

// Keeps the lines the program logs while it lives, and passes them on as before (Qt Test
// still prints them and still takes the ones a test said it expects).
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    // The lines logged so far that contain `text`.
    QStringList containing(const QString& text) const;

private:
    static void take(QtMsgType type, const QMessageLogContext& context, const QString& text);

    QtMessageHandler m_previous;
    QStringList m_lines;
};

} // namespace KelvTest
