// Dialog templates turned into widgets: pixel geometry from dialog units, names, tab order,
// radio groups, the caller-supplied chart control.
#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "DialogBuilder.h"
#include "DialogUnits.h"
#include "Resources.h"

namespace {

QRect PixelsOf(const DialogTemplate& t, int x, int y, int w, int h) {
    return DialogUnits(DialogFont(t.fontFace, t.fontPointSize)).ToPixels(x, y, w, h);
}

TEST(DialogUnits, IpaPGothicNinePointGivesTheExpectedUnits) {
    const DialogUnits units(DialogFont("ＭＳ Ｐゴシック", 9));
    EXPECT_EQ(QFontInfo(DialogFont("ＭＳ Ｐゴシック", 9)).family(), QStringLiteral("IPAPGothic"));
    EXPECT_NEAR(units.AverageCharWidth(), 7.09, 0.05);
    EXPECT_EQ(units.CharHeight(), 13);
    EXPECT_EQ(units.ToPixelsX(4), 7);   // four units are one average character
    EXPECT_EQ(units.ToPixelsY(8), 13);  // eight units are one character height
}

TEST(BuildDialog, MainWindowControlsStandWhereTheTableSays) {
    const DialogTemplate& t = LoadDialogTemplate(IDD_SIMULATOR_DIALOG);
    QDialog dialog;
    BuildDialog(dialog, t);

    struct Placement {
        int id, x, y, w, h;
    };
    const Placement placements[] = {
        {IDC_ADD, 7, 4, 28, 14},
        {IDC_NAME, 76, 4, 85, 14},
        {IDC_PRICE_L, 123, 41, 33, 12},
        {IDC_EXPIRY, 108, 162, 48, 14},
        {IDC_LIST, 7, 21, 62, 271},
        {IDC_SPREAD, 223, 30, 33, 12},
        {IDC_TIME_VALUE, 223, 200, 33, 12},
        {IDC_MODE_CHANGE, 176, 276, 45, 10},
        {IDC_URL, 75, 302, 156, 12},
        {IDC_OPEN_URL, 235, 300, 29, 14},
    };
    for (const auto& p : placements) {
        QWidget* widget = FindControl(dialog, p.id);
        ASSERT_NE(widget, nullptr) << p.id;
        EXPECT_EQ(widget->geometry(), PixelsOf(t, p.x, p.y, p.w, p.h)) << p.id;
    }
    EXPECT_EQ(dialog.size(), PixelsOf(t, 0, 0, t.width, t.height).size());
    EXPECT_EQ(dialog.minimumSize(), dialog.maximumSize());  // fixed frame
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("ぽてりま シミュレータ"));
    EXPECT_TRUE(dialog.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(dialog.windowFlags() & Qt::WindowMaximizeButtonHint);
}

TEST(BuildDialog, ControlsKeepTheirKindAndStyle) {
    QDialog dialog;
    BuildDialog(dialog, LoadDialogTemplate(IDD_SIMULATOR_DIALOG));
    auto* bid = FindControlAs<QLineEdit>(dialog, IDC_PRICE_L);
    ASSERT_NE(bid, nullptr);
    EXPECT_TRUE(bid->alignment() & Qt::AlignRight);
    EXPECT_FALSE(bid->isReadOnly());
    auto* name = FindControlAs<QLineEdit>(dialog, IDC_NAME);
    EXPECT_TRUE(name->alignment() & Qt::AlignLeft);
    for (int id : {IDC_VOLATILITY, IDC_SPREAD, IDC_FORECAST_PRICE, IDC_FORECAST_STOCK_PRICE}) {
        EXPECT_TRUE(FindControlAs<QLineEdit>(dialog, id)->isReadOnly()) << id;
    }
    auto* calculate = FindControlAs<QPushButton>(dialog, IDC_CALCULATE);
    EXPECT_EQ(calculate->text(), QStringLiteral("計算"));
    EXPECT_FALSE(calculate->autoDefault());  // no default button
    EXPECT_EQ(FindControl(dialog, IDC_MOVE_UP)->focusPolicy(), Qt::ClickFocus);
}

TEST(BuildDialog, LabelsAreNotCutOff) {
    QDialog dialog;
    BuildDialog(dialog, LoadDialogTemplate(IDD_SIMULATOR_DIALOG));
    const auto labels = dialog.findChildren<QLabel*>();
    ASSERT_FALSE(labels.isEmpty());
    for (QLabel* label : labels) {
        EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
    }
}

TEST(BuildDialog, NoTwoControlsOverlap) {
    for (int id : {IDD_SIMULATOR_DIALOG, IDD_ABOUTBOX}) {
        QDialog dialog;
        BuildDialog(dialog, LoadDialogTemplate(id));
        QList<QWidget*> controls;
        for (QWidget* child : dialog.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (!qobject_cast<QGroupBox*>(child)) {  // frames surround their controls
                controls.append(child);
            }
        }
        for (int i = 0; i < controls.size(); ++i) {
            EXPECT_TRUE(dialog.rect().contains(controls[i]->geometry())) << id;
            for (int j = i + 1; j < controls.size(); ++j) {
                EXPECT_FALSE(controls[i]->geometry().intersects(controls[j]->geometry()))
                    << id << ": " << controls[i]->objectName().toStdString() << " / "
                    << controls[j]->objectName().toStdString();
            }
        }
    }
}

TEST(BuildDialog, TabOrderFollowsTheTable) {
    const DialogTemplate& t = LoadDialogTemplate(IDD_SIMULATOR_DIALOG);
    QDialog dialog;
    BuildDialog(dialog, t);
    std::vector<int> expected;  // the table's tab stops, in its order
    for (const ControlTemplate& control : t.controls) {
        if (control.style & kTabStop) {
            expected.push_back(control.id);
        }
    }
    ASSERT_FALSE(expected.empty());
    // The chain as Tab walks it: controls of the dialog that take the focus by Tab (the
    // pickers' inner edits are theirs, not the dialog's).
    const auto isTabStop = [&](QWidget* w) {
        return w->parentWidget() == &dialog && (w->focusPolicy() & Qt::TabFocus);
    };
    std::vector<std::string> order;
    QWidget* widget = FindControl(dialog, expected.front());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        order.push_back(widget->objectName().toStdString());
        do {
            widget = widget->nextInFocusChain();
        } while (!isTabStop(widget));
    }
    std::vector<std::string> want;
    for (int id : expected) {
        want.push_back(std::to_string(id));
    }
    EXPECT_EQ(order, want);
    EXPECT_EQ(widget->objectName().toStdString(), want.front());  // round again
}

