// What screen readers are told beyond the widgets' own texts: the roles Qt does not give our
// own widget classes, the panel that holds one radio group, and the date picker's date as text.
// Qt asks its accessibility factories once per object, so a class's role is registered before
// its first object is made (each constructor registers, once per process).
#pragma once

#include <QAccessible>
#include <QWidget>

// Objects of the Qt class (by its class name, as moc spells it) get the given role and
// otherwise the plain widget's interface. Call before the first object is asked for.
void SetAccessibleRoleOfClass(const char* className, QAccessible::Role role);

// A transparent panel around the buttons of one radio group, so that a screen reader finds
// them in a named group. It draws nothing; clicks beside its buttons go to the window.
class RadioGroupPanel : public QWidget {
    Q_OBJECT
  public:
    explicit RadioGroupPanel(QWidget* parent = nullptr);
};

class QDateTimeEdit;

// The date picker's own interface (a text field holding the date, no number value, its text
// changes reported); DateTimeCtrl's constructor registers each picker.
void RegisterDatePickerAccessible(QDateTimeEdit* picker);
