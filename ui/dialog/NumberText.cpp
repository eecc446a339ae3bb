#include "NumberText.h"

#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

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

}  // namespace

std::string FormatNumber(double value) {
    if (std::isnan(value)) {
        return "nan";
    }
    if (value == 0.0) {
        return "0";  // also for -0, which the strict reading would not take back
    }
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    return std::string(buffer, result.ptr);
}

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
