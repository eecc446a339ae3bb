#include "DateTimeCtrl.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyleOptionComboBox>
#include <QToolButton>
#include <algorithm>

#include "Accessibility.h"
#include "EditingRule.h"
#include "FieldLook.h"
#include "StringTable.h"

namespace {

// The text of the widest date in format: every digit the font's widest one.
QString WidestDateText(const QFontMetrics& metrics, const QString& format) {
    QChar widest = u'0';
    for (char16_t digit = u'1'; digit <= u'9'; ++digit) {
        if (metrics.horizontalAdvance(QChar(digit)) > metrics.horizontalAdvance(widest)) {
            widest = QChar(digit);
        }
    }
    QString text = QLocale().toString(QDate(2000, 12, 28), format);
    for (QChar& c : text) {
        if (c.isDigit()) {
            c = widest;
        }
    }
    return text;
}

// The form every picker shows and reads, whatever the process's locale: the program is Japanese.
QString PickerFormat() {
    return QLocale(QLocale::Japanese, QLocale::Japan).dateFormat(QLocale::ShortFormat);
}

QChar Folded(QChar c) {
    const QString folded = QString(c).normalized(QString::NormalizationForm_KC);
    return folded.size() == 1 ? folded.at(0) : c;
}

// Changes the picker's edit behind the spin box's back: neither it nor the edit's validator
// (which would make a date of "2027/02/30") reads the text.
template <class Change>
void BehindTheSpinBox(QLineEdit* edit, Change change) {
    const QSignalBlocker blocker(edit);
    const QValidator* validator = edit->validator();
    edit->setValidator(nullptr);
    change(edit);
    edit->setValidator(validator);
}

bool IsPlain(const QKeyEvent* event) {
    return !(event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier));
}

}  // namespace

DateTimeCtrl::DateTimeCtrl(QWidget* parent) : QDateEdit(parent), m_TimeOfDay(0, 0) {
    setDisplayFormat(PickerFormat());
    setCalendarPopup(true);
    setMinimumDate(QDate(1601, 1, 1));
    setMaximumDate(QDate(9999, 12, 31));
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setStyle(FieldStyle());
    lineEdit()->setStyle(style());
    calendarWidget()->window()->installEventFilter(this);
    lineEdit()->installEventFilter(this);
    SetUpCalendarHeader();
    // A date chosen in the calendar or stepped to replaces a refused text.
    connect(this, &QDateEdit::dateChanged, this, [this] { ClearRefusal(); });
    connect(calendarWidget(), &QCalendarWidget::clicked, this, [this] { DiscardTyping(); });
    connect(calendarWidget(), &QCalendarWidget::activated, this, [this] { DiscardTyping(); });
    RegisterDatePickerAccessible(this);
}

void DateTimeCtrl::SetUpCalendarHeader() {
    QCalendarWidget* calendar = calendarWidget();
    calendar->setLocale(QLocale(QLocale::Japanese, QLocale::Japan));
    auto* bar = calendar->findChild<QWidget*>(QStringLiteral("qt_calendar_navigationbar"));
    auto* month = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_monthbutton"));
    auto* year = calendar->findChild<QToolButton*>(QStringLiteral("qt_calendar_yearbutton"));
    auto* layout = bar != nullptr ? qobject_cast<QHBoxLayout*>(bar->layout()) : nullptr;
    if (layout == nullptr || month == nullptr || year == nullptr) {
        return;  // another Qt's calendar: keep its own header
    }
    // The month button goes after the year (and its editor, shown while the year is typed).
    layout->removeWidget(month);
    auto* yearEdit = calendar->findChild<QWidget*>(QStringLiteral("qt_calendar_yearedit"));
    const int afterYear =
        std::max(layout->indexOf(year), yearEdit ? layout->indexOf(yearEdit) : -1) + 1;
    layout->insertWidget(afterYear, month);
    // The year button reads "2026年"; the calendar sets its text anew for every page shown.
    const auto markYear = [year] {
        if (!year->text().endsWith(u'年')) {
            year->setText(year->text() + u'年');
        }
    };
    connect(calendar, &QCalendarWidget::currentPageChanged, year, markYear);
    markYear();
}

