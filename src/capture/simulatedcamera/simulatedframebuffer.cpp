/*
 * Wraps a shared image as a video buffer without copying its pixels. map() gives read-only access
 * to the image's own bytes, and unmap() ends that access. The shared pointer keeps the pixels
 * alive while any frame still refers to them.
 */
#include "simulatedframebuffer.h"

#include <utility>

SimulatedFrameBuffer::SimulatedFrameBuffer(std::shared_ptr<const QImage> pixels)
    : QAbstractVideoBuffer(NoHandle)
    , m_pixels(std::move(pixels))
{
}

QAbstractVideoBuffer::MapMode SimulatedFrameBuffer::mapMode() const
{
    return m_mode;
}

uchar* SimulatedFrameBuffer::map(MapMode mode, int* numBytes, int* bytesPerLine)
{
    // Only a read-only mapping is granted, and only while the buffer is unmapped. A request to
    // write, or a second map before unmap(), returns null and leaves the sizes unset.
    if (mode != ReadOnly || m_mode != NotMapped)
        return nullptr;
    m_mode = mode;
    if (numBytes)
        *numBytes = int(m_pixels->sizeInBytes());
    if (bytesPerLine)
        *bytesPerLine = int(m_pixels->bytesPerLine());
    // Nothing writes through this pointer (the mode is read-only); the interface only
    // knows writable pointers.
    return const_cast<uchar*>(m_pixels->constBits());
}

void SimulatedFrameBuffer::unmap()
{
    // Unmapping only resets the mode, because map() handed out the image's own storage and nothing
    // was allocated.
    m_mode = NotMapped;
}
