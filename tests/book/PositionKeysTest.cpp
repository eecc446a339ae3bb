// The position (Quantity, CostPrice) and the comparison window's placement in the settings
// file: written only when there is one, read back as saved, taken out when gone, and a book
// without them saved byte for byte as before.
#include <gtest/gtest.h>

#include <cmath>

#include "BookTestSupport.h"
#include "TextCodec.h"

namespace {

std::unique_ptr<CWarrantBook> BookOf(std::initializer_list<CWarrant> warrants) {
    auto book = std::make_unique<CWarrantBook>();
    for (const CWarrant& w : warrants) {
        book->InsertAt(book->m_nWarrant, w);
    }
    return book;
}

CWarrant Held(CWarrant w, std::optional<double> quantity, std::optional<double> cost) {
    w.m_Quantity = quantity;
    w.m_CostPrice = cost;
    return w;
}

}  // namespace

TEST_F(SettingsFileTest, APositionIsWrittenAfterTheOlderKeysAndReadBack) {
    auto book = BookOf({Held(FilledWarrant("A", 0), 2500, 10.5), FilledWarrant("B", 1),
                        Held(FilledWarrant("C", 2), 300, std::nullopt)});
    ASSERT_TRUE(book->Save().ok);
    const std::string bytes = FileBytes();
    EXPECT_NE(
        bytes.find("URL=https://example.jp/w/0" NEW_FILE_EOL "Quantity=2500.000000" NEW_FILE_EOL
                   "CostPrice=10.500000" NEW_FILE_EOL "[Warrant001]"),
        std::string::npos);
    EXPECT_NE(
        bytes.find("URL=https://example.jp/w/2" NEW_FILE_EOL "Quantity=300.000000" NEW_FILE_EOL),
        std::string::npos);
    EXPECT_EQ(bytes.find("CostPrice", bytes.find("[Warrant002]")), std::string::npos);

    auto loaded = LoadedBook();
    EXPECT_EQ(loaded->m_Warrant[0].m_Quantity, 2500.0);
    EXPECT_EQ(loaded->m_Warrant[0].m_CostPrice, 10.5);
    EXPECT_FALSE(loaded->m_Warrant[1].m_Quantity.has_value());
    EXPECT_FALSE(loaded->m_Warrant[1].m_CostPrice.has_value());
    EXPECT_EQ(loaded->m_Warrant[2].m_Quantity, 300.0);
    EXPECT_FALSE(loaded->m_Warrant[2].m_CostPrice.has_value());
    // Saved again as loaded: not a byte changes.
    ASSERT_TRUE(loaded->Save().ok);
    EXPECT_EQ(FileBytes(), bytes);
}

TEST_F(SettingsFileTest, ABookWithoutPositionsAndComparisonSavesAsBefore) {
    // What this program wrote before positions existed (CRLF, as Windows writes it).
    const std::string before =
        "[Window]\r\nWinX=10\r\nWinY=20\r\nWinGraphX=1\r\nWinGraphY=1\r\nWinGraphSX=400\r\n"
        "WinGraphSY=400\r\nWinGraph2X=1\r\nWinGraph2Y=1\r\nWinGraph2SX=400\r\nWinGraph2SY=400\r\n"
        "[Warrant]\r\nnWarrant=1\r\n"
        "[Warrant000]\r\nName=A\r\nPriceL=12.000000\r\nPriceH=13.500000\r\n"
        "StockPrice=1500.000000\r\nStrikePrice=1400.000000\r\nRatio=0.100000\r\n"
        "InterestRate=0.100000\r\nDividend=1.000000\r\nExpiryYear=2004\r\nExpiryMonth=3\r\n"
        "ExpiryDay=12\r\nTodayYear=2003\r\nTodayMonth=5\r\nTodayDay=5\r\nCall=0\r\nURL=\r\n"
        "[PriceTable]\r\nWinTableX=1\r\nWinTableY=1\r\nWinTableSX=1040\r\nWinTableSY=640\r\n";
    WriteFile(before);
    auto book = LoadedBook();
    EXPECT_FALSE(book->m_ComparePlaced);
    book->m_Warrant[0].m_PriceL = 11;  // a store, as the window makes one
    ASSERT_TRUE(book->Save().ok);
    book->m_Warrant[0].m_PriceL = 12;
    ASSERT_TRUE(book->Save().ok);
    EXPECT_EQ(FileBytes(), before);
}

