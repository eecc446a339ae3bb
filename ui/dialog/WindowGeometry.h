// Window positions and sizes that come back from the settings file, which anyone may edit:
// brought into the range Qt's geometry arithmetic can hold (a right edge is x + width - 1)
// before any QRect is made of them.
#pragma once

#include <QPoint>
#include <QSize>

QPoint StoredWindowPosition(int x, int y);
QSize StoredWindowSize(int width, int height);
