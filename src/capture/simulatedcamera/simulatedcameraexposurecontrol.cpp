/*
 * Offers exposure compensation as the only parameter, stored in the frame source. Other parameters
 * are unsupported and read back empty.
 */
#include "simulatedcameraexposurecontrol.h"

#include "simulatedframesource.h"

namespace {
constexpr qreal maximumEv = 2.0;
}

SimulatedCameraExposureControl::SimulatedCameraExposureControl(SimulatedFrameSource* frames, QObject* parent)
    : QCameraExposureControl(parent)
    , m_frames(frames)
{
}

bool SimulatedCameraExposureControl::isParameterSupported(ExposureParameter parameter) const
{
    return parameter == ExposureCompensation;
}

QVariantList SimulatedCameraExposureControl::supportedParameterRange(ExposureParameter parameter,
                                                                     bool* continuous) const
{
    if (continuous)
        *continuous = false;
    QVariantList range;
    if (parameter == ExposureCompensation) {
        // Half steps from -2 to +2, nine values in all. 0.5 is exact in binary, so the loop
        // reaches +2 without drift.
        for (qreal ev = -maximumEv; ev <= maximumEv; ev += 0.5)
            range.append(ev);
    }
    return range;
}

QVariant SimulatedCameraExposureControl::requestedValue(ExposureParameter parameter) const
{
    // There is no delay between request and effect, so the requested value is the actual one.
    return actualValue(parameter);
}

QVariant SimulatedCameraExposureControl::actualValue(ExposureParameter parameter) const
{
    if (parameter == ExposureCompensation)
        return m_frames->exposureCompensation();
    return QVariant();
}

bool SimulatedCameraExposureControl::setValue(ExposureParameter parameter, const QVariant& value)
{
    if (parameter != ExposureCompensation || !value.canConvert<qreal>())
        return false;
    // Out-of-range values are clamped, not refused: 3 becomes 2, and the call still returns true.
    const qreal ev = qBound(-maximumEv, value.toReal(), maximumEv);
    // Both sides are shifted by 10 because qFuzzyCompare cannot compare against zero. Setting 0
    // while 0 is stored emits nothing.
    if (!qFuzzyCompare(ev + 10.0, m_frames->exposureCompensation() + 10.0)) {
        m_frames->setExposureCompensation(ev);
        emit requestedValueChanged(ExposureCompensation);
        emit actualValueChanged(ExposureCompensation);
    }
    return true;
}
