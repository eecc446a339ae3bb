// The windows the main window opens, and the About box, as a screen reader reads them in
// process: the charts' names (the two graphs apart though their titles are alike), their
// descriptions and their data on Ctrl+C; the price table's fields and the focus F7 leaves in
// its current cell; every control of the About box.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QMimeData>
#include <QPushButton>
#include <QSpinBox>
#include <QTabBar>
#include <QTableView>
#include <QTest>
#include <QTextEdit>

#include "AboutDlg.h"
#include "CompareDlg.h"
#include "DateTimeCtrl.h"
#include "GraphTestSupport.h"
#include "MSChart.h"
#include "MainWindowFixture.h"
#include "PathGraphDlg.h"
#include "PriceTableDlg.h"
#include "QuotesDlg.h"
#include "Resources.h"
#include "ValueGraphDlg.h"

namespace {

// Qt owns the interface it returns, so callers keep the pointer only while the widget lives and
// never delete it.
QAccessibleInterface* Interface(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

// Dereferences the interface unchecked, so the object must be a live one that has an accessible
// interface; a null focus widget would crash the test instead of failing it.
QString NameOf(QObject* object) {
    return Interface(object)->text(QAccessible::Name);
}

// Each relation is a pair of the related interface and the kind of relation, and the name of the
// first one is taken. A widget without a label gives an empty string, which the comparisons below
// rely on.
QString LabelOf(QObject* object) {
    const auto labels = Interface(object)->relations(QAccessible::Label);
    return labels.isEmpty() ? QString() : labels.first().first->text(QAccessible::Name);
}

// Whatever Tab reaches in the window (not in the pickers' calendar pop-ups) has a name.
void ExpectEveryTabStopNamed(QWidget* window) {
    // The search is recursive and ignores visibility, so controls on a tab page that is not
    // showing are checked as well.
    for (QWidget* widget : window->findChildren<QWidget*>()) {
        // The test on the TabFocus bit accepts StrongFocus and WheelFocus too, but not ClickFocus.
        // A widget with a focus proxy hands its focus on, so it needs no name itself.
        if (widget->window() == window && (widget->focusPolicy() & Qt::TabFocus) &&
            widget->focusProxy() == nullptr) {
            EXPECT_FALSE(NameOf(widget).isEmpty())
                << widget->metaObject()->className() << " '" << widget->objectName().toStdString()
                << "' has no name";
        }
    }
}

// Rounds to two decimals, and format 'g' then drops trailing zeros: 1200.0 gives "1200" and
// 1050.126 gives "1050.13". The result has to match the text in a chart's description character by
// character.
QString Spoken(double value) {
    return QString::number(std::round(value * 100) / 100, 'g', 10);
}

// Each test starts with one warrant loaded and the main window active, then opens the window it
// examines from there.
class WindowsAccessibility : public MainWindowFixture {
  protected:
    void SetUp() override {
        // A fatal failure inside OpenWith only leaves that function, so the wrapper is needed to
        // stop SetUp as well.
        ASSERT_NO_FATAL_FAILURE(OpenWith({SampleWarrant(0, 1200, 1000)}));
        m_Main->activateWindow();
        // QApplication::focusWidget() and the key handling depend on an active window, so the
        // tests wait for it here.
        ASSERT_TRUE(QTest::qWaitForWindowActive(m_Main.get()));
    }

    // Opens a window by its key or button and waits until it has the keyboard.
    template <class Window>
    Window* OpenAndActivate(const OpenedWindows<Window>& windows, int key, int button = 0) {
        // The count before opening doubles as the index of the new window, which is expected at
        // the end of the list. A key of 0 means that the button is clicked instead.
        const int before = windows.Count();
        if (key != 0) {
            QTest::keyClick(m_Main.get(), Qt::Key(key));
        } else {
            FindControlAs<QPushButton>(*m_Main, button)->click();
        }
        EXPECT_EQ(windows.Count(), before + 1);
        // The ASSERT macros need a function returning void, so the failed count is turned into a
        // null result by hand. Callers have to assert on it before using the window.
        if (windows.Count() != before + 1) {
            return nullptr;
        }
        Window* window = windows.At(before);
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window));
        return window;
    }
};

