/*
 * Scores a background against black and against white by their relative luminance and picks the
 * text colour with the higher ratio, black on a tie.
 */
#include "ChartColours.h"

#include <algorithm>
#include <cmath>

namespace {

// Undoes the sRGB curve of a channel from 0 to 1, because the luminance weights apply to linear
// light.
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
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor TextColourOn(const QColor& background) {
    return ContrastRatio(kDarkText, background) >= ContrastRatio(kLightText, background)
               ? kDarkText
               : kLightText;
}
