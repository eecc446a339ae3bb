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

// Builds dialogs from the program's own templates, without showing them, and compares the widgets
// with the template table: place, kind, tab order, radio groups and a widget supplied by the
// caller. PixelsOf converts expected rectangles from dialog units with the template's own font, so
// they follow that font's measurements instead of being fixed pixel numbers. TemplateControls
// picks out the controls the template asked for, and both the overlap check and the tab walk
// depend on it.
QRect PixelsOf(const DialogTemplate& t, int x, int y, int w, int h) {
    return DialogUnits(DialogFont(t.fontFace, t.fontPointSize)).ToPixels(x, y, w, h);
}

// A control's rectangle in the dialog (radio buttons sit in their group's panel).
QRect GeometryInDialog(const QWidget* widget, const QWidget& dialog) {
    // geometry() would be relative to the direct parent, which for a radio button is its panel, so
    // the widget's own origin is mapped up to the dialog.
    return QRect(widget->mapTo(&dialog, QPoint(0, 0)), widget->size());
}

// The controls the template made: the dialog's children and the radio buttons in their panels,
// without the frames and panels that only surround others.
QList<QWidget*> TemplateControls(const QDialog& dialog) {
    QList<QWidget*> controls;
    // The search is recursive and also finds the inner parts of compound widgets, such as a
    // picker's edit, which the parent checks below leave out.
    for (QWidget* child : dialog.findChildren<QWidget*>()) {
        const QWidget* parent = child->parentWidget();
        // Accepts a radio button exactly one level down, in a panel that is itself a child of the
        // dialog.
        const bool inPanel = parent != &dialog && parent->parentWidget() == &dialog &&
                             qobject_cast<QRadioButton*>(child) != nullptr;
        // Group boxes and panels enclose other controls, so keeping them would make the overlap
        // check fail. Panels are recognised only by the "Panel" ending of their object name.
        const bool frame = qobject_cast<QGroupBox*>(child) != nullptr ||
                           child->objectName().endsWith(QStringLiteral("Panel"));
        if ((parent == &dialog || inPanel) && !frame) {
            controls.append(child);
        }
    }
    return controls;
}

TEST(DialogUnits, IpaPGothicNinePointGivesTheExpectedUnits) {
    const DialogUnits units(DialogFont("ＭＳ Ｐゴシック", 9));
    // QFontInfo tells which font is really used for the requested face. The measurements below
    // hold for IPAPGothic, so this shows whether a failure comes from a missing font.
    EXPECT_EQ(QFontInfo(DialogFont("ＭＳ Ｐゴシック", 9)).family(), QStringLiteral("IPAPGothic"));
    EXPECT_NEAR(units.AverageCharWidth(), 7.09, 0.05);
    EXPECT_EQ(units.CharHeight(), 13);
    // The average width is fractional, about 7.09, and the converted result is the whole pixel
    // count 7.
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
    // Positions and sizes are in dialog units, as in the template, and pass through PixelsOf
    // before they are compared.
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
        EXPECT_EQ(GeometryInDialog(widget, dialog), PixelsOf(t, p.x, p.y, p.w, p.h)) << p.id;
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
    // The button takes the focus when clicked, but Tab passes it by.
    EXPECT_EQ(FindControl(dialog, IDC_MOVE_UP)->focusPolicy(), Qt::ClickFocus);
}

TEST(BuildDialog, LabelsAreNotCutOff) {
    QDialog dialog;
    BuildDialog(dialog, LoadDialogTemplate(IDD_SIMULATOR_DIALOG));
    const auto labels = dialog.findChildren<QLabel*>();
    // Without this check a dialog with no labels would pass the loop below untested.
    ASSERT_FALSE(labels.isEmpty());
    for (QLabel* label : labels) {
        EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
    }
}

TEST(BuildDialog, NoTwoControlsOverlap) {
    for (int id : {IDD_SIMULATOR_DIALOG, IDD_ABOUTBOX}) {
        QDialog dialog;
        BuildDialog(dialog, LoadDialogTemplate(id));
        const QList<QWidget*> controls = TemplateControls(dialog);
        // Guards against a filter that finds next to nothing, which would let the pair loop pass
        // without comparing anything.
        ASSERT_GT(controls.size(), 3);
        const auto rect = [&](int i) { return GeometryInDialog(controls[i], dialog); };
        for (int i = 0; i < controls.size(); ++i) {
            EXPECT_TRUE(dialog.rect().contains(rect(i))) << id;
            // Starting at i + 1 compares each pair once and never a control with itself.
            for (int j = i + 1; j < controls.size(); ++j) {
                // QRect::intersects needs at least one shared pixel, so controls that merely touch
                // are allowed.
                EXPECT_FALSE(rect(i).intersects(rect(j)))
                    << id << ": " << controls[i]->objectName().toStdString() << " / "
                    << controls[j]->objectName().toStdString();
            }
        }
    }
}