TEST_F(WindowsAccessibility, GraphOneIsANamedChartDescribingWhatItDraws) {
    auto* graph = OpenAndActivate(m_Main->Windows().valueGraphs, Qt::Key_F8);
    ASSERT_NE(graph, nullptr);
    CMSChart* chart = graph->Chart();
    EXPECT_EQ(QApplication::focusWidget(), chart);  // not an unnamed filler inside it
    QAccessibleInterface* iface = Interface(chart);
    EXPECT_EQ(iface->role(), QAccessible::Chart);
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("グラフ1: 理論価格と株価"));
    // Only fragments are searched for, so other text between them does not matter. The break-even
    // price comes from the warrant copy the graph itself holds, which spares the test a computed
    // literal. At a share price of 1500 the intrinsic value is (1500 - 1000) * 0.1 = 50, the top
    // of the value axis.
    const QString description = iface->text(QAccessible::Description);
    // Strike 1000, share price 1200, 0.1 shares a warrant: 500 to 1500 and 0 to 50.
    for (const QString& part :
         {QStringLiteral("系列: 本源的価値、理論価格、損益分岐株価、現在株価。"),
          QStringLiteral("横軸 株価 500〜1500、縦軸 ワラント価格 0〜50。"),
          QStringLiteral("損益分岐株価 %1").arg(Spoken(graph->m_WarrantCopy.m_BreakEven)),
          QStringLiteral("現在株価 1200"), LoadResString(IDS_A11Y_CHART_COPY_HINT)}) {
        EXPECT_TRUE(description.contains(part))
            << description.toStdString() << "\nlacks " << part.toStdString();
    }
}

TEST_F(WindowsAccessibility, GraphTwoHasANameOfItsOwnAndItsDatesAndLevels) {
    // Key 0 selects the button path of OpenAndActivate.
    auto* graph = OpenAndActivate(m_Main->Windows().pathGraphs, 0, IDC_GRAPH2);
    ASSERT_NE(graph, nullptr);
    CMSChart* chart = graph->Chart();
    EXPECT_EQ(QApplication::focusWidget(), chart);
    EXPECT_EQ(Interface(chart)->role(), QAccessible::Chart);
    EXPECT_EQ(NameOf(chart), QStringLiteral("グラフ2: 株価と日付"));
    const QString description = Interface(chart)->text(QAccessible::Description);
    // The axis spans 180 days between literal dates, so the expectation holds only while the
    // sample warrant and its calculation date stay fixed.
    EXPECT_TRUE(description.contains(QStringLiteral("横軸 日付 2026/12/20〜2027/06/18、縦軸 株価")))
        << description.toStdString();
    EXPECT_TRUE(description.contains(QStringLiteral("現在株価 1200"))) << description.toStdString();
    // The trailing space matters: it demands the level's own caption followed by more text, and
    // would not match the longer 損益分岐株価 used in graph 1.
    EXPECT_TRUE(description.contains(QStringLiteral("損益分岐 "))) << description.toStdString();
}

TEST_F(WindowsAccessibility, TheDescriptionFollowsARedrawAndANote) {
    auto* graph = OpenAndActivate(m_Main->Windows().valueGraphs, Qt::Key_F8);
    ASSERT_NE(graph, nullptr);
    CMSChart* chart = graph->Chart();
    // The scale changes while redrawing is off, so the description read afterwards shows whether
    // it follows the chart's state once redrawing is on again: the maximum becomes 80 instead of
    // 50.
    chart->SetRedraw(false);
    chart->SetValueScaleMaximum(VtChAxisIdY, 80);
    chart->SetRedraw(true);
    EXPECT_TRUE(NameOf(chart).startsWith(QStringLiteral("グラフ1")));
    EXPECT_TRUE(Interface(chart)
                    ->text(QAccessible::Description)
                    .contains(QStringLiteral("縦軸 ワラント価格 0〜80。")));
    // The comparison is for equality, so a note has to replace the series, axes and copy hint
    // entirely, not be added to them.
    chart->SetNote(QStringLiteral("何もありません"));
    EXPECT_EQ(Interface(chart)->text(QAccessible::Description), QStringLiteral("何もありません"));
}

TEST_F(WindowsAccessibility, CtrlCInAChartCopiesItsDataAsTabSeparatedText) {
    auto* graph = OpenAndActivate(m_Main->Windows().valueGraphs, Qt::Key_F8);
    ASSERT_NE(graph, nullptr);
    // Emptied first, so that text left by an earlier copy cannot satisfy the checks.
    QApplication::clipboard()->clear();
    QTest::keyClick(graph->Chart(), Qt::Key_C, Qt::ControlModifier);
    const QMimeData* copied = QApplication::clipboard()->mimeData();
    ASSERT_NE(copied, nullptr);
    EXPECT_TRUE(copied->hasImage());  // the picture as before, for an image editor
    // Skipping empty parts keeps a final line break from counting as another line.
    const QStringList lines = copied->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 101);  // a header and the 100 points
    EXPECT_TRUE(lines[0].startsWith(QStringLiteral("本源的価値 株価\t本源的価値 ワラント価格\t")));
    const QStringList second = lines[2].split(QLatin1Char('\t'));
    ASSERT_EQ(second.size(), 8);
    // With 100 points there are 99 steps. The intrinsic value starts at the strike: 1000 + 500 /
    // 99 = 1005.050505. The theoretical price in column 2 starts at the axis minimum: 500 + 1000 /
    // 99 = 510.101010. Column 6 is the x of the fourth series, the current share price.
    EXPECT_EQ(second[0], QStringLiteral("1005.050505"));
    EXPECT_EQ(second[2], QStringLiteral("510.101010"));
    EXPECT_EQ(second[6], QStringLiteral("1200.000000"));
}

