#include "DateTimeCtrl.h"

#include <QCalendarWidget>
#include <QLocale>

DateTimeCtrl::DateTimeCtrl(QWidget* parent) : QDateEdit(parent), m_TimeOfDay(0, 0) {
    setDisplayFormat(QLocale().dateFormat(QLocale::ShortFormat));
    setCalendarPopup(true);
    setMinimumDate(QDate(1601, 1, 1));
    setMaximumDate(QDate(9999, 12, 31));
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void DateTimeCtrl::SetTime(const QDateTime& time) {
    m_TimeOfDay = time.time();
    // Setting the same date again would re-format the text under the user's cursor.
    if (date() != time.date())
        setDate(time.date());
}

QDateTime DateTimeCtrl::GetTime() const {
    return QDateTime(date(), m_TimeOfDay);
}
