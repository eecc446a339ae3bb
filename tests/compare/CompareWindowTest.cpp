// The comparison window as the main window opens it: one window for F6 and the menu, rows in
// step with the main window's stores, adds, deletes and moves, a row chosen with a double-click
// or Enter, the position typed into its cells and saved, sorting by the header, the filter,
// copying and the CSV file, and the placement kept once the window was placed.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTest>
#include <vector>

#include "CompareWindowFixture.h"
#include "NewFileLineEnds.h"
#include "Resources.h"
#include "SaveFileDialog.h"

using namespace compare_test;

TEST_F(CompareWindow, OneWindowForF6AndTheMenuWithARowPerWarrant) {
    EXPECT_EQ(Window()->windowTitle(), QStringLiteral("銘柄比較"));
    EXPECT_EQ(Names(), (QStringList{"ソニー コール", "ｿﾆｰ ﾌﾟｯﾄ", "トヨタ コール"}));
    EXPECT_EQ(Cell(3, C::Name), QStringLiteral("合計"));
    EXPECT_EQ(Cell(1, C::Kind), QStringLiteral("プット"));
    const QPointer<CCompareDlg> first = Window();
    QTest::keyClick(m_Main.get(), Qt::Key_F6);
    EXPECT_EQ(Window(), first.data());
    m_Main->OnCompare();
    EXPECT_EQ(Window(), first.data());
    EXPECT_EQ(QApplication::topLevelWidgets().count(first.data()), 1);
    // Headers say their units; a header's tooltip says what it holds.
    EXPECT_EQ(Model()->headerData(static_cast<int>(C::Theta), Qt::Horizontal).toString(),
              QStringLiteral("セータ[円/日]"));
    EXPECT_FALSE(Model()
                     ->headerData(static_cast<int>(C::Vega), Qt::Horizontal, Qt::ToolTipRole)
                     .toString()
                     .isEmpty());
}

TEST_F(CompareWindow, ClosedItOpensAgainAndItClosesWithTheMainWindow) {
    Window()->close();
    EXPECT_FALSE(Window()->WindowExists());
    m_Main->OnCompare();
    ASSERT_TRUE(Window()->WindowExists());
    const QPointer<CCompareDlg> open = Window();
    m_Main->close();
    EXPECT_TRUE(open.isNull());
}

TEST_F(CompareWindow, RowsFollowStoresAddsDeletesAndMoves) {
    // A store: the bid of the selected (first) warrant typed in the main window.
    auto* bid = m_Main->findChild<QLineEdit*>(QString::number(IDC_PRICE_L));
    bid->setText(QStringLiteral("5"));
    m_Main->OnCalculate();
    EXPECT_EQ(Cell(RowOf("ソニー コール"), C::PriceL), QStringLiteral("5.00"));
    // An add: a copy of the fields at the end.
    m_Main->OnAdd();
    EXPECT_EQ(Names().size(), 4);
    // A move down of the new last one does nothing; a move up swaps it with トヨタ.
    m_Main->OnMoveUp();
    EXPECT_EQ(Names(),
              (QStringList{"ソニー コール", "ｿﾆｰ ﾌﾟｯﾄ", "ソニー コール", "トヨタ コール"}));
    // A delete.
    m_Main->SelectItem(1);
    m_Main->OnDelete();
    EXPECT_EQ(Names(), (QStringList{"ソニー コール", "ソニー コール", "トヨタ コール"}));
}

TEST_F(CompareWindow, TheSortAndTheFilterStayThroughAChangeOfTheBook) {
    QHeaderView* header = View()->horizontalHeader();
    const int column = static_cast<int>(C::StrikePrice);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
    // A number column sorts from the largest first.
    EXPECT_EQ(Names(), (QStringList{"ソニー コール", "トヨタ コール", "ｿﾆｰ ﾌﾟｯﾄ"}));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
    EXPECT_EQ(Names(), (QStringList{"ｿﾆｰ ﾌﾟｯﾄ", "トヨタ コール", "ソニー コール"}));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));

    auto* filter = Window()->findChild<QLineEdit*>(QStringLiteral("compareFilter"));
    ASSERT_NE(filter, nullptr);
    filter->setText(QStringLiteral("ｿﾆｰ"));  // half width finds the full-width name too
    EXPECT_EQ(Names(), (QStringList{"ソニー コール", "ｿﾆｰ ﾌﾟｯﾄ"}));
    for (QRadioButton* radio : Window()->findChildren<QRadioButton*>()) {
        if (radio->text() == QStringLiteral("コール")) {
            radio->click();
        }
    }
    EXPECT_EQ(Names(), (QStringList{"ソニー コール"}));
    m_Main->OnAdd();  // another ソニー コール, with the same strike
    EXPECT_EQ(Names(), (QStringList{"ソニー コール", "ソニー コール"}));
}

