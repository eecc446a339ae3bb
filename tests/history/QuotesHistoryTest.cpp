// The history's rules: one row per warrant and valuation day, the identity a renamed warrant
// keeps, the volatility's place in its year, and a history that cannot be written.
#include <sqlite3.h>

#include <filesystem>
#include <fstream>

#include "HistoryFigures.h"
#include "HistoryTestSupport.h"
#include "InTimeZone.h"

namespace {

std::vector<int> Days(const std::vector<QuoteRow>& rows) {
    std::vector<int> days;
    for (const QuoteRow& r : rows) {
        days.push_back(r.day);
    }
    return days;
}

}  // namespace

TEST_F(HistoryTest, OneRowPerDayTheLaterStoreOfADayReplacingIt) {
    const CWarrant morning = QuotedCall("トヨタ コール", LocalTime(2027, 1, 4, 9), 4.5, 5.5);
    const CWarrant evening = QuotedCall("トヨタ コール", LocalTime(2027, 1, 4, 23), 4.6, 5.6);
    const CWarrant nextDay = QuotedCall("トヨタ コール", LocalTime(2027, 1, 5, 0), 4.7, 5.7);
    ASSERT_TRUE(m_History.Record(morning).ok());
    ASSERT_TRUE(m_History.Record(evening).ok());
    ASSERT_TRUE(m_History.Record(nextDay).ok());

    const std::vector<QuoteRow> rows = m_History.Rows(IdentityOf(morning));
    ASSERT_EQ(Days(rows), (std::vector<int>{20270104, 20270105}));
    EXPECT_EQ(rows[0].bid, 4.6);  // the evening's quotes replaced the morning's
    EXPECT_EQ(rows[0].ask, 5.6);
    EXPECT_EQ(rows[1].bid, 4.7);
    ASSERT_TRUE(rows[0].volatility.has_value());
    CWarrant evaluated = evening;
    evaluated.Evaluate();
    EXPECT_EQ(*rows[0].volatility, evaluated.m_Volatility);

    // A valuation day set back (quotes typed in later) gets its own row, in day order.
    ASSERT_TRUE(
        m_History.Record(QuotedCall("トヨタ コール", LocalTime(2026, 12, 30), 4.0, 5.0)).ok());
    EXPECT_EQ(Days(m_History.Rows(IdentityOf(morning))),
              (std::vector<int>{20261230, 20270104, 20270105}));
}

TEST_F(HistoryTest, TheDayIsTheLocalCalendarsAcrossSummerTime) {
    // Berlin: 2027-03-28 has 23 hours, 2027-10-31 25. Midnight and late evening of each stay
    // on their own day.
    test_support::InTimeZone berlin("CET-1CEST,M3.5.0,M10.5.0/3");
    RefreshLocalTimeZone();
    for (const auto& [y, m, d] : {std::tuple{2027, 3, 28}, std::tuple{2027, 10, 31}}) {
        const int expected = y * 10000 + m * 100 + d;
        EXPECT_EQ(LocalDayNumber(LocalTime(y, m, d)), expected);
        EXPECT_EQ(LocalDayNumber(LocalTime(y, m, d, 22)), expected);
    }
    RefreshLocalTimeZone();
}

TEST_F(HistoryTest, AFailedSolveIsRecordedWithItsReason) {
    CWarrant put = QuotedCall("売り気配だけ", LocalTime(2027, 1, 4), 0, 0);
    ASSERT_TRUE(m_History.Record(put).ok());
    const std::vector<QuoteRow> rows = m_History.Rows(IdentityOf(put));
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_FALSE(rows[0].volatility.has_value());
    EXPECT_EQ(rows[0].failure, EvaluationFailure::QuotesNotPositive);
}

TEST_F(HistoryTest, ARenamedOrCorrectedWarrantKeepsItsPast) {
    const CWarrant first = QuotedCall("トヨタ C", LocalTime(2027, 1, 4), 4.5, 5.5);
    ASSERT_TRUE(m_History.Record(first).ok());

    // Renamed: strike, kind and expiry the same.
    CWarrant renamed = QuotedCall("トヨタ コール 1100", LocalTime(2027, 1, 5), 4.6, 5.6);
    ASSERT_TRUE(m_History.Record(renamed, &first).ok());
    EXPECT_EQ(Days(m_History.Rows(IdentityOf(renamed))), (std::vector<int>{20270104, 20270105}));
    EXPECT_TRUE(m_History.Rows(IdentityOf(first)).empty());

    // The strike corrected, the name kept.
    CWarrant corrected = renamed;
    corrected.m_StrikePrice = 1150;
    corrected.m_Today = LocalTime(2027, 1, 6);
    ASSERT_TRUE(m_History.Record(corrected, &renamed).ok());
    EXPECT_EQ(m_History.Rows(IdentityOf(corrected)).size(), 3u);

    // Name and strike both new: another warrant typed over the slot starts its own history.
    CWarrant other = QuotedCall("ソニー コール", LocalTime(2027, 1, 7), 1, 2);
    other.m_StrikePrice = 13000;
    ASSERT_TRUE(m_History.Record(other, &corrected).ok());
    EXPECT_EQ(m_History.Rows(IdentityOf(other)).size(), 1u);
    EXPECT_EQ(m_History.Rows(IdentityOf(corrected)).size(), 3u);
}

