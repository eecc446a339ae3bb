// The book's own operations: insert, remove, swap and the count's bounds.
#include "WarrantBook.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BookTestSupport.h"

namespace {

// Runs the list operations of CWarrantBook on small books and compares the names left in use, then
// whole records where a move must lose nothing. Books are filled slot by slot here, without
// InsertAt, so a broken insert cannot spoil the starting state of the other checks. The count
// m_nWarrant decides which slots belong to the book, and InsertAt, RemoveAt and Swap are expected
// to leave everything alone when a position does not fit it.
std::unique_ptr<CWarrantBook> BookOf(const std::vector<std::string>& names) {
    auto book = std::make_unique<CWarrantBook>();
    book->m_nWarrant = 0;
    for (const std::string& name : names) {
        book->m_Warrant[book->m_nWarrant] = FilledWarrant(name, book->m_nWarrant);
        ++book->m_nWarrant;
    }
    return book;
}

std::vector<std::string> NamesInUse(const CWarrantBook& book) {
    std::vector<std::string> names;
    // Stops at the count: slots past it may still hold records from before a removal, and they are
    // not part of the book.
    for (int i = 0; i < book.m_nWarrant; ++i) {
        names.push_back(book.m_Warrant[i].m_Name);
    }
    return names;
}

CWarrant Named(const std::string& name) {
    CWarrant w;
    w.m_Name = name;
    return w;
}

}  // namespace

// Each row gives the names before, one operation and the names after. The rows at the end use
// positions just outside the valid range: an insert may go to the count itself, as an append,
// while remove and swap must stay below it.
TEST(WarrantBook, OperationsKeepTheListOrder) {
    struct Case {
        const char* what;
        std::vector<std::string> before;
        std::function<void(CWarrantBook&)> operation;
        std::vector<std::string> after;
    };
    // The row that inserts the book's own record checks the order of steps inside InsertAt. Its
    // argument lies in the array being shifted: once A, B, C have moved up by one, slot 1 holds A.
    // Reading the argument after the shift would give A, A, B, C instead of B, A, B, C.
    const Case cases[] = {
        {"append to empty", {}, [](CWarrantBook& b) { b.InsertAt(0, Named("N")); }, {"N"}},
        {"append", {"A", "B"}, [](CWarrantBook& b) { b.InsertAt(2, Named("N")); }, {"A", "B", "N"}},
        {"insert in the middle",
         {"A", "B", "C"},
         [](CWarrantBook& b) { b.InsertAt(1, Named("N")); },
         {"A", "N", "B", "C"}},
        {"insert at the front",
         {"A", "B"},
         [](CWarrantBook& b) { b.InsertAt(0, Named("N")); },
         {"N", "A", "B"}},
        {"insert one of the book's own records",
         {"A", "B", "C"},
         [](CWarrantBook& b) { b.InsertAt(0, b.m_Warrant[1]); },
         {"B", "A", "B", "C"}},
        {"remove the first", {"A", "B", "C"}, [](CWarrantBook& b) { b.RemoveAt(0); }, {"B", "C"}},
        {"remove the middle", {"A", "B", "C"}, [](CWarrantBook& b) { b.RemoveAt(1); }, {"A", "C"}},
        {"remove the last", {"A", "B", "C"}, [](CWarrantBook& b) { b.RemoveAt(2); }, {"A", "B"}},
        {"remove the only", {"A"}, [](CWarrantBook& b) { b.RemoveAt(0); }, {}},
        {"swap with the row above",
         {"A", "B", "C"},
         [](CWarrantBook& b) { b.Swap(2, 1); },
         {"A", "C", "B"}},
        {"swap with itself", {"A", "B"}, [](CWarrantBook& b) { b.Swap(1, 1); }, {"A", "B"}},
        {"append after a removal",
         {"A", "B", "C"},
         [](CWarrantBook& b) {
             // The removal leaves A and C with a count of 2, so position 2 is the new end. With a
             // stale count of 3 the insert would land inside the list.
             b.RemoveAt(1);
             b.InsertAt(2, Named("N"));
         },
         {"A", "C", "N"}},
        // Positions the window never passes change nothing.
        {"insert at a negative position",
         {"A"},
         [](CWarrantBook& b) { b.InsertAt(-1, Named("N")); },
         {"A"}},
        {"insert past the end", {"A"}, [](CWarrantBook& b) { b.InsertAt(2, Named("N")); }, {"A"}},
        {"remove a negative position",
         {"A", "B"},
         [](CWarrantBook& b) { b.RemoveAt(-1); },
         {"A", "B"}},
        {"remove past the end", {"A", "B"}, [](CWarrantBook& b) { b.RemoveAt(2); }, {"A", "B"}},
        {"remove from an empty book", {}, [](CWarrantBook& b) { b.RemoveAt(0); }, {}},
        {"swap past the end", {"A", "B"}, [](CWarrantBook& b) { b.Swap(0, 2); }, {"A", "B"}},
        {"swap a negative position",
         {"A", "B"},
         [](CWarrantBook& b) { b.Swap(-1, 0); },
         {"A", "B"}},
    };
    for (const Case& c : cases) {
        // A new book for each row, so one operation cannot affect the next.
        auto book = BookOf(c.before);
        c.operation(*book);
        EXPECT_EQ(NamesInUse(*book), c.after) << c.what;
    }
}

