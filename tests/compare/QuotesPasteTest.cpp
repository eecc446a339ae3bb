// Quotes pasted into 銘柄比較 as the user does it: Ctrl+V in the table (the real clipboard
// path) or the button opens the preview, which stores nothing; 適用 stores every change as one
// step that one undo takes back, saves, and the rows show the new figures; Esc stores nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

#include "LocalCalendar.h"
#include "QuotesPasteFixture.h"
#include "SheetReading.h"

using namespace compare_test;

namespace {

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

// The window a user drags larger gives the room to the rows.
TEST_F(QuotesPaste, TheRowsGrowWithTheWindow) {
    PasteWithCtrlV(kPaste);
    ASSERT_NE(Preview(), nullptr);
    auto* table = Preview()->findChild<QTableWidget*>(QStringLiteral("quotesPreview"));
    const QSize window = Preview()->size();
    const QSize rows = table->size();
    Preview()->resize(window + QSize(120, 160));
    LetEventsRun();
    EXPECT_EQ(table->height(), rows.height() + 160);
    EXPECT_EQ(table->width(), rows.width() + 120);
    QTest::keyClick(Preview(), Qt::Key_Escape);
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
        PriceSheet sheet = SavedCsv();
        ASSERT_GE(sheet.size(), 4u);
        for (auto& row : sheet) {
            if (row[0] == "トヨタ コール") {
                row[ColumnOf(sheet, "買値")] = "9.75";
                row[ColumnOf(sheet, "銘柄コード")] = "B1";
            }
        }
        LoadCsv(sheet, cp932);
        ASSERT_NE(Preview(), nullptr);
        EXPECT_EQ(Preview()->Plan().Changes().size(), 1u);
        EXPECT_FALSE(AddNewBox()->isVisible());  // no row to add: no box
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

// The CSV with one warrant renamed and one row added by hand, read back with the box ticked:
// both become warrants with the CSV's figures over the main window's inputs, the 合計 row
// none; one Ctrl+Z in the main window takes the quotes and the warrants back together.
TEST_F(QuotesPaste, UnmatchedRowsOfTheOwnCsvAreAddedAsNewWarrantsInOneStep) {
    const std::vector<CWarrant> before = Warrants();
    const CWarrant shown = At(m_Main->GetSelectedIndex());  // what 追加 would store
    PriceSheet sheet = SavedCsv();
    ASSERT_EQ(sheet.size(), 5u);  // the header, three warrants, 合計
    EXPECT_EQ(sheet[4][0], "合計");
    for (auto& row : sheet) {
        if (row[0] == "ソニー コール") {
            row[0] = "ソニー コール 2";
            row[ColumnOf(sheet, "買値")] = "4.8";
        }
        if (row[0] == "トヨタ コール") {
            row[ColumnOf(sheet, "売値")] = "10.5";  // a change of a matched warrant
        }
    }
    // After the 合計 row, as a spreadsheet user appends it.
    sheet.push_back(SheetRow(sheet, {{"名称", "任天堂 プット"},
                                     {"種別", "プット"},
                                     {"原資産価値", "８，０００"},
                                     {"行使価格", "7000"},
                                     {"残り日数", "90"},
                                     {"買値", "12"},
                                     {"売値", "13"},
                                     {"数量", "2000"},
                                     {"取得単価", "11.5"},
                                     {"銘柄コード", "N7974"}}));
    LoadCsv(sheet);
    ASSERT_NE(Preview(), nullptr);
    QCheckBox* box = AddNewBox();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isVisible());
    EXPECT_FALSE(box->isChecked());
    EXPECT_EQ(box->text(), QStringLiteral("一致しない 2 行を新しいワラントとして追加する"));
    auto* table = Preview()->findChild<QTableWidget*>(QStringLiteral("quotesPreview"));
    EXPECT_EQ(table->item(0, 1)->text(), QStringLiteral("一致なし（追加できます）"));
    EXPECT_EQ(table->item(3, 1)->text(), QStringLiteral("一致なし（合計の行）"));
    // The summary counts the two rows as matching nothing until they are to be added.
    auto* summary = Preview()->findChild<QLabel*>(QStringLiteral("quotesSummary"));
    EXPECT_TRUE(summary->text().startsWith(QStringLiteral("変更 1銘柄　一致なし 3行")))
        << summary->text().toStdString();
    Tick(box);
    EXPECT_TRUE(box->isChecked());
    EXPECT_TRUE(summary->text().startsWith(QStringLiteral("変更 1銘柄　追加 2銘柄　一致なし 1行")))
        << summary->text().toStdString();
    EXPECT_EQ(table->item(0, 1)->text(), QStringLiteral("新しいワラント"));
    EXPECT_EQ(table->item(4, 2)->text(), QStringLiteral("任天堂 プット"));
    const CTime today = TodayMidnight();
    Press(QStringLiteral("適用"));

    ASSERT_EQ(m_Main->m_Book.m_nWarrant, 5);
    EXPECT_EQ(At(0), before[0]);
    EXPECT_EQ(At(2).m_PriceH, 10.5);
    const CWarrant& renamed = At(3);
    EXPECT_EQ(renamed.m_Name, "ソニー コール 2");
    EXPECT_EQ(renamed.m_Kind, before[0].m_Kind);
    EXPECT_EQ(renamed.m_StrikePrice, before[0].m_StrikePrice);
    EXPECT_EQ(renamed.m_PriceL, 4.8);
    EXPECT_EQ(renamed.m_PriceH, before[0].m_PriceH);
    EXPECT_EQ(renamed.m_Today, today);
    const CWarrant& put = At(4);
    EXPECT_EQ(put.m_Name, "任天堂 プット");
    EXPECT_EQ(put.m_Kind, WarrantKind::Put);
    EXPECT_EQ(put.m_StockPrice, 8000.0);
    EXPECT_EQ(put.m_StrikePrice, 7000.0);
    EXPECT_EQ(put.m_PriceL, 12.0);
    EXPECT_EQ(put.m_PriceH, 13.0);
    EXPECT_EQ(put.m_MidPrice, 12.5);
    EXPECT_EQ(put.m_Quantity, 2000.0);
    EXPECT_EQ(put.m_CostPrice, 11.5);
    EXPECT_EQ(put.m_Code, "N7974");
    EXPECT_EQ(put.m_Today, today);
    EXPECT_EQ(put.m_Expiry, CTime(*LocalDaysLater(today.GetTime(), 90)));
    // What the CSV does not hold is the main window's, as 追加 takes it.
    EXPECT_EQ(put.m_Ratio, shown.m_Ratio);
    EXPECT_EQ(put.m_InterestRate, shown.m_InterestRate);
    EXPECT_EQ(put.m_URL, shown.m_URL);
    // Stored and saved at once; 銘柄比較 shows and values the new rows.
    auto saved = std::make_unique<CWarrantBook>();
    saved->Load();
    ASSERT_EQ(saved->m_nWarrant, 5);
    EXPECT_EQ(saved->m_Warrant[4].m_Name, "任天堂 プット");
    EXPECT_EQ(saved->m_Warrant[4].m_Code, "N7974");
    EXPECT_EQ(saved->m_Warrant[4].m_Quantity, 2000.0);
    EXPECT_EQ(saved->m_Warrant[4].m_Expiry, put.m_Expiry);
    EXPECT_EQ(saved->m_Warrant[2].m_PriceH, 10.5);
    EXPECT_EQ(ListName(4), QStringLiteral("任天堂 プット"));
    EXPECT_EQ(Cell(RowOf(QStringLiteral("任天堂 プット")), C::StrikePrice),
              QStringLiteral("7000.0"));
    EXPECT_NE(Cell(RowOf(QStringLiteral("任天堂 プット")), C::Volatility), QString());

    // One Ctrl+Z in the main window: the book as it was, count and records.
    m_Main->activateWindow();
    QTest::keyClick(m_Main->focusWidget() ? m_Main->focusWidget() : m_Main.get(), Qt::Key_Z,
                    Qt::ControlModifier);
    LetEventsRun();
    EXPECT_EQ(Warrants(), before);
    EXPECT_EQ(Names().size(), 3);
    QTest::keyClick(m_Main->focusWidget() ? m_Main->focusWidget() : m_Main.get(), Qt::Key_Z,
                    Qt::ControlModifier | Qt::ShiftModifier);
    LetEventsRun();
    ASSERT_EQ(m_Main->m_Book.m_nWarrant, 5);
    EXPECT_EQ(At(4), put);
}

TEST_F(QuotesPaste, UntickedTheUnmatchedRowsAddNothing) {
    PriceSheet sheet = SavedCsv();
    sheet[1][0] = "名前を変えた";
    LoadCsv(sheet);
    ASSERT_NE(Preview(), nullptr);
    EXPECT_TRUE(AddNewBox()->isVisible());
    EXPECT_FALSE(ApplyButton()->isEnabled());  // no change, nothing ticked
    Tick(AddNewBox());
    EXPECT_TRUE(ApplyButton()->isEnabled());
    Tick(AddNewBox());
    EXPECT_FALSE(ApplyButton()->isEnabled());
    QTest::keyClick(Preview(), Qt::Key_Escape);
    LetEventsRun();

    // A change with the box left as it is: the change alone.
    sheet[2][ColumnOf(sheet, "買値")] = "1.45";
    LoadCsv(sheet);
    ASSERT_NE(Preview(), nullptr);
    Press(QStringLiteral("適用"));
    EXPECT_EQ(m_Main->m_Book.m_nWarrant, 3);
    EXPECT_EQ(At(1).m_PriceL, 1.45);
}

TEST_F(QuotesPaste, TwoNewRowsOfOneNameAreRepeatsAndTheTotalRowIsNone) {
    PriceSheet sheet = SavedCsv();
    for (int copy = 0; copy < 2; ++copy) {
        std::vector<std::string> row = sheet[1];
        row[0] = "同じ新顔";
        sheet.push_back(row);
    }
    sheet[4][ColumnOf(sheet, "種別")] = "コール";  // the 合計 row given a kind by hand
    LoadCsv(sheet);
    ASSERT_NE(Preview(), nullptr);
    EXPECT_FALSE(AddNewBox()->isVisible());
    auto* table = Preview()->findChild<QTableWidget*>(QStringLiteral("quotesPreview"));
    EXPECT_EQ(table->item(3, 1)->text(), QStringLiteral("一致なし（合計の行）"));
    EXPECT_EQ(table->item(4, 1)->text(), QStringLiteral("同じ銘柄の行が複数"));
    EXPECT_EQ(table->item(5, 1)->text(), QStringLiteral("同じ銘柄の行が複数"));
    EXPECT_TRUE(Preview()->NewWarrants().empty());
}

TEST_F(QuotesPaste, RefusedMainWindowInputsAddAndStoreNothing) {
    const std::vector<CWarrant> before = Warrants();
    const QByteArray fileBefore = FileBytes();
    PriceSheet sheet = SavedCsv();
    sheet[1][0] = "名前を変えた";
    sheet[3][ColumnOf(sheet, "買値")] = "9.25";
    LoadCsv(sheet);
    ASSERT_NE(Preview(), nullptr);
    Tick(AddNewBox());
    // The main window's ratio, left unreadable, is what 追加 would store.
    FindControlAs<QLineEdit>(*m_Main, IDC_RATIO)->setText(QStringLiteral("abc"));
    m_Messages.clear();
    Press(QStringLiteral("適用"));
    EXPECT_EQ(m_Messages.size(), 1);
    EXPECT_EQ(Warrants(), before);
    EXPECT_EQ(FileBytes(), fileBefore);
}

class QuotesPasteFullBook : public QuotesPaste {
  protected:
    std::vector<CWarrant> Book() const override {
        std::vector<CWarrant> book;
        for (int i = 0; i + 1 < MAX_WARRANT; ++i) {
            CWarrant w = ThreeWarrants()[std::size_t(i % 3)];
            w.m_Name = "銘柄" + std::to_string(i);
            book.push_back(w);
        }
        return book;
    }
};

class QuotesPasteEmptyBook : public QuotesPaste {
  protected:
    std::vector<CWarrant> Book() const override { return {}; }
};

const QString kTwoNewRows = QStringLiteral(
    "名称\t種別\t原資産価値\t行使価格\t残り日数\t買値\t売値\n"
    "新A\tコール\t1000\t1100\t30\t4\t5\n"
    "新B\tプット\t1000\t900\t30\t4\t5\n");

// A book started from the CSV: the new warrants take the inputs an empty window shows, as 追加
// does.
TEST_F(QuotesPasteEmptyBook, TheCsvFillsAnEmptyBook) {
    QApplication::clipboard()->setText(kTwoNewRows);
    Window()->findChild<QPushButton*>(QStringLiteral("pasteQuotes"))->click();
    LetEventsRun();
    ASSERT_NE(Preview(), nullptr);
    Tick(AddNewBox());
    m_Messages.clear();
    Press(QStringLiteral("適用"));
    EXPECT_EQ(m_Messages, QStringList());
    ASSERT_EQ(m_Main->m_Book.m_nWarrant, 2);
    EXPECT_EQ(At(0).m_Name, "新A");
    EXPECT_EQ(At(1).m_Name, "新B");
    EXPECT_EQ(At(1).m_Kind, WarrantKind::Put);
    EXPECT_EQ(ListName(1), QStringLiteral("新B"));
}

// Two new rows pasted into a book with room for one: the first is added, the user told of the
// other.
TEST_F(QuotesPasteFullBook, WhatDoesNotFitIsToldNotAdded) {
    PasteWithCtrlV(
        QStringLiteral("名称\t種別\t原資産価値\t行使価格\t残り日数\t買値\t売値\n"
                       "新A\tコール\t1000\t1100\t30\t4\t5\n"
                       "新B\tプット\t1000\t900\t30\t4\t5\n"));
    ASSERT_NE(Preview(), nullptr);
    Tick(AddNewBox());
    m_Messages.clear();
    Press(QStringLiteral("適用"));
    ASSERT_EQ(m_Main->m_Book.m_nWarrant, MAX_WARRANT);
    EXPECT_EQ(At(MAX_WARRANT - 1).m_Name, "新A");
    ASSERT_EQ(m_Messages.size(), 1);
    EXPECT_TRUE(m_Messages[0].contains(QStringLiteral("1 行は追加しませんでした")))
        << m_Messages[0].toStdString();
}