TEST_F(HistoryTest, AStoreUnderAnotherKnownIdentityKeepsBothPasts) {
    const CWarrant a = QuotedCall("A", LocalTime(2027, 1, 4), 4.5, 5.5);
    const CWarrant b = QuotedCall("B", LocalTime(2027, 1, 4), 3.5, 4.5);
    ASSERT_TRUE(m_History.Record(a).ok());
    ASSERT_TRUE(m_History.Record(b).ok());
    // The slot of A now says B (renamed onto a name already kept): B's past is B's, A's stays.
    CWarrant renamed = a;
    renamed.m_Name = "B";
    renamed.m_Today = LocalTime(2027, 1, 5);
    ASSERT_TRUE(m_History.Record(renamed, &a).ok());
    EXPECT_EQ(m_History.Rows(IdentityOf(b)).size(), 2u);
    EXPECT_EQ(m_History.Rows(IdentityOf(a)).size(), 1u);
}

// Pasted quotes: many warrants' days in one go, each by the single store's rules (a renamed one
// carries its past, a day the calendar cannot name is left out), and all of them or none.
TEST_F(HistoryTest, ManyWarrantsAtOnceEachByTheStoresRulesAndAllOrNone) {
    const CWarrant a = QuotedCall("A", LocalTime(2027, 1, 4), 4.5, 5.5);
    ASSERT_TRUE(m_History.Record(a).ok());
    CWarrant renamed = a;
    renamed.m_Name = "A2";
    renamed.m_Today = LocalTime(2027, 1, 5);
    const CWarrant b = QuotedCall("B", LocalTime(2027, 1, 5), 3.5, 4.5);
    const CWarrant undated = QuotedCall("C", LocalTime(2027, 1, 5), 1, 2);
    QuoteRow noDay = QuoteRowOf(undated);
    noDay.day = 0;  // a 計算日 outside the years the calendar names
    const HistoryEntry entries[] = {
        {IdentityOf(renamed), QuoteRowOf(renamed), IdentityOf(a)},
        {IdentityOf(b), QuoteRowOf(b), std::nullopt},
        {IdentityOf(undated), noDay, std::nullopt},
    };
    ASSERT_TRUE(m_History.RecordMany(entries).ok());
    EXPECT_EQ(Days(m_History.Rows(IdentityOf(renamed))), (std::vector<int>{20270104, 20270105}));
    EXPECT_TRUE(m_History.Rows(IdentityOf(a)).empty());
    EXPECT_EQ(m_History.Rows(IdentityOf(b)), std::vector<QuoteRow>{QuoteRowOf(b)});
    EXPECT_TRUE(m_History.Rows(IdentityOf(undated)).empty());

    // The last write refused (a trigger another program put in): none of the paste is kept.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(Path().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other,
                           "CREATE TRIGGER refuse BEFORE INSERT ON quote WHEN NEW.bid = 666"
                           " BEGIN SELECT RAISE(ABORT, 'refused'); END;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(other);
    CWarrant nextDay = b;
    nextDay.m_Today = LocalTime(2027, 1, 6);
    CWarrant refused = renamed;
    refused.m_Today = LocalTime(2027, 1, 6);
    refused.m_PriceL = 666;
    const HistoryEntry failing[] = {
        {IdentityOf(nextDay), QuoteRowOf(nextDay), std::nullopt},
        {IdentityOf(refused), QuoteRowOf(refused), std::nullopt},
    };
    EXPECT_FALSE(m_History.RecordMany(failing).ok());
    EXPECT_EQ(Days(m_History.Rows(IdentityOf(b))), (std::vector<int>{20270105}));
    EXPECT_EQ(Days(m_History.Rows(IdentityOf(renamed))), (std::vector<int>{20270104, 20270105}));
}

