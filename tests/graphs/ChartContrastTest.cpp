// Every text on a chart reads on what lies behind it (contrast at least 4.5 : 1) under light
// and dark desktop palettes, in the window and in the saved picture; the plot area is dark
// under a dark palette and white under a light one, and every series stands out on it (3 : 1).
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <QtCharts/QAbstractAxis>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <functional>
#include <memory>
#include <optional>

#include "ChartColours.h"
#include "MSChart.h"

namespace {

// Measures the contrast of text against its ground, first on plain colours and then on a real
// chart window. The chart tests run once for each entry of the palette list at the end: SetUp
// makes that palette the application's and shows a small two-series chart, and the tests compare
// the text colours with brushes or with pixels grabbed from the window. The palette is
// application-wide state, so it is set before the chart is built and put back after the chart is
// gone.
constexpr double kReadable = 4.5;

TEST(ContrastRatio, FollowsTheWcagDefinition) {
    EXPECT_NEAR(ContrastRatio(Qt::black, Qt::white), 21.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(Qt::white, Qt::white), 1.0, 1e-9);
    EXPECT_NEAR(ContrastRatio(QColor(0x76, 0x76, 0x76), Qt::white), 4.54, 0.01);  // WCAG's grey
    EXPECT_DOUBLE_EQ(ContrastRatio(Qt::red, Qt::blue), ContrastRatio(Qt::blue, Qt::red));
}

TEST(TextColourOn, ReadsOnEveryGreyAndOnTheChartsPapers) {
    for (int grey = 0; grey <= 255; grey += 5) {
        const QColor background(grey, grey, grey);
        // On one background the ratios of black and of white text multiply to 21, so the better of
        // the two reaches at least its square root, about 4.58. A threshold of 4.5 can therefore
        // be met on every grey.
        EXPECT_GE(ContrastRatio(TextColourOn(background), background), kReadable) << grey;
    }
    for (const QColor& paper : {kChartPaper, kReadoutPaper}) {
        EXPECT_GE(ContrastRatio(TextColourOn(paper), paper), kReadable);
    }
}

// Guards the gtk3 entry of the suite: the dark theme really is the desktop's palette there.
TEST(DesktopPalette, IsDarkUnderTheGtkDarkTheme) {
    if (qgetenv("QT_QPA_PLATFORMTHEME") != "gtk3" || !qgetenv("GTK_THEME").endsWith(":dark")) {
        GTEST_SKIP() << "only in the run under the gtk3 theme with GTK_THEME=...:dark";
    }
    EXPECT_LT(QApplication::palette().color(QPalette::Window).lightness(), 100);
    EXPECT_GT(QApplication::palette().color(QPalette::WindowText).lightness(), 150);
}

// The palettes a user's desktop hands the program.
QPalette DarkGtkPalette() {
    QPalette palette;
    // setColor without a colour group sets the active, inactive and disabled colours alike. Text
    // 0xee on window 0x35 has a ratio of about 10.6, but carried onto white it would drop to about
    // 1.2.
    palette.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
    palette.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
    palette.setColor(QPalette::Base, QColor(0x2d, 0x2d, 0x2d));
    palette.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
    return palette;
}

// A style's own palette; none when the style is not installed.
std::optional<QPalette> StylePalette(const char* name) {
    std::unique_ptr<QStyle> style(QStyleFactory::create(QString::fromLatin1(name)));
    if (!style) {
        return std::nullopt;
    }
    // The palette is returned by value, so it outlives the style object that is deleted here.
    return style->standardPalette();
}

struct PaletteCase {
    const char* name;
    // A function and not a palette, so the lookup happens in SetUp when the case runs, not when
    // the case list is put together.
    std::function<std::optional<QPalette>()> palette;
};

void PrintTo(const PaletteCase& c, std::ostream* os) {
    *os << c.name;
}

class ChartContrast : public ::testing::TestWithParam<PaletteCase> {
  protected:
    void SetUp() override {
        // Saved before the first assertion, because googletest calls TearDown even when SetUp
        // fails.
        m_Saved = QApplication::palette();
        const auto palette = GetParam().palette();
        ASSERT_TRUE(palette.has_value())
            << GetParam().name << " is not installed (scripts/install-deps installs it)";
        QApplication::setPalette(*palette);
        m_Chart = std::make_unique<CMSChart>();
        m_Chart->SetLook({ChartKind::XY, {"理論価格", "現在値"}, "株価", "価格"});
        m_Chart->resize(500, 400);
        m_Chart->SetRedraw(false);
        m_Chart->SetRowCount(2);
        m_Chart->SetColumnCount(4);
        // Columns go in x, y pairs. The first series rises from (1000, 0) to (1500, 50); the
        // second keeps x at 1200 and is a vertical line from 10 to 60.
        const char* cells[2][4] = {{"1000", "0", "1200", "10"}, {"1500", "50", "1200", "60"}};
        for (int r = 0; r < 2; ++r) {
            m_Chart->SetRow(r + 1);
            for (int c = 0; c < 4; ++c) {
                m_Chart->SetColumn(c + 1);
                m_Chart->SetData(cells[r][c]);
            }
        }
        m_Chart->SetRedraw(true);
        m_Chart->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_Chart.get()));
    }

    void TearDown() override {
        // The chart goes first, so it does not live through the palette change. The restored
        // palette is also what the Desktop case reads in its own SetUp.
        m_Chart.reset();
        QApplication::setPalette(m_Saved);
    }

    QLabel* Label(const char* name) const {
        return m_Chart->findChild<QLabel*>(QString::fromLatin1(name));
    }

    // The colour the window shows just inside a child's top-left corner.
    QColor PixelBehind(const QWidget* child) const {
        const QImage image = m_Chart->grab().toImage();
        // mapTo counts in logical pixels, the grabbed image in device pixels. At a ratio of 2, a
        // child at (10, 20) gives (11, 21) and is read at (22, 42).
        const QPoint at = child->mapTo(m_Chart.get(), QPoint(1, 1)) * image.devicePixelRatio();
        return image.pixelColor(at);
    }

    // The colour at the middle of the plot area's left edge (just inside), where no series runs.
    QColor PixelOfPlot() const {
        const QImage image = m_Chart->grab().toImage();
        const QRectF plot = m_Chart->Chart()->plotArea();
        const QPointF inside(plot.left() + 3, plot.top() + 3);
        const QPoint at = m_Chart->View()->mapTo(
            m_Chart.get(), m_Chart->View()->mapFromScene(m_Chart->Chart()->mapToScene(inside)));
        return image.pixelColor(at * image.devicePixelRatio());
    }

    QPalette m_Saved;
    std::unique_ptr<CMSChart> m_Chart;
};

