#pragma once

#include <QAbstractVideoBuffer>
#include <QImage>

#include <memory>

// A viewfinder frame that reads the simulated camera's pixels where the camera draws
// them, instead of a copy of its own.
class SimulatedFrameBuffer : public QAbstractVideoBuffer
{
public:
    explicit SimulatedFrameBuffer(std::shared_ptr<const QImage> pixels);

    MapMode mapMode() const override;
    // Receivers read the pixels only: the camera draws its next frame into them.
    uchar* map(MapMode mode, int* numBytes, int* bytesPerLine) override;
    void unmap() override;

private:
    std::shared_ptr<const QImage> m_pixels;
    MapMode m_mode = NotMapped;
};
