#include "FieldEdit.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QSignalBlocker>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>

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
    QLineEdit::paintEvent(event);  // also keeps the edit's own scrolling up to date
    QPainter painter(this);
    if (Elides()) {
        DrawShownText(painter, ShownText());
    }
    DrawFieldFrame(painter, *this, hasFocus() && !isReadOnly());
}

bool FieldEdit::Elides() const {
    return m_ShrinkToFit && !hasFocus() && !TextFits(font(), text(), LineEditTextRoom(*this));
}

QString FieldEdit::ShownText() const {
    return Elides() ? ElidedToFit(font(), text(), LineEditTextRoom(*this)) : text();
}

// Over the edit's own text, on the line where the edit draws it and from the left of its room
// (where the edit itself starts a text it shows from the start, so that a click lands on the
// digit under it), over the panel drawn again.
void FieldEdit::DrawShownText(QPainter& painter, const QString& shown) {
    const QRect room = TextRoomRect(*this);
    const QFontMetrics metrics(font());
    const int lineHeight = std::max(metrics.boundingRect(text()).height(), metrics.height());
    const int top = room.y() + (room.height() - lineHeight + 1) / 2;
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(QPoint(room.left(), top + metrics.ascent()), shown);
}

void FieldEdit::keyPressEvent(QKeyEvent* event) {
    if (m_ShrinkToFit && event->matches(QKeySequence::Paste)) {
        PasteNumber();
        event->accept();
        return;
    }
    QLineEdit::keyPressEvent(event);
}

namespace {

// The standard menu's paste entry, known by its key (its words are translated).
QAction* PasteEntryOf(const QMenu& menu) {
    const QString key =
        QLatin1Char('\t') + QKeySequence(QKeySequence::Paste).toString(QKeySequence::NativeText);
    for (QAction* action : menu.actions()) {
        if (action->text().endsWith(key)) {
            return action;
        }
    }
    return nullptr;
}

}  // namespace

void FieldEdit::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    if (QAction* paste = PasteEntryOf(*menu); paste != nullptr && m_ShrinkToFit) {
        disconnect(paste, &QAction::triggered, nullptr, nullptr);
        connect(paste, &QAction::triggered, this, &FieldEdit::PasteNumber);
    }
    menu->popup(event->globalPos());
}

// As a paste, so that undo takes it back; the text between the blanks stays as it is.
void FieldEdit::PasteNumber() {
    if (isReadOnly()) {
        return;
    }
    const QString copied = QApplication::clipboard()->text().trimmed();
    if (!copied.isEmpty() || hasSelectedText()) {
        insert(copied);
    }
}

void FieldEdit::focusInEvent(QFocusEvent* event) {
    QLineEdit::focusInEvent(event);
    // Tab selects the whole text with the cursor at its end, which would scroll a long number
    // to its tail: keep the selection, and the start in view.
    if (m_ShrinkToFit && hasSelectedText() && selectedText() == text()) {
        setSelection(static_cast<int>(text().size()), -static_cast<int>(text().size()));
    }
}

void FieldEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    // The edit's own view goes back to the start, where the field shows the number from now.
    if (m_ShrinkToFit && !hasSelectedText()) {
        setCursorPosition(0);
    }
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
        SetTextKeepingWholeSelection(*edit, text);
        if (!edit->hasFocus()) {
            edit->setCursorPosition(0);  // a number is shown from its start
        }
    }
    if (auto* field = qobject_cast<FieldEdit*>(edit)) {
        field->FitText();
    }
}
