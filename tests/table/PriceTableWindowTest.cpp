// The price table window on its own and as the main window opens it: what the two tabs show,
// the step and the date, the marks, copying and the CSV file, placement, and what opens for a
// warrant that cannot be evaluated or has expired.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QSpinBox>
#include <QStyle>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <memory>
#include <vector>

#include "ChartColours.h"
#include "CompareRows.h"
#include "ContextMenu.h"
#include "DateTimeCtrl.h"
#include "DesktopPalettes.h"
#include "DisplayRounding.h"
#include "FieldLook.h"
#include "MainWindowFixture.h"
#include "MessageBox.h"
#include "PickerTyping.h"
#include "PriceTableDlg.h"
#include "ProfileFile.h"
#include "Resources.h"
#include "SaveFileDialog.h"
#include "SimulatorDlg.h"
#include "SmallDisk.h"
#include "TableTestSupport.h"

namespace {

// Opens price table windows on sample warrants and compares their views, clipboard text, CSV files
// and recorded placement with tables computed separately by the engine or with fixed texts. The
// first fixture builds a dialog directly over its own book; the second goes through the main
// window, which keeps the tables it opened in an array with a count. Handlers stand in for message
// boxes and the save dialog, so no test waits for a person, and the texts they collect show what
// the user would have been told. A dialog must be created before its views or controls can be
// found. Tests that check geometry or typing also show it and wait until it is exposed.
constexpr auto kVol = PriceTableKind::Volatility;
constexpr auto kDate = PriceTableKind::Date;

QString Header(const QTableView* view, Qt::Orientation orientation, int section) {
    return view->model()->headerData(section, orientation).toString();
}

QString Cell(const QTableView* view, int row, int column) {
    return view->model()->index(row, column).data().toString();
}

// Each dialog gets the address of m_Book. Dialogs are locals of the test bodies, so they are
// destroyed before the fixture and never outlive the book.
class PriceTableWindow : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(m_Dir.isValid());
        // The handler captures this fixture, so TearDown has to remove it; left installed, a later
        // message box would call into a destroyed object.
        SetMessageBoxHandler([this](const MessageBoxRequest& request) {
            m_Messages << request.text;
            return m_Answer;
        });
    }
    void TearDown() override {
        SetMessageBoxHandler({});
        SetSaveFileNameHandler({});
    }

    // Returns the dialog created but not shown. Creation can end without a window, for instance
    // when the warrant has no quotes, so callers check WindowExists() before relying on one.
    std::unique_ptr<CPriceTableDlg> Open(const CWarrant& warrant) {
        auto dialog = std::make_unique<CPriceTableDlg>(&m_Book, warrant);
        dialog->Create();
        return dialog;
    }

    QTemporaryDir m_Dir;
    CWarrantBook m_Book;
    QStringList m_Messages;
    // Read anew at each box, so a test can answer "No" to one save and "Yes" to the next by
    // assigning it in between.
    QMessageBox::StandardButton m_Answer = QMessageBox::Ok;
};

}  // namespace

