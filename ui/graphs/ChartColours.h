// Colours of the chart's texts. The chart keeps its white paper under every desktop palette
// (its pens were chosen for it), so each text takes its colour from what lies behind it,
// never from the application palette, which is pale on dark desktops.
#pragma once

#include <QColor>

// The chart's paper, behind the plot, the axes and the legend.
inline const QColor kChartPaper{255, 255, 255};
// Behind the pointer readout: a pale yellow note over the plot.
inline const QColor kReadoutPaper{255, 255, 240};

// The contrast ratio of two colours as WCAG 2 defines it: 1 (none) to 21 (black on white).
double ContrastRatio(const QColor& a, const QColor& b);

// Black on a light background, white on a dark one: at least 4.58 : 1 on any colour.
QColor TextColourOn(const QColor& background);
