#include "Accessibility.h"

#include <QAbstractSpinBox>
#include <QAccessibleWidget>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <map>
#include <memory>

namespace {

std::map<QString, QAccessible::Role>& RolesByClass() {
    static std::map<QString, QAccessible::Role> roles;
    return roles;
}

// The date as the picker shows it, as one text field: Qt's spin-box interface offers a number
// value, which a date picker does not have (it reports 0).
class DatePickerAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
  public:
    explicit DatePickerAccessible(QWidget* picker)
        : QAccessibleWidget(picker, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }
    QString text(QAccessible::Text kind) const override {
        return kind == QAccessible::Value ? Picker()->text() : QAccessibleWidget::text(kind);
    }
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = !Picker()->isReadOnly();
        state.readOnly = Picker()->isReadOnly();
        return state;
    }
    // One field: its inner edit is part of it, not a child of its own.
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    // The text interface is the inner edit's, which holds the date's text.
    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        if (QAccessibleTextInterface* inner = Inner()) {
            inner->selection(index, start, end);
        }
    }
    int selectionCount() const override { return Inner() ? Inner()->selectionCount() : 0; }
    void addSelection(int start, int end) override {
        if (QAccessibleTextInterface* inner = Inner()) {
            inner->addSelection(start, end);
        }
    }
    void removeSelection(int index) override {
        if (QAccessibleTextInterface* inner = Inner()) {
            inner->removeSelection(index);
        }
    }
    void setSelection(int index, int start, int end) override {
        if (QAccessibleTextInterface* inner = Inner()) {
            inner->setSelection(index, start, end);
        }
    }
    int cursorPosition() const override { return Inner() ? Inner()->cursorPosition() : 0; }
    void setCursorPosition(int position) override {
        if (QAccessibleTextInterface* inner = Inner()) {
            inner->setCursorPosition(position);
        }
    }
    QString text(int start, int end) const override {
        return Picker()->text().mid(start, end - start);
    }
    int characterCount() const override { return static_cast<int>(Picker()->text().size()); }
    QRect characterRect(int offset) const override {
        return Inner() ? Inner()->characterRect(offset) : QRect();
    }
    int offsetAtPoint(const QPoint& point) const override {
        return Inner() ? Inner()->offsetAtPoint(point) : -1;
    }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* start, int* end) const override {
        *start = *end = offset;
        return {};
    }

  private:
    QAbstractSpinBox* Picker() const { return static_cast<QAbstractSpinBox*>(widget()); }
    QAccessibleTextInterface* Inner() const {
        QAccessibleInterface* edit =
            QAccessible::queryAccessibleInterface(Picker()->findChild<QLineEdit*>());
        return edit != nullptr ? edit->textInterface() : nullptr;
    }
};

QAccessibleInterface* AccessibleFor(const QString& className, QObject* object) {
    if (!object->isWidgetType()) {
        return nullptr;
    }
    auto* widget = static_cast<QWidget*>(object);
    if (className == QLatin1String("DateTimeCtrl")) {
        return new DatePickerAccessible(widget);
    }
    const auto role = RolesByClass().find(className);
    return role == RolesByClass().end() ? nullptr : new QAccessibleWidget(widget, role->second);
}

void InstallFactoryOnce() {
    static const bool installed = [] {
        QAccessible::installFactory(&AccessibleFor);
        return true;
    }();
    (void)installed;
}

}  // namespace

void SetAccessibleRoleOfClass(const char* className, QAccessible::Role role) {
    RolesByClass()[QString::fromLatin1(className)] = role;
    InstallFactoryOnce();
}

void RegisterDatePickerAccessible(QDateTimeEdit* picker) {
    InstallFactoryOnce();
    auto* edit = picker->findChild<QLineEdit*>();
    if (edit == nullptr) {
        return;
    }
    // Qt reports a new date as a number value; a reader of the text is told of the new text.
    // The picker sets its text with the edit's signals blocked, so a new date is one cue and
    // typing (the edit's own change) the other.
    auto shown = std::make_shared<QString>(picker->text());
    const auto tell = [picker, shown] {
        const QString text = picker->text();
        if (text == *shown) {
            return;
        }
        QAccessibleTextUpdateEvent event(picker, 0, *shown, text);
        *shown = text;
        QAccessible::updateAccessibility(&event);
    };
    QObject::connect(picker, &QDateTimeEdit::dateTimeChanged, picker, tell);
    QObject::connect(edit, &QLineEdit::textChanged, picker, tell);
}

RadioGroupPanel::RadioGroupPanel(QWidget* parent) : QWidget(parent) {
    SetAccessibleRoleOfClass("RadioGroupPanel", QAccessible::Grouping);
}