TEST_F(PriceTableWindow, BothTabsShowTheEnginesTablesWithTheirMarks) {
    const auto dlg = Open(WorkedCall());
    ASSERT_TRUE(dlg->WindowExists());
    EXPECT_EQ(dlg->windowTitle(), "サンプルコール - 価格表");
    ASSERT_NE(PartOf<QTabWidget>(*dlg), nullptr);
    EXPECT_EQ(PartOf<QTabWidget>(*dlg)->tabText(0), "株価×ボラティリティ");
    EXPECT_EQ(PartOf<QTabWidget>(*dlg)->tabText(1), "株価×日付");
    EXPECT_EQ(PartOf<QSpinBox>(*dlg)->value(), 20);

    // The expected table comes from a separately evaluated copy, with the step of 20 and the
    // forecast date that the window starts with.
    CWarrant evaluated = WorkedCall();
    ASSERT_EQ(evaluated.Evaluate(), 1);
    const PriceTable expected = VolatilityTable(evaluated, 20, WorkedCall().m_ForecastDate);
    const QTableView* vol = dlg->View(kVol);
    ASSERT_EQ(vol->model()->rowCount(), 21);
    ASSERT_EQ(vol->model()->columnCount(), 5);
    for (int r = 0; r < 21; ++r) {
        for (int c = 0; c < 5; ++c) {
            // Compared exactly, without a tolerance: both sides must come from the same
            // calculation on the same inputs.
            EXPECT_EQ(dlg->Model(kVol).Table().At(r, c).value, expected.At(r, c).value);
            EXPECT_EQ(Cell(vol, r, c), PriceTableModel::CellText(expected.At(r, c)));
        }
    }
    // Marks are words in the headers, and bold.
    EXPECT_EQ(Header(vol, Qt::Vertical, 10), "1000 現在");
    // Valued on the forecast date, no column is at expiry: no expiry break-even mark.
    EXPECT_EQ(Header(vol, Qt::Vertical, 2), "1160");
    EXPECT_EQ(Header(vol, Qt::Vertical, 3), "1140");
    EXPECT_EQ(Header(vol, Qt::Horizontal, 2), "31.80% 現在");
    EXPECT_TRUE(vol->model()->headerData(10, Qt::Vertical, Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(vol->model()->headerData(3, Qt::Vertical, Qt::FontRole).value<QFont>().bold());

    const QTableView* byDate = dlg->View(kDate);
    ASSERT_EQ(byDate->model()->columnCount(), 8);
    EXPECT_EQ(Header(byDate, Qt::Horizontal, 0), "2026/12/20 計算日");
    // Column 7 is the expiry, 180 days after the valuation date of 2026/12/20.
    EXPECT_EQ(Header(byDate, Qt::Horizontal, 7), "2027/06/18");
    // The current cell on the valuation date is the mid quote: no change.
    EXPECT_EQ(Cell(byDate, 10, 0), "5.00  0.00%");
    // The expiry break-even marks the expiry column's cell only.
    EXPECT_EQ(Header(byDate, Qt::Vertical, 2), "1160 損益分岐");
    const auto bold = [&](int r, int c) {
        return byDate->model()->index(r, c).data(Qt::FontRole).value<QFont>().bold();
    };
    EXPECT_TRUE(bold(2, 7));
    // Row 2 is the expiry break-even, but column 3 may be bold there only if its own zero crossing
    // falls on that row.
    EXPECT_EQ(bold(2, 3), dlg->Model(kDate).Table().zeroChangeRows[3] == 2);
}

// In each column the cell where the change crosses zero (red above, blue below for a call) is
// marked, underlined; the expiry break-even, which the earlier columns pass at other rows, is
// not theirs.
TEST_F(PriceTableWindow, EachColumnMarksWhereItsChangeCrossesZero) {
    // Both kinds are needed because the losing side of the crossing is reversed between a call and
    // a put.
    for (const CWarrant& warrant : {WorkedCall(), WorkedPut()}) {
        const auto dlg = Open(warrant);
        const QTableView* view = dlg->View(kDate);
        const PriceTable& table = dlg->Model(kDate).Table();
        ASSERT_EQ(table.zeroChangeRows.size(), table.columns.size());
        for (int c = 0; c < static_cast<int>(table.columns.size()); ++c) {
            // A negative row means that the column has no crossing within the table, so there is
            // nothing to compare.
            const int r = table.zeroChangeRows[c];
            if (r < 0) {
                continue;
            }
            EXPECT_GE(table.At(r, c).change, 0.0) << c;
            // Share prices fall as the row number grows. A call therefore loses one row below the
            // crossing, and a put one row above it.
            const int lossSide = IsCall(warrant.m_Kind) ? r + 1 : r - 1;
            // Fatal, because the next line would otherwise read the table at row -1.
            ASSERT_GE(lossSide, 0);
            EXPECT_LT(table.At(lossSide, c).change, 0.0) << c;
            const QFont font = view->model()->index(r, c).data(Qt::FontRole).value<QFont>();
            EXPECT_TRUE(font.underline() && font.bold()) << c;
        }
        // Before expiry the warrant is worth more than at expiry: the zero crossing of the
        // valuation-date column lies nearer the current price than the expiry break-even.
        EXPECT_NE(table.zeroChangeRows[0], table.breakEvenRow);
    }
}

TEST_F(PriceTableWindow, GainsAndLossesAreSignedAndColoured) {
    const auto dlg = Open(WorkedPut());
    const QTableView* vol = dlg->View(kVol);
    const PriceTableModel& model = dlg->Model(kVol);
    // For a put the lowest share price gains, the highest loses.
    const QModelIndex gain = vol->model()->index(20, 2);
    const QModelIndex loss = vol->model()->index(0, 2);
    // Two spaces separate the value from its change in the cell text, so this finds the sign of
    // the change and not one in the value.
    EXPECT_TRUE(gain.data().toString().contains("  +")) << gain.data().toString().toStdString();
    EXPECT_TRUE(loss.data().toString().contains("  -")) << loss.data().toString().toStdString();
    EXPECT_EQ(gain.data(Qt::ForegroundRole).value<QColor>(), model.GainColor());
    EXPECT_EQ(loss.data(Qt::ForegroundRole).value<QColor>(), model.LossColor());
    EXPECT_NE(model.GainColor(), model.LossColor());
}

// Gains and losses stay readable on the table's own background, light or dark: at least
// 4.5 : 1 (WCAG 2) against the view's base colour, under the styles' own palettes and a dark
// desktop palette like gtk3's Adwaita:dark.
TEST_F(PriceTableWindow, GainAndLossColoursKeepTheirContrastOnLightAndDarkBases) {
    const auto palettes = DesktopPalettes();
    const QPalette before = QApplication::palette();
    for (const auto& [name, palette] : palettes) {
        SCOPED_TRACE(name.toStdString());
        QApplication::setPalette(palette);
        const auto dlg = Open(WorkedPut());
        for (const PriceTableKind kind : {kVol, kDate}) {
            const QColor base = dlg->View(kind)->palette().color(QPalette::Base);
            EXPECT_GE(ContrastRatio(dlg->Model(kind).GainColor(), base), 4.5)
                << base.name().toStdString();
            EXPECT_GE(ContrastRatio(dlg->Model(kind).LossColor(), base), 4.5)
                << base.name().toStdString();
        }
    }
    QApplication::setPalette(before);
}

TEST_F(PriceTableWindow, ACellIsTheMainWindowsForecastForThatDateAndSharePrice) {
    SetProfileFilePath(m_Dir.filePath("poterima.ini").toStdString());
    CSimulatorDlg main;
    main.Create();
    CWarrant stored = WorkedCall();
    stored.m_ForecastMode = 0;
    stored.m_ForecastStockPrice = 1100;  // a row of the table
    main.m_Book.InsertAt(0, stored);
    main.FillList();
    QTest::keyClick(FindControl(main, IDC_NAME), Qt::Key_F7);
    ASSERT_EQ(main.Windows().priceTables.Count(), 1);
    const CPriceTableDlg& table = *main.Windows().priceTables.At(0);
    // The table's date starts at the forecast date, so its current column is the forecast.
    EXPECT_EQ(FromQDateTime(PartOf<DateTimeCtrl>(table)->GetTime()), stored.m_ForecastDate);
    const QString cell = Cell(table.View(kVol), 5, 2);  // 1100, current volatility
    ASSERT_EQ(Header(table.View(kVol), Qt::Vertical, 5), "1100");
    const QString forecastValue = FindControlAs<QLineEdit>(main, IDC_FORECAST_PRICE)->text();
    const QString forecastChange = FindControlAs<QLineEdit>(main, IDC_FORECAST_CHANGE)->text();
    EXPECT_EQ(cell.section("  ", 0, 0).toDouble(), forecastValue.toDouble()) << cell.toStdString();
    EXPECT_EQ(cell.section("  ", 1, 1).chopped(1).toDouble(), forecastChange.toDouble())
        << cell.toStdString() << " " << forecastChange.toStdString();
    main.close();
}

TEST_F(PriceTableWindow, TheStepFollowsTheRoundSequenceAndEnterKeepsTheWindowOpen) {
    const auto dlg = Open(WorkedCall());
    dlg->PlaceAndShow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg.get()));
    QSpinBox* step = PartOf<QSpinBox>(*dlg);
    // One step up goes from 20 to 50, not to 21. The two steps down further on go back through 20
    // to 10.
    step->stepBy(1);
    EXPECT_EQ(step->value(), 50);
    // Ten rows lie on either side of the current price, so a step of 50 puts 1000 + 500 at the top
    // and 1000 - 500 at the bottom.
    EXPECT_EQ(Header(dlg->View(kVol), Qt::Vertical, 0), "1500");
    EXPECT_EQ(Header(dlg->View(kDate), Qt::Vertical, 20), "500");
    step->stepBy(-2);
    EXPECT_EQ(step->value(), 10);

    // A step typed by hand, confirmed with Enter.
    step->setFocus();
    // Selecting the text first makes the typed digits replace the 10 instead of joining it.
    step->selectAll();
    QTest::keyClicks(step, "25");
    QTest::keyClick(step, Qt::Key_Return);
    // 25 is not a stop of the sequence 10, 20, 50: a typed value is taken as it is and not rounded
    // to a neighbour.
    EXPECT_EQ(step->value(), 25);
    EXPECT_TRUE(dlg->WindowExists());
    EXPECT_EQ(Header(dlg->View(kVol), Qt::Vertical, 9), "1025");
}

