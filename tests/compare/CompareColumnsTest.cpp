// Every column of 銘柄比較 has its header and its tooltip among the program's texts, and the
// columns typed into are distinct: a column added without its texts fails here by number.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "CompareRows.h"
#include "StringTable.h"

namespace {

bool HasText(int id) {
    const char* text = ResText(id);
    return text != nullptr && *text != '\0';
}

TEST(CompareColumns, EachHasAHeaderAndATooltip) {
    for (int c = 0; c < kCompareColumnCount; ++c) {
        EXPECT_TRUE(HasText(IDS_COMPARE_HEADER_FIRST + c))
            << "column " << c << " has no header text (strings/Strings.cpp)";
        EXPECT_TRUE(HasText(IDS_COMPARE_TIP_FIRST + c))
            << "column " << c << " has no tooltip text (strings/Strings.cpp)";
    }
}

TEST(CompareColumns, EachEditedColumnIsShownAndEditsAFieldOfItsOwn) {
    std::set<int> columns;
    for (const EditedColumn& edited : EditedColumns()) {
        EXPECT_LT(static_cast<int>(edited.column), kCompareColumnCount)
            << "kCompareColumnCount leaves out the column typed into";
        EXPECT_TRUE(columns.insert(static_cast<int>(edited.column)).second)
            << "column " << static_cast<int>(edited.column) << " is edited twice";
        for (const EditedColumn& other : EditedColumns()) {
            EXPECT_TRUE(&other == &edited || other.field != edited.field)
                << "columns " << static_cast<int>(edited.column) << " and "
                << static_cast<int>(other.column) << " edit the same field";
        }
    }
}

}  // namespace
