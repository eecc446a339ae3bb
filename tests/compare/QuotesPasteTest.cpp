// Quotes pasted into 銘柄比較 as the user does it: Ctrl+V in the table (the real clipboard
// path) or the button opens the preview, which stores nothing; 適用 stores every change as one
// step that one undo takes back, saves, and the rows show the new figures; Esc stores nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QPushButton>
#include <QTableWidget>

#include "CompareWindowFixture.h"
#include "QuotesDlg.h"
#include "SaveFileDialog.h"
#include "SheetReading.h"
#include "TextCodec.h"

using namespace compare_test;

namespace {

class QuotesPaste : public CompareWindow {
  protected:
    std::vector<CWarrant> Book() const override {
        std::vector<CWarrant> book = ThreeWarrants();
        book[2].m_Code = "A5678";
        return book;
    }
    const CWarrant& At(int i) const { return m_Main->m_Book.m_Warrant[i]; }
    CQuotesDlg* Preview() const { return Window()->findChild<CQuotesDlg*>(); }
    void PasteWithCtrlV(const QString& text) {
        QApplication::clipboard()->setText(text);
        View()->setFocus();
        View()->setCurrentIndex(Model()->index(0, 0));
        QTest::keyClick(View(), Qt::Key_V, Qt::ControlModifier);
        LetEventsRun();
    }
    void Press(const QString& button) {
        for (QPushButton* b : Preview()->findChildren<QPushButton*>()) {
            if (b->text() == button) {
                b->click();
                LetEventsRun();
                return;
            }
        }
        ADD_FAILURE() << "no button " << button.toStdString();
    }
};

const QString kPaste = QStringLiteral(
    "コード\t銘柄名\t買気配\t売気配\t株価\n"
    "Ａ５６７８\t\t９．５\t10\t1,050円\n"
    "\tソニー コール\t4.6\t-\t1000\n"
    "9999\t知らない銘柄\t1\t2\t3\n");

}  // namespace

TEST_F(QuotesPaste, CtrlVShowsEveryChangeAndStoresNothingUntilApplied) {
    const QByteArray fileBefore = FileBytes();
    const std::vector<CWarrant> before(m_Main->m_Book.m_Warrant, m_Main->m_Book.m_Warrant + 3);
    PasteWithCtrlV(kPaste);
    ASSERT_NE(Preview(), nullptr);
    auto* table = Preview()->findChild<QTableWidget*>(QStringLiteral("quotesPreview"));
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->rowCount(), 3);
    EXPECT_EQ(table->item(0, 2)->text(), QStringLiteral("トヨタ コール"));
    EXPECT_EQ(table->item(0, 3)->text(), QStringLiteral("9 → 9.5"));
    EXPECT_EQ(table->item(1, 4)->text(), QStringLiteral("-（読めません）"));
    EXPECT_EQ(table->item(2, 1)->text(), QStringLiteral("一致なし"));
    EXPECT_EQ(FileBytes(), fileBefore);
    EXPECT_TRUE(std::equal(before.begin(), before.end(), m_Main->m_Book.m_Warrant));

    Press(QStringLiteral("適用"));
    EXPECT_EQ(Preview(), nullptr);
    EXPECT_EQ(At(2).m_PriceL, 9.5);
    EXPECT_EQ(At(2).m_PriceH, 10.0);
    EXPECT_EQ(At(2).m_StockPrice, 1050.0);
    EXPECT_EQ(At(0).m_PriceL, 4.6);
    EXPECT_EQ(At(0).m_PriceH, before[0].m_PriceH);  // "-" was skipped
    EXPECT_EQ(At(1), before[1]);
    EXPECT_NE(FileBytes(), fileBefore);  // saved at once
    EXPECT_EQ(Cell(RowOf(QStringLiteral("トヨタ コール")), C::PriceL), QStringLiteral("9.50"));

    // One step back brings every warrant back.
    m_Main->Undo();
    EXPECT_TRUE(std::equal(before.begin(), before.end(), m_Main->m_Book.m_Warrant));
    EXPECT_EQ(Cell(RowOf(QStringLiteral("トヨタ コール")), C::PriceL), QStringLiteral("9.00"));
}

