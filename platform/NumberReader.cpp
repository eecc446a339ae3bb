/*
 * Checks the text against a strict decimal grammar before converting it: the special words are
 * matched first, then the number measured at the start must span the whole text, and only then
 * does from_chars run.
 */
#include "NumberReader.h"

#include <charconv>
#include <limits>
#include <system_error>

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

std::optional<double> NotFinite(std::string_view text) {
    if (text == "inf") {
        return std::numeric_limits<double>::infinity();
    }
    if (text == "-inf") {
        return -std::numeric_limits<double>::infinity();
    }
    if (text == "nan" || text == "-nan") {
        return std::numeric_limits<double>::quiet_NaN();
    }
    return std::nullopt;
}

// Length of the decimal number at the start of text: [sign] digits [. digits] [exponent], or
// [sign] . digits [exponent]; 0 when there is none.
std::size_t DecimalNumberLength(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        ++i;
    }
    std::size_t digits = 0;
    while (i < text.size() && IsDigit(text[i])) {
        ++i, ++digits;
    }
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i])) {
            ++i, ++digits;
        }
    }
    // Digits on both sides of the point count together, so "5." and ".5" pass while "." and "-"
    // give 0.
    if (digits == 0) {
        return 0;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
            ++j;
        }
        const std::size_t exponentStart = j;
        while (j < text.size() && IsDigit(text[j])) {
            ++j;
        }
        // An "e" without digits after it is left out of the number: "1e+" measures 1 of its 3
        // characters, so ReadNumber refuses it.
        if (j > exponentStart) {
            i = j;
        }
    }
    return i;
}

}  // namespace

std::optional<double> ReadNumber(std::string_view text) {
    if (const auto special = NotFinite(text)) {
        return special;
    }
    if (text.empty() || DecimalNumberLength(text) != text.size()) {
        return std::nullopt;
    }
    if (text.front() == '+') {
        text.remove_prefix(1);  // from_chars takes no plus sign
    }
    // from_chars reads as in the "C" locale, whatever the process's.
    double value = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // A value outside the range of a double, such as "1e999", matches the grammar but comes back
    // with an error code here.
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}
