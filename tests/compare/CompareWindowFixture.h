// The main window with three warrants and its comparison window open, and the comparison
// window's cells typed into as the user does (a double-click, the keys, Enter).
#pragma once

#include <QFile>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QTableView>
#include <QTest>
#include <vector>

#include "CompareDlg.h"
#include "MainWindowFixture.h"
#include "Resources.h"
#include "SaveFileDialog.h"
#include "WarrantFixture.h"

namespace compare_test {

using pricing_test::MakeWarrant;
using C = CompareColumn;

inline CWarrant Named(const char* name, const pricing_test::WarrantInputs& inputs) {
    CWarrant w = MakeWarrant(inputs);
    w.m_Name = name;
    return w;
}

inline std::vector<CWarrant> ThreeWarrants() {
    return {
        Named("ソニー コール", {.kind = 0, .strike = 1100, .priceL = 4.5, .priceH = 5.5}),
        Named("ｿﾆｰ ﾌﾟｯﾄ", {.kind = 1, .strike = 900, .priceL = 1.4, .priceH = 1.6}),
        Named("トヨタ コール", {.kind = 0, .strike = 1000, .priceL = 9, .priceH = 10}),
    };
}

class CompareWindow : public MainWindowFixture {
  protected:
    // The book the window starts with.
    virtual std::vector<CWarrant> Book() const { return ThreeWarrants(); }
    // A settings file written by hand before the main window loads it (empty: none).
    virtual QByteArray SettingsFile() const { return {}; }

    void SetUp() override {
        if (const QByteArray bytes = SettingsFile(); !bytes.isEmpty()) {
            QFile file(m_Dir.filePath("poterima.ini"));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(bytes);
        }
        OpenWith(Book());
        ASSERT_FALSE(HasFatalFailure());
        m_Main->OnCommand(ID_COMPARE);
        ASSERT_NE(Window(), nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(Window()));
    }
    void TearDown() override {
        SetSaveFileNameHandler({});
        MainWindowFixture::TearDown();
    }

    CCompareDlg* Window() const { return m_Main->Windows().Compare(); }
    QTableView* View() const {
        return Window()->findChild<QTableView*>(QStringLiteral("compareTable"));
    }
    QAbstractItemModel* Model() const { return View()->model(); }
    QString Cell(int row, C column) const {
        return Model()->index(row, static_cast<int>(column)).data().toString();
    }
    // The names in the order shown, without the 合計 row.
    QStringList Names() const {
        QStringList names;
        for (int r = 0; r + 1 < Model()->rowCount(); ++r) {
            names << Cell(r, C::Name);
        }
        return names;
    }
    int RowOf(const QString& name) const { return static_cast<int>(Names().indexOf(name)); }
    QString ListName(int i) const {
        return FindControlAs<QListWidget>(*m_Main, IDC_LIST)->item(i)->text();
    }

    // The cell's editor while one is open.
    QLineEdit* Editor() const {
        for (QLineEdit* e : View()->viewport()->findChildren<QLineEdit*>()) {
            if (e->isVisible()) {
                return e;
            }
        }
        return nullptr;
    }
    // A double-click as the system delivers it: a click, then the double-click's press.
    void DoubleClickCell(int row, C column) {
        const QModelIndex cell = Model()->index(row, static_cast<int>(column));
        View()->scrollTo(cell);
        const QPoint centre = View()->visualRect(cell).center();
        QTest::mouseClick(View()->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseDClick(View()->viewport(), Qt::LeftButton, {}, centre);
    }
    // Text as the keyboard gives it; beyond Latin-1 as the input method commits it.
    static void Type(QWidget* target, const QString& text) {
        bool latin1 = true;
        for (QChar c : text) {
            latin1 = latin1 && c.unicode() < 0x80;
        }
        if (latin1) {
            QTest::keyClicks(target, text);
            return;
        }
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QCoreApplication::sendEvent(target, &commit);
    }
    // The event loop between two keys of the user's.
    static void LetEventsRun() {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
        }
    }
    // Types into a cell as the user does: a double-click, the text (an empty one by Delete),
    // Enter.
    void TypeIntoCell(int row, C column, const QString& text) {
        DoubleClickCell(row, column);
        QLineEdit* editor = Editor();
        ASSERT_NE(editor, nullptr);
        if (text.isEmpty()) {
            QTest::keyClick(editor, Qt::Key_Delete);
        } else {
            Type(editor, text);
        }
        QTest::keyClick(editor, Qt::Key_Return);
        LetEventsRun();
    }
    QByteArray FileBytes() const {
        QFile file(m_Dir.filePath("poterima.ini"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

}  // namespace compare_test
