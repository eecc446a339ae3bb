// What Save writes and Load reads: sections, keys, formats, defaults, and files written on
// Windows and edited by hand.
#include <gtest/gtest.h>
#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <filesystem>

#include "BookTestSupport.h"

namespace {

// The file holds CP932 while the book's texts in memory are UTF-8, so the expected bytes are
// spelled out here instead of being taken from a literal in this source.
const char kNameDefaultCp932[] = "\x96\xBC\x96\xB3\x82\xB5";  // "名無し"

// Builds the book that most tests here save. The window fields hold fourteen different numbers, so
// two keys swapped in Save or Load show up as wrong values instead of passing by chance. Give any
// field added here a value of its own too.
std::unique_ptr<CWarrantBook> TwoWarrantBook() {
    auto book = std::make_unique<CWarrantBook>();
    book->m_WinX = 10;
    // Negative on purpose: the sign must survive both the writing and the reading.
    book->m_WinY = -20;
    book->m_WinGraphX = 30;
    book->m_WinGraphY = 40;
    book->m_WinGraphSX = 500;
    book->m_WinGraphSY = 600;
    book->m_WinGraph2X = 70;
    book->m_WinGraph2Y = 80;
    book->m_WinGraph2SX = 900;
    book->m_WinGraph2SY = 1000;
    book->m_WinTableX = 110;
    book->m_WinTableY = 120;
    book->m_WinTableSX = 730;
    book->m_WinTableSY = 650;
    // Without this flag, Save leaves [PriceTable] out of a file that has no such section yet, and
    // the comparison of the whole file below would fail.
    book->m_TablePlaced = true;
    CWarrant a = FilledWarrant("A", 0);
    a.m_PriceL = 12;
    a.m_PriceH = 13.5;
    a.m_StockPrice = 1500;
    a.m_StrikePrice = 1400;
    a.m_Ratio = 0.1;
    // Seven decimals, one more than the file keeps: it is written as 0.123457, rounded and not cut
    // to 0.123456.
    a.m_InterestRate = 0.1234567;
    a.m_Dividend = -1;
    a.m_Expiry = Midnight(2004, 3, 12);
    a.m_Today = Midnight(2003, 5, 5) + CTimeSpan(15 * 3600 + 30 * 60);  // 15:30
    // The kind is stored under the key Call with 0 for a call and 1 for a put, the reverse of what
    // the key's name suggests. Both kinds are in this book so that both numbers get checked.
    a.m_Kind = WarrantKind::Call;
    // The value itself contains "=" twice. Only the first "=" of a line separates key from value,
    // so the address must come back whole.
    a.m_URL = "https://example.jp/a?x=1&y=2";
    CWarrant b = FilledWarrant("B", 1);
    b.m_Kind = WarrantKind::Put;
    // InsertAt raises the count itself; starting from zero makes the two inserts end at
    // nWarrant=2.
    book->m_nWarrant = 0;
    book->InsertAt(0, a);
    book->InsertAt(1, b);
    return book;
}

// Cuts one section out of the file's text, from its header up to the next header, so that a key
// can be looked for in that section alone. The name must match in case. A section that is not
// there gives an empty string, in which a later find fails as it should.
std::string SectionText(const std::string& file, const std::string& section) {
    const std::size_t begin = file.find("[" + section + "]");
    if (begin == std::string::npos) {
        return {};
    }
    // A header counts only at the start of a line, so a "[" inside a value does not end the
    // section. The line feed also precedes the header in a CRLF file.
    const std::size_t end = file.find("\n[", begin);
    // The +1 keeps the section's last line feed and drops the next "[": for "[A]\nx=1\n[B]\n" and
    // A, end is 7 and the result is the 8 characters "[A]\nx=1\n". The last section has no header
    // after it and runs to the end of the text.
    return file.substr(begin, end == std::string::npos ? std::string::npos : end + 1 - begin);
}

}  // namespace