TEST_F(WindowsAccessibility, F7PutsTheFocusInTheTablesCurrentCell) {
    auto* table = OpenAndActivate(m_Main->Windows().priceTables, Qt::Key_F7);
    ASSERT_NE(table, nullptr);
    // The cast gives null if the focus is on anything but a table view, so this also checks where
    // F7 left the focus.
    auto* view = qobject_cast<QTableView*>(QApplication::focusWidget());
    ASSERT_NE(view, nullptr);
    const PriceTable& shown = table->Model(PriceTableKind::Volatility).Table();
    EXPECT_EQ(view->currentIndex().row(), shown.currentRow);
    EXPECT_EQ(view->currentIndex().column(), shown.currentColumn);
    QAccessibleInterface* cell = Interface(view)->focusChild();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->role(), QAccessible::Cell);
    EXPECT_EQ(cell->text(QAccessible::Name), view->model()->data(view->currentIndex()).toString());
    // The arrow keys move in the table at once.
    QTest::keyClick(view, Qt::Key_Down);
    // The model's current row stays where it was while the view's index moves on, hence the + 1.
    // This needs a row below the current one.
    EXPECT_EQ(view->currentIndex().row(), shown.currentRow + 1);
}

TEST_F(WindowsAccessibility, EveryControlOfThePriceTableHasANameAndRole) {
    auto* table = OpenAndActivate(m_Main->Windows().priceTables, Qt::Key_F7);
    ASSERT_NE(table, nullptr);
    auto* step = table->findChild<QSpinBox*>();
    auto* date = table->findChild<DateTimeCtrl*>();
    ASSERT_NE(step, nullptr);
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(NameOf(step), QStringLiteral("株価の刻み"));
    EXPECT_EQ(LabelOf(step), QStringLiteral("株価の刻み"));
    EXPECT_EQ(Interface(step)->role(), QAccessible::SpinBox);
    EXPECT_EQ(NameOf(date), QStringLiteral("評価日"));
    EXPECT_EQ(LabelOf(date), QStringLiteral("評価日"));
    // Compared with the picker's own text, so the date format is not fixed here.
    EXPECT_EQ(Interface(date)->text(QAccessible::Value), date->text());

    ExpectEveryTabStopNamed(table);
    QTableView* byVolatility = table->View(PriceTableKind::Volatility);
    EXPECT_EQ(NameOf(byVolatility), QStringLiteral("株価×ボラティリティ"));
    EXPECT_EQ(Interface(byVolatility)->role(), QAccessible::Table);
    EXPECT_EQ(NameOf(table->View(PriceTableKind::Date)), QStringLiteral("株価×日付"));
    EXPECT_EQ(Interface(table->findChild<QTabBar*>())->role(), QAccessible::PageTabList);
}

TEST_F(WindowsAccessibility, EveryTabStopOfTheComparisonWindowHasAName) {
    m_Main->OnCommand(ID_COMPARE);
    CCompareDlg* compare = m_Main->Windows().Compare();
    ASSERT_NE(compare, nullptr);
    // Being exposed is enough here, since names and focus policies are read without moving the
    // focus.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(compare));
    ExpectEveryTabStopNamed(compare);
}

