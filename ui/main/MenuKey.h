// Shift+F10 as the keyboard's menu request, which Qt leaves to the Menu key alone.
#pragma once

class QKeyEvent;
class QWidget;

// For Shift+F10, asks the window's focused control (or the window) for its context menu, as
// the Menu key does, and returns true; any other key returns false.
bool SendShiftF10AsMenuRequest(QWidget& window, const QKeyEvent& event);
