/*
 * Picks chart colours by measured contrast: channels are linearised, weighted into a luminance and
 * compared as a ratio, on which the text and series colours rest. Paper, grid and axis colours use
 * the simpler HSL lightness, split at 128.
 */
#include "ChartColours.h"

#include <algorithm>
#include <cmath>

namespace {

double Linear(double channel) {
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double RelativeLuminance(const QColor& colour) {
    return 0.2126 * Linear(colour.redF()) + 0.7152 * Linear(colour.greenF()) +
           0.0722 * Linear(colour.blueF());
}

const QColor kDarkText{0, 0, 0};
const QColor kLightText{255, 255, 255};

}  // namespace

double ContrastRatio(const QColor& a, const QColor& b) {
    const double la = RelativeLuminance(a);
    const double lb = RelativeLuminance(b);
    // The larger luminance goes on top, so the order of the arguments does not matter; the 0.05
    // keeps black from dividing by zero.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor TextColourOn(const QColor& background) {
    return ContrastRatio(kDarkText, background) >= ContrastRatio(kLightText, background)
               ? kDarkText
               : kLightText;
}

QColor ChartPaperFor(const QPalette& palette) {
    constexpr int kDarkBelow = 128;
    return palette.color(QPalette::Window).lightness() < kDarkBelow ? kDarkChartPaper : kChartPaper;
}

QColor SeriesColourOn(const QColor& colour, const QColor& paper) {
    const QColor towards = TextColourOn(paper);
    constexpr int kSteps = 20;
    // Step 0 is the unmixed colour, so one that already stands out is kept. Pure yellow on white
    // has only about 1.07 : 1 and is darkened in steps of 5 % until step 8, about (153, 153, 0),
    // reaches 3.04.
    for (int step = 0; step <= kSteps; ++step) {
        const double t = static_cast<double>(step) / kSteps;
        const QColor mixed = QColor::fromRgbF(
            static_cast<float>(colour.redF() + (towards.redF() - colour.redF()) * t),
            static_cast<float>(colour.greenF() + (towards.greenF() - colour.greenF()) * t),
            static_cast<float>(colour.blueF() + (towards.blueF() - colour.blueF()) * t));
        if (ContrastRatio(mixed, paper) >= kSeriesContrast) {
            return mixed.toRgb();
        }
    }
    return towards;
}

QColor GridColourOn(const QColor& paper) {
    return paper.lightness() < 128 ? QColor(0x55, 0x55, 0x55) : QColor(0xd8, 0xd8, 0xd8);
}

QColor AxisLineColourOn(const QColor& paper) {
    return paper.lightness() < 128 ? QColor(0xb0, 0xb0, 0xb0) : QColor(0x60, 0x60, 0x60);
}