// A step pasted from a sheet or another window: the line break and "円" are no obstacle, and a
// text that is no number is named, not put back silently.
TEST_F(PriceTableWindow, APastedStepIsReadAsAPriceAndANonNumberIsNamed) {
    const auto dlg = Open(WorkedCall());
    dlg->PlaceAndShow();
    dlg->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
    QSpinBox* step = PartOf<QSpinBox>(*dlg);
    struct Case {
        const char* copied;
        int value;            // 0: refused
        Qt::Key confirmedBy;  // Enter, or Tab out of the box
    };
    const Case cases[] = {
        {"50\n", 50, Qt::Key_Return},      {"25\r\n", 25, Qt::Key_Return},
        {"1,000円", 1000, Qt::Key_Return}, {"２０ 円\r\n", 20, Qt::Key_Tab},
        {"abc", 0, Qt::Key_Return},        {"5%", 0, Qt::Key_Tab},
        {"円", 0, Qt::Key_Return},
    };
    for (const Case& c : cases) {
        m_Messages.clear();
        const int before = step->value();
        step->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(step, Qt::Key_A, Qt::ControlModifier);
        QApplication::clipboard()->setText(QString::fromUtf8(c.copied));
        QTest::keyClick(step, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(step, c.confirmedBy);
        if (c.value != 0) {
            EXPECT_TRUE(m_Messages.isEmpty()) << c.copied;
            EXPECT_EQ(step->value(), c.value) << c.copied;
            continue;
        }
        EXPECT_EQ(m_Messages, QStringList{QStringLiteral("株価の刻み: 数値を入力してください。")})
            << c.copied;
        EXPECT_EQ(step->value(), before) << c.copied;
        EXPECT_TRUE(step->hasFocus()) << c.copied;
        EXPECT_TRUE(step->text().startsWith(QString::fromUtf8(c.copied))) << c.copied;
    }
    // Letters typed straight in are taken too, and refused on Enter with the same words.
    m_Messages.clear();
    step->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(step, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(step, "2O");
    QTest::keyClick(step, Qt::Key_Return);
    EXPECT_EQ(m_Messages, QStringList{QStringLiteral("株価の刻み: 数値を入力してください。")});
    EXPECT_TRUE(dlg->WindowExists());
}

TEST_F(PriceTableWindow, AnotherDateRevaluesTheVolatilityTab) {
    const auto dlg = Open(WorkedCall());
    DateTimeCtrl* picker = PartOf<DateTimeCtrl>(*dlg);
    // The picker keeps to the warrant's life.
    EXPECT_EQ(picker->minimumDate(), QDate(2026, 12, 20));
    EXPECT_EQ(picker->maximumDate(), QDate(2027, 6, 18));
    // A day inside that range, so the picker accepts it as given.
    picker->setDate(QDate(2027, 5, 1));
    CWarrant evaluated = WorkedCall();
    ASSERT_EQ(evaluated.Evaluate(), 1);
    // The expected table takes its time from the picker, so any time of day the picker carries is
    // the same on both sides.
    const PriceTable expected = VolatilityTable(evaluated, 20, FromQDateTime(picker->GetTime()));
    EXPECT_EQ(ToQDateTime(expected.columns[0].date).date(), QDate(2027, 5, 1));
    // Two opposite corners stand for the table: the highest price at the first volatility and the
    // lowest price at the last.
    EXPECT_EQ(dlg->Model(kVol).Table().At(0, 0).value, expected.At(0, 0).value);
    EXPECT_EQ(dlg->Model(kVol).Table().At(20, 4).value, expected.At(20, 4).value);
}

// 評価日 typed as in the main window: a whole date after a click in the year, taken with Enter;
// a day that does not exist or one outside the warrant's life is kept marked, the table stays
// as it was, and Esc gives the date back without closing the window.
TEST_F(PriceTableWindow, ATypedDateIsTakenWholeOrRefusedAndMarked) {
    using namespace test_support;
    const auto dlg = Open(WorkedCall());
    dlg->PlaceAndShow();
    dlg->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dlg.get()));
    DateTimeCtrl* picker = PartOf<DateTimeCtrl>(*dlg);
    const auto columnDate = [&] {
        return ToQDateTime(dlg->Model(kVol).Table().columns[0].date).date();
    };

    ClickIntoPicker(picker, 2);
    TypeIntoFocus(QStringLiteral("20270315"));
    PressInFocus(Qt::Key_Return);
    EXPECT_EQ(picker->date(), QDate(2027, 3, 15));
    EXPECT_EQ(columnDate(), QDate(2027, 3, 15));
    EXPECT_TRUE(dlg->isVisible());

    const std::pair<const char*, QString> refused[] = {
        {"2027/02/30", QString::fromUtf8("日付が正しくありません")},
        {"2027/06/19", QString::fromUtf8("日付は 2026/12/20 から 2027/06/18 までです")},
    };
    for (const auto& [typed, why] : refused) {
        ClickIntoPicker(picker, 9);
        picker->setSelectedSection(QDateTimeEdit::DaySection);
        TypeIntoFocus(QString::fromUtf8(typed));
        PressInFocus(Qt::Key_Return);
        EXPECT_EQ(PickerText(picker)->text(), QString::fromUtf8(typed));
        EXPECT_EQ(FieldMark(picker), why) << typed;
        EXPECT_EQ(picker->date(), QDate(2027, 3, 15)) << typed;
        EXPECT_EQ(columnDate(), QDate(2027, 3, 15)) << typed;

        PressInFocus(Qt::Key_Escape);
        EXPECT_TRUE(dlg->isVisible()) << typed;
        EXPECT_EQ(PickerText(picker)->text(), QStringLiteral("2027/03/15"));
        EXPECT_TRUE(FieldMark(picker).isEmpty());
    }
}

