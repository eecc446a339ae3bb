// Typing a position into 銘柄比較 as the user does, with the keys and the mouse: however the
// editor opens its old text is replaced by what is typed, Esc restores it, Enter and Tab store
// at once (before a command already waiting in the event queue), a value outside the
// position's range is refused with a box that names the column, a value the cell showed is
// accepted back unchanged, and what is being typed when the main window closes or the session
// ends is stored and saved.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QHeaderView>
#include <QSpontaneKeyEvent>
#include <cmath>
#include <functional>
#include <optional>

#include "CompareWindowFixture.h"
#include "ContextMenu.h"
#include "DialogBuilder.h"
#include "NewFileLineEnds.h"

using namespace compare_test;

namespace {

const QString kQuantityRange =
    QStringLiteral("数量は 1 以上 1,000,000,000 以下の整数で入力してください。");
const QString kCostRange =
    QStringLiteral("取得単価は 0 以上 1,000,000,000 以下で入力してください。");

// トヨタ コール holds 1000 warrants bought at 9.5 yen.
class CompareEditing : public CompareWindow {
  protected:
    std::vector<CWarrant> Book() const override {
        std::vector<CWarrant> book = ThreeWarrants();
        book[2].m_Quantity = 1000;
        book[2].m_CostPrice = 9.5;
        return book;
    }

    const CWarrant& Toyota() const { return m_Main->m_Book.m_Warrant[2]; }
    int ToyotaRow() const { return RowOf(QStringLiteral("トヨタ コール")); }
    // The keys go where the focus is, as the keyboard's do.
    void TypeAtFocus(const QString& text) {
        if (text.isEmpty() || text.front().unicode() >= 0x80) {
            Type(Window()->focusWidget(), text);
            return;
        }
        for (QChar c : text) {
            Type(Window()->focusWidget(), QString(c));
        }
    }
    void PressAtFocus(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) {
        QTest::keyClick(Window()->focusWidget(), key, modifiers);
    }
    void MakeCurrent(int row, C column) {
        View()->setFocus();
        View()->setCurrentIndex(Model()->index(row, static_cast<int>(column)));
    }
    // The book's record named so.
    const CWarrant& Named(const char* name) const {
        for (int i = 0; i < m_Main->m_Book.m_nWarrant; ++i) {
            if (m_Main->m_Book.m_Warrant[i].m_Name == name) {
                return m_Main->m_Book.m_Warrant[i];
            }
        }
        ADD_FAILURE() << "no warrant " << name;
        return m_Main->m_Book.m_Warrant[0];
    }
    // The quantity the settings file holds for the warrant named so.
    std::optional<double> SavedQuantity(const char* name) const {
        CWarrantBook saved;
        saved.Load();
        for (int i = 0; i < saved.m_nWarrant; ++i) {
            if (saved.m_Warrant[i].m_Name == name) {
                return saved.m_Warrant[i].m_Quantity;
            }
        }
        ADD_FAILURE() << "no warrant " << name << " in the file";
        return std::nullopt;
    }
};

}  // namespace

TEST_F(CompareEditing, TabToTheNextCellAfterAStoreThenTypingReplacesItsText) {
    DoubleClickCell(ToyotaRow(), C::Quantity);
    TypeAtFocus(QStringLiteral("2500"));
    PressAtFocus(Qt::Key_Tab);
    LetEventsRun();
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(Editor()->selectedText(), QStringLiteral("9.5"));
    TypeAtFocus(QStringLiteral("12"));
    PressAtFocus(Qt::Key_Return);
    LetEventsRun();
    EXPECT_EQ(Toyota().m_Quantity, 2500.0);
    EXPECT_EQ(Toyota().m_CostPrice, 12.0);  // not 9.512
    EXPECT_TRUE(
        FileBytes().contains(InNewFileLineEnds("Quantity=2500.000000\nCostPrice=12.000000\n")));
    EXPECT_TRUE(m_Messages.isEmpty());
}