// Compares the whole file, so an added key, a changed order or another number format fails here.
// Note that [PriceTable] comes after the warrants and not beside [Window].
TEST_F(SettingsFileTest, SaveWritesSectionsAndKeysInTheirOrderAndFormats) {
    ASSERT_TRUE(TwoWarrantBook()->Save().ok);
    EXPECT_EQ(
        FileBytes(),
        "[Window]" NEW_FILE_EOL "WinX=10" NEW_FILE_EOL "WinY=-20" NEW_FILE_EOL
        "WinGraphX=30" NEW_FILE_EOL "WinGraphY=40" NEW_FILE_EOL "WinGraphSX=500" NEW_FILE_EOL
        "WinGraphSY=600" NEW_FILE_EOL "WinGraph2X=70" NEW_FILE_EOL "WinGraph2Y=80" NEW_FILE_EOL
        "WinGraph2SX=900" NEW_FILE_EOL "WinGraph2SY=1000" NEW_FILE_EOL "[Warrant]" NEW_FILE_EOL
        "nWarrant=2" NEW_FILE_EOL "[Warrant000]" NEW_FILE_EOL "Name=A" NEW_FILE_EOL
        "PriceL=12.000000" NEW_FILE_EOL "PriceH=13.500000" NEW_FILE_EOL
        "StockPrice=1500.000000" NEW_FILE_EOL "StrikePrice=1400.000000" NEW_FILE_EOL
        "Ratio=0.100000" NEW_FILE_EOL "InterestRate=0.123457" NEW_FILE_EOL
        "Dividend=-1.000000" NEW_FILE_EOL "ExpiryYear=2004" NEW_FILE_EOL
        "ExpiryMonth=3" NEW_FILE_EOL "ExpiryDay=12" NEW_FILE_EOL "TodayYear=2003" NEW_FILE_EOL
        "TodayMonth=5" NEW_FILE_EOL "TodayDay=5" NEW_FILE_EOL "Call=0" NEW_FILE_EOL
        "URL=https://example.jp/a?x=1&y=2" NEW_FILE_EOL "[Warrant001]" NEW_FILE_EOL
        "Name=B" NEW_FILE_EOL "PriceL=1.250000" NEW_FILE_EOL "PriceH=1.750000" NEW_FILE_EOL
        "StockPrice=1001.000000" NEW_FILE_EOL "StrikePrice=1101.000000" NEW_FILE_EOL
        "Ratio=0.200000" NEW_FILE_EOL "InterestRate=0.010000" NEW_FILE_EOL
        "Dividend=0.020000" NEW_FILE_EOL "ExpiryYear=2004" NEW_FILE_EOL "ExpiryMonth=3" NEW_FILE_EOL
        "ExpiryDay=2" NEW_FILE_EOL "TodayYear=2003" NEW_FILE_EOL "TodayMonth=5" NEW_FILE_EOL
        "TodayDay=2" NEW_FILE_EOL "Call=1" NEW_FILE_EOL "URL=https://example.jp/w/1" NEW_FILE_EOL
        "[PriceTable]" NEW_FILE_EOL "WinTableX=110" NEW_FILE_EOL "WinTableY=120" NEW_FILE_EOL
        "WinTableSX=730" NEW_FILE_EOL "WinTableSY=650" NEW_FILE_EOL);
}

// Reads the file into a second book, so that nothing can be left over from the one that was saved.
// Only what went through the file can match.
TEST_F(SettingsFileTest, LoadReadsBackWhatSaveWroteAndPreparesTheForecast) {
    auto saved = TwoWarrantBook();
    ASSERT_TRUE(saved->Save().ok);
    auto loaded = LoadedBook();

    EXPECT_EQ(loaded->m_WinY, -20);
    EXPECT_EQ(loaded->m_WinGraph2SY, 1000);
    EXPECT_EQ(loaded->m_WinTableX, 110);
    EXPECT_EQ(loaded->m_WinTableSY, 650);
    ASSERT_EQ(loaded->m_nWarrant, 2);
    const CWarrant& a = loaded->m_Warrant[0];
    EXPECT_EQ(a.m_Name, "A");
    EXPECT_EQ(a.m_PriceH, 13.5);
    EXPECT_EQ(a.m_InterestRate, 0.123457);  // six digits are what the file keeps
    EXPECT_EQ(a.m_Dividend, -1.0);
    // Year, month and day are three separate keys; Load joins them into midnight of that day.
    EXPECT_EQ(a.m_Expiry, Midnight(2004, 3, 12));
    EXPECT_EQ(a.m_Today, Midnight(2003, 5, 5));  // the time of day is not stored
    EXPECT_EQ(a.m_URL, "https://example.jp/a?x=1&y=2");
    EXPECT_EQ(loaded->m_Warrant[1].m_Kind, WarrantKind::Put);

    // The forecast starts from the loaded inputs; nothing computed comes from the file.
    for (int i = 0; i < 2; ++i) {
        const CWarrant& w = loaded->m_Warrant[i];
        EXPECT_EQ(w.m_ForecastDate, w.m_Today);
        EXPECT_EQ(w.m_ForecastStockPrice, w.m_StockPrice);
        EXPECT_EQ(w.m_ForecastStockChange, 0.0);
        EXPECT_EQ(w.m_ForecastPrice, 0.0);
        EXPECT_EQ(w.m_ForecastChange, 0.0);
        EXPECT_EQ(w.m_ForecastMode, kGivenStockPrice);
        // Stays zero although prices of 12 and 13.5 were loaded: Load fills in the inputs and
        // leaves the calculating to others.
        EXPECT_EQ(w.m_MidPrice, 0.0);
        EXPECT_EQ(w.m_Volatility, 0.0);
        EXPECT_EQ(w.m_Vega, 0.0);
    }
}