TEST_P(ChartContrast, AxisLabelsAndTitlesReadOnThePaper) {
    const QColor paper = m_Chart->Chart()->backgroundBrush().color();
    ASSERT_FALSE(m_Chart->Chart()->axes().isEmpty());
    for (QAbstractAxis* axis : m_Chart->Chart()->axes()) {
        EXPECT_GE(ContrastRatio(axis->labelsColor(), paper), kReadable) << GetParam().name;
        EXPECT_GE(ContrastRatio(axis->titleBrush().color(), paper), kReadable) << GetParam().name;
    }
    // The plot is the paper too, not the desktop's window colour.
    EXPECT_TRUE(!m_Chart->Chart()->isPlotAreaBackgroundVisible() ||
                m_Chart->Chart()->plotAreaBackgroundBrush().color() == paper);
}

// Dark desktop, dark plot area with light axes and grid; light desktop, white as before.
TEST_P(ChartContrast, ThePlotAreaFollowsThePalette) {
    const QColor paper = m_Chart->Chart()->backgroundBrush().color();
    const bool darkDesktop = QApplication::palette().color(QPalette::Window).lightness() < 128;
    EXPECT_EQ(paper, darkDesktop ? kDarkChartPaper : kChartPaper) << GetParam().name;
    EXPECT_EQ(PixelOfPlot(), paper) << GetParam().name;
    for (QAbstractAxis* axis : m_Chart->Chart()->axes()) {
        EXPECT_EQ(axis->gridLineColor().lightness() > paper.lightness(), darkDesktop);
        EXPECT_GE(ContrastRatio(axis->linePenColor(), paper), kSeriesContrast);
    }
}

