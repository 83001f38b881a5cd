/*
 * Offers a single container, the Motion JPEG stream. The format is stored as given and never
 * checked against that list. The description covers only the known name.
 */
#include "simulatedmediacontainercontrol.h"

namespace {
const QString mjpegStream = QStringLiteral("mjpeg");
}

SimulatedMediaContainerControl::SimulatedMediaContainerControl(QObject* parent)
    : QMediaContainerControl(parent)
{
}

QStringList SimulatedMediaContainerControl::supportedContainers() const
{
    return {mjpegStream};
}

QString SimulatedMediaContainerControl::containerFormat() const
{
    return m_format;
}

void SimulatedMediaContainerControl::setContainerFormat(const QString& format)
{
    // Any string is accepted. containerFormat() returns it unchanged, and it is empty until
    // something is set.
    m_format = format;
}

QString SimulatedMediaContainerControl::containerDescription(const QString& formatMimeType) const
{
    return formatMimeType == mjpegStream ? QStringLiteral("Motion JPEG stream (.mjpeg)") : QString();
}