TEST_F(CompareEditing, HoweverTheEditorOpensTypingReplacesTheOldText) {
    const struct {
        const char* way;
        std::function<void()> open;
        QString typed;
    } ways[] = {
        {"double-click", [this] { DoubleClickCell(ToyotaRow(), C::CostPrice); }, "12"},
        {"F2",
         [this] {
             MakeCurrent(ToyotaRow(), C::CostPrice);
             PressAtFocus(Qt::Key_F2);
         },
         "12"},
        // The first key opens the editor and is its first character.
        {"typing straight", [this] { MakeCurrent(ToyotaRow(), C::CostPrice); }, "12"},
        // With the input method on, its first commit opens the editor.
        {"input method", [this] { MakeCurrent(ToyotaRow(), C::CostPrice); },
         QStringLiteral("１２")},
        {"Tab from the cell before",
         [this] {
             DoubleClickCell(ToyotaRow(), C::Quantity);
             PressAtFocus(Qt::Key_Tab);
         },
         "12"},
        {"Shift+Tab from the cell after",
         [this] {
             DoubleClickCell(ToyotaRow(), C::Quantity);
             PressAtFocus(Qt::Key_Tab);  // into 取得単価, then back
             PressAtFocus(Qt::Key_Backtab);
             PressAtFocus(Qt::Key_Tab);
         },
         "12"},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        way.open();
        LetEventsRun();
        TypeAtFocus(way.typed);
        ASSERT_NE(Editor(), nullptr);
        EXPECT_EQ(Editor()->text(), way.typed);
        PressAtFocus(Qt::Key_Return);
        LetEventsRun();
        EXPECT_EQ(Editor(), nullptr);
        EXPECT_EQ(Toyota().m_CostPrice, 12.0);
        EXPECT_EQ(Toyota().m_Quantity, 1000.0);
        m_Main->Undo();  // back to 9.5 for the next way
        ASSERT_EQ(Toyota().m_CostPrice, 9.5);
    }
    EXPECT_TRUE(m_Messages.isEmpty());
}

TEST_F(CompareEditing, EscRestoresTheOldTextAndStoresNothing) {
    const QByteArray before = FileBytes();
    // What the main window's menu offers to undo, as a right click on it shows.
    const auto undoEntry = [this] {
        return ChooseFromContextMenu(m_Main.get(), QPoint(165, 100), -1).value(0);
    };
    const QString undoBefore = undoEntry();
    DoubleClickCell(ToyotaRow(), C::CostPrice);
    TypeAtFocus(QStringLiteral("77"));
    PressAtFocus(Qt::Key_Escape);
    LetEventsRun();
    EXPECT_EQ(Editor(), nullptr);
    EXPECT_TRUE(Window()->isVisible());  // Esc left the cell, not the window
    EXPECT_EQ(Cell(ToyotaRow(), C::CostPrice), QStringLiteral("9.50"));
    EXPECT_EQ(Toyota().m_CostPrice, 9.5);
    EXPECT_EQ(undoEntry(), undoBefore);  // nothing new to undo
    EXPECT_EQ(FileBytes(), before);
}

