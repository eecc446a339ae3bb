// What the main window says, without a box, about figures it computes as given but that a user
// would not mean: quotes the wrong way round, a forecast date before the valuation date or after
// the expiry, an expired warrant; a forecast field left empty while its figures are hidden; and
// the commands an empty book leaves nothing to act on. Every input is typed as the user does.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QTest>
#include <memory>

#include "ChartColours.h"
#include "DateTimeCtrl.h"
#include "DesktopPalettes.h"
#include "EmptyListHint.h"
#include "FieldEdit.h"
#include "FieldLook.h"
#include "ShownTip.h"
#include "SimulatorWindowFixture.h"

namespace {

class WindowMarks : public SimulatorWindow {
  protected:
    FieldEdit* Field(int id) const { return FindControlAs<FieldEdit>(*m_Window, id); }
    DateTimeCtrl* Picker(int id) const { return FindControlAs<DateTimeCtrl>(*m_Window, id); }

    // Clicks into the picker and types the date with "/" between its parts, then Tab.
    void TypeDate(int id, const QDate& date) {
        DateTimeCtrl* picker = Picker(id);
        picker->setFocus(Qt::MouseFocusReason);
        picker->setSelectedSection(QDateTimeEdit::YearSection);
        QTest::keyClicks(QApplication::focusWidget(), date.toString(QStringLiteral("yyyy/MM/dd")));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        ASSERT_EQ(picker->date(), date);
    }

