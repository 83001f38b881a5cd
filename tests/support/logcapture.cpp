#include "logcapture.h"

namespace KelvTest {

namespace {
// The capture that lives, and the handler it passes the lines on to.
QStringList* captured = nullptr;
QtMessageHandler passOn = nullptr;
} // namespace

LogCapture::LogCapture()
{
    m_previous = qInstallMessageHandler(&LogCapture::take);
    passOn = m_previous;
    captured = &m_lines;
}

LogCapture::~LogCapture()
{
    qInstallMessageHandler(m_previous);
    captured = nullptr;
    passOn = nullptr;
}

QStringList LogCapture::containing(const QString& text) const
{
    return m_lines.filter(text);
}

void LogCapture::take(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    if (captured)
        captured->append(text);
    if (passOn)
        passOn(type, context, text);
}

} // namespace KelvTest