TEST_F(CompareEditing, APositionOutOfItsRangeIsRefusedWithABoxThatNamesTheColumn) {
    const struct {
        C column;
        QString typed;
        std::optional<double> stored;  // empty: cleared
        QString refusal;               // set: refused with this box
        bool pasted = false;
    } cases[] = {
        {C::Quantity, "-5", {}, kQuantityRange},
        {C::Quantity, "0.5", {}, kQuantityRange},  // warrants are held whole
        {C::Quantity, "1e300", {}, kQuantityRange},
        {C::Quantity, "1000000001", {}, kQuantityRange},
        {C::Quantity, "1,000,000,000", 1e9, {}},
        {C::Quantity, "1", 1.0, {}},
        {C::Quantity, "0", std::nullopt, {}},  // none held: cleared
        {C::Quantity, "2,500\n", 2500.0, {}, /*pasted=*/true},
        {C::CostPrice, "-1", {}, kCostRange},
        {C::CostPrice, "1e300", {}, kCostRange},
        {C::CostPrice, "1000000000.5", {}, kCostRange},
        {C::CostPrice, "0", 0.0, {}},  // a warrant given
        {C::CostPrice, "1e9", 1e9, {}},
        // A decimal comma, as a comma locale writes it, is no number here.
        {C::CostPrice, "9,5", {}, QStringLiteral("取得単価: 数値を入力してください。")},
        {C::CostPrice, QStringLiteral("１２．５"), 12.5, {}},
        {C::CostPrice, " 7.25\t", 7.25, {}, /*pasted=*/true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        const QByteArray fileBefore = FileBytes();
        const CWarrant before = Toyota();
        m_Messages.clear();
        DoubleClickCell(ToyotaRow(), c.column);
        if (c.pasted) {
            QApplication::clipboard()->setText(c.typed);
            PressAtFocus(Qt::Key_V, Qt::ControlModifier);
        } else {
            TypeAtFocus(c.typed);
        }
        PressAtFocus(Qt::Key_Return);
        LetEventsRun();
        const std::optional<double>& field =
            c.column == C::Quantity ? Toyota().m_Quantity : Toyota().m_CostPrice;
        if (!c.refusal.isEmpty()) {
            EXPECT_EQ(m_Messages, QStringList{c.refusal});
            EXPECT_EQ(Toyota().m_Quantity, before.m_Quantity);
            EXPECT_EQ(Toyota().m_CostPrice, before.m_CostPrice);
            EXPECT_EQ(FileBytes(), fileBefore);
            // The editor stays, its text selected for another try; Esc leaves it.
            ASSERT_NE(Editor(), nullptr);
            EXPECT_EQ(Editor()->selectedText(), Editor()->text());
            PressAtFocus(Qt::Key_Escape);
            EXPECT_EQ(Cell(ToyotaRow(), C::Quantity), QStringLiteral("1000"));
            continue;
        }
        EXPECT_TRUE(m_Messages.isEmpty());
        EXPECT_EQ(Editor(), nullptr);
        EXPECT_EQ(field, c.stored);
        m_Main->Undo();
        ASSERT_EQ(Toyota().m_Quantity, 1000.0);
        ASSERT_EQ(Toyota().m_CostPrice, 9.5);
    }
}

// A command already waiting (a busy event loop: the click came while the editor still had its
// Enter or Tab to handle) runs after the store, which goes to the warrant typed for.
TEST_F(CompareEditing, AStoreGoesToItsWarrantWhenAMoveDownIsAlreadyWaiting) {
    m_Main->SelectItem(1);  // ｿﾆｰ ﾌﾟｯﾄ, which 下へ swaps with トヨタ
    DoubleClickCell(RowOf(QStringLiteral("ｿﾆｰ ﾌﾟｯﾄ")), C::Quantity);
    TypeAtFocus(QStringLiteral("4242"));
    auto* down = FindControlAs<QAbstractButton>(*m_Main, IDC_MOVE_DOWN);
    QMetaObject::invokeMethod(down, &QAbstractButton::click, Qt::QueuedConnection);
    PressAtFocus(Qt::Key_Return);
    LetEventsRun();
    EXPECT_EQ(ListName(2), QStringLiteral("ｿﾆｰ ﾌﾟｯﾄ"));  // the move ran
    EXPECT_EQ(Named("ｿﾆｰ ﾌﾟｯﾄ").m_Quantity, 4242.0);
    EXPECT_EQ(Named("トヨタ コール").m_Quantity, 1000.0);
    EXPECT_EQ(SavedQuantity("ｿﾆｰ ﾌﾟｯﾄ"), 4242.0);
    EXPECT_EQ(SavedQuantity("トヨタ コール"), 1000.0);
}

TEST_F(CompareEditing, AStoreGoesToItsWarrantWhenADeleteIsAlreadyWaiting) {
    m_Main->SelectItem(0);  // ソニー コール, deleted
    DoubleClickCell(ToyotaRow(), C::Quantity);
    TypeAtFocus(QStringLiteral("4242"));
    auto* remove = FindControlAs<QAbstractButton>(*m_Main, IDC_DELETE);
    QMetaObject::invokeMethod(remove, &QAbstractButton::click, Qt::QueuedConnection);
    PressAtFocus(Qt::Key_Tab);
    LetEventsRun();
    ASSERT_EQ(m_Main->m_Book.m_nWarrant, 2);  // the delete ran
    EXPECT_EQ(Named("トヨタ コール").m_Quantity, 4242.0);
    EXPECT_FALSE(Named("ｿﾆｰ ﾌﾟｯﾄ").m_Quantity.has_value());
    EXPECT_EQ(SavedQuantity("トヨタ コール"), 4242.0);
}

TEST_F(CompareEditing, ARowReSortedByItsOwnStoreKeepsTheEditorOnItsWarrant) {
    // Sorted by 数量 from the largest: トヨタ (1000) first, the warrants without a position after
    // it.
    QHeaderView* header = View()->horizontalHeader();
    const int column = static_cast<int>(C::Quantity);
    View()->scrollTo(Model()->index(0, column));
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(column) + 5, header->height() / 2));
    ASSERT_EQ(ToyotaRow(), 0);
    TypeIntoCell(RowOf(QStringLiteral("ソニー コール")), C::Quantity, QStringLiteral("500"));
    ASSERT_EQ(RowOf(QStringLiteral("ソニー コール")), 1);  // after トヨタ now
    // 数量 of ソニー, Tab: the store moves its row, the editor follows it into 取得単価.
    DoubleClickCell(RowOf(QStringLiteral("ソニー コール")), C::Quantity);
    TypeAtFocus(QStringLiteral("5000"));
    PressAtFocus(Qt::Key_Tab);
    LetEventsRun();
    EXPECT_EQ(RowOf(QStringLiteral("ソニー コール")), 0);
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(View()->currentIndex(), Model()->index(0, static_cast<int>(C::CostPrice)));
    EXPECT_EQ(Window()->focusWidget(), Editor());
    TypeAtFocus(QStringLiteral("3"));
    PressAtFocus(Qt::Key_Return);
    LetEventsRun();
    EXPECT_EQ(Named("ソニー コール").m_Quantity, 5000.0);
    EXPECT_EQ(Named("ソニー コール").m_CostPrice, 3.0);
    EXPECT_EQ(Toyota().m_CostPrice, 9.5);
    EXPECT_TRUE(m_Messages.isEmpty());
}

