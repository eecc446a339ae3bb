// The one reader of numbers in text: what it takes as a whole number, and that it reads the same
// under a locale whose decimal point is a comma.
#include "NumberReader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "CommaLocale.h"

namespace {

struct Case {
    const char* text;
    std::optional<double> value;
};

constexpr double kInf = std::numeric_limits<double>::infinity();

const Case kCases[] = {
    {"-97.49", -97.49},
    {"1234.500000", 1234.5},
    {"+2.5", 2.5},
    {".5", 0.5},
    {"5.", 5.0},
    {"-0.000000", -0.0},
    {"1e3", 1000.0},
    {"2.5E-2", 0.025},
    {"inf", kInf},
    {"-inf", -kInf},
    {"", std::nullopt},
    {"-", std::nullopt},
    {".", std::nullopt},
    {"1e", std::nullopt},      // an exponent without digits
    {"-97,49", std::nullopt},  // no decimal comma, whatever the locale
    {"1,234", std::nullopt},   // no grouping either: the fields take that out first
    {" 1", std::nullopt},
    {"1 ", std::nullopt},
    {"\t-1", std::nullopt},
    {"+-1", std::nullopt},
    {"0x10", std::nullopt},
    {"INF", std::nullopt},
    {"infinity", std::nullopt},
    {"1e999", std::nullopt},
    {"12x", std::nullopt},
    {"１２", std::nullopt},
};

void ExpectEveryCase() {
    for (const Case& c : kCases) {
        const std::optional<double> read = ReadNumber(c.text);
        ASSERT_EQ(read.has_value(), c.value.has_value()) << '"' << c.text << '"';
        if (read) {
            EXPECT_EQ(*read, *c.value) << '"' << c.text << '"';
            EXPECT_EQ(std::signbit(*read), std::signbit(*c.value)) << '"' << c.text << '"';
        }
    }
    for (const char* text : {"nan", "-nan"}) {
        ASSERT_TRUE(ReadNumber(text).has_value()) << text;
        EXPECT_TRUE(std::isnan(*ReadNumber(text))) << text;
    }
}

TEST(ReadNumber, TakesOnlyAWholeDecimalNumber) {
    ExpectEveryCase();
}

TEST(ReadNumber, ReadsTheSameUnderADecimalCommaLocale) {
    const test_support::CommaLocale comma;
    ASSERT_TRUE(comma.IsActive()) << "no locale with a decimal comma";
    ExpectEveryCase();
}

}  // namespace