void DateTimeCtrl::keyPressEvent(QKeyEvent* event) {
    const QString text = event->text();
    if (text.size() == 1 && IsPlain(event) && IsDateCharacter(Folded(text.at(0)))) {
        TypeCharacter(text.at(0));
        return;
    }
    if (text.size() == 1 && IsPlain(event) && text.at(0).isPrint()) {
        return;  // a letter is no part of a date
    }
    if (IsPlain(event) && (event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete)) {
        TakeBackDigit();
        return;
    }
    if (event->matches(QKeySequence::Paste)) {
        PasteDate();
        return;
    }
    // Esc and Enter as in every typed field and cell (EditingRule).
    const EditingKey editing = EditingKeyOf(*event);
    if (editing == EditingKey::Restore && (m_Typing || m_Refused)) {
        DiscardTyping();
        return;
    }
    FinishTyping();
    if (editing == EditingKey::Commit && m_Refused) {
        event->ignore();  // nothing to take: the window's own Enter goes on
        return;
    }
    if (!HandleNavigation(event)) {
        QDateEdit::keyPressEvent(event);
    }
}

// While a refused text is shown, the cursor moves in it as in any text and it can be selected
// and copied; a step up or down starts again from the stored date. No other key (a cut, an
// undo of the edit's own) changes the text behind the typing's back.
bool DateTimeCtrl::HandleNavigation(QKeyEvent* event) {
    if (!m_Refused) {
        return false;
    }
    switch (event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Down:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            DiscardTyping();
            return false;
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Home:
        case Qt::Key_End:
            BehindTheSpinBox(lineEdit(), [&](QLineEdit* edit) { edit->event(event); });
            return true;
        default:
            if (event->matches(QKeySequence::SelectAll) || event->matches(QKeySequence::Copy)) {
                BehindTheSpinBox(lineEdit(), [&](QLineEdit* edit) { edit->event(event); });
            }
            return true;
    }
}

void DateTimeCtrl::TypeCharacter(QChar typed) {
    if (!m_Typing) {
        BeginTyping();
    }
    m_Typed += typed;
    ShowTyping();
}

void DateTimeCtrl::TakeBackDigit() {
    if (!m_Typing) {
        BeginTyping();
        // Taking back starts from what the part (or the refused text) shows.
        if (m_Refused && !m_Refused->parts) {
            m_Typed = m_Refused->text;
        } else {
            const DateParts& base = m_TypingBase;
            const int value = m_TypingStart == DatePart::Year    ? base.year
                              : m_TypingStart == DatePart::Month ? base.month
                                                                 : base.day;
            m_Typed = QStringLiteral("%1").arg(value, m_TypingStart == DatePart::Year ? 4 : 2, 10,
                                               QLatin1Char('0'));
        }
    }
    m_Typed.chop(1);
    ShowTyping();
}

void DateTimeCtrl::PasteDate() {
    const QString pasted = QApplication::clipboard()->text();
    if (pasted.trimmed().isEmpty()) {
        return;
    }
    // A pasted text is a whole entry: it replaces the date, as if typed from the year on.
    DiscardTyping();
    BeginTyping();
    m_TypingStart = DatePart::Year;
    m_Typed = pasted;
    FinishTyping();
}

void DateTimeCtrl::BeginTyping() {
    m_Typing = true;
    m_Typed.clear();
    m_TypingStart = PartAtCursor();
    m_TypingBase = m_Refused && m_Refused->parts ? *m_Refused->parts : PartsOf(date());
    SetFieldMark(this, QString(), MarkSource::Typing);  // being corrected
}