TEST_F(CompareEditing, APositionBeingTypedIsStoredAndSavedWhenTheSessionEnds) {
    DoubleClickCell(ToyotaRow(), C::Quantity);
    TypeAtFocus(QStringLiteral("777"));
    m_Main->OnEndSession();  // what SIGTERM, SIGHUP and the logout run
    EXPECT_EQ(Toyota().m_Quantity, 777.0);
    EXPECT_EQ(SavedQuantity("トヨタ コール"), 777.0);
    EXPECT_TRUE(m_Messages.isEmpty());
}

TEST_F(CompareEditing, APositionBeingTypedIsStoredWhenTheMainWindowClosesUnlessRefused) {
    DoubleClickCell(ToyotaRow(), C::Quantity);
    TypeAtFocus(QStringLiteral("-5"));
    m_Main->close();
    EXPECT_EQ(m_Messages, QStringList{kQuantityRange});
    EXPECT_TRUE(m_Main->isVisible());  // kept open, as for a field that does not read
    ASSERT_NE(Editor(), nullptr);
    TypeAtFocus(QStringLiteral("777"));
    m_Main->close();
    EXPECT_FALSE(m_Main->isVisible());
    EXPECT_EQ(SavedQuantity("トヨタ コール"), 777.0);
}

// The close box of the comparison window, as the window system sends it.
TEST_F(CompareEditing, ThePositionBeingTypedIsStoredWhenItsWindowIsClosed) {
    const auto closeBox = [this] {
        QCloseEvent close;
        QSpontaneKeyEvent::setSpontaneous(&close);
        QApplication::instance()->notify(Window(), &close);  // sendEvent would make it ours
        return close.isAccepted();
    };
    DoubleClickCell(ToyotaRow(), C::Quantity);
    TypeAtFocus(QStringLiteral("0.5"));
    EXPECT_FALSE(closeBox());  // refused: told, and the window stays with the text
    EXPECT_EQ(m_Messages, QStringList{kQuantityRange});
    ASSERT_NE(Editor(), nullptr);
    TypeAtFocus(QStringLiteral("600"));
    EXPECT_TRUE(closeBox());
    EXPECT_EQ(Toyota().m_Quantity, 600.0);
    EXPECT_EQ(SavedQuantity("トヨタ コール"), 600.0);
}

