/*
 * Turns a stored window corner and size into a place on the current screens. Both entry points
 * first clamp the stored numbers, then work on a plain list of screen rectangles; the Desktop
 * variants only supply that list from the running application. PlaceOnScreens moves a window
 * without resizing it, while FitOnScreens shrinks it and moves it only along a shrunk direction.
 */
#include "ScreenPlacement.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <limits>

#include "WindowGeometry.h"

namespace {

// The strip along the window's top that must be on a screen, and how much of its width.
constexpr int kGripHeight = 24;
constexpr int kGripWidth = 100;

// Zero inside the rectangle. Stored coordinates may reach about 16.7 million, whose square
// overflows an int, hence long long.
long long DistanceSquared(QPoint p, const QRect& r) {
    const long long dx = p.x() < r.left() ? r.left() - p.x() : std::max(0, p.x() - r.right());
    const long long dy = p.y() < r.top() ? r.top() - p.y() : std::max(0, p.y() - r.bottom());
    return dx * dx + dy * dy;
}

// A window 800 long on a screen from 0 with extent 1920 may start at 1120 at most. One longer than
// the screen starts at low, which also keeps std::clamp from getting crossed bounds.
int Clamp(int value, int low, int extent, int length) {
    const int high = low + extent - length;
    return high < low ? low : std::clamp(value, low, high);
}

// Points into the caller's list, or is null when that is empty; on a tie the earlier screen wins.
const QRect* NearestScreen(QPoint p, const QList<QRect>& screens) {
    const QRect* nearest = nullptr;
    long long best = std::numeric_limits<long long>::max();
    for (const QRect& screen : screens) {
        const long long d = DistanceSquared(p, screen);
        if (d < best) {
            best = d;
            nearest = &screen;
        }
    }
    return nearest;
}

// Each screen's whole area or the part its panels leave free.
QList<QRect> ScreenAreas(QRect (QScreen::*area)() const) {
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens()) {
        areas << (screen->*area)();
    }
    return areas;
}

}  // namespace

QPoint PlaceOnScreens(QPoint storedTopLeft, QSize storedSize, const QList<QRect>& screens) {
    const QPoint topLeft = StoredWindowPosition(storedTopLeft.x(), storedTopLeft.y());
    const QSize size = StoredWindowSize(storedSize.width(), storedSize.height());
    const QRect grip(topLeft, QSize(size.width(), kGripHeight));
    const int needed = std::min(size.width(), kGripWidth);
    for (const QRect& screen : screens) {
        const QRect seen = screen.intersected(grip);
        // The grip must show enough on a single screen; parts on two screens are not added up. At
        // x = 1850 on a 1920 wide screen only 70 pixels show, so an 800 wide window moves to 1120.
        if (seen.height() == kGripHeight && seen.width() >= needed) {
            return topLeft;
        }
    }
    const QRect* nearest = NearestScreen(topLeft, screens);
    if (!nearest) {
        return topLeft;
    }
    return {Clamp(topLeft.x(), nearest->left(), nearest->width(), size.width()),
            Clamp(topLeft.y(), nearest->top(), nearest->height(), size.height())};
}

QPoint PlaceOnDesktop(QPoint topLeft, QSize size) {
    return PlaceOnScreens(topLeft, size, ScreenAreas(&QScreen::geometry));
}

QRect FitOnScreens(QPoint storedTopLeft, QSize storedSize, const QList<QRect>& screens) {
    const QPoint topLeft = StoredWindowPosition(storedTopLeft.x(), storedTopLeft.y());
    const QSize size = StoredWindowSize(storedSize.width(), storedSize.height());
    const QRect* screen = NearestScreen(topLeft, screens);
    if (!screen) {
        return {topLeft, size};
    }
    // Shrunk to the screen's extent, the window takes all of it in that direction.
    const QSize fitted = size.boundedTo(screen->size());
    return {QPoint(fitted.width() < size.width() ? screen->left() : topLeft.x(),
                   fitted.height() < size.height() ? screen->top() : topLeft.y()),
            fitted};
}

QRect FitOnDesktop(QPoint topLeft, QSize size) {
    return FitOnScreens(topLeft, size, ScreenAreas(&QScreen::availableGeometry));
}
