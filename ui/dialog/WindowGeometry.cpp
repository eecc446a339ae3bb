#include "WindowGeometry.h"

#include <QWidget>
#include <algorithm>

namespace {

// Qt's own limit for a widget's size; as a coordinate it is still far off any screen, and
// the sum of a coordinate and a size stays well inside an int.
constexpr int kLimit = QWIDGETSIZE_MAX;

}  // namespace

QPoint StoredWindowPosition(int x, int y) {
    return {std::clamp(x, -kLimit, kLimit), std::clamp(y, -kLimit, kLimit)};
}

QSize StoredWindowSize(int width, int height) {
    return {std::clamp(width, 0, kLimit), std::clamp(height, 0, kLimit)};
}
