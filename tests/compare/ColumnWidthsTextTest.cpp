// [Compare] Widths as a hand-edited line may hold it: what reads as a column's width applies,
// the rest is passed over.
#include <gtest/gtest.h>

#include "ColumnWidths.h"

namespace {

using C = CompareColumn;
using Widths = std::vector<ColumnWidth>;

TEST(ColumnWidthsText, AHandEditedLineIsReadLeniently) {
    const struct {
        const char* text;
        Widths widths;
    } cases[] = {
        {"", {}},
        {"Name:180,PriceL:64", {{C::Name, 180}, {C::PriceL, 64}}},
        {" Name : 180 , PriceL:64 ", {{C::Name, 180}, {C::PriceL, 64}}},
        {"NoSuchColumn:50,Vega:90", {{C::Vega, 90}}},               // a later version's column
        {"PriceL:abc,PriceL:,Vega:9x,Delta:70", {{C::Delta, 70}}},  // no whole number
        {"Spread:-5,Theta:+5,Gain:1e3,Gain:1.5", {}},
        {"Vega:90,Vega:300", {{C::Vega, 90}}},  // the first of a column named twice
        {"Vega:1,Gearing:99999,Delta:99999999999999999999", {{C::Vega, 20}, {C::Gearing, 4000}}},
        {"junk,,:,Name,:80,Name:120", {{C::Name, 120}}},
        {"ｖｅｇａ:90,vega:90", {}},  // keys as written by the program
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadColumnWidths(c.text, 20, 4000), c.widths) << c.text;
    }
}

TEST(ColumnWidthsText, WrittenAsReadBack) {
    const Widths widths = {{C::Name, 180}, {C::Code, 20}, {C::PriceL, 4000}};
    EXPECT_EQ(ColumnWidthsText(widths), "Name:180,Code:20,PriceL:4000");
    EXPECT_EQ(ReadColumnWidths(ColumnWidthsText(widths), 20, 4000), widths);
    EXPECT_EQ(ColumnWidthsText({}), "");
}

}  // namespace