// These values also stand in for single keys that are missing from an existing file. A change to a
// default therefore also touches the tests below that load incomplete files.
TEST_F(SettingsFileTest, FirstStartWithoutAFileGivesTheDefaults) {
    auto book = LoadedBook();
    EXPECT_EQ(book->m_nWarrant, 0);
    EXPECT_EQ(book->m_WinX, 1);
    EXPECT_EQ(book->m_WinY, 1);
    EXPECT_EQ(book->m_WinGraphX, 1);
    EXPECT_EQ(book->m_WinGraphY, 1);
    EXPECT_EQ(book->m_WinGraphSX, 400);
    EXPECT_EQ(book->m_WinGraphSY, 400);
    EXPECT_EQ(book->m_WinGraph2X, 1);
    EXPECT_EQ(book->m_WinGraph2Y, 1);
    EXPECT_EQ(book->m_WinGraph2SX, 400);
    EXPECT_EQ(book->m_WinGraph2SY, 400);
    EXPECT_EQ(book->m_WinTableX, 1);
    EXPECT_EQ(book->m_WinTableY, 1);
    EXPECT_EQ(book->m_WinTableSX, 1040);
    EXPECT_EQ(book->m_WinTableSY, 640);
    // Loading must not create the file; only a save does.
    EXPECT_FALSE(std::filesystem::exists(SettingsPath()));
}

// The count decides how many warrants there are, not the sections found. A counted warrant without
// a section is not dropped but filled with defaults.
TEST_F(SettingsFileTest, MissingWarrantSectionLoadsTheDefaultWarrant) {
    WriteFile("[Warrant]\nnWarrant=1\n");
    auto book = LoadedBook();
    ASSERT_EQ(book->m_nWarrant, 1);
    const CWarrant& w = book->m_Warrant[0];
    EXPECT_EQ(w.m_Name, "名無し");
    EXPECT_EQ(w.m_PriceL, 0.0);
    EXPECT_EQ(w.m_PriceH, 0.0);
    EXPECT_EQ(w.m_StockPrice, 0.0);
    EXPECT_EQ(w.m_StrikePrice, 0.0);
    EXPECT_EQ(w.m_Ratio, 0.0);
    EXPECT_EQ(w.m_InterestRate, 0.0);
    EXPECT_EQ(w.m_Dividend, 0.0);
    EXPECT_EQ(w.m_Expiry, Midnight(2003, 1, 1));
    EXPECT_EQ(w.m_Today, Midnight(2003, 1, 1));
    EXPECT_EQ(w.m_Kind, WarrantKind::Call);
    EXPECT_EQ(w.m_URL, "");

    // Written back, the default name is CP932.
    ASSERT_TRUE(book->Save().ok);
    // The line ends in a bare "\n" on every platform: lines added to an existing file take that
    // file's line ending, whereas NEW_FILE_EOL is for files that Save creates.
    EXPECT_NE(FileBytes().find(std::string("Name=") + kNameDefaultCp932 + "\n"), std::string::npos);
}

// The default name is for a missing key only. A key with nothing after "=" is a name the user left
// blank, and it must not turn into the default.
TEST_F(SettingsFileTest, PresentButEmptyNameIsEmpty) {
    WriteFile("[Warrant]\nnWarrant=1\n[Warrant000]\nName=\n");
    EXPECT_EQ(LoadedBook()->m_Warrant[0].m_Name, "");
}