TEST_F(PriceTableWindow, CtrlCCopiesTheTabShownAsTabSeparatedText) {
    const auto dlg = Open(WorkedCall());
    dlg->PlaceAndShow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg.get()));
    // Emptied first, so that text left by another test cannot pass for a copy.
    QApplication::clipboard()->clear();
    QTest::keyClick(dlg->View(kVol), Qt::Key_C, Qt::ControlModifier);
    const QString volText = QApplication::clipboard()->text();
    EXPECT_EQ(volText.toStdString(),
              SheetAsTabText(BuildSheet(dlg->Model(kVol).Table(), kVol, "サンプルコール")));
    // The third field depends on the tab: here it is the date of valuation, 30 days after
    // 2026/12/20, and on the date tab it is the volatility.
    EXPECT_TRUE(volText.startsWith("サンプルコール\t株価×ボラティリティ\t評価日 2027/01/19\n"));
    EXPECT_EQ(volText.count('\n'), 23);  // title, header, 21 rows

    PartOf<QTabWidget>(*dlg)->setCurrentIndex(1);
    QTest::keyClick(dlg->View(kDate), Qt::Key_C, Qt::ControlModifier);
    const QStringList lines = QApplication::clipboard()->text().split('\n');
    ASSERT_GE(lines.size(), 13);
    EXPECT_EQ(lines[0], "サンプルコール\t株価×日付\tボラティリティ 31.80%");
    EXPECT_TRUE(lines[1].startsWith("株価\t2026/12/20 計算日 価格\t2026/12/20 計算日 騰落率[%]\t"));
    EXPECT_EQ(lines[12], "1000\t5.00\t0.00" + lines[12].mid(14));
    EXPECT_TRUE(lines[12].endsWith("\t現在"));
}

