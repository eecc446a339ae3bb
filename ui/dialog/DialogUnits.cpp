/*
 * Measures a font once and scales dialog units by it, rounding to whole pixels, and supplies the
 * dialog font itself. Build the DialogUnits from the same font the controls use, or sizes and
 * texts drift apart.
 */
#include "DialogUnits.h"

#include <QFontMetrics>
#include <QString>
#include <QStringList>
#include <cmath>

DialogUnits::DialogUnits(const QFont& font) {
    const QFontMetrics metrics(font);
    static const QString kAlphabet =
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    m_AverageCharWidth = metrics.horizontalAdvance(kAlphabet) / 52.0;
    m_CharHeight = metrics.height();
}

int DialogUnits::ToPixelsX(int units) const {
    return static_cast<int>(std::lround(units * m_AverageCharWidth / 4.0));
}

int DialogUnits::ToPixelsY(int units) const {
    return static_cast<int>(std::lround(units * m_CharHeight / 8.0));
}

QRect DialogUnits::ToPixels(int x, int y, int width, int height) const {
    // Both corners are converted, so neighbouring controls share their edges exactly.
    const int left = ToPixelsX(x);
    const int top = ToPixelsY(y);
    // With an average character width of 6.5, x = 7 and width = 5 give edges at 11 and 20, so 9
    // pixels; converting the width alone would give 8 and leave a gap before a neighbour at x =
    // 12.
    return QRect(left, top, ToPixelsX(x + width) - left, ToPixelsY(y + height) - top);
}

void InstallDialogFontSubstitutions() {
    const QString ipa = QStringLiteral("IPAPGothic");
    for (const QString& face : {QStringLiteral("ＭＳ Ｐゴシック"), QStringLiteral("MS PGothic")}) {
        // DialogFont runs this on every call; the check keeps the substitute from being added
        // again.
        if (!QFont::substitutes(face).contains(ipa)) {
            QFont::insertSubstitution(face, ipa);
        }
    }
    if (!QFont::substitutes(QStringLiteral("ＭＳ ゴシック"))
             .contains(QStringLiteral("IPAGothic"))) {
        QFont::insertSubstitution(QStringLiteral("ＭＳ ゴシック"), QStringLiteral("IPAGothic"));
    }
}

QFont DialogFont(const char* face, int pointSize) {
    InstallDialogFontSubstitutions();
    QFont font(QString::fromUtf8(face));
    font.setPointSize(pointSize);
    return font;
}
