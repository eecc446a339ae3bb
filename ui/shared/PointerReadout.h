// The box of figures that follows the pointer over a chart (graph 1's readout, the 履歴 window's
// charts): dark text on the given paper, never in the way of the mouse, kept inside its host.
#pragma once

#include <QColor>
#include <QPoint>

class QLabel;
class QString;
class QWidget;

// A hidden readout on the host.
QLabel* NewPointerReadout(QWidget* host, const QColor& paper);
// Shows the text beside the pointer at `pointer` (host coordinates), moved back into the host
// where it would stick out.
void ShowPointerReadout(QLabel* readout, const QString& text, QPoint pointer);