    // Types into the focused field and leaves it with Tab.
    void TypeAndTab(int id, const QString& text) {
        Type(id, text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }

    static QString Description(QWidget* widget) {
        QAccessibleInterface* a11y = QAccessible::queryAccessibleInterface(widget);
        return a11y == nullptr ? QString() : a11y->text(QAccessible::Description);
    }

    // The field as the user sees it: red text and frame, the reason in its tooltip and in what a
    // screen reader reads.
    static void ExpectMarked(QWidget* field, const QString& reason) {
        EXPECT_TRUE(ShownTip(field).contains(reason)) << ShownTip(field).toStdString();
        EXPECT_TRUE(Description(field).contains(reason)) << Description(field).toStdString();
        const QColor red = MarkColour(QApplication::palette(field));
        EXPECT_EQ(field->palette().color(QPalette::Text), red);
        const QImage picture = field->grab().toImage();
        EXPECT_EQ(picture.pixelColor(0, picture.height() / 2), red) << "the frame is red";
    }

    static void ExpectUnmarked(QWidget* field, const QString& reason) {
        EXPECT_FALSE(ShownTip(field).contains(reason)) << ShownTip(field).toStdString();
        EXPECT_FALSE(Description(field).contains(reason));
        EXPECT_EQ(field->palette().color(QPalette::Text),
                  QApplication::palette(field).color(QPalette::Text));
    }

    static QDate Today() { return QDate::currentDate(); }
};

const QString kBidAboveAsk = QStringLiteral("買値が売値を上回っています");
const QString kForecastBeforeToday = QStringLiteral("予測日が計算日より前です");
const QString kExpired = QStringLiteral("満期日を過ぎています。");

// An ask typed with its point one place off (1.85 for 18.5) under a bid of 17.5: the spread is
// computed as always, |(1.85 - 17.5) / 1.85| = 845.95 %, and marked until the quotes are right
// (and again when that is undone); another warrant shown has no mark of this one's.
TEST_F(WindowMarks, BidAboveAskMarksTheSpreadUntilTheCauseGoes) {
    WriteSampleBook(2);
    Open();
    auto* spread = Field(IDC_SPREAD);
    ExpectUnmarked(spread, kBidAboveAsk);

    TypeAndTab(IDC_PRICE_H, QStringLiteral("1.85"));
    EXPECT_EQ(spread->text(), QStringLiteral("845.95"));
    ExpectMarked(spread, kBidAboveAsk);
    EXPECT_TRUE(m_Messages.empty());

    TypeAndTab(IDC_PRICE_H, QStringLiteral("18.5"));  // the ask raised above the bid
    EXPECT_EQ(spread->text(), QStringLiteral("5.41"));
    ExpectUnmarked(spread, kBidAboveAsk);

    QTest::keyClick(List(), Qt::Key_Z, Qt::ControlModifier);  // the raise undone
    EXPECT_EQ(Edit(IDC_PRICE_H)->text(), QStringLiteral("1.85"));
    ExpectMarked(spread, kBidAboveAsk);
    QTest::mouseClick(List()->viewport(), Qt::LeftButton, {},
                      List()->visualItemRect(List()->item(1)).center());
    ASSERT_EQ(m_Window->GetSelectedIndex(), 1);
    ExpectUnmarked(spread, kBidAboveAsk);
    EXPECT_EQ(Slot(0).m_PriceH, 1.85);  // computed and stored as typed
}

// A warrant valued past its expiry is worth its intrinsic value at any volatility: the reason
// no quote fits is the date, in the volatility field and in the box of "計算".
TEST_F(WindowMarks, AnExpiredWarrantSaysSoWhereNoVolatilityFits) {
    WriteSampleBook(1);
    Open();
    auto* volatility = Field(IDC_VOLATILITY);
    TypeDate(IDC_EXPIRY, Today().addDays(-10));
    EXPECT_EQ(volatility->text(), QStringLiteral("—"));
    EXPECT_EQ(ShownTip(volatility), kExpired);
    EXPECT_TRUE(Description(volatility).contains(kExpired));
    EXPECT_TRUE(m_Messages.empty()) << "no box while typing";

    Click(IDC_CALCULATE);
    ASSERT_EQ(m_Messages.size(), 1u);
    EXPECT_EQ(m_Messages[0].text, kExpired);
    EXPECT_EQ(m_Messages[0].caption, QStringLiteral("エラー"));
    EXPECT_EQ(m_Messages[0].icon, QMessageBox::Critical);

    TypeDate(IDC_EXPIRY, Today().addDays(100));  // the date corrected
    EXPECT_FALSE(volatility->ShowsFailure());
    EXPECT_FALSE(ShownTip(volatility).contains(kExpired));
    EXPECT_FALSE(Description(volatility).contains(kExpired));
}

// A forecast date before the valuation date would be computed as if the warrant had more time
// left than it has: its forecast stays empty and the date says why. A date after the expiry is
// valued at expiry (the intrinsic value, (2800 - 2600) x 0.1 = 20) and says so, without red.
TEST_F(WindowMarks, AForecastDateOutsideTheWarrantsLifeIsMarked) {
    WriteSampleBook(1);
    Open();
    Type(IDC_FORECAST_STOCK_PRICE, QStringLiteral("2800"));  // mode 0, as a loaded warrant has
    Leave();
    auto* forecastDate = Picker(IDC_FORECAST_DATE);
    const int computed[] = {IDC_FORECAST_STOCK_CHANGE, IDC_FORECAST_PRICE, IDC_FORECAST_CHANGE};
    for (int id : computed) {
        EXPECT_NE(Edit(id)->text(), QString()) << id;
    }

    TypeDate(IDC_FORECAST_DATE, Today().addDays(-30));
    for (int id : computed) {
        EXPECT_EQ(Edit(id)->text(), QString()) << id;
    }
    EXPECT_EQ(Edit(IDC_FORECAST_STOCK_PRICE)->text(), QStringLiteral("2800"));  // as given
    ExpectMarked(forecastDate, kForecastBeforeToday);
    EXPECT_NE(Edit(IDC_SPREAD)->text(), QString());  // the warrant's own figures stay
    EXPECT_FALSE(Field(IDC_VOLATILITY)->ShowsFailure());

    TypeDate(IDC_FORECAST_DATE, Today().addDays(30));  // the date corrected
    for (int id : computed) {
        EXPECT_NE(Edit(id)->text(), QString()) << id;
    }
    ExpectUnmarked(forecastDate, kForecastBeforeToday);
    EXPECT_EQ(ShownTip(forecastDate), QString());

    TypeDate(IDC_FORECAST_DATE, Today().addDays(400));  // past the expiry, 274 days ahead
    EXPECT_EQ(Edit(IDC_FORECAST_PRICE)->text(), QStringLiteral("20"));
    EXPECT_TRUE(ShownTip(forecastDate).contains(QStringLiteral("満期日")));
    EXPECT_TRUE(Description(forecastDate).contains(ShownTip(forecastDate)));
    EXPECT_EQ(forecastDate->palette().color(QPalette::Text),
              QApplication::palette(forecastDate).color(QPalette::Text));
    EXPECT_TRUE(m_Messages.empty());
}

// A put worth at least its intrinsic value 10 quoted at 4.5 and 5.5: no volatility fits and the
// forecast figures are empty. Choosing "ワラント" makes its empty field the given one; leaving any
// field then is no typing error (no box, the focus goes on), and the forecast stays empty until a
// number is typed there.
TEST_F(WindowMarks, AnEmptyForecastOfAWarrantThatCannotBeEvaluatedAsksForNothing) {
    CWarrant put = SampleWarrant("P", 4.5, 5.5);
    put.m_Kind = WarrantKind::Put;
    put.m_StockPrice = 1000;
    put.m_StrikePrice = 1100;
    WriteBook({put});
    Open();
    ASSERT_TRUE(Field(IDC_VOLATILITY)->ShowsFailure());
    ClickRadio(IDC_MODE_PRICE);
    ASSERT_FALSE(Edit(IDC_FORECAST_PRICE)->isReadOnly());
    ASSERT_EQ(Edit(IDC_FORECAST_PRICE)->text(), QString());

    Edit(IDC_PRICE_L)->setFocus(Qt::MouseFocusReason);
    for (int id : {IDC_PRICE_H, IDC_STOCK_PRICE, IDC_STRIKE_PRICE, IDC_RATIO}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), Edit(id)) << "the focus goes on";
    }
    EXPECT_TRUE(m_Messages.empty());
    EXPECT_EQ(Slot(0).m_ForecastMode, kGivenWarrantPrice);
    EXPECT_EQ(Edit(IDC_FORECAST_PRICE)->text(), QString());
    EXPECT_FALSE(Edit(IDC_FORECAST_PRICE)->isReadOnly());

