#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QtTest>

namespace KelvTest {

// A valid PNG of `width` x `height` black pixels (one bit each), small on disk however
// large it is when decoded: for tests that a picture is not decoded at full size.
QByteArray hugePng(int width, int height);

// How far, in levels of 255, a channel of two pictures that show the same may lie apart.
// Qt picks its conversion, premultiplication and scaling code by the processor's features at
// run time, and those variants round a level or two apart from one processor to another.
constexpr int pictureTolerance = 3;

// Empty when `actual` shows what `expected` shows: the same size, and every channel of every
// pixel within `tolerance`, both premultiplied by their alpha as they are drawn (a colour
// under nearly no alpha shows nearly nothing, however far its unpremultiplied value strays).
// Otherwise where and how far they first differ.
QString pictureDifference(const QImage& actual, const QImage& expected, int tolerance = pictureTolerance);

} // namespace KelvTest

// Checks that two pictures show the same (KelvTest::pictureDifference) and says where not.
#define KELV_COMPARE_PICTURES(actual, expected)                                           \
    do {                                                                                  \
        const QString kelvPictureDifference = KelvTest::pictureDifference(actual, expected); \
        QVERIFY2(kelvPictureDifference.isEmpty(), qPrintable(kelvPictureDifference));      \
    } while (false)