namespace {

// A settings file written by hand, holding positions the typed rules would refuse or that
// have more digits than a cell shows.
class CompareHandWritten : public CompareEditing {
  protected:
    std::vector<CWarrant> Book() const override { return {}; }
    QByteArray SettingsFile() const override {
        return "[Warrant]\nnWarrant=4\n"
               "[Warrant000]\nName=A\nPriceL=9\nPriceH=10\nStockPrice=1000\nStrikePrice=1000\n"
               "Ratio=0.1\nInterestRate=1\nExpiryYear=2030\nExpiryMonth=6\nExpiryDay=30\n"
               "TodayYear=2029\nTodayMonth=12\nTodayDay=25\nQuantity=nan\nCostPrice=-3\n"
               "[Warrant001]\nName=B\nQuantity=0.1234567890123456789\nCostPrice=1e300\n"
               "[Warrant002]\nName=C\nQuantity=-5\nCostPrice=0.1234567890123456789\n"
               "[Warrant003]\nName=D\nQuantity=2.5\nCostPrice=inf\n";
    }
};

bool SameValue(const std::optional<double>& a, const std::optional<double>& b) {
    if (a.has_value() != b.has_value()) {
        return false;
    }
    return !a || (std::isnan(*a) ? std::isnan(*b) : *a == *b);
}

}  // namespace

TEST_F(CompareHandWritten, ACellConfirmedUnchangedWithEnterIsAcceptedBackAsItStands) {
    const QByteArray before = FileBytes();
    for (int book = 0; book < m_Main->m_Book.m_nWarrant; ++book) {
        for (C column : {C::Quantity, C::CostPrice}) {
            const CWarrant stored = m_Main->m_Book.m_Warrant[book];
            SCOPED_TRACE(stored.m_Name + (column == C::Quantity ? " 数量" : " 取得単価"));
            DoubleClickCell(book, column);  // in book order: the row is the position
            ASSERT_NE(Editor(), nullptr);
            PressAtFocus(Qt::Key_Return);
            LetEventsRun();
            EXPECT_EQ(Editor(), nullptr);
            EXPECT_TRUE(SameValue(m_Main->m_Book.m_Warrant[book].m_Quantity, stored.m_Quantity));
            EXPECT_TRUE(SameValue(m_Main->m_Book.m_Warrant[book].m_CostPrice, stored.m_CostPrice));
        }
    }
    EXPECT_TRUE(m_Messages.isEmpty()) << m_Messages.join('\n').toStdString();
    EXPECT_EQ(FileBytes(), before);  // nothing stored, nothing saved
}