// A count below zero is taken as zero, and the next save writes the corrected number.
TEST_F(SettingsFileTest, NegativeCountLoadsAnEmptyBookAndSavesZero) {
    WriteFile("[Warrant]\nnWarrant=-3\n[Warrant000]\nName=ghost\n");
    auto book = LoadedBook();
    EXPECT_EQ(book->m_nWarrant, 0);
    ASSERT_TRUE(book->Save().ok);
    EXPECT_NE(FileBytes().find("nWarrant=0\n"), std::string::npos);
    // Save writes the counted warrants and deletes no section, so the text of an uncounted one
    // stays in the file.
    EXPECT_NE(FileBytes().find("[Warrant000]\nName=ghost\n"), std::string::npos);
}

// Parts out of range are carried on instead of being refused: month 13 of 2003 becomes January
// 2004, and day 0 of March 2003 becomes the last day of February, the 28th, as 2003 is no leap
// year.
TEST_F(SettingsFileTest, DatesOutOfRangeCarryOver) {
    WriteFile(
        "[Warrant]\nnWarrant=1\n[Warrant000]\n"
        "ExpiryYear=2003\nExpiryMonth=13\nExpiryDay=1\n"
        "TodayYear=2003\nTodayMonth=3\nTodayDay=0\n");
    auto book = LoadedBook();
    EXPECT_EQ(book->m_Warrant[0].m_Expiry, Midnight(2004, 1, 1));
    EXPECT_EQ(book->m_Warrant[0].m_Today, Midnight(2003, 2, 28));
}

TEST_F(SettingsFileTest, DeletedWarrantsSectionStaysButIsNoLongerLoaded) {
    auto book = std::make_unique<CWarrantBook>();
    book->m_nWarrant = 0;
    book->InsertAt(0, FilledWarrant("first", 0));
    book->InsertAt(1, FilledWarrant("second", 1));
    book->InsertAt(2, FilledWarrant("third", 2));
    ASSERT_TRUE(book->Save().ok);

    // The third warrant moves down from index 2 to index 1, so the next save writes it under
    // Warrant001.
    book->RemoveAt(1);
    ASSERT_TRUE(book->Save().ok);
    const std::string file = FileBytes();
    EXPECT_NE(file.find("nWarrant=2" NEW_FILE_EOL), std::string::npos);
    EXPECT_NE(SectionText(file, "Warrant001").find("Name=third" NEW_FILE_EOL), std::string::npos);
    // Left from the first save: with two warrants, Save no longer touches Warrant002. Both
    // sections now name "third", and only nWarrant=2 keeps the old copy from being loaded.
    EXPECT_NE(SectionText(file, "Warrant002").find("Name=third" NEW_FILE_EOL), std::string::npos);

    auto loaded = LoadedBook();
    ASSERT_EQ(loaded->m_nWarrant, 2);
    EXPECT_EQ(loaded->m_Warrant[0].m_Name, "first");
    EXPECT_EQ(loaded->m_Warrant[1].m_Name, "third");
}

// The index is padded to at least three digits and grows beyond that without being cut: 7 gives
// Warrant007, 999 gives Warrant999 and 1023 gives Warrant1023.
TEST_F(SettingsFileTest, SectionsPastNineHundredNinetyNineHaveFourDigits) {
    auto book = std::make_unique<CWarrantBook>();
    book->m_nWarrant = 0;
    // Fills the book to its very last place, index 1023, so that the save and the load both run at
    // full capacity.
    for (int i = 0; i < MAX_WARRANT; ++i) {
        book->InsertAt(i, FilledWarrant(std::string("w").append(std::to_string(i)), i));
    }
    ASSERT_TRUE(book->Save().ok);
    const std::string file = FileBytes();
    EXPECT_NE(file.find("[Warrant007]" NEW_FILE_EOL "Name=w7" NEW_FILE_EOL), std::string::npos);
    EXPECT_NE(file.find("[Warrant999]" NEW_FILE_EOL "Name=w999" NEW_FILE_EOL), std::string::npos);
    EXPECT_NE(file.find("[Warrant1023]" NEW_FILE_EOL "Name=w1023" NEW_FILE_EOL), std::string::npos);
    EXPECT_EQ(file.find("[Warrant1024]"), std::string::npos);

    auto loaded = LoadedBook();
    ASSERT_EQ(loaded->m_nWarrant, MAX_WARRANT);
    EXPECT_EQ(loaded->m_Warrant[1023].m_Name, "w1023");
}