TEST_F(PriceTableWindow, CsvIsSavedWhereTheUserChoseAndAsksBeforeReplacing) {
    CWarrant named = WorkedCall();
    // The name begins with "=", which a spreadsheet would read as a formula. The file must carry
    // an apostrophe before it, while the suggested file name keeps the name unchanged.
    named.m_Name = "=1+2 コール";
    const auto dlg = Open(named);
    QStringList suggested;
    QString answer = m_Dir.filePath("table.csv");
    // Captures by reference, so each save sees the value that answer has at that moment.
    SetSaveFileNameHandler([&](const SaveFileNameRequest& request) {
        suggested << request.suggestedPath;
        return answer;
    });
    dlg->OnSaveCsv();
    QFile file(m_Dir.filePath("table.csv"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Closed so that the dialog can replace the file, and so that the same object can be opened
    // again to read from the start.
    file.close();
    EXPECT_EQ(bytes.toStdString(), SheetAsCsv(dlg->ShownSheet()));
    // The first three bytes are the UTF-8 byte order mark.
    EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF'=1+2 コール,株価×ボラティリティ,"));
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    ASSERT_EQ(suggested.size(), 1);
    EXPECT_TRUE(suggested[0].endsWith("=1+2 コール_株価×ボラティリティ.csv"));

    // A name without the suffix that meets an existing file: asked, and "No" keeps the file.
    answer = m_Dir.filePath("table");
    m_Answer = QMessageBox::No;
    // The date tab would write different content, so an unwanted replacement shows up in the
    // comparison with the first file.
    PartOf<QTabWidget>(*dlg)->setCurrentIndex(1);
    dlg->OnSaveCsv();
    ASSERT_EQ(m_Messages.size(), 1);
    EXPECT_TRUE(m_Messages[0].contains("上書きしますか"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), bytes);
    file.close();
    // "Yes" replaces it with the date tab.
    m_Answer = QMessageBox::Yes;
    dlg->OnSaveCsv();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_TRUE(file.readAll().contains(",株価×日付,"));
    file.close();

    // Cancelled: nothing written, nothing said.
    answer.clear();
    m_Messages.clear();
    dlg->OnSaveCsv();
    EXPECT_TRUE(m_Messages.isEmpty());

    // A folder that does not exist: the user is told.
    answer = m_Dir.filePath("missing/table.csv");
    dlg->OnSaveCsv();
    ASSERT_EQ(m_Messages.size(), 1);
    EXPECT_TRUE(m_Messages[0].startsWith("CSVファイルを保存できませんでした。"));
}

// A save that cannot be made keeps the old file and says why, in Japanese.
TEST_F(PriceTableWindow, AFailedCsvSaveKeepsTheOldFileAndTellsTheReason) {
    const auto dlg = Open(WorkedCall());
    QString answer;
    SetSaveFileNameHandler([&](const SaveFileNameRequest&) { return answer; });

    // A path through a plain file: the system's "Not a directory" never reaches the box.
    QFile plain(m_Dir.filePath("plain"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    answer = m_Dir.filePath("plain/table.csv");
    dlg->OnSaveCsv();
    ASSERT_EQ(m_Messages.size(), 1);
    EXPECT_TRUE(m_Messages[0].contains("パスの途中にフォルダーでないファイルがあります"))
        << m_Messages[0].toStdString();
    EXPECT_FALSE(m_Messages[0].contains("directory", Qt::CaseInsensitive));

    SmallDisk disk;
    if (!disk.Mounted()) {
        GTEST_SKIP() << disk.Unavailable();
    }
    const QString old = QString::fromStdString(disk.File("table.csv"));
    const QByteArray earlier("an earlier table\r\n");
    QFile file(old);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(earlier);
    file.close();
    ASSERT_TRUE(disk.Fill());
    answer = old;
    m_Messages.clear();
    dlg->OnSaveCsv();
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), earlier);
    ASSERT_EQ(m_Messages.size(), 1);
    EXPECT_TRUE(m_Messages[0].startsWith("CSVファイルを保存できませんでした。"));
    EXPECT_TRUE(m_Messages[0].contains(old));
    EXPECT_TRUE(m_Messages[0].contains("ディスクの空きが足りません。"));
}

TEST_F(PriceTableWindow, PlacementIsItsOwnAndRecordedOnClose) {
    m_Book.m_WinTableX = 40;
    m_Book.m_WinTableY = 50;
    m_Book.m_WinTableSX = 700;  // within the offscreen screen's 800 x 600
    m_Book.m_WinTableSY = 500;
    const auto dlg = Open(WorkedCall());
    dlg->PlaceAndShow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dlg.get()));
    EXPECT_EQ(dlg->OuterRect(), QRect(40, 50, 700, 500));
    dlg->move(120, 130);
    dlg->resize(800, 500);
    const QRect outer = dlg->OuterRect();
    dlg->close();
    EXPECT_FALSE(dlg->WindowExists());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(PartOf<QTabWidget>(*dlg), nullptr);  // the content went with the window
    EXPECT_EQ(
        QRect(m_Book.m_WinTableX, m_Book.m_WinTableY, m_Book.m_WinTableSX, m_Book.m_WinTableSY),
        outer);
    EXPECT_EQ(m_Book.m_WinGraphX, 1);  // the graphs keep theirs
    EXPECT_EQ(m_Book.m_WinGraph2SX, 400);

    // Esc closes without recording.
    const auto second = Open(WorkedCall());
    second->PlaceAndShow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(second.get()));
    second->move(300, 310);
    QTest::keyClick(second->View(kVol), Qt::Key_Escape);
    EXPECT_FALSE(second->WindowExists());
    EXPECT_EQ(m_Book.m_WinTableX, outer.left());
}

