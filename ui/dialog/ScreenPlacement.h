// Where a window stored at a screen position is put back when that position is out of sight
// (a screen unplugged since, a smaller resolution), and how large it may open there.
#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

// The stored top-left corner when the window's top edge, where it is grabbed to be moved, lies
// well on one of the screens; otherwise the nearest position at which the window stands whole
// on the screen nearest to the stored corner. No screens: the stored corner. Any int is a
// valid input (a file may hold the extremes): coordinates are first brought into Qt's range.
QPoint PlaceOnScreens(QPoint topLeft, QSize size, const QList<QRect>& screens);
// The same on this desktop's whole screens, panels included: the window manager keeps a window
// off its own panels.
QPoint PlaceOnDesktop(QPoint topLeft, QSize size);

// The stored rectangle, no larger than the screen the window will stand on (the one holding
// the stored corner, else the nearest): a size kept from a larger monitor or at a smaller
// scale would open the window past the screen's edges. Where it is shrunk, it takes the
// screen's whole width or height. No screens: the stored rectangle.
QRect FitOnScreens(QPoint topLeft, QSize size, const QList<QRect>& screens);
// The same on the screens' areas left free by their panels.
QRect FitOnDesktop(QPoint topLeft, QSize size);
