// The book as the settings file keeps it, walked through the book's own key tables: a record or
// a book whose every stored key holds a value of its own, and the keys on which two books
// differ. Used by the book tests and the settings-file fuzzer, so that a key added to the table
// is set and compared everywhere without a list of its own. No Qt, no gtest.
#pragma once

#include <string>
#include <type_traits>
#include <variant>
#include <vector>

#include "BookKeys.h"
#include "LocalCalendar.h"
#include "RealText.h"
#include "WarrantBook.h"

namespace stored_book {

template <class... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

// The name a failure message gives a key.
inline std::string KeyName(const WarrantKey& key) {
    return std::visit(
        [](const auto& k) -> std::string {
            if constexpr (std::is_same_v<std::decay_t<decltype(k)>, DateKeys>) {
                return k.year;
            } else {
                return k.key;
            }
        },
        key);
}

}  // namespace stored_book

// Sets every key of the record's section to a value no other key and no other seed has: texts
// named after their key, reals with a fraction the file writes exactly, kind numbers past 1 (a
// stored number is kept as it is), midnights of distinct days. Needs a time zone with one
// midnight per day.
inline void SetDistinctKeys(CWarrant& record, int seed) {
    int k = 0;
    for (const WarrantKey& key : WarrantKeys()) {
        ++k;
        const double unique = 1000.0 * seed + k;
        std::visit(stored_book::Overloaded{
                       [&](const TextKey& t) {
                           record.*t.field = std::string(t.key) + "-" + std::to_string(seed);
                       },
                       [&](const RealKey& r) { record.*r.field = unique + 0.125; },
                       [&](const IntKey& i) { record.*i.field = 2 + static_cast<int>(unique); },
                       [&](const DateKeys& d) {
                           record.*d.field = CTime(*LocalMidnight(2004 + k, 1 + seed % 12, 1 + k));
                       },
                   },
                   key);
    }
}

// Every placement of the book set to a value of its own.
inline void SetDistinctPlacements(CWarrantBook& book) {
    int k = 0;
    for (const PlacementKey& key : PlacementKeys()) {
        book.*key.member = 100 + 7 * ++k;
    }
}

// The keys on which two books differ as the file keeps them (reals by their written text, so a
// not-a-number equals itself); empty when they are the same. Placements, the count, and every
// key of each warrant in use.
inline std::vector<std::string> StoredDifferences(const CWarrantBook& a, const CWarrantBook& b) {
    std::vector<std::string> differences;
    for (const PlacementKey& key : PlacementKeys()) {
        if (a.*key.member != b.*key.member) {
            differences.push_back(key.key);
        }
    }
    if (a.m_nWarrant != b.m_nWarrant) {
        differences.push_back("nWarrant");
        return differences;
    }
    for (int i = 0; i < a.m_nWarrant; ++i) {
        const CWarrant& x = a.m_Warrant[i];
        const CWarrant& y = b.m_Warrant[i];
        for (const WarrantKey& key : WarrantKeys()) {
            const bool same = std::visit(
                stored_book::Overloaded{
                    [&](const RealKey& r) {
                        return FormatRealLikePrintf(x.*r.field) == FormatRealLikePrintf(y.*r.field);
                    },
                    [&](const auto& other) { return x.*other.field == y.*other.field; },
                },
                key);
            if (!same) {
                differences.push_back(stored_book::KeyName(key) + " of warrant " +
                                      std::to_string(i));
            }
        }
    }
    return differences;
}