// Volatilities of the year before 2027-06-10, worked out by hand: the days after 2026-06-10
// and before 2027-06-10 are 20, 25, 30, 30 and 35 (one of 10 on 2026-06-10 itself is a year
// old and out; today's own row is out too).
TEST_F(HistoryTest, VolatilityPercentileAgainstAHandComputedOne) {
    const HistoryIdentity id = IdentityOf(QuotedCall("W", LocalTime(2027, 1, 4), 1, 2));
    const std::pair<int, double> days[] = {{20260610, 10}, {20260611, 20}, {20261001, 25},
                                           {20270102, 30}, {20270301, 30}, {20270609, 35},
                                           {20270610, 99}};
    for (const auto& [day, vol] : days) {
        QuoteRow row;
        row.day = day;
        row.bid = 1;
        row.ask = 2;
        row.volatility = vol;
        ASSERT_TRUE(m_History.Record(id, row).ok());
    }
    QuoteRow failed;  // a day without a volatility counts for nothing
    failed.day = 20270401;
    failed.failure = EvaluationFailure::NoVolatility;
    ASSERT_TRUE(m_History.Record(id, failed).ok());

    const struct {
        double volatility;
        double percentile;  // 100 × (below + equal / 2) / 5
    } cases[] = {
        {30, 60},    // 20, 25 below; two equal
        {27.7, 40},  // 20, 25 below
        {19, 0},     // lowest of the year
        {36, 100},   // highest
        {35, 90},    // four below, one equal
    };
    for (const auto& c : cases) {
        const std::optional<double> p = m_History.VolatilityPercentile(id, 20270610, c.volatility);
        ASSERT_TRUE(p.has_value()) << c.volatility;
        EXPECT_DOUBLE_EQ(*p, c.percentile) << "volatility " << c.volatility;
    }
    // No earlier day: nothing to place it among.
    EXPECT_FALSE(m_History.VolatilityPercentile(id, 20260610, 30).has_value());
    // A warrant never recorded.
    EXPECT_FALSE(m_History
                     .VolatilityPercentile(IdentityOf(QuotedCall("X", LocalTime(2027, 1, 4), 1, 2)),
                                           20270610, 30)
                     .has_value());
}

TEST_F(HistoryTest, PositionGainPerDayUsesThatDaysBid) {
    CWarrant held = QuotedCall("W", LocalTime(2027, 1, 4), 4.5, 5.5);
    held.m_Quantity = 1000;
    held.m_CostPrice = 4.0;
    const QuoteRow rows[] = {{20270104, 4.5, 5.5, 1000, 30.0, EvaluationFailure::None},
                             {20270105, 3.5, 4.5, 990, 29.0, EvaluationFailure::None}};
    const std::vector<HistoryPoint> points = HistoryPoints(rows, held);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_DOUBLE_EQ(points[0].mid, 5.0);
    EXPECT_DOUBLE_EQ(*points[0].gain, 500.0);
    EXPECT_DOUBLE_EQ(*points[1].gain, -500.0);
    held.m_CostPrice.reset();
    EXPECT_FALSE(HistoryPoints(rows, held)[0].gain.has_value());
}

TEST_F(HistoryTest, ReopenedHistoryHasTheRowsAndTheJournalIsWal) {
    const CWarrant w = QuotedCall("W", LocalTime(2027, 1, 4), 4.5, 5.5);
    ASSERT_TRUE(m_History.Record(w).ok());
    m_History.Close();
    QuotesHistory again;
    ASSERT_TRUE(again.Open(Path(), false).ok());
    EXPECT_EQ(again.Rows(IdentityOf(w)).size(), 1u);
    EXPECT_EQ(PragmaAnswer(Path(), "journal_mode"), "wal");
}

TEST(HistoryFile, MissingWithoutCreateIsNoFaultAndReadsNothing) {
    TempFolder folder;
    QuotesHistory history;
    EXPECT_TRUE(history.Open(folder.File(kHistoryFileName), false).ok());
    EXPECT_FALSE(history.IsOpen());
    EXPECT_FALSE(std::filesystem::exists(folder.File(kHistoryFileName)));
    EXPECT_TRUE(history.Rows(HistoryIdentity{}).empty());
}

TEST(HistoryFile, DamagedOrUnreachableFilesAreFaultsAndLeftAsTheyWere) {
    TempFolder folder;
    const std::string path = folder.File(kHistoryFileName);
    {
        std::ofstream out(path, std::ios::binary);
        out << std::string(8192, 'x');
    }
    QuotesHistory history;
    EXPECT_EQ(history.Open(path, true).fault, HistoryFault::Damaged);
    EXPECT_EQ(ReadBytes(path), std::string(8192, 'x'));  // never written over
    EXPECT_EQ(history.Open(folder.File("no/such/folder.sqlite"), true).fault,
              HistoryFault::CannotOpen);
    EXPECT_FALSE(history.Record(QuotedCall("W", CTime(0), 1, 2)).ok());
}

TEST_F(HistoryTest, ALockedHistoryIsToldAtOnceAndKeepsWorkingAfterwards) {
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(Path().c_str(), &other), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    const CWarrant w = QuotedCall("W", LocalTime(2027, 1, 4), 4.5, 5.5);
    EXPECT_EQ(m_History.Record(w).fault, HistoryFault::Locked);
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    EXPECT_TRUE(m_History.Record(w).ok());
    EXPECT_EQ(m_History.Rows(IdentityOf(w)).size(), 1u);
}

TEST(HistoryPath, BesideTheBook) {
    EXPECT_EQ(HistoryPathBeside("/home/u/.config/poterima/poterima.ini"),
              "/home/u/.config/poterima/poterima-history.sqlite");
    EXPECT_EQ(HistoryPathBeside("poterima.ini"), "poterima-history.sqlite");
}
