// A window stored out of sight comes back onto a screen; one the user can still grab stays.
#include <gtest/gtest.h>

#include <climits>

#include "ScreenPlacement.h"
#include "WarrantWindowDlg.h"

namespace {

const QSize kMainWindow(481, 522);
const QRect kLaptop(0, 0, 1024, 768);
const QRect kRightMonitor(1024, 0, 1920, 1080);

struct PlacementCase {
    const char* label;
    QPoint stored;
    QList<QRect> screens;
    QPoint expected;
};

class PlaceOnScreensTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(PlaceOnScreensTest, GivesTheExpectedCorner) {
    const PlacementCase& c = GetParam();
    const QPoint placed = PlaceOnScreens(c.stored, kMainWindow, c.screens);
    EXPECT_EQ(placed.x(), c.expected.x());
    EXPECT_EQ(placed.y(), c.expected.y());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PlaceOnScreensTest,
    ::testing::Values(
        PlacementCase{"WellOnTheScreen", {40, 50}, {kLaptop}, {40, 50}},
        PlacementCase{"DefaultCorner", {1, 1}, {kLaptop}, {1, 1}},
        // Hanging over the right edge, but its top is still there to be grabbed.
        PlacementCase{"PartlyOverTheEdge", {800, 300}, {kLaptop}, {800, 300}},
        PlacementCase{"OnTheSecondMonitor", {1500, 100}, {kLaptop, kRightMonitor}, {1500, 100}},
        PlacementCase{"SecondMonitorUnplugged", {1500, 100}, {kLaptop}, {543, 100}},
        PlacementCase{"FarBelowAndRight", {5000, 3000}, {kLaptop}, {543, 246}},
        PlacementCase{"LeftOfTheScreen", {-2000, 10}, {kLaptop}, {0, 10}},
        // The top edge above the screen cannot be grabbed, even when the rest shows.
        PlacementCase{"TitleAboveTheTop", {100, -30}, {kLaptop}, {100, 0}},
        PlacementCase{"OnlyASliverShows", {1000, 100}, {kLaptop}, {543, 100}},
        PlacementCase{"NearestOfTwo", {4000, 200}, {kLaptop, kRightMonitor}, {2463, 200}},
        PlacementCase{"ScreenSmallerThanTheWindow", {900, 900}, {QRect(0, 0, 400, 300)}, {0, 0}},
        PlacementCase{"NoScreens", {5000, 3000}, {}, {5000, 3000}},
        // Edited by hand to the ends of the int range: no overflow on the way.
        PlacementCase{"LargestCorner", {INT_MAX, INT_MAX}, {kLaptop}, {543, 246}},
        PlacementCase{"SmallestCorner", {INT_MIN, INT_MIN}, {kLaptop}, {0, 0}},
        PlacementCase{"MixedExtremes", {INT_MAX, INT_MIN}, {kLaptop, kRightMonitor}, {2463, 0}},
        PlacementCase{"ExtremesWithoutScreens", {INT_MAX, INT_MIN}, {}, {16777215, -16777215}}),
    [](const ::testing::TestParamInfo<PlacementCase>& testCase) {
        return std::string(testCase.param.label);
    });

// A size kept from a larger monitor (or at a smaller scale) opens no larger than the screen
// the window lands on; a size that fits is kept.
TEST(FitOnScreens, ShrinksOnlyWhatTheScreenCannotHold) {
    struct Case {
        const char* what;
        QPoint stored;
        QSize size;
        QList<QRect> screens;
        QRect expected;
    };
    const Case cases[] = {
        {"fits", {40, 50}, {600, 400}, {kLaptop}, {40, 50, 600, 400}},
        {"from a wider monitor", {40, 50}, {3190, 1094}, {kLaptop}, kLaptop},
        {"only too tall", {40, 50}, {600, 900}, {kLaptop}, {40, 0, 600, 768}},
        {"on the large monitor it stands on",
         {1500, 100},
         {1800, 1000},
         {kLaptop, kRightMonitor},
         {1500, 100, 1800, 1000}},
        {"the large monitor unplugged", {1500, 100}, {1800, 1000}, {kLaptop}, kLaptop},
        {"nearest of two", {-500, 100}, {1800, 1000}, {kLaptop, kRightMonitor}, kLaptop},
        {"no screens", {40, 50}, {3190, 1094}, {}, {40, 50, 3190, 1094}},
        {"hand-edited extremes",
         {INT_MAX, INT_MIN},
         {INT_MAX, INT_MAX},
         {kLaptop, kRightMonitor},
         kRightMonitor},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FitOnScreens(c.stored, c.size, c.screens), c.expected) << c.what;
    }
}

// A graph or table window never placed opens beside the main window, not over it.
TEST(BesideOwner, TakesTheRightThenTheLeftWhereTheScreenHasRoom) {
    const QSize graph(400, 400);
    struct Case {
        const char* what;
        QRect owner;
        QRect available;
        std::optional<QPoint> expected;
    };
    const Case cases[] = {
        {"right", QRect(1, 1, 481, 522), kLaptop, QPoint(482, 1)},
        {"left, the right has no room", QRect(600, 50, 481, 522), QRect(0, 0, 1100, 768),
         QPoint(200, 50)},
        {"moved up to stay on the screen", QRect(1, 500, 481, 522), kLaptop, QPoint(482, 368)},
        {"under a top panel", QRect(1, 0, 481, 522), QRect(0, 30, 1024, 738), QPoint(482, 30)},
        {"no room on either side", QRect(1, 1, 481, 522), QRect(0, 0, 800, 600), std::nullopt},
        {"a screen smaller than the window", QRect(1, 1, 100, 100), QRect(0, 0, 300, 300),
         std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BesideOwner(c.owner, graph, c.available), c.expected) << c.what;
    }
}

}  // namespace

// A window that would open on another's spot steps down and right until the spot is free.
TEST(Cascaded, StepsPastEveryHeldSpot) {
    const QPoint start(500, 100);
    const QSize any(300, 200);
    struct Case {
        const char* what;
        QList<QRect> taken;
        QPoint expected;
    };
    const Case cases[] = {
        {"nothing open", {}, start},
        {"elsewhere", {QRect(QPoint(10, 10), any)}, start},
        {"on the spot", {QRect(start, any)}, start + kCascadeStep},
        {"a few pixels off (a frame)", {QRect(start + QPoint(3, 2), any)}, start + kCascadeStep},
        {"on the spot and the next",
         {QRect(start, any), QRect(start + kCascadeStep, any)},
         start + 2 * kCascadeStep},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Cascaded(start, c.taken), c.expected) << c.what;
    }
}
