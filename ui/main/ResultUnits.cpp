/*
 * Labels are found by their text, not by a control id, so a text changed in the layout must be
 * changed in kUnits as well or that label silently gets no tooltip. The window's labels must exist
 * before the call.
 */
#include "ResultUnits.h"

#include <QLabel>

#include "Resources.h"

namespace {

struct ResultUnit {
    const char* label;  // the label's text in the layout
    int unit;           // its unit (string table)
};

const ResultUnit kUnits[] = {
    {"ボラティリティ", IDS_UNIT_VOLATILITY},
    {"スプレッド [%]", IDS_UNIT_SPREAD},
    {"実効ギアリング", IDS_UNIT_EFFECTIVE_GEARING},
    {"ギアリング", IDS_UNIT_GEARING},
    {"デルタ [%]", IDS_UNIT_DELTA},
    {"セータ", IDS_UNIT_THETA},
    {"ベガ", IDS_UNIT_VEGA},
    {"損益分岐株価", IDS_UNIT_BREAK_EVEN},
    {"プレミアム [%]", IDS_UNIT_PREMIUM},
    {"残り日数", IDS_UNIT_DAYS_LEFT},
    {"本源的価値", IDS_UNIT_INTRINSIC_VALUE},
    {"時間的価値", IDS_UNIT_TIME_VALUE},
};

}  // namespace

void ShowResultUnits(QWidget& window) {
    for (QLabel* label : window.findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
        for (const ResultUnit& entry : kUnits) {
            // The whole text must match, which keeps "ギアリング" from also catching "実効ギアリング".
            if (label->text() == QString::fromUtf8(entry.label)) {
                label->setToolTip(LoadResString(entry.unit));
            }
        }
    }
}
