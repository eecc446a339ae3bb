// The edit of every dialog: frame and margins of its own (FieldLook), so that a style's
// padding never costs a digit. A number field (right-aligned) that cannot show its whole text
// in the dialog font shows it in a smaller one, and then also in its tooltip. Left-aligned
// fields (a name, a web address) scroll as usual.
#pragma once

#include <QLineEdit>

// What a number field asks of the input method: plain half-width digits, no kana conversion,
// no predictions, even when the method was on in the field before.
inline constexpr Qt::InputMethodHints kNumberInputHints =
    Qt::ImhPreferNumbers | Qt::ImhLatinOnly | Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase;

class FieldEdit : public QLineEdit {
    Q_OBJECT
  public:
    explicit FieldEdit(const QString& text, QWidget* parent = nullptr);

    // Whether the font shrinks for a text that does not fit (on for right-aligned fields).
    void SetShrinkToFit(bool shrink);
    // The font the field uses when its text fits.
    QFont NaturalFont() const { return m_NaturalFont; }

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

  private:
    void FitText();

    QFont m_NaturalFont;
    bool m_ShrinkToFit = false;
    bool m_Fitting = false;
};
