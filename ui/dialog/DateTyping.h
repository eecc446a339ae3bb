// How every date picker reads what is typed into it, in one place. A complete date typed (eight
// digits, or a four-digit year, month and day with "/", "-", "." or 年 月 日 between them, in
// half- or full-width characters) replaces the whole date, wherever the cursor stood. Anything
// shorter is read part by part from the part where the typing began: the typed digits replace
// that part (and the parts after it, when a separator or a full part moves on), and the parts
// not typed keep the date shown. What is read may name a day that does not exist; the picker
// then keeps the text and marks it, it never turns it into another date.
#pragma once

#include <QDate>
#include <QString>
#include <optional>

// Year, month and day as typed: not necessarily a date that exists (2027, 2, 30).
struct DateParts {
    int year = 0;
    int month = 0;
    int day = 0;

    bool operator==(const DateParts&) const = default;
    QDate Date() const { return QDate(year, month, day); }  // invalid when the day does not exist
};

DateParts PartsOf(const QDate& date);

enum class DatePart { Year = 0, Month = 1, Day = 2 };

// Full-width digits and separators as ASCII, "年" and "月" as "/", a closing "日" dropped, and the
// long-vowel mark an input method gives for "-" as "-".
QString FoldedDateText(const QString& typed);

// Whether one typed (folded) character takes part in a date.
bool IsDateCharacter(QChar folded);
bool IsDateSeparator(QChar folded);

// A complete date in the text alone (folded), or nothing.
std::optional<DateParts> ReadWholeDate(const QString& folded);

struct TypedDate {
    std::optional<DateParts> parts;  // nothing when the text names no date
    QString shown;                   // what the field shows while it is typed
};

// The characters typed in one go, begun in part start of the date shown (which may be one
// refused before). shown is the text in the picker's "yyyy/MM/dd" form.
TypedDate ReadTypedDate(const QString& typed, DatePart start, const DateParts& shown);

// The parts as a picker shows them: "2027/02/30".
QString DatePartsText(const DateParts& parts);
