// The book as the settings file keeps it, walked through the book's own key tables: a record or
// a book whose every stored key holds a value of its own, and the keys on which two books
// differ. Used by the book tests and the settings-file fuzzer, so that a key added to the table
// is set and compared everywhere without a list of its own. No Qt, no gtest.
#pragma once

#include <string>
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
    return key.key;
}

// The text by which two values of a field compare as the file keeps them (reals by their
// written text, so a not-a-number equals itself).
inline std::string StoredText(const WarrantKey& key, const CWarrant& w) {
    return std::visit(
        Overloaded{
            [&](const TextCodec& c) { return std::string(w.*c.field); },
            [&](const RealCodec& c) { return FormatRealLikePrintf(w.*c.field); },
            [&](const HandNumberCodec& c) {
                if (const std::optional<double>& v = w.*c.field) {
                    return FormatRealLikePrintf(*v);
                }
                for (const UnreadLine& line : w.m_UnreadLines) {
                    if (line.key == key.key) {
                        return "unread " + line.text;
                    }
                }
                return std::string();
            },
            [&](const KindCodec& c) { return std::to_string(static_cast<int>(w.*c.field)); },
            [&](const DateCodec& c) { return std::to_string((w.*c.field).GetTime()); },
        },
        key.codec);
}

}  // namespace stored_book

// Sets every key of the record's section to a value no other key and no other seed has, none
// of them the fresh record's: texts named after their key, reals with a fraction the file
// writes exactly, the kind a put, midnights of distinct days. Needs a time zone with one
// midnight per day.
inline void SetDistinctKeys(CWarrant& record, int seed) {
    int k = 0;
    for (const WarrantKey& key : WarrantKeys()) {
        ++k;
        const double unique = 1000.0 * seed + k;
        std::visit(stored_book::Overloaded{
                       [&](const TextCodec& c) {
                           record.*c.field = std::string(key.key) + "-" + std::to_string(seed);
                       },
                       [&](const RealCodec& c) { record.*c.field = unique + 0.125; },
                       [&](const HandNumberCodec& c) { record.*c.field = unique + 0.375; },
                       [&](const KindCodec& c) { record.*c.field = WarrantKind::Put; },
                       [&](const DateCodec& c) {
                           record.*c.field = CTime(*LocalMidnight(2004 + k, 1 + seed % 12, 1 + k));
                       },
                   },
                   key.codec);
    }
}

// Every placement of the book set to a value of its own, every window as placed (so that its
// section is written).
inline void SetDistinctPlacements(CWarrantBook& book) {
    int k = 0;
    for (const PlacementKey& key : PlacementKeys()) {
        book.*key.member = 100 + 7 * ++k;
    }
    for (const ViewKey& key : ViewKeys()) {
        book.*key.member = "見方" + std::to_string(++k);
    }
    for (const PlacementSection& section : PlacementSections()) {
        if (section.placed != nullptr) {
            book.*section.placed = true;
        }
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
    for (const ViewKey& key : ViewKeys()) {
        if (a.*key.member != b.*key.member) {
            differences.push_back(key.key);
        }
    }
    for (const PlacementSection& section : PlacementSections()) {
        if (section.placed != nullptr && a.*section.placed != b.*section.placed) {
            differences.push_back("[" + std::string(section.name) + "]");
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
            const bool same = stored_book::StoredText(key, x) == stored_book::StoredText(key, y);
            if (!same) {
                differences.push_back(stored_book::KeyName(key) + " of warrant " +
                                      std::to_string(i));
            }
        }
    }
    return differences;
}