DatePart DateTimeCtrl::PartAtCursor() const {
    if (!m_Refused) {
        return static_cast<DatePart>(std::clamp(currentSectionIndex(), 0, 2));
    }
    // In a refused text: the part the cursor (or the start of the selection) stands in,
    // counted by the separators before it; a text without separators is read from the year.
    const QLineEdit* edit = lineEdit();
    const int at = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    if (!m_Refused->parts) {
        return DatePart::Year;
    }
    const QString before = FoldedDateText(m_Refused->text.left(at));
    const auto separators = std::count_if(before.begin(), before.end(), IsDateSeparator);
    const QString whole = FoldedDateText(m_Refused->text);
    if (std::none_of(whole.begin(), whole.end(), IsDateSeparator)) {
        // Eight digits: the year's four, the month's two, the day's two.
        return at < 4 ? DatePart::Year : at < 6 ? DatePart::Month : DatePart::Day;
    }
    return static_cast<DatePart>(std::min<qsizetype>(separators, 2));
}

void DateTimeCtrl::ShowTyping() {
    const TypedDate reading = ReadTypedDate(m_Typed, m_TypingStart, m_TypingBase);
    if (m_Typed.isEmpty() && m_Refused) {
        ShowText(m_Refused->text);
        return;
    }
    ShowText(m_Typed.isEmpty() ? DatePartsText(m_TypingBase) : reading.shown);
}

void DateTimeCtrl::FinishTyping() {
    if (!m_Typing) {
        return;
    }
    m_Typing = false;
    if (m_Typed.isEmpty()) {
        if (m_Refused) {
            Refuse(m_Refused->text, m_Refused->parts, RefusalOf(m_Refused->parts));
        } else {
            ShowStoredDate();
        }
        return;
    }
    const TypedDate reading = ReadTypedDate(m_Typed, m_TypingStart, m_TypingBase);
    const QString why = RefusalOf(reading.parts);
    if (!why.isEmpty()) {
        Refuse(reading.shown, reading.parts, why);
        return;
    }
    const QDate typed = reading.parts->Date();
    ClearRefusal();
    if (typed != date()) {
        setDate(typed);
    } else {
        ShowStoredDate();
    }
}

QString DateTimeCtrl::RefusalOf(const std::optional<DateParts>& parts) const {
    if (!parts || !parts->Date().isValid()) {
        return QString::fromUtf8(ResText(IDS_DATE_NOT_VALID));
    }
    const QDate typed = parts->Date();
    if (typed < minimumDate() || typed > maximumDate()) {
        return QString::fromUtf8(ResText(IDS_DATE_OUT_OF_RANGE))
            .arg(locale().toString(minimumDate(), displayFormat()),
                 locale().toString(maximumDate(), displayFormat()));
    }
    return QString();
}

void DateTimeCtrl::Refuse(const QString& text, const std::optional<DateParts>& parts,
                          const QString& why) {
    m_Refused = Refused{text, parts};
    ShowText(text);
    SetFieldMark(this, why, MarkSource::Typing);
}

void DateTimeCtrl::ClearRefusal() {
    if (!m_Refused) {
        return;
    }
    m_Refused.reset();
    SetFieldMark(this, QString(), MarkSource::Typing);
}

void DateTimeCtrl::DiscardTyping() {
    m_Typing = false;
    m_Typed.clear();
    ClearRefusal();
    ShowStoredDate();
}

void DateTimeCtrl::ShowText(const QString& text) {
    QLineEdit* edit = lineEdit();
    if (edit->text() == text) {
        return;
    }
    BehindTheSpinBox(edit, [&](QLineEdit* shown) {
        shown->setText(text);
        shown->setCursorPosition(static_cast<int>(text.size()));
    });
}

void DateTimeCtrl::ShowStoredDate() {
    ShowText(locale().toString(date(), displayFormat()));
}

void DateTimeCtrl::focusInEvent(QFocusEvent* event) {
    QDateEdit::focusInEvent(event);
    if (m_Refused) {
        ShowText(m_Refused->text);  // the spin box shows its own value on focus
        if (event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason) {
            lineEdit()->selectAll();
        }
    }
}

