// The real message box leaves its caption room in the title bar.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QTest>

#include "MessageBox.h"

namespace {

// The window icon and the minimise, maximise and close buttons of a title bar.
constexpr int kTitleBarButtons = 4 * 24;

int CaptionWidth(const QMessageBox& box) {
    QFont font = box.font();
    font.setBold(true);
    return QFontMetrics(font).horizontalAdvance(box.windowTitle());
}

struct CaptionCase {
    const char* label;
    const char* caption;
    const char* text;
};

class MessageBoxCaption : public ::testing::TestWithParam<CaptionCase> {};

TEST_P(MessageBoxCaption, BoxIsWideEnoughForItsCaption) {
    QMessageBox box(QMessageBox::Warning, QString::fromUtf8(GetParam().caption),
                    QString::fromUtf8(GetParam().text), QMessageBox::Ok);
    FitBoxToCaption(box);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    EXPECT_GE(box.width(), CaptionWidth(box) + kTitleBarButtons);
    box.hide();
}

INSTANTIATE_TEST_SUITE_P(
    Boxes, MessageBoxCaption,
    ::testing::Values(
        CaptionCase{"NumberMessage", "ぽてりま シミュレータ", "数値を入力してください。"},
        CaptionCase{"VolatilityError", "エラー", "ボラティリティの予測失敗"},
        CaptionCase{"CaptionLongerThanText", "ぽてりま シミュレータ – 設定ファイル", "OK"}),
    [](const ::testing::TestParamInfo<CaptionCase>& testCase) {
        return std::string(testCase.param.label);
    });

TEST(MessageBoxFit, LongTextStillSetsTheWidth) {
    const QString text = QStringLiteral("設定ファイルに保存できませんでした。長い説明の行です。");
    QMessageBox plain(QMessageBox::Warning, QStringLiteral("題"), text, QMessageBox::Ok);
    plain.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&plain));
    QMessageBox fitted(QMessageBox::Warning, QStringLiteral("題"), text, QMessageBox::Ok);
    FitBoxToCaption(fitted);
    fitted.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&fitted));
    EXPECT_EQ(fitted.width(), plain.width());
}

}  // namespace

// At the session's end nobody answers: a box asked for then is never shown (not even to a
// test's handler) and reads as closed without an answer; afterwards boxes show again.
TEST(MessageBoxesSuppressed, NoBoxWhileOneLivesAndBoxesAgainAfterwards) {
    int shown = 0;
    SetMessageBoxHandler([&shown](const MessageBoxRequest&) {
        ++shown;
        return QMessageBox::Yes;
    });
    const auto ask = [] {
        return ShowMessageBox(nullptr, QStringLiteral("保存しないで終了しますか？"),
                              QStringLiteral("確認"), QMessageBox::Warning,
                              QMessageBox::Yes | QMessageBox::No);
    };
    {
        const MessageBoxesSuppressed outer;
        {
            const MessageBoxesSuppressed inner;
            EXPECT_EQ(ask(), QMessageBox::NoButton);
        }
        EXPECT_EQ(ask(), QMessageBox::NoButton);  // still suppressed by the outer one
        EXPECT_FALSE(IsMessageBoxShowing());
    }
    EXPECT_EQ(shown, 0);
    EXPECT_EQ(ask(), QMessageBox::Yes);
    EXPECT_EQ(shown, 1);
    SetMessageBoxHandler({});
}