TEST_F(CompareWindow, DoubleClickAndEnterSelectTheWarrantAfterTheFieldsAreWrittenBack) {
    // Typed into the first warrant's name, not stored yet.
    auto* name = m_Main->findChild<QLineEdit*>(QString::number(IDC_NAME));
    name->setText(QStringLiteral("ソニー コール 改"));
    const int row = RowOf("トヨタ コール");
    const QModelIndex cell = Model()->index(row, static_cast<int>(C::Gearing));
    View()->scrollTo(cell);
    const QRect rect = View()->visualRect(cell);
    // A double-click as the system delivers it: a click, then the double-click's press.
    QTest::mouseClick(View()->viewport(), Qt::LeftButton, {}, rect.center());
    QTest::mouseDClick(View()->viewport(), Qt::LeftButton, {}, rect.center());
    EXPECT_EQ(m_Main->GetSelectedIndex(), 2);
    EXPECT_EQ(m_Main->m_Book.m_Warrant[0].m_Name, "ソニー コール 改");
    EXPECT_EQ(ListName(0), QStringLiteral("ソニー コール 改"));
    EXPECT_EQ(Cell(0, C::Name), QStringLiteral("ソニー コール 改"));  // the write-back shows

    View()->setFocus();
    View()->setCurrentIndex(Model()->index(1, static_cast<int>(C::Name)));
    QTest::keyClick(View(), Qt::Key_Return);
    EXPECT_EQ(m_Main->GetSelectedIndex(), 1);
    EXPECT_TRUE(Window()->isVisible());  // Enter chose a row; it did not close the window
}

TEST_F(CompareWindow, APositionTypedIsStoredSavedAndShownInYen) {
    const int row = RowOf("トヨタ コール");
    TypeIntoCell(row, C::Quantity, QStringLiteral("２，５００"));
    TypeIntoCell(RowOf("トヨタ コール"), C::CostPrice, QStringLiteral("8.5"));
    const CWarrant& stored = m_Main->m_Book.m_Warrant[2];
    ASSERT_EQ(stored.m_Quantity, 2500.0);
    ASSERT_EQ(stored.m_CostPrice, 8.5);
    const QByteArray file = FileBytes();
    EXPECT_TRUE(file.contains(InNewFileLineEnds("Quantity=2500.000000\nCostPrice=8.500000\n")));
    EXPECT_EQ(Cell(RowOf("トヨタ コール"), C::MarketValue), QStringLiteral("22,500"));
    EXPECT_EQ(Cell(RowOf("トヨタ コール"), C::Gain), QStringLiteral("1,250"));
    EXPECT_EQ(Cell(3, C::MarketValue), QStringLiteral("22,500"));  // 合計
    EXPECT_TRUE(m_Messages.isEmpty());

    // A store in the main window keeps the position.
    m_Main->SelectItem(2);
    m_Main->OnCalculate();
    EXPECT_EQ(m_Main->m_Book.m_Warrant[2].m_Quantity, 2500.0);

    // A bad text: the message, nothing stored.
    TypeIntoCell(RowOf("トヨタ コール"), C::Quantity, QStringLiteral("abc"));
    EXPECT_EQ(m_Messages, QStringList{QStringLiteral("数量: 数値を入力してください。")});
    EXPECT_EQ(m_Main->m_Book.m_Warrant[2].m_Quantity, 2500.0);
    ASSERT_NE(Editor(), nullptr);  // open again for another try, its text selected
    EXPECT_EQ(Editor()->selectedText(), QStringLiteral("abc"));
    QTest::keyClick(Editor(), Qt::Key_Escape);
    EXPECT_EQ(Editor(), nullptr);

    // An empty cell clears that part of the position, and its key goes from the file.
    TypeIntoCell(RowOf("トヨタ コール"), C::Quantity, QString());
    EXPECT_FALSE(m_Main->m_Book.m_Warrant[2].m_Quantity.has_value());
    EXPECT_FALSE(FileBytes().contains("Quantity="));
    EXPECT_TRUE(Cell(RowOf("トヨタ コール"), C::MarketValue).isEmpty());
}

