#pragma once

#include <QMediaContainerControl>

// The one container the simulated camera records into: a plain Motion JPEG stream.
class SimulatedMediaContainerControl : public QMediaContainerControl
{
    Q_OBJECT

public:
    explicit SimulatedMediaContainerControl(QObject* parent);

    QStringList supportedContainers() const override;
    QString containerFormat() const override;
    void setContainerFormat(const QString& format) override;
    QString containerDescription(const QString& formatMimeType) const override;

private:
    QString m_format;
};
