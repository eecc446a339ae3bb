// The fold of a number as a person types it, which the settings file's hand-written positions
// share with the window's fields: full-width forms to ASCII, a leading long-vowel mark to a
// minus, and every other text as it is.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "TypedNumber.h"

namespace {

TEST(FoldNumberWidth, FoldsTheFullWidthFormsAndALeadingLongVowelMark) {
    struct Case {
        const char* text;
        const char* folded;
    };
    const Case cases[] = {
        {"１２３", "123"},
        {"\u3000１，０００．５", " 1,000.5"},
        {"ー５", "-5"},
        {" \tｰ５", " \t-5"},
        {"−3", "-3"},  // U+2212 MINUS SIGN
        {"＋１ｅ３", "+1e3"},
        {"５ー", "5ー"},           // a long-vowel mark after a digit is no minus
        {"ソニー", "ソニー"},      // other text is kept
        {"\xE3\x80", "\xE3\x80"},  // a cut UTF-8 sequence is kept as it is
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FoldNumberWidth(c.text), c.folded) << c.text;
    }
}

TEST(ReadHandWrittenNumber, ReadsAsAFieldReadsAndTakesTheWordsOfTheValuesNotFinite) {
    EXPECT_EQ(ReadHandWrittenNumber("２，５００"), 2500.0);
    EXPECT_EQ(ReadHandWrittenNumber(" 1,000 "), 1000.0);
    EXPECT_EQ(ReadHandWrittenNumber("-inf"), -std::numeric_limits<double>::infinity());
    EXPECT_FALSE(ReadHandWrittenNumber("25,00").has_value());
    EXPECT_FALSE(ReadHandWrittenNumber("abc").has_value());
    EXPECT_FALSE(ReadHandWrittenNumber("").has_value());
}

}  // namespace
