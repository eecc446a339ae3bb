#include "DateTimeCtrl.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QFontMetrics>
#include <QLocale>
#include <QProxyStyle>
#include <QScreen>
#include <QStyleOptionComboBox>
#include <algorithm>

namespace {

// The pickers are narrow (48 dialog units): a slimmer drop-down button leaves the whole date
// readable.
class NarrowDropDownStyle : public QProxyStyle {
  public:
    using QProxyStyle::QProxyStyle;

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                         SubControl subControl, const QWidget* widget) const override {
        if (control != CC_ComboBox)
            return QProxyStyle::subControlRect(control, option, subControl, widget);
        const QRect frame = option->rect.adjusted(2, 2, -2, -2);
        const int buttonWidth = 13;
        switch (subControl) {
            case SC_ComboBoxArrow:
                return QRect(frame.right() - buttonWidth + 1, frame.top(), buttonWidth,
                             frame.height());
            case SC_ComboBoxEditField:
                return QRect(frame.left(), frame.top(), frame.width() - buttonWidth,
                             frame.height());
            default:
                return QProxyStyle::subControlRect(control, option, subControl, widget);
        }
    }
};

QStyle* PickerStyle() {
    static NarrowDropDownStyle* style = [] {
        auto* s = new NarrowDropDownStyle(QApplication::style()->name());
        s->setParent(qApp);
        return s;
    }();
    return style;
}

}  // namespace

DateTimeCtrl::DateTimeCtrl(QWidget* parent) : QDateEdit(parent), m_TimeOfDay(0, 0) {
    setDisplayFormat(QLocale().dateFormat(QLocale::ShortFormat));
    setCalendarPopup(true);
    setMinimumDate(QDate(1601, 1, 1));
    setMaximumDate(QDate(9999, 12, 31));
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setStyle(PickerStyle());
    calendarWidget()->window()->installEventFilter(this);
}

bool DateTimeCtrl::eventFilter(QObject* watched, QEvent* event) {
    // The drop-down calendar opens aligned to the picker's right edge.
    if (event->type() == QEvent::Show && watched == calendarWidget()->window()) {
        QWidget* popup = calendarWidget()->window();
        QPoint topLeft = mapToGlobal(QPoint(width() - popup->width(), height()));
        if (const QScreen* screen = this->screen())
            topLeft.setX(std::max(topLeft.x(), screen->availableGeometry().left()));
        popup->move(topLeft);
    }
    return QDateEdit::eventFilter(watched, event);
}

void DateTimeCtrl::SetTime(const QDateTime& time) {
    m_TimeOfDay = time.time();
    // Setting the same date again would re-format the text under the user's cursor.
    if (date() != time.date())
        setDate(time.date());
}

void DateTimeCtrl::FitDateTextTo(int width) {
    // Frame, text margins and the drop-down button take this much of the width.
    const int chrome = 4 + 4 + 13;
    const QString widest = QLocale().toString(QDate(2000, 12, 28), displayFormat());
    QFont smaller = font();
    while (smaller.pointSize() > 6 &&
           QFontMetrics(smaller).horizontalAdvance(widest) + chrome > width)
        smaller.setPointSize(smaller.pointSize() - 1);
    setFont(smaller);
}

QDateTime DateTimeCtrl::GetTime() const {
    return QDateTime(date(), m_TimeOfDay);
}

bool DateTimeCtrl::focusNextPrevChild(bool next) {
    return QWidget::focusNextPrevChild(next);
}