// The pens of both graphs (black, dark green, dark red, navy, red, blue) stand out on the plot
// area, and a pen that already does is drawn in its own colour.
TEST_P(ChartContrast, EverySeriesStandsOutOnThePlotArea) {
    const QColor paper = m_Chart->Paper();
    const QColor pens[] = {{0, 0, 0},   {0, 128, 0}, {128, 0, 0},    {0, 0, 128},
                           {255, 0, 0}, {0, 0, 255}, {255, 255, 255}};
    for (int item = 1; item <= 2; ++item) {
        for (const QColor& pen : pens) {
            m_Chart->SetSeriesPenColor(item, pen.red(), pen.green(), pen.blue());
            const QColor drawn = m_Chart->DrawnPenColor(item);
            EXPECT_GE(ContrastRatio(drawn, paper), kSeriesContrast) << pen.name().toStdString();
            if (ContrastRatio(pen, paper) >= kSeriesContrast) {
                EXPECT_EQ(drawn, pen) << pen.name().toStdString();
            }
        }
    }
    QCoreApplication::sendPostedEvents();
    for (QAbstractSeries* series : m_Chart->Chart()->series()) {
        const QColor drawn = static_cast<QLineSeries*>(series)->pen().color();
        EXPECT_GE(ContrastRatio(drawn, paper), kSeriesContrast) << GetParam().name;
    }
}

TEST_P(ChartContrast, TheLegendReadsOnWhatIsBehindIt) {
    QLabel* legend = Label("legend");
    ASSERT_NE(legend, nullptr);
    ASSERT_TRUE(legend->isVisible());
    const QColor text = legend->palette().color(legend->foregroundRole());
    EXPECT_GE(ContrastRatio(text, PixelBehind(legend)), kReadable) << GetParam().name;
}

TEST_P(ChartContrast, TheHoverReadoutReadsOnItsNote) {
    QWidget* viewport = m_Chart->View()->viewport();
    const QPointF centre = m_Chart->Chart()->plotArea().center();
    // The centre goes from chart to scene to viewport coordinates. The event must go to the
    // viewport, which is where a graphics view takes its mouse input; sendEvent delivers it before
    // returning, so the readout can be checked at once.
    const QPoint pos = m_Chart->View()->mapFromScene(m_Chart->Chart()->mapToScene(centre));
    QMouseEvent move(QEvent::MouseMove, pos, viewport->mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(viewport, &move);
    QLabel* readout = Label("readout");
    ASSERT_NE(readout, nullptr);
    ASSERT_TRUE(readout->isVisible());
    const QColor text = readout->palette().color(readout->foregroundRole());
    const QColor behind = PixelBehind(readout);
    EXPECT_GE(ContrastRatio(text, behind), kReadable) << GetParam().name;
}

TEST_P(ChartContrast, TheSavedPictureKeepsThePaper) {
    const QImage picture = m_Chart->Picture().toImage();
    // A corner of the picture is the paper shown, whatever the desktop's window colour.
    EXPECT_EQ(picture.pixelColor(1, 1), m_Chart->Paper()) << GetParam().name;
}

const PaletteCase kPaletteCases[] = {
    // The platform theme's own (dark under the gtk3 entry of the suite).
    {"Desktop", [] { return std::optional<QPalette>(QApplication::palette()); }},
    {"Fusion", [] { return StylePalette("Fusion"); }},
#ifndef _WIN32  // Windows has no Adwaita; the dark gtk-like palette stands for a dark desktop
    {"AdwaitaDark", [] { return StylePalette("Adwaita-Dark"); }},
#endif
    {"DarkGtk", [] { return std::optional<QPalette>(DarkGtkPalette()); }},
};

INSTANTIATE_TEST_SUITE_P(Palettes, ChartContrast, ::testing::ValuesIn(kPaletteCases),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

}  // namespace