TEST(BuildDialog, RadioGroupsAreExclusiveAndNumberedInTableOrder) {
    QDialog dialog;
    BuildDialog(dialog, LoadDialogTemplate(IDD_SIMULATOR_DIALOG));
    QButtonGroup* kind = RadioGroupOf(dialog, IDC_KIND_CALL);
    QButtonGroup* mode = RadioGroupOf(dialog, IDC_MODE_STOCK_PRICE);
    ASSERT_NE(kind, nullptr);
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(kind->buttons().size(), 2);
    ASSERT_EQ(mode->buttons().size(), 4);
    EXPECT_EQ(mode->id(FindControlAs<QRadioButton>(dialog, IDC_MODE_CHANGE)), 3);
    FindControlAs<QRadioButton>(dialog, IDC_KIND_PUT)->click();
    FindControlAs<QRadioButton>(dialog, IDC_MODE_PRICE)->click();
    FindControlAs<QRadioButton>(dialog, IDC_MODE_STOCK_PRICE)->click();
    // Each group decides alone: the kind stays "put" while the mode moves.
    EXPECT_EQ(kind->checkedId(), 1);
    EXPECT_EQ(mode->checkedId(), 0);
}

TEST(BuildDialog, GraphTemplatesTakeTheCallersChartWidget) {
    for (int id : {IDD_VALUE_GRAPH, IDD_PATH_GRAPH}) {
        const DialogTemplate& t = LoadDialogTemplate(id);
        QDialog dialog;
        QWidget* made = nullptr;
        DialogBuildOptions options;
        options.customFactory = [&](const ControlTemplate& control, QWidget* parent) {
            EXPECT_EQ(control.id, IDC_CHART);
            made = new QLabel(QStringLiteral("chart"), parent);
            return made;
        };
        BuildDialog(dialog, t, options);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(FindControl(dialog, IDC_CHART), made);
        EXPECT_EQ(made->geometry(), PixelsOf(t, 0, 0, id == IDD_VALUE_GRAPH ? 211 : 210, 225));
        EXPECT_NE(dialog.minimumSize(), dialog.maximumSize());  // resizable
        EXPECT_TRUE(dialog.windowFlags() & Qt::WindowMaximizeButtonHint);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("グラフ"));
    }
}

}  // namespace