TEST_F(CompareWindow, ARowWithoutVolatilitySaysWhyAndShowsNoFigure) {
    m_Main->OnAdd();
    auto* bid = m_Main->findChild<QLineEdit*>(QString::number(IDC_PRICE_L));
    auto* ask = m_Main->findChild<QLineEdit*>(QString::number(IDC_PRICE_H));
    auto* strike = m_Main->findChild<QLineEdit*>(QString::number(IDC_STRIKE_PRICE));
    // A put under its intrinsic value: 1 yen for a strike 300 yen above the share.
    for (QRadioButton* radio : m_Main->findChildren<QRadioButton*>()) {
        if (radio->objectName() == QString::number(IDC_KIND_PUT)) {
            radio->setChecked(true);
        }
    }
    strike->setText(QStringLiteral("1300"));
    bid->setText(QStringLiteral("1"));
    ask->setText(QStringLiteral("1"));
    m_Main->OnCalculate();
    const int row = 3;
    // "—" where the figures would be, as the main window marks them.
    EXPECT_EQ(Cell(row, C::Volatility), QStringLiteral("—"));
    EXPECT_EQ(Cell(row, C::EffectiveGearing), QStringLiteral("—"));
    EXPECT_EQ(Cell(row, C::StrikePrice), QStringLiteral("1300.0"));
    EXPECT_EQ(Cell(row, C::Spread), QStringLiteral("0.00"));  // the quotes alone give it
    EXPECT_TRUE(Cell(row, C::MarketValue).isEmpty());         // nothing held
    EXPECT_TRUE(Model()
                    ->index(row, static_cast<int>(C::Volatility))
                    .data(Qt::ToolTipRole)
                    .toString()
                    .contains(QStringLiteral("ボラティリティの予測失敗")));
}

TEST_F(CompareWindow, CtrlCAndTheCsvFileHoldTheRowsShown) {
    auto* filter = Window()->findChild<QLineEdit*>(QStringLiteral("compareFilter"));
    filter->setText(QStringLiteral("トヨタ"));
    View()->setFocus();
    QTest::keyClick(View(), Qt::Key_C, Qt::ControlModifier);
    const QStringList lines = QApplication::clipboard()->text().split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3);  // header, トヨタ, 合計
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("名称\t種別\t原資産価値")));
    EXPECT_TRUE(lines[1].startsWith(
        QStringLiteral("トヨタ コール\tコール\t1000.0\t1000.0\t180\t9.00\t10.00")));
    EXPECT_TRUE(lines[2].startsWith(QStringLiteral("合計\t")));

    const QString path = m_Dir.filePath("比較");
    SetSaveFileNameHandler([&](const SaveFileNameRequest&) { return path; });
    Window()->OnSaveCsv();
    QFile csv(path + ".csv");
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QByteArray bytes = csv.readAll();
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
    EXPECT_EQ(bytes.count("\r\n"), 3);
    EXPECT_TRUE(bytes.contains(QStringLiteral("トヨタ コール,コール,1000.0").toUtf8()));
}

TEST_F(CompareWindow, ThePlacementIsKeptOnlyOnceTheWindowWasPlaced) {
    m_Main->OnCalculate();
    EXPECT_FALSE(FileBytes().contains("[Compare]"));  // open, not placed yet
    Window()->move(150, 160);
    m_Main->close();
    const QByteArray file = FileBytes();
    EXPECT_TRUE(file.contains(InNewFileLineEnds("[Compare]\nWinCompareX=")));
    CWarrantBook saved;
    saved.Load();
    EXPECT_TRUE(saved.m_ComparePlaced);
    EXPECT_EQ(saved.m_WinCompareSX, m_Main->m_Book.m_WinCompareSX);
}

