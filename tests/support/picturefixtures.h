#pragma once

#include <QByteArray>

namespace KelvTest {

// A valid PNG of `width` x `height` black pixels (one bit each), small on disk however
// large it is when decoded: for tests that a picture is not decoded at full size.
QByteArray hugePng(int width, int height);

} // namespace KelvTest
