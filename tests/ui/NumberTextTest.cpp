// How number fields show and read doubles.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "CommaLocale.h"
#include "NumberText.h"

namespace {

struct FormatCase {
    double value;
    const char* text;
};

TEST(FormatNumber, GeneralFormWithFifteenSignificantDigits) {
    const FormatCase cases[] = {
        {45.679, "45.679"},
        {2500000.0, "2500000"},
        {0.0, "0"},
        {-0.0, "0"},  // "-0" could not be read back
        {-0.368, "-0.368"},
        {1000.0, "1000"},
        {0.1 + 0.2, "0.3"},                      // 15 digits hide the binary tail
        {1.0 / 3.0, "0.333333333333333"},        // at most 15 significant digits
        {0.0001, "0.0001"},                      // exponent -4 stays fixed
        {0.00001, "1e-05"},                      // below -4: exponent notation
        {99999999999999.0, "99999999999999"},    // exponent 13
        {123456789012345.0, "123456789012345"},  // exponent 14 still fixed
        {1e15, "1e+15"},                         // 15 and above: exponent notation
        {1e50, "1e+50"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatNumber(c.value), c.text) << "value " << c.value;
    }
}

struct ParseCase {
    const char* text;
    bool accepted;
    double value;
};

const ParseCase kStrictCases[] = {
    {"12", true, 12.0},      {"  12\t ", true, 12.0},  // blanks and tabs around
    {"1e3", true, 1000.0},   {"1E+3", true, 1000.0},  {"-2.5", true, -2.5},
    {"+2.5", true, 2.5},     {".5", true, 0.5},       {"5.", true, 5.0},
    {"2.5e-2", true, 0.025}, {"0", true, 0.0},        {"  0", true, 0.0},
    {"0.0", true, 0.0},      {"00", true, 0.0},       {"0e5", true, 0.0},
    {"", false, 0},          {"   ", false, 0},       {"abc", false, 0},
    {"12abc", false, 0},                        // a number followed by letters
    {"12 3", false, 0},                         // two numbers
    {"-0", false, 0},                           // a sign followed by 0
    {"+0", false, 0},        {".0", false, 0},  // a point followed by 0
    {"-.0", false, 0},       {"1e", false, 0},  // exponent without digits
    {"1e+", false, 0},       {".", false, 0},         {"-", false, 0},
    {"0x10", false, 0},                           // no hexadecimal
    {"inf", false, 0},                            // no words
    {"nan", false, 0},       {"1,5", false, 0},   // no decimal comma
    {"1e999", false, 0},                          // beyond a double
    {"1e-999", false, 0},    {"１２", false, 0},  // full-width digits
    {"12\v", true, 12.0},                         // any white space around
    {"1\n2", false, 0},                           // a line break inside
};

// A cell copied from a spreadsheet ends in a line break ("2850\n", "2850\r\n" on Windows).
const ParseCase kLineBreakCases[] = {
    {"2850\n", true, 2850.0},
    {"2850\r\n", true, 2850.0},
    {"\r\n2850\r\n", true, 2850.0},
    {" 2,850\t\n", true, 2850.0},
    {"0\n", true, 0.0},
    {"\n0", true, 0.0},
    {"\n", false, 0},
    {"\n-0\n", false, 0},
    {"28\n50", false, 0},
    {"2850\n\n2851", false, 0},  // two cells
};

const ParseCase kGroupingCases[] = {
    {"2,500", true, 2500.0},
    {"1,234.5", true, 1234.5},
    {"-1,234,567.25", true, -1234567.25},
    {" +12,345 ", true, 12345.0},
    {"999,999e3", true, 999999e3},
    {"25,00", false, 0},     // a group of two
    {"2,5000", false, 0},    // a group of four
    {"2500,", false, 0},     // a trailing comma
    {",500", false, 0},      // a leading comma
    {"1,,000", false, 0},    // an empty group
    {"1234,567", false, 0},  // a first group of four
    {"0,500", false, 0},     // a group after a leading zero
    {"1.234,5", false, 0},   // a comma among the decimals
    {"1e1,000", false, 0},   // a comma in the exponent
    {"-,100", false, 0},
    {",", false, 0},
};

template <std::size_t N>
void ExpectParsed(const ParseCase (&cases)[N]) {
    for (const auto& c : cases) {
        const auto result = ParseNumber(c.text);
        EXPECT_EQ(result.has_value(), c.accepted) << '"' << c.text << '"';
        if (result && c.accepted) {
            EXPECT_DOUBLE_EQ(*result, c.value) << '"' << c.text << '"';
        }
    }
}

TEST(ParseNumber, StrictReadingWithTheZeroRule) {
    ExpectParsed(kStrictCases);
}

TEST(ParseNumber, LineBreaksAroundTheNumberAreDropped) {
    ExpectParsed(kLineBreakCases);
}

struct UnitCase {
    const char* text;
    NumberUnit unit;
    bool accepted;
    double value;
};

// clang-format off
const UnitCase kUnitCases[] = {
    {"2850円", NumberUnit::Yen, true, 2850.0},
    {"2,850円", NumberUnit::Yen, true, 2850.0},
    {"2850 円", NumberUnit::Yen, true, 2850.0},   // as the price table's step shows it
    {"2850円\r\n", NumberUnit::Yen, true, 2850.0},
    {"0円", NumberUnit::Yen, true, 0.0},
    {"円", NumberUnit::Yen, false, 0},              // a unit alone
    {" 円 ", NumberUnit::Yen, false, 0},
    {"-0円", NumberUnit::Yen, false, 0},            // the zero rule holds before a unit too
    {"2850円円", NumberUnit::Yen, false, 0},
    {"円2850", NumberUnit::Yen, false, 0},          // before the number: no
    {"2850%", NumberUnit::Yen, false, 0},           // another field's unit
    {"5%", NumberUnit::Percent, true, 5.0},
    {"-0.25 %", NumberUnit::Percent, true, -0.25},
    {"5%\n", NumberUnit::Percent, true, 5.0},
    {"%", NumberUnit::Percent, false, 0},
    {"5%%", NumberUnit::Percent, false, 0},
    {"5円", NumberUnit::Percent, false, 0},
    {"5%", NumberUnit::None, false, 0},             // no unit in a field without one
    {"2850円", NumberUnit::None, false, 0},
    {"12", NumberUnit::Yen, true, 12.0},            // the unit may be left out
};
// clang-format on

void ExpectParsedWithUnits() {
    for (const auto& c : kUnitCases) {
        const auto result = ParseNumber(c.text, false, c.unit);
        EXPECT_EQ(result.has_value(), c.accepted)
            << '"' << c.text << "\" unit " << static_cast<int>(c.unit);
        if (result && c.accepted) {
            EXPECT_DOUBLE_EQ(*result, c.value) << '"' << c.text << '"';
        }
    }
}

TEST(ParseNumber, APriceTakesYenAndAPercentTakesAPercentSignAfterIt) {
    ExpectParsedWithUnits();
}

TEST(ParseNumber, ThousandsSeparatorsOnlyInTheirPlaces) {
    ExpectParsed(kGroupingCases);
}

// A field typed under LC_ALL=de_DE.UTF-8 reads as it does anywhere: "." is the point, "," groups.
TEST(ParseNumber, ReadsTheSameUnderADecimalCommaLocale) {
    const test_support::CommaLocale comma;
    ASSERT_TRUE(comma.IsActive()) << "no locale with a decimal comma";
    ExpectParsed(kStrictCases);
    ExpectParsed(kGroupingCases);
    ExpectParsed(kLineBreakCases);
    ExpectParsedWithUnits();
    EXPECT_EQ(ParseNumber("-97.49"), -97.49);
    EXPECT_EQ(ParseNumber(FormatNumber(1234.5)), 1234.5);
}

TEST(ParseNumber, ResultFieldsReadBackWhatTheyShow) {
    for (double value : {45.679, -0.368, 2500000.0, 1e50, 1.0 / 3.0, -0.0, 0.0, -1e-300}) {
        const auto back = ParseNumber(FormatNumber(value));
        ASSERT_TRUE(back.has_value()) << value;
        EXPECT_EQ(FormatNumber(*back), FormatNumber(value));
    }
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_FALSE(ParseNumber("inf").has_value());
    EXPECT_EQ(ParseNumber(" inf ", true), inf);
    EXPECT_EQ(ParseNumber("-inf", true), -inf);
    EXPECT_TRUE(std::isnan(*ParseNumber("nan", true)));
    EXPECT_FALSE(ParseNumber("", true).has_value());
}

}  // namespace
