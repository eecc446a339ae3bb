#include "FieldEdit.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QSignalBlocker>

#include "EditingRule.h"
#include "FieldLook.h"

FieldEdit::FieldEdit(const QString& text, QWidget* parent) : QLineEdit(text, parent) {
    setStyle(FieldStyle());
    setFrame(false);
    setTextMargins(0, 0, 0, 0);  // the edit's own inner margin already clears the frame
    m_NaturalFont = font();
    connect(this, &QLineEdit::textChanged, this, &FieldEdit::FitText);
}

void FieldEdit::SetShrinkToFit(bool shrink) {
    m_ShrinkToFit = shrink;
    FitText();
}

bool FieldEdit::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip && text() != m_FittedText) {
        FitText();  // the tooltip shown is the text's, never an earlier one's
    }
    const bool handled = QLineEdit::event(event);
    if (event->type() == QEvent::FontChange && !m_Fitting) {
        m_NaturalFont = font();  // set from outside: the size to come back to
        FitText();
    } else if (event->type() == QEvent::Polish || event->type() == QEvent::StyleChange) {
        FitText();
    }
    return handled;
}

void FieldEdit::paintEvent(QPaintEvent* event) {
    if (text() != m_FittedText) {
        FitText();  // a text set behind the field's back is fitted before anyone sees it
    }
    QLineEdit::paintEvent(event);
    QPainter painter(this);
    DrawFieldFrame(painter, rect(), palette(), hasFocus() && !isReadOnly());
}

void FieldEdit::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    FitText();
}

void FieldEdit::FitText() {
    if (!m_ShrinkToFit || m_Fitting) {
        return;
    }
    m_Fitting = true;
    m_FittedText = text();
    const QFont fitted = FontToFit(m_NaturalFont, text(), LineEditTextRoom(*this));
    if (fitted != font()) {
        setFont(fitted);
    }
    // A shrunk value is also readable at the dialog font's size.
    if (!m_Failure.isEmpty()) {
        setToolTip(m_Failure);
    } else {
        setToolTip(fitted == m_NaturalFont ? QString() : text());
    }
    m_Fitting = false;
}

void FieldEdit::SetFailure(const QString& reason) {
    if (reason == m_Failure) {
        return;
    }
    m_Failure = reason;
    QPalette colours = palette();
    const QPalette standard = QApplication::palette(this);
    colours.setColor(QPalette::Text, reason.isEmpty() ? standard.color(QPalette::Text)
                                                      : FailureTextColour(standard));
    setPalette(colours);
    if (!reason.isEmpty()) {
        SetFieldTextSilently(this, QString::fromUtf8("—"));
    }
    FitText();
    setToolTip(reason.isEmpty() ? toolTip() : reason);
}

QColor FailureTextColour(const QPalette& palette) {
    // Red that stays readable on the field's own base, light or dark.
    return palette.color(QPalette::Base).lightness() > 128 ? QColor(0xC0, 0x00, 0x00)
                                                           : QColor(0xFF, 0x70, 0x70);
}

void SetFieldTextSilently(QLineEdit* edit, const QString& text) {
    {
        const QSignalBlocker blocker(edit);
        SetTextKeepingWholeSelection(*edit, text);
    }
    if (auto* field = qobject_cast<FieldEdit*>(edit)) {
        field->FitText();
    }
}