// The result lets a caller tell a refused position from a stored warrant. Only the first insert
// counts, which takes the book from 1 to 2.
TEST(WarrantBook, InsertReportsWhetherItChangedTheBook) {
    auto book = BookOf({"A"});
    EXPECT_TRUE(book->InsertAt(1, Named("B")));
    EXPECT_FALSE(book->InsertAt(-1, Named("C")));
    EXPECT_FALSE(book->InsertAt(5, Named("C")));
    EXPECT_EQ(book->m_nWarrant, 2);
}

TEST(WarrantBook, FullBookRefusesTheNextWarrant) {
    auto book = BookOf({});
    for (int i = 0; i < MAX_WARRANT; ++i) {
        ASSERT_TRUE(book->InsertAt(i, Named(std::to_string(i))));
    }
    EXPECT_FALSE(book->InsertAt(MAX_WARRANT, Named("one too many")));
    // The front is a valid position, so here it is the capacity alone that refuses. The check has
    // to come before the shift; otherwise slot 0 would change or the last record would fall off
    // the end.
    EXPECT_FALSE(book->InsertAt(0, Named("one too many")));
    EXPECT_EQ(book->m_nWarrant, MAX_WARRANT);
    EXPECT_EQ(book->m_Warrant[0].m_Name, "0");
    EXPECT_EQ(book->m_Warrant[MAX_WARRANT - 1].m_Name, "1023");
}

// Compares whole records with ==, since a move that carried names and inputs alone would pass the
// name checks above.
TEST(WarrantBook, MovesCarryEveryFieldResultsAndForecastIncluded) {
    auto book = BookOf({"A", "B", "C"});
    // Copies, not references: the slots are overwritten by the moves that follow.
    const CWarrant a = book->m_Warrant[0];
    const CWarrant c = book->m_Warrant[2];

    book->Swap(0, 2);
    EXPECT_EQ(book->m_Warrant[0], c);
    EXPECT_EQ(book->m_Warrant[2], a);

    book->RemoveAt(0);  // the old A moves from 2 to 1
    EXPECT_EQ(book->m_Warrant[1], a);

    const CWarrant inserted = FilledWarrant("N", 17);
    // Inserting at 0 pushes the old A from 1 back to 2, the shift in the other direction.
    book->InsertAt(0, inserted);
    EXPECT_EQ(book->m_Warrant[0], inserted);
    EXPECT_EQ(book->m_Warrant[2], a);
}

TEST(WarrantBook, RemovingTheLastOnlyLowersTheCount) {
    auto book = BookOf({"A", "B", "C"});
    const CWarrant a = book->m_Warrant[0];
    const CWarrant b = book->m_Warrant[1];
    book->RemoveAt(2);
    EXPECT_EQ(book->m_nWarrant, 2);
    EXPECT_EQ(book->m_Warrant[0], a);
    EXPECT_EQ(book->m_Warrant[1], b);
}

// Covers both bounds, the values next to the upper one and the extremes of the type. Load needs
// this because a count read from a file can be any number.
TEST(WarrantBook, ClampCountBringsTheCountIntoTheBook) {
    struct Case {
        int count, clamped;
    };
    const Case cases[] = {{-5, 0},      {INT32_MIN, 0}, {0, 0},           {3, 3},
                          {1024, 1024}, {1025, 1024},   {INT32_MAX, 1024}};
    auto book = BookOf({});
    for (const Case& c : cases) {
        // Sets the count directly, as a load would; the records are not touched, so one book
        // serves all rows.
        book->m_nWarrant = c.count;
        book->ClampCount();
        EXPECT_EQ(book->m_nWarrant, c.clamped) << c.count;
    }
}
