#include "TypedNumber.h"

#include <cmath>

#include "NumberReader.h"
#include "TrimBlanks.h"

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The number with its thousands separators taken out, when they all stand in their places:
// after a first group of one to three digits (not starting with 0), every comma is followed
// by exactly three digits, and none is after the point or in the exponent.
std::optional<std::string> WithoutDigitGrouping(std::string_view number) {
    std::size_t i = 0;
    if (i < number.size() && (number[i] == '+' || number[i] == '-')) {
        ++i;
    }
    std::size_t end = i;
    while (end < number.size() && (IsDigit(number[end]) || number[end] == ',')) {
        ++end;
    }
    if (number.find(',', end) != std::string_view::npos) {
        return std::nullopt;  // a comma among the decimals or in the exponent
    }
    const std::string_view integer = number.substr(i, end - i);
    const std::size_t firstComma = integer.find(',');
    if (firstComma == 0 || firstComma > 3 || integer.front() == '0') {
        return std::nullopt;
    }
    for (std::size_t comma = firstComma; comma != std::string_view::npos;
         comma = integer.find(',', comma + 1)) {
        const std::size_t next = integer.find(',', comma + 1);
        const std::size_t group =
            (next == std::string_view::npos ? integer.size() : next) - comma - 1;
        if (group != 3) {
            return std::nullopt;
        }
    }
    std::string plain(number);
    std::erase(plain, ',');
    return plain;
}

// The text without the unit after its number (and the blanks before the unit); the text as it
// is when the unit is not there.
std::string_view WithoutUnit(std::string_view text, NumberUnit unit) {
    const std::string_view mark = unit == NumberUnit::Yen       ? "\xE5\x86\x86"  // 円
                                  : unit == NumberUnit::Percent ? "%"
                                                                : "";
    if (mark.empty() || !text.ends_with(mark)) {
        return text;
    }
    text.remove_suffix(mark.size());
    return TrimBlanks(text, Blanks::Typed);
}

// The code point of the UTF-8 sequence at text[i] when it is one of three bytes, else -1.
long ThreeByteCodePoint(std::string_view text, std::size_t i) {
    if (i + 2 >= text.size() || (static_cast<unsigned char>(text[i]) & 0xF0) != 0xE0) {
        return -1;
    }
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[i + k]); };
    if ((byte(1) & 0xC0) != 0x80 || (byte(2) & 0xC0) != 0x80) {
        return -1;
    }
    return ((byte(0) & 0x0F) << 12) | ((byte(1) & 0x3F) << 6) | (byte(2) & 0x3F);
}

}  // namespace

std::optional<double> ParseNumber(std::string_view text, bool acceptNonFinite, NumberUnit unit) {
    std::string_view number = WithoutUnit(TrimBlanks(text, Blanks::Typed), unit);
    std::string ungrouped;
    if (number.find(',') != std::string_view::npos) {
        auto plain = WithoutDigitGrouping(number);
        if (!plain) {
            return std::nullopt;
        }
        ungrouped = std::move(*plain);
        number = ungrouped;
    }
    const std::optional<double> value = ReadNumber(number);
    if (!value || (!std::isfinite(*value) && !acceptNonFinite)) {
        return std::nullopt;
    }
    if (*value == 0.0 && number.front() != '0') {
        return std::nullopt;
    }
    return value;
}

std::string FoldNumberWidth(std::string_view utf8) {
    std::string folded;
    folded.reserve(utf8.size());
    bool atStart = true;  // only blanks so far
    for (std::size_t i = 0; i < utf8.size();) {
        const long c = ThreeByteCodePoint(utf8, i);
        char ascii = 0;
        if (c >= 0xFF01 && c <= 0xFF5E) {
            ascii = static_cast<char>(c - 0xFEE0);
        } else if (c == 0x3000) {
            ascii = ' ';
        } else if (c == 0x2212 || (atStart && (c == 0x30FC || c == 0xFF70))) {
            ascii = '-';
        }
        if (ascii != 0) {
            folded.push_back(ascii);
            i += 3;
        } else {
            folded.push_back(utf8[i]);
            ascii = utf8[i];
            ++i;
        }
        atStart = atStart && (ascii == ' ' || ascii == '\t');
    }
    return folded;
}

std::optional<double> ReadHandWrittenNumber(std::string_view utf8) {
    return ParseNumber(FoldNumberWidth(utf8), /*acceptNonFinite=*/true);
}