TEST_F(PriceTableWindow, AnExpiredWarrantGetsANoteAndNoTable) {
    // A put whose expiry lies 10 days before the valuation date; the same -10 is looked for in the
    // note below.
    CWarrant expired = SampleWarrant(1, 1000, 1100, -10);
    // Expired, the put is worth its intrinsic value 10 at every volatility: quoted there, a
    // volatility fits.
    expired.m_PriceL = expired.m_PriceH = expired.m_MidPrice = 10;
    ASSERT_TRUE(expired.m_Expiry < expired.m_Today);
    const auto dlg = Open(expired);
    ASSERT_TRUE(dlg->WindowExists());
    EXPECT_EQ(PartOf<QTabWidget>(*dlg), nullptr);
    // With only the note in the window, View() returns null, so code using it must allow for an
    // expired warrant.
    EXPECT_EQ(dlg->View(kVol), nullptr);
    EXPECT_EQ(PartOf<QSpinBox>(*dlg), nullptr);
    ASSERT_NE(dlg->Note(), nullptr);
    EXPECT_TRUE(dlg->Note()->text().contains("満期日を過ぎています"));
    EXPECT_TRUE(dlg->Note()->text().contains("-10"));
    dlg->OnCopy();  // nothing to copy, nothing breaks
    dlg->OnSaveCsv();
    EXPECT_TRUE(m_Messages.isEmpty());
}

TEST_F(PriceTableWindow, AWarrantThatCannotBeEvaluatedOpensNothing) {
    CWarrant noQuotes = WorkedCall();
    // Both quotes at zero leave no price to evaluate from. Unlike an expired warrant, this gives a
    // message and no window.
    noQuotes.m_PriceL = noQuotes.m_PriceH = 0;
    const auto dlg = Open(noQuotes);
    EXPECT_FALSE(dlg->WindowExists());
    EXPECT_FALSE(dlg->isVisible());
    ASSERT_EQ(m_Messages.size(), 1);
    EXPECT_TRUE(m_Messages[0].contains("価格表を開けません"));
}

// ---- as the main window opens and ends them ----

class MainWindowPriceTables : public MainWindowFixture {
  protected:
    // The order fixes the list positions used below: 0 is the call, 1 the put and 2 the warrant
    // without quotes.
    void SetUp() override {
        CWarrant noQuotes = WorkedCall();
        noQuotes.m_Name = "気配なし";
        noQuotes.m_PriceL = noQuotes.m_PriceH = 0;
        // A fatal failure inside a helper only leaves that helper. The wrapper stops SetUp too, so
        // no test runs on a half-opened main window.
        ASSERT_NO_FATAL_FAILURE(OpenWith({WorkedCall(), WorkedPut(), noQuotes}));
    }
};

