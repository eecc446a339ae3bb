#include "DateTimeCtrl.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QHBoxLayout>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QStyleOptionComboBox>
#include <QToolButton>
#include <algorithm>

#include "Accessibility.h"
#include "FieldLook.h"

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

// A typed character as the picker reads it: full-width digits and signs as ASCII.
QChar Folded(QChar c) {
    const QString folded = QString(c).normalized(QString::NormalizationForm_KC);
    return folded.size() == 1 ? folded.at(0) : c;
}

bool IsDateSeparator(QChar c) {
    return c == u'/' || c == u'-' || c == u'.';
}

}  // namespace

DateTimeCtrl::DateTimeCtrl(QWidget* parent) : QDateEdit(parent), m_TimeOfDay(0, 0) {
    setDisplayFormat(QLocale().dateFormat(QLocale::ShortFormat));
    setCalendarPopup(true);
    setMinimumDate(QDate(1601, 1, 1));
    setMaximumDate(QDate(9999, 12, 31));
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setStyle(FieldStyle());
    lineEdit()->setStyle(style());
    calendarWidget()->window()->installEventFilter(this);
    SetUpCalendarHeader();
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
    const bool plain = !(event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier));
    if (text.size() == 1 && plain && Folded(text.at(0)) != text.at(0)) {
        TypeCharacter(text.at(0), event->modifiers());
        return;
    }
    if (text.size() == 1 && plain && IsDateSeparator(text.at(0))) {
        TypeCharacter(text.at(0), event->modifiers());
        return;
    }
    const int partBefore = currentSectionIndex();
    QDateEdit::keyPressEvent(event);
    m_PartJustFilled =
        text.size() == 1 && text.at(0).isDigit() && currentSectionIndex() != partBefore;
}

void DateTimeCtrl::TypeCharacter(QChar typed, Qt::KeyboardModifiers modifiers) {
    const QChar c = Folded(typed);
    if (IsDateSeparator(c)) {
        // Typed after a part that filled up and moved on by itself, the separator is that move.
        if (!m_PartJustFilled && currentSectionIndex() + 1 < sectionCount()) {
            setCurrentSectionIndex(currentSectionIndex() + 1);
            setSelectedSection(currentSection());
        }
        m_PartJustFilled = false;
        return;
    }
    const int key = c.isDigit() ? Qt::Key_0 + c.digitValue() : Qt::Key_unknown;
    QKeyEvent folded(QEvent::KeyPress, key, modifiers, QString(c));
    const int partBefore = currentSectionIndex();
    QDateEdit::keyPressEvent(&folded);
    m_PartJustFilled = c.isDigit() && currentSectionIndex() != partBefore;
}

bool DateTimeCtrl::event(QEvent* event) {
    // The spin box hands an input method's text straight to its inner edit.
    if (event->type() == QEvent::InputMethod) {
        inputMethodEvent(static_cast<QInputMethodEvent*>(event));
        return true;
    }
    return QDateEdit::event(event);
}

void DateTimeCtrl::inputMethodEvent(QInputMethodEvent* event) {
    // What an input method commits is typed character by character, as keys would be.
    if (event->preeditString().isEmpty() && !event->commitString().isEmpty()) {
        for (QChar c : event->commitString()) {
            TypeCharacter(c, Qt::NoModifier);
        }
        event->accept();
        return;
    }
    lineEdit()->event(event);  // a composition still under way shows in the edit
}

bool DateTimeCtrl::eventFilter(QObject* watched, QEvent* event) {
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