void DateTimeCtrl::focusOutEvent(QFocusEvent* event) {
    if (event->reason() == Qt::PopupFocusReason) {
        QDateEdit::focusOutEvent(event);
        return;
    }
    FinishTyping();
    // Leaving the window (not for a box of its own) gives the stored date back.
    if (m_Refused && event->reason() == Qt::ActiveWindowFocusReason &&
        QApplication::activeModalWidget() == nullptr) {
        DiscardTyping();
    }
    if (!m_Refused) {
        QDateEdit::focusOutEvent(event);
        return;
    }
    // The spin box's own handling, and the edit's for any reason but a pop-up, would read the
    // refused text and make a date of it: the edit only stops its cursor.
    QFocusEvent quiet(QEvent::FocusOut, Qt::PopupFocusReason);
    QCoreApplication::sendEvent(lineEdit(), &quiet);
    QWidget::focusOutEvent(event);
}

// The edit's own menu (the toolkit's texts) with only copy, paste and select-all: its paste is
// read as a typed date, and cut, delete, undo and redo, which would change the text behind the
// typing's back, are left out. The entries are known by the keys their texts end in.
void DateTimeCtrl::contextMenuEvent(QContextMenuEvent* event) {
    FinishTyping();
    const auto endsInKeys = [](const QAction* action, QKeySequence::StandardKey key) {
        return action->text().endsWith(QLatin1Char('\t') +
                                       QKeySequence(key).toString(QKeySequence::NativeText));
    };
    QMenu* menu = lineEdit()->createStandardContextMenu();
    for (QAction* action : menu->actions()) {
        if (endsInKeys(action, QKeySequence::Paste)) {
            action->disconnect();
            action->setEnabled(!QApplication::clipboard()->text().trimmed().isEmpty());
            connect(action, &QAction::triggered, this, &DateTimeCtrl::PasteDate);
        } else if (!action->isSeparator() && !endsInKeys(action, QKeySequence::Copy) &&
                   !endsInKeys(action, QKeySequence::SelectAll)) {
            menu->removeAction(action);
        }
    }
    const QList<QAction*> left = menu->actions();
    if (!left.isEmpty() && left.first()->isSeparator()) {
        menu->removeAction(left.first());
    }
    menu->exec(event->globalPos());
    delete menu;
    event->accept();
}

void DateTimeCtrl::mousePressEvent(QMouseEvent* event) {
    FinishTyping();
    QDateEdit::mousePressEvent(event);
}

void DateTimeCtrl::wheelEvent(QWheelEvent* event) {
    FinishTyping();
    if (m_Refused) {
        DiscardTyping();
    }
    QDateEdit::wheelEvent(event);
}

void DateTimeCtrl::showEvent(QShowEvent* event) {
    QDateEdit::showEvent(event);
    if (m_Refused) {
        ShowText(m_Refused->text);
    }
}

void DateTimeCtrl::changeEvent(QEvent* event) {
    QDateEdit::changeEvent(event);
    if (m_Refused) {
        ShowText(m_Refused->text);
    }
}

bool DateTimeCtrl::event(QEvent* event) {
    // The spin box hands an input method's text straight to its inner edit.
    if (event->type() == QEvent::InputMethod) {
        inputMethodEvent(static_cast<QInputMethodEvent*>(event));
        return true;
    }
    // Esc takes back what was typed here before the window's keys see it.
    if (event->type() == QEvent::ShortcutOverride &&
        EditingKeyOf(*static_cast<QKeyEvent*>(event)) == EditingKey::Restore &&
        (m_Typing || m_Refused)) {
        event->accept();
        return true;
    }
    return QDateEdit::event(event);
}