    Type(IDC_FORECAST_PRICE, QStringLiteral("7"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);  // calculate
    EXPECT_EQ(Slot(0).m_ForecastPrice, 7.0);
    EXPECT_EQ(Edit(IDC_FORECAST_PRICE)->text(), QStringLiteral("7"));
    ASSERT_EQ(m_Messages.size(), 1u);  // the box of the calculation asked for, no number request
    EXPECT_EQ(m_Messages[0].text, QStringLiteral("ボラティリティの予測失敗"));
}

// Pixels of the list in the selection colour: the hint highlighted.
int HighlightedPixels(QListWidget* list) {
    const QImage picture = list->viewport()->grab().toImage();
    const QColor highlight = list->palette().color(QPalette::Highlight);
    int count = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            count += picture.pixelColor(x, y) == highlight ? 1 : 0;
        }
    }
    return count;
}

// With every field filled and the book still empty, the commands that act on the selected
// warrant store nothing and open nothing; the list's hint lights up for a moment to say that
// "追加" comes first, and goes by itself.
TEST_F(WindowMarks, AnEmptyBooksCommandsShowTheListsHint) {
    Open();
    TypeAndTab(IDC_PRICE_L, QStringLiteral("17.5"));
    TypeAndTab(IDC_PRICE_H, QStringLiteral("18.5"));
    TypeAndTab(IDC_STOCK_PRICE, QStringLiteral("2500"));
    TypeAndTab(IDC_STRIKE_PRICE, QStringLiteral("2600"));
    TypeAndTab(IDC_RATIO, QStringLiteral("0.1"));
    ASSERT_EQ(HighlightedPixels(List()), 0) << "typing flashes nothing";
    const std::function<void()> commands[] = {
        [this] { Click(IDC_CALCULATE); },
        [this] { QTest::keyClick(Edit(IDC_RATIO), Qt::Key_Return); },
        [this] { Click(IDC_GRAPH1); },
        [this] { Click(IDC_GRAPH2); },
        [this] { QTest::keyClick(Edit(IDC_RATIO), Qt::Key_F7); },
    };
    for (std::size_t i = 0; i < std::size(commands); ++i) {
        QTRY_COMPARE_WITH_TIMEOUT(HighlightedPixels(List()), 0, 2 * kHintFlashMilliseconds);
        commands[i]();
        EXPECT_GT(HighlightedPixels(List()), 0) << i;
        EXPECT_EQ(m_Window->m_Book.m_nWarrant, 0) << i;
        EXPECT_EQ(m_Window->Windows().valueGraphs.Count() + m_Window->Windows().pathGraphs.Count() +
                      m_Window->Windows().priceTables.Count(),
                  0)
            << i;
    }
    QTRY_COMPARE_WITH_TIMEOUT(HighlightedPixels(List()), 0, 2 * kHintFlashMilliseconds);
    EXPECT_FALSE(QFile::exists(m_Path)) << "nothing stored";
    EXPECT_TRUE(m_Messages.empty());
}

// The red of a mark reads on the field it marks, under light and dark desktops: its text at
// least 4.5 : 1 against the field, its frame at least 3 : 1 against the window around it.
TEST_F(WindowMarks, MarksKeepTheirContrastOnLightAndDarkDesktops) {
    const auto palettes = DesktopPalettes();
    WriteBook({SampleWarrant("A", 17.5, 1.85)});
    const QPalette before = QApplication::palette();
    for (const auto& [name, palette] : palettes) {
        SCOPED_TRACE(name.toStdString());
        QApplication::setPalette(palette);
        Open();
        TypeDate(IDC_FORECAST_DATE, Today().addDays(-30));
        for (QWidget* field :
             std::initializer_list<QWidget*>{Field(IDC_SPREAD), Picker(IDC_FORECAST_DATE)}) {
            ASSERT_TRUE(IsMarkedAsError(field));
            const QImage picture = field->grab().toImage();
            const QColor inside = picture.pixelColor(picture.width() / 2, 2);
            const QColor red = field->palette().color(QPalette::Text);
            EXPECT_GE(ContrastRatio(red, inside), 4.5) << inside.name().toStdString();
            EXPECT_GE(ContrastRatio(picture.pixelColor(0, picture.height() / 2),
                                    m_Window->palette().color(QPalette::Window)),
                      3.0);
        }
        m_Window.reset();
    }
    QApplication::setPalette(before);
}

}  // namespace
