// The filter's folding: a name typed with the input method on or off, in either case, finds
// the same warrants.
#include <gtest/gtest.h>

#include "NameFold.h"

TEST(NameFold, WidthCaseAndKanaFolded) {
    struct Case {
        const char* text;
        const char* folded;
    };
    const Case cases[] = {
        {"ＴＯＹＯＴＡ　ｃａｌｌ　１２３", "toyota call 123"},
        {"Toyota Call", "toyota call"},
        {"ｿﾆｰ", "ソニー"},
        {"ｿﾆｰ ｺｰﾙ", "ソニー コール"},
        {"ﾄﾞｺﾓ ﾌﾟｯﾄ", "ドコモ プット"},
        {"ｳﾞｨ", "ヴィ"},
        {"ﾊﾟﾋﾟﾌﾟﾍﾟﾎﾟ ﾊﾞﾋﾞﾌﾞﾍﾞﾎﾞ", "パピプペポ バビブベボ"},
        {"ｱﾞ", "ア゛"},  // a kana that takes no mark keeps the mark beside it
        {"ﾞｶ", "゛カ"},  // a mark with nothing before it
        {"ソニー コール", "ソニー コール"},
        {"日本電信電話＃１", "日本電信電話#1"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FoldForSearch(c.text), c.folded) << c.text;
    }
}

TEST(NameFold, BrokenUtf8KeptAsItIs) {
    const std::string broken = "a\xff\xe3\x81";
    EXPECT_EQ(FoldForSearch(broken), broken);
}

TEST(NameFold, MatchesAcrossWidths) {
    struct Case {
        const char* name;
        const char* query;
        bool matches;
    };
    const Case cases[] = {
        {"ソニー コール 第12回", "ｿﾆｰ", true},  {"ｿﾆｰ ｺｰﾙ", "ソニー", true},
        {"ＳＯＮＹ　ＣＡＬＬ", "sony c", true}, {"sony call", "ＳＯＮＹ", true},
        {"トヨタ プット", "ﾌﾟｯﾄ", true},        {"トヨタ フット", "ﾌﾟｯﾄ", false},
        {"トヨタ コール", "ソニー", false},     {"トヨタ コール", "", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(NameMatches(c.name, c.query), c.matches) << c.name << " / " << c.query;
    }
}
