// The 銘柄コード column as the user types and pastes into it: trimmed, any text kept as written
// (a formula-looking "=1+2" too), a text with a line break or a tab inside refused with a box;
// stored and saved as the key Code, only while set, undone by Ctrl+Z in the main window; and the
// filter finds a warrant by its code.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>

#include "CompareWindowFixture.h"

using namespace compare_test;

namespace {

class CompareCode : public CompareWindow {
  protected:
    const CWarrant& Toyota() const { return m_Main->m_Book.m_Warrant[2]; }
    int ToyotaRow() const { return RowOf(QStringLiteral("トヨタ コール")); }
    void Paste(const QString& text) {
        DoubleClickCell(ToyotaRow(), C::Code);
        QLineEdit* editor = Editor();
        ASSERT_NE(editor, nullptr);
        QApplication::clipboard()->setText(text);
        QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_Return);
        LetEventsRun();
    }
};

}  // namespace

TEST_F(CompareCode, TypedOrPastedCodesAreTrimmedAndKeptAsWritten) {
    const struct {
        QString text;
        bool pasted;
        std::string stored;
        bool refused;
    } cases[] = {
        {"A1234", false, "A1234", false},
        {"1234\r\n", true, "1234", false},  // a spreadsheet's cell ends in a break
        {QStringLiteral("　Ａ１２３４ "), true, "Ａ１２３４", false},
        {"=1+2", false, "=1+2", false},  // a text, never a formula
        {"12\t34", true, "", true},
        {"12\n34", true, "", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        m_Messages.clear();
        const QByteArray before = FileBytes();
        if (c.pasted) {
            Paste(c.text);
        } else {
            TypeIntoCell(ToyotaRow(), C::Code, c.text);
        }
        if (c.refused) {
            EXPECT_EQ(m_Messages,
                      QStringList{QStringLiteral("銘柄コードに改行やタブは使えません。")});
            EXPECT_EQ(Toyota().m_Code, "");
            EXPECT_EQ(FileBytes(), before);
            ASSERT_NE(Editor(), nullptr);
            QTest::keyClick(Editor(), Qt::Key_Escape);
            continue;
        }
        EXPECT_TRUE(m_Messages.isEmpty());
        EXPECT_EQ(Toyota().m_Code, c.stored);
        EXPECT_EQ(Cell(ToyotaRow(), C::Code).toStdString(), c.stored);
        CWarrantBook saved;  // the file is CP932: read back as the next session does
        saved.Load();
        EXPECT_EQ(saved.m_Warrant[2].m_Code, c.stored);
        m_Main->Undo();
        EXPECT_EQ(Toyota().m_Code, "");
    }
}

TEST_F(CompareCode, AnEmptiedCodeTakesItsKeyOutOfTheFile) {
    const QByteArray before = FileBytes();
    ASSERT_FALSE(before.contains("Code="));
    TypeIntoCell(ToyotaRow(), C::Code, QStringLiteral("A1234"));
    ASSERT_TRUE(FileBytes().contains("Code=A1234"));
    TypeIntoCell(ToyotaRow(), C::Code, QString());
    EXPECT_EQ(Toyota().m_Code, "");
    EXPECT_EQ(FileBytes(), before);
}

TEST_F(CompareCode, TheFilterFindsAWarrantByItsCode) {
    TypeIntoCell(ToyotaRow(), C::Code, QStringLiteral("A1234"));
    auto* filter = Window()->findChild<QLineEdit*>(QStringLiteral("compareFilter"));
    ASSERT_NE(filter, nullptr);
    filter->setText(QStringLiteral("ａ１２"));  // typed with the input method on
    EXPECT_EQ(Names(), QStringList{QStringLiteral("トヨタ コール")});
}
