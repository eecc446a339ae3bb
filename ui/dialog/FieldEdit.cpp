#include "FieldEdit.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QSignalBlocker>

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
    DrawFieldFrame(painter, *this, hasFocus() && !isReadOnly());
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
    // A shrunk value is also readable at the dialog font's size (a mark's tooltip shows it too).
    setToolTip(fitted == m_NaturalFont ? QString() : text());
    m_Fitting = false;
}

void FieldEdit::SetFailure(const QString& reason) {
    if (reason.isEmpty()) {
        if (m_ShowsFailure) {
            m_ShowsFailure = false;
            SetFieldMark(this, QString());
        }
        return;
    }
    m_ShowsFailure = true;
    SetFieldMark(this, reason);
    SetFieldTextSilently(this, QString::fromUtf8("—"));
}

void SetFieldTextSilently(QLineEdit* edit, const QString& text) {
    {
        const QSignalBlocker blocker(edit);
        edit->setText(text);
    }
    if (auto* field = qobject_cast<FieldEdit*>(edit)) {
        field->FitText();
    }
}
