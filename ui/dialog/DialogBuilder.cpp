#include "DialogBuilder.h"

#include <QApplication>
#include <QButtonGroup>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>

#include "Accessibility.h"
#include "DateTimeCtrl.h"
#include "DialogUnits.h"
#include "FieldEdit.h"
#include "FieldLook.h"
#include "ListTips.h"

namespace {

QString ControlName(int id) {
    return QString::number(id);
}

// The prefix keeps the group's name apart from that of its first button: id 1012 gives
// "radioGroup1012" for the group and "1012" for the button. StartRadioGroup and RadioGroupOf must
// both build it here, or the lookup fails.
QString RadioGroupName(int firstButtonId) {
    return QStringLiteral("radioGroup") + QString::number(firstButtonId);
}

// Marks a radio group whose checked button Tab reaches, and an edit that Tab reaches while it
// is writable.
constexpr char kTabToCheckedButton[] = "tabToCheckedButton";
constexpr char kTabWhenWritable[] = "tabWhenWritable";

bool IsField(ControlKind kind) {
    return kind == ControlKind::Edit || kind == ControlKind::DatePicker ||
           kind == ControlKind::ListView;
}

Qt::Alignment TextAlignment(unsigned style) {
    if (style & kAlignRight) {
        return Qt::AlignRight | Qt::AlignVCenter;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

// CustomizeWindowHint turns off the default title bar hints, so the window gets just the ones its
// style asks for. kDlgSizingBorder has no flag here: BuildDialog expresses it by fixing the size
// or leaving it free.
Qt::WindowFlags WindowFlagsFor(unsigned style) {
    Qt::WindowFlags flags = (style & kDlgAppWindow) ? Qt::Window : Qt::Dialog;
    flags |= Qt::CustomizeWindowHint;
    if (style & kDlgCaption) {
        flags |= Qt::WindowTitleHint;
    }
    if (style & kDlgSysMenu) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    }
    if (style & kDlgMinimizeBox) {
        flags |= Qt::WindowMinimizeButtonHint;
    }
    if (style & kDlgMaximizeBox) {
        flags |= Qt::WindowMaximizeButtonHint;
    }
    return flags;
}

QWidget* MakeEdit(const ControlTemplate& control, QWidget* parent) {
    auto* edit = new FieldEdit(QString::fromUtf8(control.text), parent);
    edit->setAlignment(TextAlignment(control.style));
    // Right-aligned edits hold numbers: never scrolled, and entered in plain digits.
    const bool number = control.style & kAlignRight;
    edit->SetShrinkToFit(number);
    if (number) {
        edit->setInputMethodHints(kNumberInputHints);
    }
    edit->SetUnit(control.style & kUnitYen       ? NumberUnit::Yen
                  : control.style & kUnitPercent ? NumberUnit::Percent
                                                 : NumberUnit::None);
    edit->setProperty(kTabWhenWritable, bool(control.style & kTabAfter));
    SetEditReadOnly(edit, control.style & kReadOnly);
    return edit;
}

QWidget* MakeStatic(const ControlTemplate& control, QWidget* parent) {
    auto* label = new QLabel(QString::fromUtf8(control.text), parent);
    label->setAlignment(TextAlignment(control.style));
    label->setTextFormat(Qt::PlainText);
    return label;
}

QWidget* MakeList(const ControlTemplate& control, QWidget* parent) {
    auto* list = new QListWidget(parent);
    list->setSelectionMode((control.style & kSingleSel) ? QAbstractItemView::SingleSelection
                                                        : QAbstractItemView::ExtendedSelection);
    list->setFrameShape((control.style & kBorder) ? QFrame::StyledPanel : QFrame::NoFrame);
    list->setUniformItemSizes(true);
    ElideLongItems(list);
    return list;
}

QWidget* MakeIcon(const DialogBuildOptions& options, const QRect& rect, QWidget* parent) {
    auto* label = new QLabel(parent);
    if (!options.icon.isNull()) {
        label->setPixmap(options.icon.pixmap(rect.size()));
    }
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

// Makes only the bare widget; font, object name, focus policy and geometry follow in BuildDialog.
// The rectangle serves just to choose the icon's pixmap size. A custom factory must return a
// widget, since BuildDialog goes on to use the result directly.
QWidget* MakeControl(const ControlTemplate& control, const DialogBuildOptions& options,
                     const QRect& rect, QWidget* parent) {
    const QString text = QString::fromUtf8(control.text);
    switch (control.kind) {
        case ControlKind::PushButton: {
            auto* button = new QPushButton(text, parent);
            button->setAutoDefault(false);  // Enter belongs to the accelerators, not a button
            return button;
        }
        case ControlKind::Edit:
            return MakeEdit(control, parent);
        case ControlKind::Static:
            return MakeStatic(control, parent);
        case ControlKind::GroupBox:
            return new QGroupBox(text, parent);
        case ControlKind::RadioButton:
            // In a QButtonGroup the group decides which buttons exclude each other; auto-exclusive
            // buttons are what Qt reports as radio buttons (else as check boxes) and what the
            // arrow keys move between.
            return new QRadioButton(text, parent);
        case ControlKind::DatePicker:
            return new DateTimeCtrl(parent);
        case ControlKind::ListView:
            return MakeList(control, parent);
        case ControlKind::Icon:
            return MakeIcon(options, rect, parent);
        case ControlKind::Custom:
            if (options.customFactory) {
                return options.customFactory(control, parent);
            }
            return new QWidget(parent);
    }
    return new QWidget(parent);
}

// StrongFocus is reached by Tab and click, ClickFocus by click alone. A read-only kTabAfter edit
// starts with ClickFocus, the same rule SetEditReadOnly applies when the state changes later;
// other edits fall through and get their policy from the tab flags, read-only or not.
Qt::FocusPolicy FocusPolicyFor(const ControlTemplate& control) {
    switch (control.kind) {
        case ControlKind::Static:
        case ControlKind::GroupBox:
        case ControlKind::Icon:
            return Qt::NoFocus;
        case ControlKind::RadioButton:
            return Qt::ClickFocus;  // a group's Tab stop is set once the group is complete
        case ControlKind::Edit:
            if (control.style & kTabAfter) {
                return (control.style & kReadOnly) ? Qt::ClickFocus : Qt::StrongFocus;
            }
            [[fallthrough]];
        default:
            return (control.style & (kTabStop | kTabAfter)) ? Qt::StrongFocus : Qt::ClickFocus;
    }
}

// The bounds of the radio group that starts at controls[first]: its buttons up to the next
// control that is no radio button or starts a group of its own.
QRect RadioGroupBounds(const std::vector<ControlTemplate>& controls, std::size_t first,
                       const DialogUnits& units) {
    QRect bounds;
    for (std::size_t i = first; i < controls.size(); ++i) {
        const ControlTemplate& c = controls[i];
        // The first button may carry kGroup itself, so the flag ends the run only from the second
        // button on. BuildDialog starts groups by the same rule; if the two differed, a button
        // could lie outside its panel and be clipped.
        if (c.kind != ControlKind::RadioButton || (i > first && (c.style & kGroup))) {
            break;
        }
        bounds |= units.ToPixels(c.x, c.y, c.width, c.height);
    }
    return bounds;
}

// The panel and the exclusive group of the radio group starting with this button.
QButtonGroup* StartRadioGroup(QDialog& dialog, const ControlTemplate& first, const QRect& bounds,
                              RadioGroupPanel*& panel) {
    panel = new RadioGroupPanel(&dialog);
    panel->setObjectName(RadioGroupName(first.id) + QStringLiteral("Panel"));
    panel->setGeometry(bounds);
    if (first.groupName != nullptr) {
        panel->setAccessibleName(QString::fromUtf8(first.groupName));
    }
    // Owned by the dialog rather than the panel, so that searches of the dialog's direct children
    // find it.
    auto* group = new QButtonGroup(&dialog);
    group->setObjectName(RadioGroupName(first.id));
    group->setExclusive(true);
    if (first.style & kTabAfter) {
        group->setProperty(kTabToCheckedButton, true);
        // A change of choice toggles two buttons, the old and the new one, and each signal works
        // out the tab stop afresh. The group is also the context object, so the connection ends
        // with it.
        QObject::connect(group, &QButtonGroup::idToggled, group,
                         [group] { RefreshRadioTabStop(group); });
    }
    return group;
}

// A null text leaves the property unset, so that Qt can fall back on the widget's text or its
// buddy label. A name set here is replaced later if namedBy points to a button.
void SetAccessibleTexts(QWidget* widget, const ControlTemplate& control) {
    if (control.accessibleName != nullptr) {
        widget->setAccessibleName(QString::fromUtf8(control.accessibleName));
    }
    if (control.accessibleDescription != nullptr) {
        widget->setAccessibleDescription(QString::fromUtf8(control.accessibleDescription));
    }
}

// A label keeps its width from the table unless its text would be cut off.
void WidenLabelToText(QWidget* widget, QRect& rect) {
    auto* label = qobject_cast<QLabel*>(widget);
    if (label != nullptr && label->sizeHint().width() > rect.width()) {
        rect.setWidth(label->sizeHint().width());
    }
}

// How wide the radio button at controls[index] may grow to the right: up to the nearest control
// beside it (frames aside) or to the dialog's edge. No gap is kept: a style's size hint for a
// radio already ends in blank room after its text.
int RoomToTheRight(const std::vector<ControlTemplate>& controls, std::size_t index,
                   const QRect& rect, const DialogUnits& units, int dialogWidth) {
    int right = dialogWidth;
    for (std::size_t j = 0; j < controls.size(); ++j) {
        const ControlTemplate& other = controls[j];
        if (j == index || other.kind == ControlKind::GroupBox) {
            continue;
        }
        const QRect r = units.ToPixels(other.x, other.y, other.width, other.height);
        if (r.left() > rect.left() && r.top() <= rect.bottom() && r.bottom() >= rect.top()) {
            right = std::min(right, r.left());
        }
    }
    return std::max(rect.width(), right - rect.left());
}

// A radio button whose style takes more room for its indicator than the table leaves
// (Adwaita) first takes the free room beside it, so its text keeps the size of the other
// labels.
void WidenRadioIntoFreeRoom(QWidget* widget, QRect& rect, int room) {
    auto* radio = qobject_cast<QRadioButton*>(widget);
    if (radio != nullptr && radio->sizeHint().width() > rect.width()) {
        rect.setWidth(std::min(radio->sizeHint().width(), room));
    }
}

// Where even that room is short, it shows its text in a smaller font rather than losing its
// end.
void ShrinkRadioTextToFit(QWidget* widget, int width) {
    auto* radio = qobject_cast<QRadioButton*>(widget);
    if (radio == nullptr || radio->sizeHint().width() <= width) {
        return;
    }
    const int textWidth = radio->fontMetrics().horizontalAdvance(radio->text());
    // Everything but the text, such as the indicator and gaps. With a size hint of 95, a text of
    // 70 and a width of 80, the chrome is 25 and the text must fit into 55.
    const int chrome = radio->sizeHint().width() - textWidth;
    radio->setFont(FontToFit(radio->font(), radio->text(), width - chrome));
    radio->setToolTip(radio->text());
}

// One button of a group shrunk, all of them: a group's texts are set in one size.
void GiveRadioTextsOneSize(QWidget& dialog) {
    for (QButtonGroup* group : dialog.findChildren<QButtonGroup*>(Qt::FindDirectChildrenOnly)) {
        const QList<QAbstractButton*> buttons = group->buttons();
        if (buttons.isEmpty()) {
            continue;
        }
        const QAbstractButton* smallest = *std::min_element(
            buttons.begin(), buttons.end(), [](const QAbstractButton* a, const QAbstractButton* b) {
                return a->font().pointSizeF() < b->font().pointSizeF();
            });
        for (QAbstractButton* button : buttons) {
            button->setFont(smallest->font());
        }
    }
}

}  // namespace

void BuildDialog(QDialog& dialog, const DialogTemplate& dialogTemplate,
                 const DialogBuildOptions& options) {
    const QFont font = DialogFont(dialogTemplate.fontFace, dialogTemplate.fontPointSize);
    dialog.setFont(font);
    dialog.setWindowTitle(QString::fromUtf8(dialogTemplate.caption));
    dialog.setWindowFlags(WindowFlagsFor(dialogTemplate.style));
    dialog.setSizeGripEnabled(false);
    const DialogUnits units(font);

    QWidget* previousTabStop = nullptr;
    QList<QWidget*> reachedAfter;  // kTabAfter controls, chained after the tab stops
    QButtonGroup* radioGroup = nullptr;
    RadioGroupPanel* radioPanel = nullptr;
    QLabel* label = nullptr;  // the label just made: it names the field that follows
    std::vector<std::pair<QWidget*, int>> namedByControl;
    QList<QWidget*> groupBoxes;
    const std::vector<ControlTemplate>& controls = dialogTemplate.controls;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const ControlTemplate& control = controls[i];
        QRect rect = units.ToPixels(control.x, control.y, control.width, control.height);
        if (control.kind != ControlKind::RadioButton) {
            radioGroup = nullptr;
            radioPanel = nullptr;
        } else if (radioGroup == nullptr || (control.style & kGroup)) {
            radioGroup =
                StartRadioGroup(dialog, control, RadioGroupBounds(controls, i, units), radioPanel);
        }
        QWidget* parent = radioPanel != nullptr ? static_cast<QWidget*>(radioPanel) : &dialog;
        QWidget* widget = MakeControl(control, options, rect, parent);
        widget->setFont(font);
        if (control.id != kNoControlId) {
            widget->setObjectName(ControlName(control.id));
        }
        widget->setFocusPolicy(FocusPolicyFor(control));
        WidenLabelToText(widget, rect);
        WidenRadioIntoFreeRoom(
            widget, rect,
            RoomToTheRight(controls, i, rect, units, units.ToPixelsX(dialogTemplate.width)));
        ShrinkRadioTextToFit(widget, rect.width());
        if (radioPanel != nullptr && !radioPanel->geometry().contains(rect)) {
            radioPanel->setGeometry(radioPanel->geometry().united(rect));  // grows right only
        }
        widget->setGeometry(radioPanel != nullptr ? rect.translated(-radioPanel->pos()) : rect);
        if (auto* picker = qobject_cast<DateTimeCtrl*>(widget)) {
            picker->FitDateTextTo(rect.width());
        }

        if (label != nullptr && IsField(control.kind)) {
            label->setBuddy(widget);
        }
        label = control.kind == ControlKind::Static ? qobject_cast<QLabel*>(widget) : nullptr;
        SetAccessibleTexts(widget, control);
        if (control.namedBy != kNoControlId) {
            namedByControl.emplace_back(widget, control.namedBy);
        }

        if (control.kind == ControlKind::GroupBox) {
            groupBoxes.append(widget);
        }
        if (radioGroup != nullptr) {
            radioGroup->addButton(static_cast<QRadioButton*>(widget),
                                  static_cast<int>(radioGroup->buttons().size()));
        }
        if (control.style & kTabStop) {
            if (previousTabStop != nullptr) {
                QWidget::setTabOrder(previousTabStop, widget);
            }
            previousTabStop = widget;
        }
        if ((control.style & kTabAfter) ||
            (radioGroup != nullptr && radioGroup->property(kTabToCheckedButton).toBool())) {
            reachedAfter.append(widget);
        }
    }
    for (QWidget* widget : reachedAfter) {
        if (previousTabStop != nullptr) {
            QWidget::setTabOrder(previousTabStop, widget);
        }
        previousTabStop = widget;
    }
    for (QButtonGroup* group : dialog.findChildren<QButtonGroup*>(Qt::FindDirectChildrenOnly)) {
        RefreshRadioTabStop(group);
    }
    for (const auto& [widget, id] : namedByControl) {
        if (auto* button = qobject_cast<QAbstractButton*>(FindControl(dialog, id))) {
            widget->setAccessibleName(button->text());
        }
    }
    // Frames stay behind the controls they surround.
    for (QWidget* box : groupBoxes) {
        box->lower();
    }
    GiveRadioTextsOneSize(dialog);

    const QSize size(units.ToPixelsX(dialogTemplate.width), units.ToPixelsY(dialogTemplate.height));
    if (dialogTemplate.style & kDlgSizingBorder) {
        dialog.resize(size);
    } else {
        dialog.setFixedSize(size);
    }
}

QWidget* FindControl(const QWidget& dialog, int id) {
    // Radio buttons sit in their group's panel; a picker's inner edit has no name.
    return dialog.findChild<QWidget*>(ControlName(id));
}

// Takes the id of the group's first button alone: for buttons 1001 to 1003, 1001 finds the group
// and 1002 gives null.
QButtonGroup* RadioGroupOf(const QWidget& dialog, int firstButtonId) {
    return dialog.findChild<QButtonGroup*>(RadioGroupName(firstButtonId),
                                           Qt::FindDirectChildrenOnly);
}

// Leaves exactly one button of the group with StrongFocus, so Tab stops once per group. Groups
// without the property keep their policies, and an empty group returns before first() would be
// called on an empty list.
void RefreshRadioTabStop(QButtonGroup* group) {
    if (!group->property(kTabToCheckedButton).toBool() || group->buttons().isEmpty()) {
        return;
    }
    const QAbstractButton* stop =
        group->checkedButton() != nullptr ? group->checkedButton() : group->buttons().first();
    for (QAbstractButton* button : group->buttons()) {
        button->setFocusPolicy(button == stop ? Qt::StrongFocus : Qt::ClickFocus);
    }
}

void SetEditReadOnly(QLineEdit* edit, bool readOnly) {
    edit->setReadOnly(readOnly);
    if (edit->property(kTabWhenWritable).toBool()) {
        edit->setFocusPolicy(readOnly ? Qt::ClickFocus : Qt::StrongFocus);
    }
    QPalette palette = edit->palette();
    // Taken from the application rather than the edit, whose Base may already be the window colour
    // from an earlier call; switching back to writable thus restores the normal background.
    const QPalette standard = QApplication::palette(edit);  // the desktop's colours
    palette.setColor(QPalette::Base,
                     readOnly ? standard.color(QPalette::Window) : standard.color(QPalette::Base));
    edit->setPalette(palette);
}