TEST_F(MainWindowPriceTables, F7OpensATableOnTheSelectedWarrantAsStored) {
    QTest::keyClick(FindControl(*m_Main, IDC_NAME), Qt::Key_F7);
    ASSERT_EQ(m_Main->Windows().priceTables.Count(), 1);
    CPriceTableDlg* first = m_Main->Windows().priceTables.At(0);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->parentWidget(), nullptr);
    EXPECT_EQ(first->windowIcon().cacheKey(), m_Main->windowIcon().cacheKey());
    m_Main->SelectItem(1);
    m_Main->OnCommand(ID_PRICE_TABLE);
    ASSERT_EQ(m_Main->Windows().priceTables.Count(), 2);
    EXPECT_EQ(m_Main->Windows().priceTables.At(1)->windowTitle(), "サンプルプット - 価格表");
    EXPECT_TRUE(first->WindowExists());  // several stay open
    EXPECT_TRUE(m_Messages.isEmpty());
}

TEST_F(MainWindowPriceTables, NothingSelectedOrNothingToValueOpensNothing) {
    FindControlAs<QListWidget>(*m_Main, IDC_LIST)->clearSelection();
    m_Main->OnPriceTable();
    EXPECT_EQ(m_Main->Windows().priceTables.Count(), 0);
    EXPECT_TRUE(m_Messages.isEmpty());

    m_Main->SelectItem(2);
    m_Main->OnPriceTable();
    EXPECT_EQ(m_Main->Windows().priceTables.Count(), 0);
    ASSERT_EQ(m_Messages.size(), 1);
    EXPECT_TRUE(m_Messages[0].contains("価格表を開けません"));
}

TEST_F(MainWindowPriceTables, TheContextMenuOffersTheTable) {
    const QStringList entries = ChooseFromContextMenu(m_Main.get(), QPoint(165, 100), 1);
    EXPECT_EQ(entries, (QStringList{"元に戻す\tCtrl+Z", "やり直し\tCtrl+Shift+Z", "", "価格表\tF7",
                                    "銘柄比較\tF6", "履歴\tF4", "ヘルプ\tF12", "バージョン情報"}));
    EXPECT_EQ(m_Main->Windows().priceTables.Count(), 1);
}

// A table closed during the run and one still open at the end: the open one's placement is
// the one the last save keeps.
TEST_F(MainWindowPriceTables, TablesCloseWithTheMainWindowKeepingTheirPlacement) {
    m_Main->OnPriceTable();
    m_Main->Windows().priceTables.At(0)->move(210, 220);
    m_Main->Windows().priceTables.At(0)->close();
    EXPECT_EQ(m_Main->m_Book.m_WinTableX, 210);
    m_Main->OnPriceTable();
    QPointer<CPriceTableDlg> open = m_Main->Windows().priceTables.At(1);
    open->move(330, 340);
    m_Main->close();
    EXPECT_TRUE(open.isNull());
    CWarrantBook saved;
    saved.Load();
    EXPECT_EQ(QPoint(saved.m_WinTableX, saved.m_WinTableY), QPoint(330, 340));
}

// Columns are sized to their contents: no cell or header text is cut, whatever the style.
TEST_F(PriceTableWindow, NoCellOrHeaderIsCutUnderTheCommonStyles) {
    for (const char* styleName : {"Fusion", "Windows"}) {
        std::unique_ptr<QStyle> style(QStyleFactory::create(styleName));
        ASSERT_NE(style, nullptr) << styleName;
        CWarrant big = WorkedCall();
        big.m_StockPrice = 48350;  // long share prices and values
        big.m_StrikePrice = 50000;
        big.m_Ratio = 1;
        big.m_PriceL = 1500;
        big.m_PriceH = 1520;
        const auto dlg = Open(big);
        for (PriceTableKind kind : {kVol, kDate}) {
            QTableView* view = dlg->View(kind);
            view->setStyle(style.get());
            view->horizontalHeader()->setStyle(style.get());
            view->verticalHeader()->setStyle(style.get());
            dlg->resize(1200, 800);
            dlg->show();
            QApplication::processEvents();
            const QFontMetrics bold(
                QFont(view->font().family(), view->font().pointSize(), QFont::Bold));
            for (int c = 0; c < view->model()->columnCount(); ++c) {
                const QString header = Header(view, Qt::Horizontal, c);
                EXPECT_GE(view->horizontalHeader()->sectionSize(c), bold.horizontalAdvance(header))
                    << styleName << " " << header.toStdString();
                for (int r = 0; r < view->model()->rowCount(); ++r) {
                    // In the font the cell is drawn in, the view's with what the cell sets (bold
                    // where marked; where a font has no bold face, as IPA Gothic, the made-up
                    // bold is wider still).
                    const QVariant font = view->model()->index(r, c).data(Qt::FontRole);
                    const QFontMetrics shown(
                        font.isValid() ? font.value<QFont>().resolve(view->font()) : view->font());
                    EXPECT_GE(view->columnWidth(c), shown.horizontalAdvance(Cell(view, r, c)))
                        << styleName << " " << Cell(view, r, c).toStdString();
                }
            }
#ifndef _WIN32
            // Under wine's offscreen Qt the only font is IPA Gothic, which has no bold face: the
            // marked rows' made-up bold measures 3 px wider than the header sized itself for.
            // A real Windows draws real bold faces; there the row header wants a look.
            for (int r = 0; r < view->model()->rowCount(); ++r) {
                const QString header = Header(view, Qt::Vertical, r);
                EXPECT_GE(view->verticalHeader()->width(), bold.horizontalAdvance(header))
                    << styleName << " " << header.toStdString();
            }
#endif
            dlg->hide();
        }
    }
}