// A count of 5000 is cut to the capacity, which keeps Load within the array. The last index is
// 1023, so [Warrant1024] is never read, and the counted warrants without a section load as
// defaults.
TEST_F(SettingsFileTest, CountAboveTheCapacityLoadsTheFirst1024) {
    WriteFile("[Warrant]\nnWarrant=5000\n[Warrant1023]\nName=last\n[Warrant1024]\nName=no room\n");
    auto book = LoadedBook();
    EXPECT_EQ(book->m_nWarrant, MAX_WARRANT);
    EXPECT_EQ(book->m_Warrant[1023].m_Name, "last");
}

// A file as Windows wrote it and a user then edited it: CRLF, CP932, keys in
// any case, blanks around "=", a comment, a section of someone else's.
TEST_F(SettingsFileTest, AFileWrittenOnWindowsLoadsAndKeepsEveryUntouchedLine) {
    // Each oddity here checks a rule: [WINDOW] and NWARRANT that case is ignored, "winx = 100"
    // that blanks around "=" are dropped, Warrant001 that missing keys get defaults, and
    // Warrant002, beyond the count of 2, that an unread section survives. The second name has a
    // backslash as the second byte of a character, so it must be converted as whole characters and
    // not byte by byte.
    const std::string written =
        "; \x83\x81\x83\x82 (memo)\r\n"  // "メモ"
        "[WINDOW]\r\n"
        "winx = 100\r\n"
        "WinY=200\r\n"
        "\r\n"
        "[Foreign]\r\n"
        "Setting=keep me\r\n"
        "[warrant]\r\n"
        "NWARRANT = 2\r\n"
        "[Warrant000]\r\n"
        "name = \x93\xFA\x8C\x6F\x82\x51\x82\x51\x82\x54\x83\x52\x81\x5B\x83\x8B\r\n"  // 日経２２５コール
        "pricel=15\r\n"
        "PriceH = 16.500000\r\n"
        "STOCKPRICE=10500.000000\r\n"
        "strikeprice=11000.000000\r\n"
        "ratio=0.001000\r\n"
        "InterestRate=0.050000\r\n"
        "Dividend=1.200000\r\n"
        "expiryyear=2004\r\n"
        "ExpiryMonth=3\r\n"
        "ExpiryDay=12\r\n"
        "TodayYear=2003\r\n"
        "TodayMonth=6\r\n"
        "TodayDay=2\r\n"
        "call=1\r\n"
        "URL=http://www.example.co.jp/w?id=1\r\n"
        "\r\n"
        "[Warrant001]\r\n"
        "Name=\x83\x5C\x83\x6A\x81\x5B\r\n"  // "ソニー": trail bytes 0x5C ("\") and 0x6A
        "\r\n"
        "[Warrant002]\r\n"
        "Name=stale\r\n";
    WriteFile(written);

    auto book = LoadedBook();
    EXPECT_EQ(book->m_WinX, 100);
    EXPECT_EQ(book->m_WinY, 200);
    // The key is missing from [WINDOW], so the default applies although the section exists.
    EXPECT_EQ(book->m_WinGraphSX, 400);
    ASSERT_EQ(book->m_nWarrant, 2);
    const CWarrant& w = book->m_Warrant[0];
    EXPECT_EQ(w.m_Name, "日経２２５コール");
    EXPECT_EQ(w.m_PriceL, 15.0);
    EXPECT_EQ(w.m_PriceH, 16.5);
    EXPECT_EQ(w.m_StockPrice, 10500.0);
    EXPECT_EQ(w.m_Ratio, 0.001);
    EXPECT_EQ(w.m_Dividend, 1.2);
    EXPECT_EQ(w.m_Expiry, Midnight(2004, 3, 12));
    EXPECT_EQ(w.m_Today, Midnight(2003, 6, 2));
    EXPECT_EQ(w.m_Kind, WarrantKind::Put);
    EXPECT_EQ(w.m_URL, "http://www.example.co.jp/w?id=1");
    EXPECT_EQ(book->m_Warrant[1].m_Name, "ソニー");

    // Saved unchanged: only "pricel=15" takes the written format, the keys Warrant001 lacked
    // join the end of its section, and the window keys it lacked join [WINDOW].
    ASSERT_TRUE(book->Save().ok);
    // A line is rewritten only when the text of its value differs. "PriceH = 16.500000" already
    // reads as Save would write it and keeps its blanks; "pricel=15" is the same number in other
    // text, so the value changes while the user's spelling of the key stays. Added keys go before
    // the blank line that closes a section, and end in CRLF like the rest of the file.
    EXPECT_EQ(FileBytes(),
              "; \x83\x81\x83\x82 (memo)\r\n"
              "[WINDOW]\r\n"
              "winx = 100\r\n"
              "WinY=200\r\n"
              "WinGraphX=1\r\nWinGraphY=1\r\nWinGraphSX=400\r\nWinGraphSY=400\r\n"
              "WinGraph2X=1\r\nWinGraph2Y=1\r\nWinGraph2SX=400\r\nWinGraph2SY=400\r\n"
              "\r\n"
              "[Foreign]\r\n"
              "Setting=keep me\r\n"
              "[warrant]\r\n"
              "NWARRANT = 2\r\n"
              "[Warrant000]\r\n"
              "name = \x93\xFA\x8C\x6F\x82\x51\x82\x51\x82\x54\x83\x52\x81\x5B\x83\x8B\r\n"
              "pricel=15.000000\r\n"
              "PriceH = 16.500000\r\n"
              "STOCKPRICE=10500.000000\r\n"
              "strikeprice=11000.000000\r\n"
              "ratio=0.001000\r\n"
              "InterestRate=0.050000\r\n"
              "Dividend=1.200000\r\n"
              "expiryyear=2004\r\n"
              "ExpiryMonth=3\r\n"
              "ExpiryDay=12\r\n"
              "TodayYear=2003\r\n"
              "TodayMonth=6\r\n"
              "TodayDay=2\r\n"
              "call=1\r\n"
              "URL=http://www.example.co.jp/w?id=1\r\n"
              "\r\n"
              "[Warrant001]\r\n"
              "Name=\x83\x5C\x83\x6A\x81\x5B\r\n"
              "PriceL=0.000000\r\nPriceH=0.000000\r\nStockPrice=0.000000\r\n"
              "StrikePrice=0.000000\r\nRatio=0.000000\r\nInterestRate=0.000000\r\n"
              "Dividend=0.000000\r\nExpiryYear=2003\r\nExpiryMonth=1\r\nExpiryDay=1\r\n"
              "TodayYear=2003\r\nTodayMonth=1\r\nTodayDay=1\r\nCall=0\r\nURL=\r\n"
              "\r\n"
              "[Warrant002]\r\n"
              "Name=stale\r\n");  // no [PriceTable]: this book never placed one
}

