// The main window's undo: each kind of change undone and redone by key and from the menu, with
// the list, the selection and the saved file afterwards; and every change of the book, made by
// any path, told through the window's one BookChanged signal.
#include <gtest/gtest.h>

#include <QSignalSpy>
#include <functional>

#include "ContextMenu.h"
#include "SimulatorWindowFixture.h"

namespace {

class MainWindowUndo : public SimulatorWindow {
  protected:
    QStringList Names() const {
        QStringList names;
        for (int i = 0; i < List()->count(); ++i) {
            names << List()->item(i)->text();
        }
        return names;
    }
    QStringList StoredNames() const {
        QStringList names;
        for (int i = 0; i < m_Window->m_Book.m_nWarrant; ++i) {
            names << QString::fromStdString(m_Window->m_Book.m_Warrant[i].m_Name);
        }
        return names;
    }
    QStringList SavedNames() const {
        CWarrantBook saved;
        saved.Load();
        QStringList names;
        for (int i = 0; i < saved.m_nWarrant; ++i) {
            names << QString::fromStdString(saved.m_Warrant[i].m_Name);
        }
        return names;
    }
    // The menu's undo entry, as a right click on the window shows it.
    QString UndoEntry() {
        QWidget* focus = QApplication::focusWidget();
        const QString entry = ChooseFromContextMenu(m_Window.get(), QPoint(165, 100), -1).value(0);
        m_Window->activateWindow();  // back from the menu, as the user is
        EXPECT_TRUE(QTest::qWaitForWindowActive(m_Window.get()));
        if (focus != nullptr) {
            focus->setFocus();
        }
        return entry;
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
    void Undo() { Key(Qt::Key_Z, Qt::ControlModifier); }
    void RedoByShiftZ() { Key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier); }
    void RedoByY() { Key(Qt::Key_Y, Qt::ControlModifier); }
};

struct UndoCase {
    const char* what;
    std::function<void()> change;
    QStringList after;   // the list after the change (and after its redo)
    int selectedAfter;   // and the selection
    QString undoText;    // what the menu says it undoes
    int selectedUndone;  // the selection once undone
};

TEST_F(MainWindowUndo, EachKindOfChangeIsUndoneAndRedone) {
    const QStringList abc{"A", "B", "C"};
    const UndoCase cases[] = {
        {"delete",
         [this] {
             m_Window->SelectItem(1);
             Click(IDC_DELETE);
         },
         {"A", "C"},
         1,
         "削除「B」",
         1},
        {"add", [this] { Click(IDC_ADD); }, {"A", "B", "C", "A"}, 3, "追加「A」", 2},
        {"move down", [this] { Click(IDC_MOVE_DOWN); }, {"B", "A", "C"}, 1, "下へ「A」", 0},
        {"move up",
         [this] {
             m_Window->SelectItem(2);
             Click(IDC_MOVE_UP);
         },
         {"A", "C", "B"},
         1,
         "上へ「C」",
         2},
        {"stored edit",
         [this] {
             Type(IDC_NAME, QStringLiteral("Z"));
             Leave();
         },
         {"Z", "B", "C"},
         0,
         "変更「Z」",
         0},
    };
    for (const UndoCase& c : cases) {
        SCOPED_TRACE(c.what);
        WriteSampleBook(3);
        Open();
        Leave();
        c.change();
        ASSERT_EQ(Names(), c.after);
        EXPECT_EQ(UndoEntry(),
                  QStringLiteral("元に戻す: ") + c.undoText + QStringLiteral("\tCtrl+Z"));
        const QStringList savedBefore = SavedNames();

        List()->setFocus();
        Undo();
        EXPECT_EQ(Names(), abc);
        EXPECT_EQ(StoredNames(), abc);
        EXPECT_EQ(m_Window->GetSelectedIndex(), c.selectedUndone);
        EXPECT_EQ(Edit(IDC_NAME)->text(), Names()[c.selectedUndone]);
        EXPECT_EQ(SavedNames(), savedBefore) << "an undo is saved by the next store";

        RedoByShiftZ();
        EXPECT_EQ(Names(), c.after);
        EXPECT_EQ(StoredNames(), c.after);
        EXPECT_EQ(m_Window->GetSelectedIndex(), c.selectedAfter);
        Undo();
        RedoByY();
        EXPECT_EQ(StoredNames(), c.after);

        Undo();
        Key(Qt::Key_F5, Qt::NoModifier);  // the next store saves the undone book
        EXPECT_EQ(SavedNames(), abc);
        m_Window.reset();
    }
}

TEST_F(MainWindowUndo, TheMenuSaysWhatItUndoesAndRedoes) {
    WriteSampleBook(3);
    Open();
    m_Window->SelectItem(1);
    Click(IDC_DELETE);
    // Down once: the first entry open to it, the undo.
    QStringList entries = ChooseFromContextMenu(m_Window.get(), QPoint(165, 100), 1);
    ASSERT_GE(entries.size(), 2);
    EXPECT_EQ(entries[0], QStringLiteral("元に戻す: 削除「B」\tCtrl+Z"));
    EXPECT_EQ(entries[1], QStringLiteral("やり直し\tCtrl+Shift+Z"));
    EXPECT_EQ(Names(), (QStringList{"A", "B", "C"}));
    // Nothing left to undo: Down goes past the greyed entry to the redo.
    entries = ChooseFromContextMenu(m_Window.get(), QPoint(165, 100), 1);
    EXPECT_EQ(entries[0], QStringLiteral("元に戻す\tCtrl+Z"));
    EXPECT_EQ(entries[1], QStringLiteral("やり直し: 削除「B」\tCtrl+Shift+Z"));
    EXPECT_EQ(Names(), (QStringList{"A", "C"}));
}

// Ctrl+Z in a field still takes back what was typed there; the book is untouched.
TEST_F(MainWindowUndo, CtrlZWhileTypingUndoesTheTyping) {
    WriteSampleBook(2);
    Open();
    m_Window->SelectItem(1);
    Click(IDC_DELETE);
    Type(IDC_PRICE_L, QStringLiteral("99"));
    QTest::keyClick(Edit(IDC_PRICE_L), Qt::Key_Z, Qt::ControlModifier);
    EXPECT_NE(Edit(IDC_PRICE_L)->text(), QStringLiteral("99"));
    EXPECT_EQ(Names(), (QStringList{"A"}));
}

// Whatever the path (typed and left, a date, call or put, add, delete, move, a write-back by a
// selection change, undo, redo), the book never changes without BookChanged telling of it.
TEST_F(MainWindowUndo, EveryChangeOfTheBookIsToldThroughBookChanged) {
    WriteSampleBook(3);
    Open();
    Leave();
    std::vector<CWarrant> told;
    int rowsChanged = 0;
    const auto snapshot = [&] {
        return std::vector<CWarrant>(m_Window->m_Book.m_Warrant,
                                     m_Window->m_Book.m_Warrant + m_Window->m_Book.m_nWarrant);
    };
    told = snapshot();
    QObject::connect(m_Window.get(), &CSimulatorDlg::BookChanged, [&](int index) {
        rowsChanged += index == CSimulatorDlg::kRowsChanged;
        told = snapshot();
    });
    const std::pair<const char*, std::function<void()>> steps[] = {
        {"typed",
         [&] {
             Type(IDC_PRICE_L, QStringLiteral("12"));
             Leave();
         }},
        {"put", [&] { ClickRadio(IDC_KIND_PUT); }},
        {"date",
         [&] {
             auto* picker = FindControlAs<DateTimeCtrl>(*m_Window, IDC_EXPIRY);
             picker->setDate(picker->date().addDays(3));
         }},
        {"add", [&] { Click(IDC_ADD); }},
        {"down",
         [&] {
             m_Window->SelectItem(0);
             Click(IDC_MOVE_DOWN);
         }},
        {"delete", [&] { Click(IDC_DELETE); }},
        {"write-back",
         [&] {
             ClickRadio(IDC_MODE_PRICE);
             Type(IDC_FORECAST_PRICE, QStringLiteral("33"));
             m_Window->SelectItem(2);
         }},
        {"undo", [&] { m_Window->Undo(); }},
        {"redo", [&] { m_Window->Redo(); }},
    };
    for (const auto& [what, step] : steps) {
        const std::vector<CWarrant> before = snapshot();
        step();
        EXPECT_NE(snapshot(), before) << what << ": the step changes the book";
        EXPECT_EQ(told, snapshot()) << what;
    }
    EXPECT_GE(rowsChanged, 3);
}

}  // namespace