// A warrant the user holds: "損益(円)" turns every cell into the position's gain in whole yen,
// sold at the estimated bid (the cell's value × bid / mid), signed and coloured by it; without
// a position there is no switch.
TEST_F(PriceTableWindow, TheGainSwitchShowsThePositionInYen) {
    const auto plain = Open(WorkedCall());
    EXPECT_EQ(plain->findChild<QCheckBox*>(), nullptr);

    CWarrant held = WorkedCall();  // bid 4.5, mid quote 5
    held.m_Quantity = 2000;
    held.m_CostPrice = 5.5;
    const auto dlg = Open(held);
    auto* gain = dlg->findChild<QCheckBox*>();
    ASSERT_NE(gain, nullptr);
    EXPECT_EQ(gain->text(), QStringLiteral("損益(円)"));
    const QTableView* vol = dlg->View(kVol);
    const PriceTableCell before = dlg->Model(kVol).Table().At(0, 0);
    EXPECT_EQ(Cell(vol, 0, 0), PriceTableModel::CellText(before));

    gain->click();
    const PriceTableModel& model = dlg->Model(kVol);
    for (int r = 0; r < vol->model()->rowCount(); ++r) {
        const double value = model.Table().At(r, 2).value;
        const double yen = (value * 4.5 / 5 - 5.5) * 2000;
        const QString text = Cell(vol, r, 2);
        ASSERT_TRUE(text.endsWith(QStringLiteral("円"))) << text.toStdString();
        EXPECT_FALSE(text.contains(QLatin1Char('.'))) << "whole yen: " << text.toStdString();
        QString digits = text.chopped(1);
        digits.remove(QLatin1Char(','));
        EXPECT_NEAR(digits.toDouble(), yen, 0.5) << text.toStdString();
        EXPECT_EQ(text.startsWith(QLatin1Char('+')), digits.toDouble() > 0) << text.toStdString();
        const QVariant colour = vol->model()->index(r, 2).data(Qt::ForegroundRole);
        if (digits.toDouble() != 0) {
            EXPECT_EQ(colour.value<QColor>(), yen > 0 ? model.GainColor() : model.LossColor()) << r;
        }
    }
    gain->click();
    EXPECT_EQ(Cell(vol, 0, 0), PriceTableModel::CellText(before));
}

// The 現在 cell (current share price, volatility and date) is what selling now brings, the same
// figure as 銘柄比較's 評価損益, for calls and puts, at sizes where sen would show.
TEST_F(PriceTableWindow, TheCurrentCellInYenIsTheGainOfSellingNow) {
    struct Case {
        const char* note;
        CWarrant warrant;
        double quantity, cost;
        const char* expected;
    };
    const Case cases[] = {
        {"a call at a loss", WorkedCall(), 2000, 5.5, "-2,000円"},
        {"a call at a gain", WorkedCall(), 33333, 3.21, "+43,000円"},
        {"a put", WorkedPut(), 125000, 1.1, "+37,500円"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.note);
        CWarrant held = c.warrant;
        held.m_Quantity = c.quantity;
        held.m_CostPrice = c.cost;
        const auto dlg = Open(held);
        auto* gain = dlg->findChild<QCheckBox*>();
        ASSERT_NE(gain, nullptr);
        gain->click();
        // The date table's first column is the valuation date.
        const PriceTable& table = dlg->Model(kDate).Table();
        const QString atCurrent = Cell(dlg->View(kDate), table.currentRow, 0);
        EXPECT_EQ(atCurrent.toStdString(), c.expected);
        const CompareRow row = EvaluateRow(held);
        const std::string gainShown =
            FigureText(CompareColumn::Gain, *row.Figure(CompareColumn::Gain), FigureUse::Screen);
        EXPECT_EQ(atCurrent.chopped(1).remove(QLatin1Char('+')).toStdString(), gainShown);
    }
}
