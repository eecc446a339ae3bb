// A dialog described as data: its caption, size and font, and a table of controls with their
// positions and sizes in dialog units. res/ holds the program's dialogs in this form and
// DialogBuilder turns a table into widgets.
#pragma once

#include <vector>

// What a control is. Custom is a control whose widget the caller supplies (the chart).
enum class ControlKind {
    PushButton,
    Edit,
    Static,
    GroupBox,
    RadioButton,
    DatePicker,
    ListView,
    Icon,
    Custom,
};

// Style flags of a control; combine with |. Without kAlignRight text is left-aligned; an
// edit's text always scrolls, a label shows "&" as it is, a list keeps its selection shown.
enum ControlStyle : unsigned {
    kStyleNone = 0,
    kAlignRight = 1u << 1,
    kReadOnly = 1u << 2,
    kTabStop = 1u << 3,
    kGroup = 1u << 4,  // starts a new group (radio buttons after it belong together)
    kBorder = 1u << 5,
    kSingleSel = 1u << 8,  // list: one selected item at most
    // Reached by Tab after the template's own tab stops, in table order: a radio group (at its
    // first button) through its checked button, an edit only while it is writable.
    kTabAfter = 1u << 9,
    // A number edit whose number may be followed by its unit: "円" (a price), "%" (a percent).
    kUnitYen = 1u << 10,
    kUnitPercent = 1u << 11,
};

// Style flags of the dialog window itself.
enum DialogStyle : unsigned {
    kDlgNone = 0,
    kDlgCaption = 1u << 0,
    kDlgSysMenu = 1u << 1,
    kDlgMinimizeBox = 1u << 2,
    kDlgMaximizeBox = 1u << 3,
    kDlgSizingBorder = 1u << 4,
    kDlgAppWindow = 1u << 5,  // its own task-bar entry
};

// A control without an id of its own (labels, group boxes, the About box's icon).
inline constexpr int kNoControlId = -1;

struct ControlTemplate {
    int id = kNoControlId;
    ControlKind kind = ControlKind::Static;
    const char* text = "";  // UTF-8
    int x = 0;              // dialog units
    int y = 0;
    int width = 0;
    int height = 0;
    unsigned style = kStyleNone;
    // What a screen reader is told beyond the visible texts (UTF-8, from the string table). A
    // field after a label is named by that label; these name what has no label of its own.
    const char* accessibleName = nullptr;
    const char* accessibleDescription = nullptr;
    int namedBy = kNoControlId;       // a control whose text names this one (a radio button)
    const char* groupName = nullptr;  // the first radio button of a group: the group's name
};

struct DialogTemplate {
    int id = 0;
    const char* caption = "";  // UTF-8
    int width = 0;             // dialog units, client area
    int height = 0;
    const char* fontFace = "ＭＳ Ｐゴシック";
    int fontPointSize = 9;
    unsigned style = kDlgNone;
    std::vector<ControlTemplate> controls;  // in tab (and stacking) order
};

// One row of an accelerator table: a key with its modifiers turns into a command.
struct AcceleratorEntry {
    int key = 0;             // Qt::Key
    unsigned modifiers = 0;  // Qt::KeyboardModifiers as bits
    int command = 0;
};
