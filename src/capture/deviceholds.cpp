/*
 * Counts the live DeviceHold objects in one process-wide instance. Only the changes from 0 to 1
 * and from 1 to 0 emit a signal.
 */
#include "capture/deviceholds.h"

DeviceHolds* DeviceHolds::instance()
{
    static DeviceHolds holds;
    return &holds;
}

bool DeviceHolds::isHeld()
{
    return instance()->m_count > 0;
}

DeviceHold::DeviceHold()
{
    DeviceHolds* holds = DeviceHolds::instance();
    if (holds->m_count++ == 0)
        emit holds->taken();
}

DeviceHold::~DeviceHold()
{
    DeviceHolds* holds = DeviceHolds::instance();
    if (--holds->m_count == 0)
        emit holds->released();
}
