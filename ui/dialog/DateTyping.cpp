/*
 * Turns the characters typed into a picker into year, month and day, plus the text to show
 * meanwhile. The text is folded to plain digits and separators first, then tried as a complete
 * date; only when that fails does a reader walk it character by character, overwriting the shown
 * date's parts from the starting part on. Nothing here checks that the day exists, so 2027/02/30
 * comes out as parts like any other.
 */
#include "DateTyping.h"

#include <QRegularExpression>
#include <array>

namespace {

constexpr std::array<int, 3> kPartWidth = {4, 2, 2};
constexpr QChar kShownSeparator = u'/';

QString PaddedPart(int value, int width) {
    return QStringLiteral("%1").arg(value, width, 10, QLatin1Char('0'));
}

// The parts read one after another from the part where the typing began.
class PartReader {
  public:
    // Every part starts out as the shown date's, so a part the typing never reaches keeps its
    // value and its padded text.
    PartReader(DatePart start, const DateParts& shown)
        : m_Part(static_cast<int>(start)), m_Values{shown.year, shown.month, shown.day} {
        for (int part = 0; part < 3; ++part) {
            m_Texts[part] = PaddedPart(m_Values[part], kPartWidth[part]);
        }
    }

    // False once the text goes on past the day.
    bool Take(QChar c) {
        if (c.isDigit()) {
            return TakeDigit(c);
        }
        if (!IsDateSeparator(c)) {
            return false;
        }
        // A separator right after a part that filled up is the move the part made by itself.
        if (m_JustFilled) {
            // Cleared so that only one separator is absorbed: in "2027//5" the first slash is
            // swallowed, the second skips the month, and 5 becomes the day.
            m_JustFilled = false;
            return true;
        }
        if (m_Part > 2) {
            return false;
        }
        ++m_Part;
        m_Digits.clear();
        return true;
    }

    DateParts Parts() const { return {m_Values[0], m_Values[1], m_Values[2]}; }
    QString Shown() const {
        return m_Texts[0] + kShownSeparator + m_Texts[1] + kShownSeparator + m_Texts[2];
    }

  private:
    bool TakeDigit(QChar c) {
        m_JustFilled = false;
        if (m_Part > 2) {
            return false;
        }
        // The first digit replaces the old value instead of extending it: 3 typed on month 12
        // gives 3, shown unpadded until the part is left or filled.
        m_Digits += c;
        m_Values[m_Part] = m_Digits.toInt();
        m_Texts[m_Part] = m_Digits;
        if (m_Digits.size() == kPartWidth[m_Part]) {
            ++m_Part;
            m_Digits.clear();
            m_JustFilled = true;
        }
        return true;
    }

    int m_Part;
    std::array<int, 3> m_Values;
    std::array<QString, 3> m_Texts;
    QString m_Digits;
    bool m_JustFilled = false;
};

}  // namespace

DateParts PartsOf(const QDate& date) {
    return {date.year(), date.month(), date.day()};
}

QString FoldedDateText(const QString& typed) {
    QString folded = typed.normalized(QString::NormalizationForm_KC).trimmed();
    // Compatibility normalization leaves this mark and the minus sign as they are, but turns the
    // half-width long-vowel mark into this one, so it has to run first.
    folded.replace(QChar(0x30FC), QLatin1Char('-'));  // "ー"
    folded.replace(QChar(0x2212), QLatin1Char('-'));  // MINUS SIGN
    folded.replace(QChar(u'年'), kShownSeparator);
    folded.replace(QChar(u'月'), kShownSeparator);
    if (folded.endsWith(QChar(u'日'))) {
        folded.chop(1);
    }
    return folded;
}

bool IsDateSeparator(QChar folded) {
    return folded == u'/' || folded == u'-' || folded == u'.';
}

bool IsDateCharacter(QChar folded) {
    return folded.isDigit() || IsDateSeparator(folded) || folded == u'年' || folded == u'月' ||
           folded == u'日' || folded == QChar(0x30FC) || folded == QChar(0x2212);
}

std::optional<DateParts> ReadWholeDate(const QString& folded) {
    static const QRegularExpression digitsOnly(QStringLiteral("^([0-9]{4})([0-9]{2})([0-9]{2})$"));
    static const QRegularExpression separated(
        QStringLiteral("^([0-9]{4})[/.-]([0-9]{1,2})[/.-]([0-9]{1,2})$"));
    for (const QRegularExpression* form : {&digitsOnly, &separated}) {
        const QRegularExpressionMatch match = form->match(folded);
        if (match.hasMatch()) {
            return DateParts{match.captured(1).toInt(), match.captured(2).toInt(),
                             match.captured(3).toInt()};
        }
    }
    return std::nullopt;
}

TypedDate ReadTypedDate(const QString& typed, DatePart start, const DateParts& shown) {
    const QString folded = FoldedDateText(typed);
    // This must come before the part reader: begun on the day, "20270203" would fill the day with
    // 20 and fail at the next digit.
    if (const std::optional<DateParts> whole = ReadWholeDate(folded)) {
        return {whole, folded};
    }
    PartReader reader(start, shown);
    for (QChar c : folded) {
        if (!reader.Take(c)) {
            return {std::nullopt, folded};
        }
    }
    // With 2026/12/05 shown and typing begun on the month, "3/1" gives the parts 2026, 3, 1 and
    // the text "2026/3/1".
    return {reader.Parts(), reader.Shown()};
}

QString DatePartsText(const DateParts& parts) {
    return PaddedPart(parts.year, kPartWidth[0]) + kShownSeparator +
           PaddedPart(parts.month, kPartWidth[1]) + kShownSeparator +
           PaddedPart(parts.day, kPartWidth[2]);
}