// The controls Tab walks through from the name field once round, as ids.
std::vector<int> TabWalk(const QDialog& dialog) {
    // Controls of the template that take the focus by Tab (the pickers' inner edits are
    // theirs, not the dialog's).
    const QList<QWidget*> controls = TemplateControls(dialog);
    // Tests the Tab bit of the focus policy, so a control with ClickFocus is passed over while
    // StrongFocus, which includes that bit, counts.
    const auto isTabStop = [&](QWidget* w) {
        return controls.contains(w) && (w->focusPolicy() & Qt::TabFocus);
    };
    std::vector<int> order;
    QWidget* first = FindControl(dialog, IDC_NAME);
    QWidget* widget = first;
    do {
        // The builder's object names are the control ids in decimal, which is how a widget is
        // turned back into its id.
        order.push_back(widget->objectName().toInt());
        // Steps at least once before testing, so the walk leaves the current control. The focus
        // chain is a ring that includes widgets Tab would skip; the search ends because the name
        // field is itself a tab stop.
        do {
            widget = widget->nextInFocusChain();
        } while (!isTabStop(widget));
    } while (widget != first && order.size() < 100);
    return order;
}

// The template's own tab stops in their order, then the radio groups (at the button Tab takes),
// the forecast date and the forecast edit that is writable.
TEST(BuildDialog, TabOrderFollowsTheTableThenReachesTheForecast) {
    const DialogTemplate& t = LoadDialogTemplate(IDD_SIMULATOR_DIALOG);
    std::vector<int> tabStops;  // the table's tab stops, in its order
    for (const ControlTemplate& control : t.controls) {
        if (control.style & kTabStop) {
            tabStops.push_back(control.id);
        }
    }
    ASSERT_FALSE(tabStops.empty());
    // TabWalk starts at the name field, so the expected list must start there too for the two to
    // be comparable.
    ASSERT_EQ(tabStops.front(), IDC_NAME);
    const auto then = [&](std::initializer_list<int> more) {
        std::vector<int> order = tabStops;
        order.insert(order.end(), more);
        return order;
    };
    QDialog dialog;
    BuildDialog(dialog, t);
    // Nothing checked, every forecast edit read-only: each group at its first button.
    EXPECT_EQ(TabWalk(dialog), then({IDC_KIND_CALL, IDC_MODE_STOCK_PRICE, IDC_FORECAST_DATE}));

    // Checking another button moves its group's tab stop there, and making an edit writable adds
    // it to the walk.
    FindControlAs<QRadioButton>(dialog, IDC_KIND_PUT)->click();
    FindControlAs<QRadioButton>(dialog, IDC_MODE_PRICE)->click();
    SetEditReadOnly(FindControlAs<QLineEdit>(dialog, IDC_FORECAST_PRICE), false);
    EXPECT_EQ(TabWalk(dialog),
              then({IDC_KIND_PUT, IDC_MODE_PRICE, IDC_FORECAST_DATE, IDC_FORECAST_PRICE}));

    // Swapping which edit is writable shows that a stop is also taken away again, not only added.
    SetEditReadOnly(FindControlAs<QLineEdit>(dialog, IDC_FORECAST_PRICE), true);
    SetEditReadOnly(FindControlAs<QLineEdit>(dialog, IDC_FORECAST_CHANGE), false);
    EXPECT_EQ(TabWalk(dialog),
              then({IDC_KIND_PUT, IDC_MODE_PRICE, IDC_FORECAST_DATE, IDC_FORECAST_CHANGE}));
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
    // Ids count from 0 in table order, so the fourth button of the mode group has id 3.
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
        // Stands in for the program's chart. The template describes a control the builder leaves
        // to the caller, and the returned widget must end up findable under IDC_CHART.
        options.customFactory = [&](const ControlTemplate& control, QWidget* parent) {
            EXPECT_EQ(control.id, IDC_CHART);
            made = new QLabel(QStringLiteral("chart"), parent);
            return made;
        };
        BuildDialog(dialog, t, options);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(FindControl(dialog, IDC_CHART), made);
        // The two graph templates differ by one dialog unit in chart width, 211 against 210.
        EXPECT_EQ(made->geometry(), PixelsOf(t, 0, 0, id == IDD_VALUE_GRAPH ? 211 : 210, 225));
        EXPECT_NE(dialog.minimumSize(), dialog.maximumSize());  // resizable
        EXPECT_TRUE(dialog.windowFlags() & Qt::WindowMaximizeButtonHint);
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("グラフ"));
    }
}

}  // namespace
