// Turns a DialogTemplate into widgets on a QDialog: converts dialog units with the dialog's
// font, names each widget after its control id ("1012"), chains the tab stops in table order
// and joins the radio buttons of each group into an exclusive QButtonGroup inside a named panel.
// For screen readers, a label names the field that follows it (its buddy); the template names
// what has no label. Controls marked kTabAfter are chained after the tab stops.
#pragma once

#include <QDialog>
#include <QIcon>
#include <functional>

#include "DialogTemplate.h"

class QAbstractButton;
class QButtonGroup;
class QLineEdit;

// Supplies the widget of a ControlKind::Custom control; the builder places and names it.
using CustomControlFactory = std::function<QWidget*(const ControlTemplate&, QWidget* parent)>;

struct DialogBuildOptions {
    CustomControlFactory customFactory;  // unset: an empty placeholder widget
    QIcon icon;                          // image of ControlKind::Icon controls
};

void BuildDialog(QDialog& dialog, const DialogTemplate& dialogTemplate,
                 const DialogBuildOptions& options = {});

// The control with the given id, or null.
QWidget* FindControl(const QWidget& dialog, int id);

template <class Widget>
Widget* FindControlAs(const QWidget& dialog, int id) {
    return qobject_cast<Widget*>(FindControl(dialog, id));
}

// The exclusive group a radio button was put in (null for other controls).
QButtonGroup* RadioGroupOf(const QWidget& dialog, int firstButtonId);

// A radio group reached by Tab (kTabAfter) takes Tab at its checked button, or at its first
// when none is checked, as on Windows; the arrow keys move within it. The builder and DDX_Radio
// call this whenever the checked button changes.
void RefreshRadioTabStop(QButtonGroup* group);

// Read-only edits are drawn on the window colour, as the user expects of a field that only
// shows a result.
void SetEditReadOnly(QLineEdit* edit, bool readOnly);
