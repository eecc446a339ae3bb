// Dialog units of a font: a horizontal unit is a quarter of the font's average character width
// (over "A"-"Z" and "a"-"z"), a vertical unit an eighth of its character height.
#pragma once

#include <QFont>
#include <QRect>

class DialogUnits {
  public:
    explicit DialogUnits(const QFont& font);

    int ToPixelsX(int units) const;
    int ToPixelsY(int units) const;
    QRect ToPixels(int x, int y, int width, int height) const;

    double AverageCharWidth() const { return m_AverageCharWidth; }
    int CharHeight() const { return m_CharHeight; }

  private:
    double m_AverageCharWidth = 0.0;
    int m_CharHeight = 0;
};

// The dialog font for a face and size. The Windows face names have no fontconfig alias, so
// they are mapped onto the metrically compatible IPA fonts.
QFont DialogFont(const char* face, int pointSize);
void InstallDialogFontSubstitutions();
