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

#include "DateTimeCtrl.h"
#include "DialogUnits.h"
#include "FieldEdit.h"
#include "FieldLook.h"
#include "ListTips.h"

namespace {

QString ControlName(int id) {
    return QString::number(id);
}

QString RadioGroupName(int firstButtonId) {
    return QStringLiteral("radioGroup") + QString::number(firstButtonId);
}

Qt::Alignment TextAlignment(unsigned style) {
    if (style & kAlignRight) {
        return Qt::AlignRight | Qt::AlignVCenter;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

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
        case ControlKind::RadioButton: {
            auto* radio = new QRadioButton(text, parent);
            radio->setAutoExclusive(false);  // the group decides, not the parent
            return radio;
        }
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

Qt::FocusPolicy FocusPolicyFor(const ControlTemplate& control) {
    switch (control.kind) {
        case ControlKind::Static:
        case ControlKind::GroupBox:
        case ControlKind::Icon:
            return Qt::NoFocus;
        default:
            return (control.style & kTabStop) ? Qt::StrongFocus : Qt::ClickFocus;
    }
}

// A label keeps its width from the table unless its text would be cut off.
void WidenLabelToText(QWidget* widget, QRect& rect) {
    auto* label = qobject_cast<QLabel*>(widget);
    if (label != nullptr && label->sizeHint().width() > rect.width()) {
        rect.setWidth(label->sizeHint().width());
    }
}

// A radio button whose style takes more room for its indicator than the table leaves
// (Adwaita) shows its text in a smaller font rather than losing its end.
void ShrinkRadioTextToFit(QWidget* widget, int width) {
    auto* radio = qobject_cast<QRadioButton*>(widget);
    if (radio == nullptr || radio->sizeHint().width() <= width) {
        return;
    }
    const int textWidth = radio->fontMetrics().horizontalAdvance(radio->text());
    const int chrome = radio->sizeHint().width() - textWidth;
    radio->setFont(FontToFit(radio->font(), radio->text(), width - chrome));
    radio->setToolTip(radio->text());
}

// One button shrunk, all of them: the radio texts of a window are set in one size.
void GiveRadioTextsOneSize(QWidget& dialog) {
    const QList<QRadioButton*> radios =
        dialog.findChildren<QRadioButton*>(QString(), Qt::FindDirectChildrenOnly);
    if (radios.isEmpty()) {
        return;
    }
    const QRadioButton* smallest = *std::min_element(
        radios.begin(), radios.end(), [](const QRadioButton* a, const QRadioButton* b) {
            return a->font().pointSizeF() < b->font().pointSizeF();
        });
    for (QRadioButton* radio : radios) {
        radio->setFont(smallest->font());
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
    QButtonGroup* radioGroup = nullptr;
    QList<QWidget*> groupBoxes;
    for (const ControlTemplate& control : dialogTemplate.controls) {
        QRect rect = units.ToPixels(control.x, control.y, control.width, control.height);
        QWidget* widget = MakeControl(control, options, rect, &dialog);
        widget->setFont(font);
        if (control.id != kNoControlId) {
            widget->setObjectName(ControlName(control.id));
        }
        widget->setFocusPolicy(FocusPolicyFor(control));
        WidenLabelToText(widget, rect);
        ShrinkRadioTextToFit(widget, rect.width());
        widget->setGeometry(rect);
        if (auto* picker = qobject_cast<DateTimeCtrl*>(widget)) {
            picker->FitDateTextTo(rect.width());
        }

        if (control.kind == ControlKind::GroupBox) {
            groupBoxes.append(widget);
        }
        if (control.kind != ControlKind::RadioButton) {
            radioGroup = nullptr;
        } else {
            if (radioGroup == nullptr || (control.style & kGroup)) {
                radioGroup = new QButtonGroup(&dialog);
                radioGroup->setObjectName(RadioGroupName(control.id));
                radioGroup->setExclusive(true);
            }
            radioGroup->addButton(static_cast<QRadioButton*>(widget),
                                  static_cast<int>(radioGroup->buttons().size()));
        }
        if (control.style & kTabStop) {
            if (previousTabStop != nullptr) {
                QWidget::setTabOrder(previousTabStop, widget);
            }
            previousTabStop = widget;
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
    return dialog.findChild<QWidget*>(ControlName(id), Qt::FindDirectChildrenOnly);
}

QButtonGroup* RadioGroupOf(const QWidget& dialog, int firstButtonId) {
    return dialog.findChild<QButtonGroup*>(RadioGroupName(firstButtonId),
                                           Qt::FindDirectChildrenOnly);
}

void SetEditReadOnly(QLineEdit* edit, bool readOnly) {
    edit->setReadOnly(readOnly);
    QPalette palette = edit->palette();
    const QPalette standard = QApplication::palette(edit);  // the desktop's colours
    palette.setColor(QPalette::Base,
                     readOnly ? standard.color(QPalette::Window) : standard.color(QPalette::Base));
    edit->setPalette(palette);
}
