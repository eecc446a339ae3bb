// strtod in the "C" locale without the C library: msvcrt's _strtod_l reads no hexadecimal, inf
// or nan, and mingw's strtod follows the process locale. The text of the number is found here
// and handed to from_chars, which reads as the "C" locale does and rounds as glibc does.
#include "RealLikeStrtod.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
bool IsHexDigit(char c) {
    return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
bool IsCBlank(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}
bool StartsWithWord(std::string_view text, std::string_view word) {
    if (text.size() < word.size()) {
        return false;
    }
    for (std::size_t i = 0; i < word.size(); ++i) {
        if ((text[i] | 0x20) != word[i]) {
            return false;
        }
    }
    return true;
}

// The digits of a number with an optional point and exponent; `scale` is how many places (or,
// for hexadecimal, bits) the first digit that is not 0 stands above the units, from which an
// out-of-range result is told too large or too small.
struct NumberText {
    std::size_t length = 0;  // 0: no number
    long long scale = 0;
    bool isZero = true;
};

NumberText ScanNumber(std::string_view text, bool hex) {
    const auto isDigit = hex ? IsHexDigit : IsDigit;
    const char exponentLetter = hex ? 'p' : 'e';
    const long long placeScale = hex ? 4 : 1;
    NumberText number;
    std::size_t i = 0, digits = 0;
    long long wholePlaces = 0, leadingFractionZeros = 0;
    bool seenSignificant = false;
    for (; i < text.size() && isDigit(text[i]); ++i, ++digits) {
        seenSignificant = seenSignificant || text[i] != '0';
        wholePlaces += seenSignificant ? 1 : 0;
    }
    if (i < text.size() && text[i] == '.') {
        for (++i; i < text.size() && isDigit(text[i]); ++i, ++digits) {
            leadingFractionZeros += !seenSignificant && text[i] == '0' ? 1 : 0;
            seenSignificant = seenSignificant || text[i] != '0';
        }
    }
    if (digits == 0) {
        return number;
    }
    number.isZero = !seenSignificant;
    number.scale = wholePlaces > 0 ? wholePlaces * placeScale : -leadingFractionZeros * placeScale;
    if (i < text.size() && (text[i] | 0x20) == exponentLetter) {
        std::size_t j = i + 1;
        const bool negative = j < text.size() && text[j] == '-';
        j += j < text.size() && (text[j] == '+' || text[j] == '-') ? 1 : 0;
        long long exponent = 0;
        const std::size_t exponentStart = j;
        for (; j < text.size() && IsDigit(text[j]); ++j) {
            exponent = std::min(exponent * 10 + (text[j] - '0'), 1LL << 40);
        }
        if (j > exponentStart) {
            i = j;
            number.scale += negative ? -exponent : exponent;
        }
    }
    number.length = i;
    return number;
}

double ReadUnsignedNumber(std::string_view text) {
    constexpr double kInf = std::numeric_limits<double>::infinity();
    if (StartsWithWord(text, "inf")) {
        return kInf;
    }
    if (StartsWithWord(text, "nan")) {
        return std::numeric_limits<double>::quiet_NaN();
    }
    const bool hex =
        text.size() > 2 && text[0] == '0' && (text[1] | 0x20) == 'x' &&
        (IsHexDigit(text[2]) || (text[2] == '.' && text.size() > 3 && IsHexDigit(text[3])));
    const std::string_view digits = hex ? text.substr(2) : text;
    const NumberText number = ScanNumber(digits, hex);
    if (number.length == 0) {
        return 0.0;
    }
    double value = 0.0;
    const auto result = std::from_chars(digits.data(), digits.data() + number.length, value,
                                        hex ? std::chars_format::hex : std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        return number.isZero || number.scale <= 0 ? 0.0 : kInf;
    }
    return result.ec == std::errc() ? value : 0.0;
}

}  // namespace

double ReadRealLikeStrtod(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && IsCBlank(text[i])) {
        ++i;
    }
    const bool negative = i < text.size() && text[i] == '-';
    i += i < text.size() && (text[i] == '+' || text[i] == '-') ? 1 : 0;
    const double value = ReadUnsignedNumber(text.substr(i));
    return negative ? -value : value;
}
