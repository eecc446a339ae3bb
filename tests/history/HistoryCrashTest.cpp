// A store killed at any moment (kill -9 between or inside the book's save and the history's
// transaction) leaves a book that loads whole and a history whose every row is whole.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <random>

#include "HistoryTestSupport.h"
#include "ProfileFile.h"
#include "WarrantBook.h"

namespace {

// The child's stores, forever: store k saves the book with bid k and ask k + 1 on day k, then
// records the day.
[[noreturn]] void StoreForever(const std::string& historyPath, int writeEnd) {
    CWarrantBook book;
    book.m_nWarrant = 1;
    QuotesHistory history;
    history.Open(historyPath, true);
    for (int k = 1;; ++k) {
        CWarrant& w = book.m_Warrant[0];
        w = QuotedCall("W", LocalTime(2027, 1, 1 + k % 300), k, k + 1);
        book.Save();
        history.Record(w);
        if (k == 1) {
            (void)!write(writeEnd, "s", 1);
        }
    }
}

}  // namespace

TEST_F(HistoryTest, KilledDuringStoresBothFilesStayWhole) {
    m_History.Close();
    const std::string book = m_Folder.File("poterima.ini");
    SetProfileFilePath(book);
    std::mt19937 random(30);
    for (int round = 0; round < 60; ++round) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            close(ready[0]);
            StoreForever(Path(), ready[1]);
        }
        close(ready[1]);
        char ack = 0;
        ASSERT_EQ(read(ready[0], &ack, 1), 1);
        close(ready[0]);
        usleep(static_cast<useconds_t>(random() % 20000));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));

        CWarrantBook loaded;
        ASSERT_TRUE(loaded.Load().ok);
        ASSERT_EQ(loaded.m_nWarrant, 1);
        const CWarrant& w = loaded.m_Warrant[0];
        ASSERT_EQ(w.m_PriceH, w.m_PriceL + 1) << "round " << round;

        ASSERT_EQ(PragmaAnswer(Path(), "integrity_check"), "ok") << "round " << round;
        QuotesHistory history;
        ASSERT_TRUE(history.Open(Path(), false).ok());
        const std::vector<QuoteRow> rows = history.Rows(IdentityOf(w));
        ASSERT_FALSE(rows.empty());
        for (const QuoteRow& row : rows) {
            ASSERT_EQ(row.ask, row.bid + 1) << "a torn row in round " << round;
        }
    }
    SetProfileFilePath({});
}