void DateTimeCtrl::inputMethodEvent(QInputMethodEvent* event) {
    // What an input method commits is typed character by character, as keys would be; the
    // composition still under way shows in the edit, and ends there when it is committed.
    const QString committed = event->commitString();
    if (!committed.isEmpty() || event->preeditString().isEmpty()) {
        QInputMethodEvent ended;
        BehindTheSpinBox(lineEdit(), [&](QLineEdit* edit) { edit->event(&ended); });
    }
    for (QChar c : committed) {
        if (IsDateCharacter(Folded(c))) {
            TypeCharacter(c);
        }
    }
    if (!event->preeditString().isEmpty()) {
        QInputMethodEvent composing(event->preeditString(), event->attributes());
        BehindTheSpinBox(lineEdit(), [&](QLineEdit* edit) { edit->event(&composing); });
    }
    event->accept();
}

bool DateTimeCtrl::eventFilter(QObject* watched, QEvent* event) {
    // A click into the text ends the typing before it moves the cursor.
    if (watched == lineEdit() && event->type() == QEvent::MouseButtonPress) {
        FinishTyping();
        return false;
    }
    if (watched == lineEdit() && event->type() == QEvent::ContextMenu) {
        contextMenuEvent(static_cast<QContextMenuEvent*>(event));
        return true;
    }
    // The drop-down calendar opens aligned to the picker's right edge.
    if (event->type() == QEvent::Show && watched == calendarWidget()->window()) {
        QWidget* popup = calendarWidget()->window();
        QPoint topLeft = mapToGlobal(QPoint(width() - popup->width(), height()));
        if (const QScreen* screen = this->screen()) {
            topLeft.setX(std::max(topLeft.x(), screen->availableGeometry().left()));
        }
        popup->move(topLeft);
    }
    return QDateEdit::eventFilter(watched, event);
}

void DateTimeCtrl::paintEvent(QPaintEvent*) {
    QStyleOptionComboBox option;
    option.initFrom(this);
    option.editable = true;
    const QRect button =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, this);

    QPainter painter(this);
    const QPalette& colours = palette();
    painter.fillRect(rect(), colours.color(isEnabled() ? QPalette::Base : QPalette::Window));
    painter.fillRect(button, colours.color(QPalette::Button));
    DrawFieldFrame(painter, *this, hasFocus());

    // A small down-pointing triangle, centred in the button.
    const double half = std::max(2.0, button.width() / 4.0);
    const QPointF centre = QRectF(button).center();
    QPainterPath arrow;
    arrow.moveTo(centre.x() - half, centre.y() - half / 2);
    arrow.lineTo(centre.x() + half, centre.y() - half / 2);
    arrow.lineTo(centre.x(), centre.y() + half / 2 + 1);
    arrow.closeSubpath();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(arrow, colours.color(isEnabled() ? QPalette::ButtonText : QPalette::Mid));
}

void DateTimeCtrl::SetTime(const QDateTime& time) {
    m_TimeOfDay = time.time();
    // Setting the same date again would re-format the text under the user's cursor.
    if (date() != time.date()) {
        m_Typing = false;
        ClearRefusal();
        setDate(time.date());
    }
}

int DateTimeCtrl::DateTextRoom(int width) const {
    QStyleOptionComboBox option;
    option.initFrom(this);
    option.rect = QRect(0, 0, width, height());
    option.editable = true;
    const QRect field =
        style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    QLineEdit probe;  // the inner edit's own margins, at the field's width
    probe.setFrame(false);
    probe.setStyle(style());
    probe.resize(field.size());
    probe.setTextMargins(lineEdit()->textMargins());
    return LineEditTextRoom(probe);
}

void DateTimeCtrl::FitDateTextTo(int width) {
    if (m_NaturalFont == QFont()) {
        m_NaturalFont = font();
    }
    const QString widest = WidestDateText(QFontMetrics(m_NaturalFont), displayFormat());
    const QFont fitted = FontToFit(m_NaturalFont, widest, DateTextRoom(width));
    setFont(fitted);
    lineEdit()->setFont(fitted);
}

QDateTime DateTimeCtrl::GetTime() const {
    return QDateTime(date(), m_TimeOfDay);
}

bool DateTimeCtrl::focusNextPrevChild(bool next) {
    return QWidget::focusNextPrevChild(next);
}
