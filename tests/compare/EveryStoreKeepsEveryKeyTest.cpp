// Every key of the book's table, set to a value of its own, survives a store from each window
// that stores: the main window's calculation and a cell typed in 銘柄比較. A key the storing
// window does not edit keeps the slot's value; the keys it edits come back as it shows them.
// The book's own keys of 銘柄比較's view (its columns, sort, filter, widths) survive them too.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTableView>
#include <QTest>
#include <algorithm>
#include <string>
#include <vector>

#include "CompareDlg.h"
#include "MainWindowFixture.h"
#include "Resources.h"
#include "StoredBook.h"

namespace {

// The keys on which two records differ as the file keeps them, by name.
std::vector<std::string> DifferentKeys(const CWarrant& a, const CWarrant& b) {
    std::vector<std::string> keys;
    for (const WarrantKey& key : WarrantKeys()) {
        if (stored_book::StoredText(key, a) != stored_book::StoredText(key, b)) {
            keys.push_back(key.key);
        }
    }
    return keys;
}

class EveryStore : public MainWindowFixture {
  protected:
    void SetUp() override {
        SetDistinctKeys(m_Stored, 0);
        CWarrant other;
        SetDistinctKeys(other, 1);
        OpenWith({m_Stored, other});
    }
    const CWarrant& Slot() const { return m_Main->m_Book.m_Warrant[0]; }
    // The first warrant as the saved file has it.
    CWarrant Saved() const {
        auto book = std::make_unique<CWarrantBook>();
        book->Load();
        return book->m_Warrant[0];
    }

    CWarrant m_Stored;
};

TEST_F(EveryStore, AStoreOfTheMainWindowKeepsEveryKey) {
    m_Main->OnCommand(IDC_CALCULATE);
    EXPECT_EQ(DifferentKeys(Slot(), m_Stored), std::vector<std::string>{});
    EXPECT_EQ(DifferentKeys(Saved(), m_Stored), std::vector<std::string>{});
}

TEST_F(EveryStore, ACellTypedIn銘柄比較ChangesItsKeyAloneAndKeepsEveryOther) {
    m_Main->OnCommand(ID_COMPARE);
    ASSERT_NE(m_Main->Windows().Compare(), nullptr);
    auto* view =
        m_Main->Windows().Compare()->findChild<QTableView*>(QStringLiteral("compareTable"));
    ASSERT_NE(view, nullptr);
    CWarrant expected = m_Stored;
    double typed = 4321;
    for (const EditedColumn& column : EditedColumns()) {
        const QModelIndex cell = view->model()->index(0, static_cast<int>(column.column));
        // F2 on the cell, the number, Enter.
        view->setFocus();
        view->setCurrentIndex(cell);
        QTest::keyClick(view, Qt::Key_F2);
        QWidget* editor = m_Main->Windows().Compare()->focusWidget();
        ASSERT_NE(editor, view);
        QTest::keyClicks(editor, QString::number(++typed));
        QTest::keyClick(editor, Qt::Key_Return);
        std::visit(stored_book::Overloaded{
                       [&](std::optional<double> CWarrant::*number) { expected.*number = typed; },
                       [&](CString CWarrant::*text) {
                           expected.*text = QString::number(typed).toStdString();
                       },
                   },
                   column.field);
        EXPECT_EQ(DifferentKeys(Slot(), expected), std::vector<std::string>{})
            << "after column " << static_cast<int>(column.column);
    }
    EXPECT_EQ(DifferentKeys(Saved(), expected), std::vector<std::string>{});
    // And the main window's next store keeps what was typed there.
    m_Main->OnCommand(IDC_CALCULATE);
    EXPECT_EQ(DifferentKeys(Slot(), expected), std::vector<std::string>{});
}

TEST_F(EveryStore, TheViewKeysOf銘柄比較SurviveEveryStoreAndTheWindowsClose) {
    // Each a text of its own, most of them no view the window knows (a later version's), so
    // that each stays as written while the window is unchanged; the filter and the widths
    // ones the window reads.
    int k = 0;
    for (const ViewKey& key : ViewKeys()) {
        m_Main->m_Book.*key.member = "見方" + std::to_string(++k);
    }
    m_Main->m_Book.m_CompareFilter = Slot().m_Name;
    m_Main->m_Book.m_CompareWidths = "Vega:90";
    const CWarrantBook& book = m_Main->m_Book;
    std::vector<std::string> expected;
    for (const ViewKey& key : ViewKeys()) {
        expected.push_back(book.*key.member);
    }
    ASSERT_NE(std::ranges::find(expected, "Vega:90"), expected.end())
        << "the widths have no row among the view keys";
    const auto saved = [] {
        auto loaded = std::make_unique<CWarrantBook>();
        loaded->Load();
        std::vector<std::string> texts;
        for (const ViewKey& key : ViewKeys()) {
            texts.push_back(*loaded.*key.member);
        }
        return texts;
    };
    m_Main->OnCommand(IDC_CALCULATE);
    EXPECT_EQ(saved(), expected) << "after a store of the main window";
    m_Main->OnCommand(ID_COMPARE);
    auto* view =
        m_Main->Windows().Compare()->findChild<QTableView*>(QStringLiteral("compareTable"));
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->columnWidth(static_cast<int>(CompareColumn::Vega)), 90);
    view->setFocus();
    view->setCurrentIndex(view->model()->index(0, static_cast<int>(CompareColumn::Quantity)));
    QTest::keyClick(view, Qt::Key_F2);
    QWidget* editor = m_Main->Windows().Compare()->focusWidget();
    ASSERT_NE(editor, view);
    QTest::keyClicks(editor, QStringLiteral("700"));
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(saved(), expected) << "after a cell typed in 銘柄比較";
    m_Main->Windows().Compare()->close();
    m_Main->OnCommand(IDC_CALCULATE);
    EXPECT_EQ(saved(), expected) << "after 銘柄比較 closed";
    m_Main->close();
    EXPECT_EQ(saved(), expected) << "at the end of the session";
}

}  // namespace