TEST_F(SettingsFileTest, LinesEditedByHandSinceTheLastSaveSurviveTheNextSave) {
    auto book = TwoWarrantBook();
    ASSERT_TRUE(book->Save().ok);
    // Changes the file behind the book's back. The book never learns of [Notes], so the lines
    // survive only because Save works its values into the file as it is on disk at that moment,
    // not into a text remembered from earlier.
    WriteFile(FileBytes() + "[Notes]\nremember=to check\n");
    book->m_WinX = 55;
    ASSERT_TRUE(book->Save().ok);
    EXPECT_NE(FileBytes().find("WinX=55" NEW_FILE_EOL), std::string::npos);
    EXPECT_NE(FileBytes().find("[Notes]\nremember=to check\n"), std::string::npos);
}

TEST_F(SettingsFileTest, TextsOutsideCp932SurviveAndTheFileReturnsToCp932Later) {
    auto book = TwoWarrantBook();
    // CP932 has neither the emoji nor the Korean letters of the address below, so this save has to
    // switch the whole file to UTF-8.
    book->m_Warrant[0].m_Name = "ロケット🚀";
    book->m_Warrant[1].m_URL = "https://例え.jp/한국어";
    ASSERT_TRUE(book->Save().ok);
    // The UTF-8 mark at the front tells the next Load which encoding to read; a CP932 file carries
    // no mark.
    EXPECT_TRUE(FileBytes().starts_with("\xEF\xBB\xBF[Window]" NEW_FILE_EOL));
    EXPECT_NE(FileBytes().find("Name=ロケット🚀" NEW_FILE_EOL), std::string::npos);

    auto loaded = LoadedBook();
    EXPECT_EQ(loaded->m_Warrant[0].m_Name, "ロケット🚀");
    EXPECT_EQ(loaded->m_Warrant[1].m_URL, "https://例え.jp/한국어");

    // Both texts have to be replaced: a single one outside CP932 would be enough to keep the file
    // in UTF-8.
    loaded->m_Warrant[0].m_Name = "名無し";
    loaded->m_Warrant[1].m_URL = "";
    ASSERT_TRUE(loaded->Save().ok);
    EXPECT_TRUE(FileBytes().starts_with("[Window]" NEW_FILE_EOL));
    EXPECT_NE(FileBytes().find(std::string("Name=") + kNameDefaultCp932 + NEW_FILE_EOL),
              std::string::npos);
}

