// Each result label of the main window says its unit in its tooltip: theta and vega per share
// while the prices are per warrant.
#include <gtest/gtest.h>

#include <QLabel>

#include "SimulatorWindowFixture.h"

namespace {

using ResultUnits = SimulatorWindow;

TEST_F(ResultUnits, EveryResultLabelSaysItsUnit) {
    Open();
    const std::pair<const char*, const char*> labels[] = {
        {"セータ", "1株・1日あたり"},
        {"ベガ", "1株・ボラティリティ1%あたり"},
        {"デルタ [%]", "1株あたり"},
        {"ギアリング", "倍"},
        {"実効ギアリング", "倍"},
        {"本源的価値", "1ワラントあたり"},
        {"時間的価値", "1ワラントあたり"},
        {"残り日数", "日"},
        {"損益分岐株価", "円"},
        {"プレミアム [%]", "%"},
        {"スプレッド [%]", "%"},
        {"ボラティリティ", "年率%"},
    };
    const QList<QLabel*> all = m_Window->findChildren<QLabel*>();
    for (const auto& [text, unit] : labels) {
        const QString wanted = QString::fromUtf8(text);  // clang captures no structured binding
        const auto found = std::find_if(all.begin(), all.end(), [&wanted](const QLabel* label) {
            return label->text() == wanted;
        });
        ASSERT_NE(found, all.end()) << text;
        EXPECT_TRUE((*found)->toolTip().startsWith(QString::fromUtf8(unit)))
            << text << ": " << (*found)->toolTip().toStdString();
    }
}

}  // namespace
