// Colours of the chart. Its paper follows the desktop: white under a light palette, dark
// under a dark one. Each text takes its colour from what lies behind it (never from the
// application palette directly), and each series keeps its own colour unless that would not
// stand out on the paper, when it is lightened (or darkened) until it does.
#pragma once

#include <QColor>
#include <QPalette>

// The chart's paper under a light desktop, behind the plot, the axes and the legend.
inline const QColor kChartPaper{255, 255, 255};
// ...and under a dark one.
inline const QColor kDarkChartPaper{0x1e, 0x1e, 0x1e};
// What a series line needs against the paper (WCAG's ratio for graphics).
inline constexpr double kSeriesContrast = 3.0;

// The paper for a desktop palette: dark when the palette's window colour is.
QColor ChartPaperFor(const QPalette& palette);
// The series colour as drawn on the paper: its own, or moved toward the paper's opposite
// until it stands out by kSeriesContrast.
QColor SeriesColourOn(const QColor& colour, const QColor& paper);
// The grid lines and the axis lines on the paper: faint, and plainly visible.
QColor GridColourOn(const QColor& paper);
QColor AxisLineColourOn(const QColor& paper);
// Behind the pointer readout: a pale yellow note over the plot.
inline const QColor kReadoutPaper{255, 255, 240};

// The contrast ratio of two colours as WCAG 2 defines it: 1 (none) to 21 (black on white).
double ContrastRatio(const QColor& a, const QColor& b);

// Black on a light background, white on a dark one: at least 4.58 : 1 on any colour.
QColor TextColourOn(const QColor& background);
