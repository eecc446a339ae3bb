#include "DateTimeCtrl.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QStyleOptionComboBox>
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
    RegisterDatePickerAccessible(this);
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
    DrawFieldFrame(painter, rect(), colours, hasFocus());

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