TEST_F(CompareWindow, RowsFollowUndoAndRedoAndATypedPositionIsUndoneLikeAStore) {
    m_Main->SelectItem(1);
    m_Main->OnDelete();
    EXPECT_EQ(Names(), (QStringList{"ソニー コール", "トヨタ コール"}));
    m_Main->Undo();
    EXPECT_EQ(Names(), (QStringList{"ソニー コール", "ｿﾆｰ ﾌﾟｯﾄ", "トヨタ コール"}));
    m_Main->SelectItem(2);
    m_Main->OnMoveUp();
    EXPECT_EQ(Names(), (QStringList{"ソニー コール", "トヨタ コール", "ｿﾆｰ ﾌﾟｯﾄ"}));
    m_Main->Undo();
    EXPECT_EQ(Names(), (QStringList{"ソニー コール", "ｿﾆｰ ﾌﾟｯﾄ", "トヨタ コール"}));
    m_Main->Redo();
    EXPECT_EQ(Names(), (QStringList{"ソニー コール", "トヨタ コール", "ｿﾆｰ ﾌﾟｯﾄ"}));

    TypeIntoCell(RowOf("ソニー コール"), C::Quantity, QStringLiteral("1000"));
    EXPECT_EQ(Cell(RowOf("ソニー コール"), C::Quantity), QStringLiteral("1000"));
    m_Main->Undo();
    EXPECT_FALSE(m_Main->m_Book.m_Warrant[0].m_Quantity.has_value());
    EXPECT_TRUE(Cell(RowOf("ソニー コール"), C::Quantity).isEmpty());
}

// A book far longer than the rows a column is first measured on, each warrant held: the 合計
// row's sums are three digits wider than any row's figures, and its cells show them whole, as
// the first rows show theirs.
class CompareWindowLongBook : public CompareWindow {
  protected:
    std::vector<CWarrant> Book() const override {
        std::vector<CWarrant> book;
        for (int i = 0; i < 300; ++i) {
            CWarrant w = Named("コール", {.strike = 1100, .priceL = 4.5, .priceH = 5.5});
            w.m_Name += ' ';
            w.m_Name += std::to_string(i);
            w.m_Quantity = 1e9;
            w.m_CostPrice = 4;
            book.push_back(w);
        }
        return book;
    }
};

TEST_F(CompareWindowLongBook, TheTotalRowAndTheFirstRowsFitTheirColumns) {
    const int total = Model()->rowCount() - 1;
    ASSERT_EQ(total, 300);
    for (C column : {C::Name, C::MarketValue, C::Gain, C::TimeDecay, C::ForecastGain}) {
        // The names stand in their own view beside the table.
        const auto* names = Window()->findChild<QTableView*>(QStringLiteral("compareNames"));
        const int width = column == C::Name ? names->columnWidth(0)
                                            : View()->columnWidth(static_cast<int>(column));
        for (int row : {0, 1, total}) {
            const QString text = Cell(row, column);
            ASSERT_FALSE(text.isEmpty()) << "row " << row;
            QFont font = View()->font();
            font.setBold(row == total);
            EXPECT_GT(width, QFontMetrics(font).horizontalAdvance(text))
                << "column " << static_cast<int>(column) << ", row " << row << ": "
                << text.toStdString();
        }
    }
    EXPECT_GE(Cell(total, C::MarketValue).size(), Cell(0, C::MarketValue).size() + 3);
}

// The filter row's two groups (the filter with the kinds, and the commands) stand side by side
// in a wide window and one under the other in a narrow one (a small screen at scale 2): never
// one control over another, never one past the row's end.
TEST_F(CompareWindow, TheFilterRowWrapsRatherThanLayControlsOverEachOther) {
    QWidget* window = Window();
    QList<QWidget*> controls = {window->findChild<QLineEdit*>(QStringLiteral("compareFilter"))};
    for (QRadioButton* kind : window->findChildren<QRadioButton*>()) {
        controls << kind;
    }
    for (QPushButton* command : window->findChildren<QPushButton*>()) {
        controls << command;
    }
    ASSERT_EQ(controls.size(), 1 + 3 + 4);
    const auto placed = [&](QWidget* w) { return QRect(w->mapTo(window, QPoint()), w->size()); };
    const auto top = [&](QWidget* w) { return placed(w).top(); };
    for (const int width : {1100, 520}) {
        window->resize(width, window->height());
        QTest::qWait(0);
        QCoreApplication::sendPostedEvents();
        SCOPED_TRACE(width);
        for (QWidget* a : controls) {
            EXPECT_TRUE(window->rect().contains(placed(a))) << a->metaObject()->className();
            for (QWidget* b : controls) {
                if (a != b) {
                    EXPECT_FALSE(placed(a).intersects(placed(b)))
                        << a->metaObject()->className() << " " << b->metaObject()->className();
                }
            }
        }
        const bool oneLine = top(controls.first()) == top(controls.last());
        EXPECT_EQ(oneLine, width == 1100);
    }
}
