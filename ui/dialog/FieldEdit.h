// The edit of every dialog: frame and margins of its own (FieldLook), so that a style's
// padding never costs a digit. A number field (right-aligned) that cannot show its whole text
// in the dialog font shows it in a smaller one, and then also in its tooltip (above the reason of
// a mark, FieldLook). Left-aligned fields (a name, a web address) scroll as usual.
//
// A number field always shows the start of its number: a text too long even for the smallest
// font is shown as its start and "…" while the field is not being edited. While it has the
// focus it is an editor like any other, its view following the cursor, which a Tab into the
// field puts at the start. A paste drops the blanks and line breaks around the copied text (a
// spreadsheet cell ends in one).
#pragma once

#include <QLineEdit>

#include "FieldLook.h"
#include "NumberText.h"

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
    // Fits the font and the tooltip to the text now. Typing and pasting do so by themselves; a
    // text set with the signals blocked is fitted here (or, at the latest, before it is drawn).
    void FitText();
    // Shows that the field has no value and why: a red "—", the reason as its mark (FieldLook).
    // An empty reason ends it (the next text set is shown as usual).
    void SetFailure(const QString& reason);
    bool ShowsFailure() const { return m_ShowsFailure; }
    // What the number may carry after it (the template's unit).
    void SetUnit(NumberUnit unit) { m_Unit = unit; }
    NumberUnit Unit() const { return m_Unit; }
    // The text as the field draws it: the start and "…" when it does not fit; else the text.
    QString ShownText() const;

  protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    bool Elides() const;
    void PasteNumber();
    void DrawShownText(QPainter& painter, const QString& shown);

    NumberUnit m_Unit = NumberUnit::None;
    QFont m_NaturalFont;
    QString m_FittedText;
    bool m_ShowsFailure = false;
    bool m_ShrinkToFit = false;
    bool m_Fitting = false;
};

// Sets an edit's text as the window shows a value (no signal, so no handler runs) and fits it
// as typing would: every path by which a program text reaches a field goes through here. A
// text the user had wholly selected stays so (the editing rule of EditingRule.h).
void SetFieldTextSilently(QLineEdit* edit, const QString& text);