// A UTF-8 file whose first line (a note of the user's) starts with the bytes of a UTF-16 mark:
// the save that takes the file back to CP932 would make the next start read it as UTF-16 and
// lose the book. It keeps its mark instead, and the book comes back whole.
TEST_F(SettingsFileTest, AFirstLineStartingLikeAUtf16MarkKeepsTheBookAcrossRestarts) {
    // The marks of both byte orders, little-endian first. Neither byte can occur in valid UTF-8,
    // so the note also checks that bytes which decode to nothing are written back as they were.
    for (const std::string lead : {"\xFF\xFE", "\xFE\xFF"}) {
        const std::string note = lead + "; a note\n";
        WriteFile("\xEF\xBB\xBF" + note +
                  "[Warrant]\nnWarrant=2\n[Warrant000]\nName=🚀\n[Warrant001]\nName=B\n");
        auto book = LoadedBook();
        ASSERT_EQ(book->m_nWarrant, 2);
        // The rocket was the only text that needed UTF-8. From here on the file could go back to
        // CP932, which is the very case under test.
        book->m_Warrant[0].m_Name = "A";  // every name fits CP932 again
        ASSERT_TRUE(book->Save().ok);
        EXPECT_TRUE(FileBytes().starts_with("\xEF\xBB\xBF" + note));

        // Loading again is the real proof: had the mark been dropped, the file would begin with
        // the UTF-16 bytes and the count would not be found.
        const auto restarted = LoadedBook();
        ASSERT_EQ(restarted->m_nWarrant, 2);
        EXPECT_EQ(restarted->m_Warrant[0].m_Name, "A");
        EXPECT_EQ(restarted->m_Warrant[1].m_Name, "B");
    }
}

TEST_F(SettingsFileTest, SaveWithoutAFolderReportsWhyAndWritesNothing) {
    // The folder "missing" is never created. With a single path given to SetProfileFilePath, Save
    // does not make the folder but passes on the system's error, as number and as text.
    const std::string path = m_Folder.File("missing/poterima.ini");
    SetProfileFilePath(path);
    const SaveResult result = TwoWarrantBook()->Save();
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.errorCode, ENOENT);
    EXPECT_EQ(result.error, "No such file or directory");
}

TEST_F(SettingsFileTest, SettingsPathThatIsAFolderIsNeitherReadNorReplaced) {
    // A folder in the file's place gives an empty book on loading, and on saving an error of its
    // own instead of being moved aside or replaced.
    std::filesystem::create_directory(SettingsPath());
    auto book = LoadedBook();
    EXPECT_EQ(book->m_nWarrant, 0);
    const SaveResult result = TwoWarrantBook()->Save();
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.errorCode, EISDIR);
    EXPECT_EQ(result.error, "Is a directory");
    EXPECT_TRUE(std::filesystem::is_directory(SettingsPath()));
}

#ifndef _WIN32  // mode bits and root; Windows: the platform tests of the read-only attribute and
                // ACLs
TEST_F(SettingsFileTest, SaveIntoAReadOnlyFolderFailsAndKeepsTheOldFile) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "root writes into read-only folders";
    }
    ASSERT_TRUE(TwoWarrantBook()->Save().ok);
    const std::string before = FileBytes();
    // Takes away the right to create or rename entries in the folder. The file itself stays
    // writable, so the refusal comes from the folder alone.
    chmod(m_Folder.Path().c_str(), 0555);
    auto book = TwoWarrantBook();
    // Makes the new text differ from the old one; otherwise the unchanged bytes checked below
    // would prove nothing.
    book->m_WinX = 999;
    const SaveResult result = book->Save();
    // Put back before anything is checked, so that the folder can be cleaned up whatever the
    // checks find.
    chmod(m_Folder.Path().c_str(), 0755);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.errorCode, EACCES);
    EXPECT_EQ(result.error, "Permission denied");
    EXPECT_EQ(FileBytes(), before);
    // A failed save must not leave a half-written helper file beside the settings either.
    EXPECT_EQ(NamesIn(m_Folder.Path()), std::vector<std::string>{"poterima.ini"});
}
#endif