TEST_F(QuotesPaste, EscAndCancelStoreNothing) {
    const QByteArray fileBefore = FileBytes();
    for (bool esc : {true, false}) {
        if (esc) {
            PasteWithCtrlV(kPaste);
        } else {
            QApplication::clipboard()->setText(kPaste);
            Window()->findChild<QPushButton*>(QStringLiteral("pasteQuotes"))->click();
            LetEventsRun();
        }
        ASSERT_NE(Preview(), nullptr);
        if (esc) {
            QTest::keyClick(Preview(), Qt::Key_Escape);
        } else {
            Press(QStringLiteral("キャンセル"));
        }
        LetEventsRun();
        EXPECT_EQ(Preview(), nullptr);
        EXPECT_EQ(FileBytes(), fileBefore);
        EXPECT_EQ(At(2).m_PriceL, 9.0);
    }
}

TEST_F(QuotesPaste, AColumnMappedByHandChangesThePlan) {
    // No header: two numbers read as 買値 and 売値; the second is made 原資産価値 instead.
    PasteWithCtrlV(QStringLiteral("トヨタ コール\t9.5\t1100\n"));
    ASSERT_NE(Preview(), nullptr);
    EXPECT_EQ(Preview()->Layout().columns,
              (std::vector<QuoteField>{QuoteField::Name, QuoteField::PriceL, QuoteField::PriceH}));
    Preview()->SetColumnField(2, QuoteField::StockPrice);
    Press(QStringLiteral("適用"));
    EXPECT_EQ(At(2).m_PriceL, 9.5);
    EXPECT_EQ(At(2).m_PriceH, 10.0);
    EXPECT_EQ(At(2).m_StockPrice, 1100.0);
}

// The window's own CSV, edited in a spreadsheet (saved back as UTF-8 or as a Japanese CSV in
// CP932) and read again: the book takes the edit and nothing else.
TEST_F(QuotesPaste, TheWindowsOwnCsvEditedAndReadBackIsTheEdit) {
    for (bool cp932 : {false, true}) {
        SCOPED_TRACE(cp932 ? "CP932" : "UTF-8");
        const std::vector<CWarrant> before(m_Main->m_Book.m_Warrant, m_Main->m_Book.m_Warrant + 3);
        const QString path = m_Dir.filePath("比較");
        SetSaveFileNameHandler([&](const SaveFileNameRequest&) { return path; });
        Window()->OnSaveCsv();
        QFile csv(path + ".csv");
        ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
        const QByteArray saved = csv.readAll();
        csv.close();
        PriceSheet sheet = ReadSheetText(DecodeSheetBytes(saved.toStdString()));
        ASSERT_GE(sheet.size(), 4u);
        const auto column = [&](const char* header) {
            return std::find(sheet[0].begin(), sheet[0].end(), header) - sheet[0].begin();
        };
        for (auto& row : sheet) {
            if (row[0] == "トヨタ コール") {
                row[column("買値")] = "9.75";
                row[column("銘柄コード")] = "B1";
            }
        }
        std::string edited = SheetAsCsv(sheet);
        if (cp932) {
            edited = *EncodeCp932(edited.substr(3));
        }
        ASSERT_TRUE(csv.open(QIODevice::WriteOnly | QIODevice::Truncate));
        csv.write(edited.data(), qint64(edited.size()));
        csv.close();

        SetSaveFileNameHandler([&](const SaveFileNameRequest& request) {
            EXPECT_TRUE(request.opens);
            return path + ".csv";
        });
        Window()->findChild<QPushButton*>(QStringLiteral("loadQuotes"))->click();
        LetEventsRun();
        ASSERT_NE(Preview(), nullptr);
        EXPECT_EQ(Preview()->Plan().Changes().size(), 1u);
        Press(QStringLiteral("適用"));
        CWarrant expected = before[2];
        expected.m_PriceL = 9.75;
        expected.m_Code = "B1";
        expected.m_Today = At(2).m_Today;  // a new quote: today's
        EXPECT_EQ(At(2), expected);
        EXPECT_EQ(At(0), before[0]);
        EXPECT_EQ(At(1), before[1]);
        m_Main->Undo();
        EXPECT_EQ(At(2), before[2]);
    }
}