TEST_F(SettingsFileTest, AGonePositionTakesItsKeysOutOfTheSection) {
    auto book = BookOf({Held(FilledWarrant("A", 0), 2500, 10.0), FilledWarrant("B", 1)});
    ASSERT_TRUE(book->Save().ok);
    // A deleted: B moves into the section that held A's position.
    book->RemoveAt(0);
    ASSERT_TRUE(book->Save().ok);
    EXPECT_EQ(FileBytes().find("Quantity"), std::string::npos);
    EXPECT_EQ(FileBytes().find("CostPrice"), std::string::npos);
    auto loaded = LoadedBook();
    EXPECT_FALSE(loaded->m_Warrant[0].m_Quantity.has_value());
}

// A position written by hand is read as the window's fields read a number, and the line stays
// as the user wrote it while it still says the value.
TEST_F(SettingsFileTest, PositionKeysWrittenByHandAreReadAsTheFieldsReadNumbers) {
    struct Case {
        const char* line;
        std::optional<double> value;
    };
    const Case cases[] = {
        {"1,000", 1000.0},     {"１０００", 1000.0},    {"２，５００", 2500.0},
        {" 12.5 ", 12.5},      {"ー３", -3.0},          {"1e3", 1000.0},
        {"abc", std::nullopt}, {"25,00", std::nullopt}, {"", std::nullopt},
    };
    for (const Case& c : cases) {
        const std::string file = std::string("[Warrant]\nnWarrant=1\n[Warrant000]\nName=A\n") +
                                 "quantity=" + c.line + "\nCostPrice=" + c.line + "\n";
        WriteFile(*EncodeCp932(file));  // as an editor on Windows saves it
        auto book = LoadedBook();
        EXPECT_EQ(book->m_Warrant[0].m_Quantity, c.value) << c.line;
        EXPECT_EQ(book->m_Warrant[0].m_CostPrice, c.value) << c.line;
        ASSERT_TRUE(book->Save().ok);
        const std::string bytes = DecodeToUtf8(FileBytes(), FileEncoding::Cp932);
        EXPECT_NE(bytes.find(std::string("\nquantity=") + c.line + "\nCostPrice=" + c.line + "\n"),
                  std::string::npos)
            << c.line << ": " << bytes;
    }
}

TEST_F(SettingsFileTest, APositionLineThatIsNoNumberIsKeptUntilAValueIsTyped) {
    WriteFile("[Warrant]\nnWarrant=1\n[Warrant000]\nName=A\nQuantity=abc\nCostPrice=nan\n");
    auto book = LoadedBook();
    CWarrant& w = book->m_Warrant[0];
    EXPECT_FALSE(w.m_Quantity.has_value());  // never 0
    EXPECT_EQ(w.m_UnreadLines, (std::vector<UnreadLine>{{"Quantity", "abc"}}));
    ASSERT_TRUE(w.m_CostPrice.has_value());
    EXPECT_TRUE(std::isnan(*w.m_CostPrice));  // a value the program writes, read as one
    ASSERT_TRUE(book->Save().ok);
    EXPECT_NE(FileBytes().find("\nQuantity=abc\nCostPrice=nan\n"), std::string::npos);

    w.m_Quantity = 300;  // typed in the comparison window
    ASSERT_TRUE(book->Save().ok);
    EXPECT_NE(FileBytes().find("\nQuantity=300.000000\n"), std::string::npos);
    w.m_Quantity.reset();  // and cleared again: the line read as no number is long gone
    ASSERT_TRUE(book->Save().ok);
    EXPECT_EQ(FileBytes().find("Quantity"), std::string::npos);
}

TEST_F(SettingsFileTest, TheComparisonSectionIsWrittenOnlyOnceTheWindowWasPlaced) {
    auto book = BookOf({FilledWarrant("A", 0)});
    ASSERT_TRUE(book->Save().ok);
    EXPECT_EQ(FileBytes().find("[Compare]"), std::string::npos);
    book->m_WinCompareX = 30;
    book->m_WinCompareSX = 900;
    book->m_ComparePlaced = true;
    ASSERT_TRUE(book->Save().ok);
    const std::string bytes = FileBytes();
    EXPECT_NE(bytes.find("[Compare]" NEW_FILE_EOL "WinCompareX=30" NEW_FILE_EOL
                         "WinCompareY=1" NEW_FILE_EOL "WinCompareSX=900" NEW_FILE_EOL
                         "WinCompareSY=560" NEW_FILE_EOL),
              std::string::npos);
    auto loaded = LoadedBook();
    EXPECT_TRUE(loaded->m_ComparePlaced);
    EXPECT_EQ(loaded->m_WinCompareX, 30);
    EXPECT_EQ(loaded->m_WinCompareSX, 900);
}