#ifndef _WIN32  // mode bits and root; Windows: the platform tests of the read-only attribute and
                // ACLs
TEST_F(SettingsFileTest, UnreadableFileIsNotOverwrittenByAnEmptyBook) {
    if (geteuid() == 0) {
        GTEST_SKIP() << "root reads unreadable files";
    }
    ASSERT_TRUE(TwoWarrantBook()->Save().ok);
    const std::string before = FileBytes();
    // The file exists but cannot be opened. That must not be treated like a missing file, for
    // which an empty book is a normal start that may be saved: here the save has to fail, or the
    // user's warrants would be lost.
    chmod(SettingsPath().c_str(), 0);
    auto book = LoadedBook();
    EXPECT_EQ(book->m_nWarrant, 0);
    EXPECT_FALSE(book->Save().ok);
    // Needed before the comparison, as FileBytes could not read the file either.
    chmod(SettingsPath().c_str(), 0644);
    EXPECT_EQ(FileBytes(), before);
}
#endif

#ifndef _WIN32  // mode bits and root; Windows: the platform tests of the read-only attribute and
                // ACLs
TEST_F(SettingsFileTest, SaveKeepsTheFilesPermissions) {
    ASSERT_TRUE(TwoWarrantBook()->Save().ok);
    chmod(SettingsPath().c_str(), 0600);
    auto book = TwoWarrantBook();
    // A changed value makes sure that this save really has something to write.
    book->m_WinX = 2;
    ASSERT_TRUE(book->Save().ok);
    struct stat info {};
    ASSERT_EQ(stat(SettingsPath().c_str(), &info), 0);
    // The mask removes the file type bits that st_mode also carries, leaving the nine permission
    // bits.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}
#endif

// A book that never placed a price table saves the file without a [PriceTable] section; once a
// table has been placed (even just where a new one opens), or the section is there, the section
// is written and follows the book.
TEST_F(SettingsFileTest, ThePriceTableSectionOnlyOnceThereIsOneOrATableHasBeenPlaced) {
    auto book = TwoWarrantBook();
    // Takes back the flag set by TwoWarrantBook. The numbers below are the defaults from Load, so
    // the book looks just like one that never had a table.
    book->m_TablePlaced = false;
    book->m_WinTableX = book->m_WinTableY = 1;  // where a new price table opens
    book->m_WinTableSX = 1040;
    book->m_WinTableSY = 640;
    ASSERT_TRUE(book->Save().ok);
    EXPECT_EQ(FileBytes().find("[PriceTable]"), std::string::npos);
    // Load sets the flag from the presence of the section, not from the values in it.
    EXPECT_FALSE(LoadedBook()->m_TablePlaced);

    // The values are still the defaults, yet the section now appears: the flag decides, so a table
    // closed exactly where it opened is remembered too.
    book->m_TablePlaced = true;  // closed where it opened
    ASSERT_TRUE(book->Save().ok);
    EXPECT_NE(FileBytes().find("[PriceTable]" NEW_FILE_EOL "WinTableX=1" NEW_FILE_EOL
                               "WinTableY=1" NEW_FILE_EOL "WinTableSX=1040" NEW_FILE_EOL
                               "WinTableSY=640" NEW_FILE_EOL),
              std::string::npos);

    auto loaded = LoadedBook();  // a later run: the section stays and follows the book
    EXPECT_TRUE(loaded->m_TablePlaced);
    // With the flag off, the section already in the file is reason enough to write it. Otherwise
    // it would keep its old WinTableX=1 instead of the 40 set here.
    loaded->m_TablePlaced = false;
    loaded->m_WinTableX = 40;
    ASSERT_TRUE(loaded->Save().ok);
    EXPECT_NE(FileBytes().find("[PriceTable]" NEW_FILE_EOL "WinTableX=40" NEW_FILE_EOL),
              std::string::npos);
}
