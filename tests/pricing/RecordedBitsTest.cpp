// The engine's figures, bit for bit: the book set of valuations, every evaluated figure of
// those warrants and the cells of graph 2's grid. A change of one unit in the last place of any
// one figure changes its record. The book set's records were taken again when the engine got its
// own exp and log (glibc's had rounded some of its arguments the wrong way); to record again
// after a deliberate change of a result, run with POTERIMA_PRINT_RECORDS=1.
#include <gtest/gtest.h>

#include <bit>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "BookQuotes.h"
#include "PathGrid.h"
#include "Valuation.h"
#include "WarrantFixture.h"

namespace {

using pricing_test::BookQuote;
using pricing_test::BookQuotes;
using pricing_test::DaysAfter;
using pricing_test::kToday;
using pricing_test::MakeWarrant;

// FNV-1a over the bits of the figures, in order.
class BitsRecord {
  public:
    void Add(double x) {
        std::uint64_t bits = std::bit_cast<std::uint64_t>(x);
        for (int i = 0; i < 8; ++i) {
            m_Hash = (m_Hash ^ (bits & 0xff)) * 0x100000001b3;
            bits >>= 8;
        }
    }
    std::uint64_t Hash() const { return m_Hash; }

  private:
    std::uint64_t m_Hash = 0xcbf29ce484222325;
};

void ExpectRecord(const char* name, const BitsRecord& record, std::uint64_t recorded) {
    if (std::getenv("POTERIMA_PRINT_RECORDS")) {
        std::printf("%s: 0x%016" PRIx64 "\n", name, record.Hash());
    }
    EXPECT_EQ(record.Hash(), recorded) << name;
}

CTime ExpiryOf(const BookQuote& q) {
    return DaysAfter(kToday, q.days);
}

TEST(RecordedBitsTest, BookSetValuations) {
    BitsRecord record;
    for (const BookQuote& q : BookQuotes()) {
        record.Add(WarrantValue(q.volatility, q.stock, KindOfNumber(q.kind), q.strike, q.ratio,
                                q.interest, q.dividend, ExpiryOf(q), kToday));
    }
    ExpectRecord("book set valuations", record, 0x9cc26f6b2a81fdd5);
}

// The book set as warrants quoted at their value, evaluated with a forecast 30 days on (mode 0,
// the share 5 % higher): every figure Evaluate writes.
TEST(RecordedBitsTest, BookSetEvaluations) {
    BitsRecord record;
    for (const BookQuote& q : BookQuotes()) {
        CWarrant w = MakeWarrant({.kind = q.kind,
                                  .stock = q.stock,
                                  .strike = q.strike,
                                  .ratio = q.ratio,
                                  .interest = q.interest,
                                  .dividend = q.dividend,
                                  .daysToExpiry = static_cast<double>(q.days)});
        const double quote = w.ValueAt(q.volatility, q.stock);
        w.m_PriceL = quote * 0.98;
        w.m_PriceH = quote * 1.02;
        w.m_ForecastDate = DaysAfter(kToday, 30);
        w.m_ForecastStockPrice = q.stock * 1.05;
        record.Add(w.Evaluate());
        for (double figure : {w.m_MidPrice, w.m_Spread, w.m_Volatility, w.m_IntrinsicValue,
                              w.m_TimeValue, w.m_DaysLeft, w.m_Premium, w.m_BreakEven, w.m_Gearing,
                              w.m_Delta, w.m_EffectiveGearing, w.m_Theta, w.m_Vega,
                              w.m_ForecastStockChange, w.m_ForecastPrice, w.m_ForecastChange}) {
            record.Add(figure);
        }
    }
    ExpectRecord("book set evaluations", record, 0xf9fce503a0a98fd3);
}

BitsRecord GridRecord(CWarrant w) {
    const CTime savedToday = w.m_Today;
    w.Evaluate();
    const PathGrid grid =
        ComputePathGrid(w, savedToday, w.m_MidPrice, static_cast<int>(w.m_DaysLeft));
    BitsRecord record;
    for (const PathGridRow& row : grid.rows) {
        record.Add(static_cast<double>(row.date.GetTime()));
        for (double value : row.values) {
            record.Add(value);
        }
    }
    record.Add(grid.valueMin);
    record.Add(grid.valueMax);
    return record;
}

// The grids the benchmark times (four years of the example call and its put), a deep put
// with many failing solves, and a short out-of-the-money put.
TEST(RecordedBitsTest, PathGridCells) {
    const CWarrant call = MakeWarrant({.daysToExpiry = 1460, .priceL = 4.5, .priceH = 5.5});
    ExpectRecord("grid, 1460-day call", GridRecord(call), 0xcec5aab0eb46b3c2);
    const CWarrant put =
        MakeWarrant({.kind = 1, .strike = 900, .daysToExpiry = 1460, .priceL = 4.5, .priceH = 5.5});
    ExpectRecord("grid, 1460-day put", GridRecord(put), 0xb151e512104c0271);
    CWarrant deep = MakeWarrant({.kind = 1, .stock = 200, .strike = 1000, .daysToExpiry = 730});
    deep.m_PriceL = deep.m_PriceH = deep.ValueAt(30, 200);
    ExpectRecord("grid, 730-day deep put", GridRecord(deep), 0xe923414c0166c8fa);
    const CWarrant shortPut =
        MakeWarrant({.kind = 1, .strike = 800, .daysToExpiry = 20, .priceL = 0.1, .priceH = 0.12});
    ExpectRecord("grid, 20-day put", GridRecord(shortPut), 0x965999b7291fc2f6);
}

}  // namespace