// The preview of pasted quotes: Tab goes through the header box, each column's box (named by
// its place and first cell), the rows, the box that adds new warrants, 適用 and キャンセル, and
// each says what it is.
TEST_F(WindowsAccessibility, ThePreviewOfPastedQuotesIsReadInTabOrder) {
    m_Main->OnCommand(ID_COMPARE);
    CCompareDlg* compare = m_Main->Windows().Compare();
    ASSERT_NE(compare, nullptr);
    // The clipboard has to be filled before the button is clicked. The text holds a header and one
    // row whose name differs from the sample warrant's, which gives the 1 unmatched row expected
    // below.
    QApplication::clipboard()->setText(
        QStringLiteral("名称\t種別\t原資産価値\t行使価格\t残り日数\t買値\t売値\n"
                       "新顔 コール\tコール\t1000\t1100\t30\t4\t5\n"));
    compare->findChild<QPushButton*>(QStringLiteral("pasteQuotes"))->click();
    auto* preview = compare->findChild<CQuotesDlg*>();
    ASSERT_NE(preview, nullptr);
    preview->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(preview));
    EXPECT_EQ(NameOf(preview), QStringLiteral("気配の取り込み"));
    EXPECT_EQ(Interface(preview)->role(), QAccessible::Dialog);

    // A screen reader on Linux reads a box by its label and its value (the field chosen).
    struct Heard {
        QAccessible::Role role;
        QString name;
        QString label;
        bool operator==(const Heard&) const = default;
    };
    std::vector<Heard> heard;
    // Focus goes to the first column box and one step back, so that the round starts at the header
    // check box before it.
    preview->findChild<QComboBox*>()->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    // Twelve steps cover the 11 stops and the return to the first. Each stop is recorded before
    // Tab leaves it, and the loop ends early if the focus is lost.
    for (int i = 0; i < 12 && QApplication::focusWidget() != nullptr; ++i) {
        QWidget* focus = QApplication::focusWidget();
        heard.push_back({Interface(focus)->role(), NameOf(focus), LabelOf(focus)});
        QTest::keyClick(focus, Qt::Key_Tab);
    }
    // The arguments are in spoken order, label before field, while Heard stores the chosen field
    // as the name and the column as the label.
    const auto box = [](const char* label, const char* field) {
        return Heard{QAccessible::ComboBox, QString::fromUtf8(field), QString::fromUtf8(label)};
    };
    const std::vector<Heard> expected = {
        {QAccessible::CheckBox, QStringLiteral("1行目は見出し"), {}},
        box("名称", "名称"),
        box("種別", "（使わない）"),
        box("原資産価値", "原資産価値"),
        box("行使価格", "（使わない）"),
        box("残り日数", "（使わない）"),
        box("買値", "買値"),
        box("売値", "売値"),
        {QAccessible::Table, QStringLiteral("取り込む行"), {}},
        {QAccessible::CheckBox,
         QStringLiteral("一致しない 1 行を新しいワラントとして追加する"),
         {}},
        // 適用 is not reached while there is nothing to apply.
        {QAccessible::Button, QStringLiteral("キャンセル"), {}},
        {QAccessible::CheckBox, QStringLiteral("1行目は見出し"), {}},  // round again
    };
    // A wrong count does not end the test; the loop then compares the common part, so the output
    // shows where the order went astray.
    EXPECT_EQ(heard.size(), expected.size());
    for (std::size_t i = 0; i < std::min(heard.size(), expected.size()); ++i) {
        EXPECT_EQ(heard[i], expected[i])
            << i << ": " << heard[i].role << " " << heard[i].name.toStdString() << " / "
            << heard[i].label.toStdString();
    }
    // Ticked, 適用 is reached between the box and キャンセル.
    auto* add = preview->findChild<QCheckBox*>(QStringLiteral("quotesAddNew"));
    // Space ticks the box, which gives 適用 something to apply and so puts it into the Tab order.
    add->setFocus(Qt::TabFocusReason);
    QTest::keyClick(add, Qt::Key_Space);
    QTest::keyClick(add, Qt::Key_Tab);
    EXPECT_EQ(NameOf(QApplication::focusWidget()), QStringLiteral("適用"));
    // The summary is read as text.
    auto* summary = preview->findChild<QLabel*>(QStringLiteral("quotesSummary"));
    ASSERT_NE(summary, nullptr);
    EXPECT_EQ(Interface(summary)->role(), QAccessible::StaticText);
    EXPECT_EQ(NameOf(summary), summary->text());
    QTest::keyClick(preview, Qt::Key_Escape);
}

TEST(AboutBoxAccessibility, EveryControlHasItsNameAndRole) {
    CAboutDlg box;
    struct Expected {
        QAccessible::Role role;
        QString name;
    };
    std::vector<Expected> seen;
    // Only direct children are taken, so widgets nested inside a control are left out. They come
    // in the order of the box's child list, and the comparison below is by position: adding or
    // reordering a control means changing the expected list too.
    for (QWidget* child : box.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        QAccessibleInterface* iface = Interface(child);
        seen.push_back({iface->role(), iface->text(QAccessible::Name)});
    }
    const std::vector<std::pair<QAccessible::Role, QString>> expected = {
        {QAccessible::Graphic, LoadResString(IDS_A11Y_APP_ICON)},
        {QAccessible::StaticText, QStringLiteral("ぽてりま シミュレータ Ver. 0.61")},
        {QAccessible::StaticText, QStringLiteral("カバードワラント価格計算")},
        {QAccessible::Button, QStringLiteral("HPへ")},
        {QAccessible::EditableText, QStringLiteral("設定ファイル")},
    };
    // This must be fatal, because the loop indexes seen by the length of expected.
    ASSERT_EQ(seen.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(seen[i].role, expected[i].first) << i;
        EXPECT_EQ(seen[i].name, expected[i].second) << i;
    }
    EXPECT_EQ(Interface(&box)->text(QAccessible::Name), QStringLiteral("バージョン情報"));
}

}  // namespace
