#include "FieldLook.h"

#include <QApplication>
#include <QVariant>
#include <QWidget>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QProxyStyle>
#include <QRect>
#include <QStyle>
#include <QStyleOptionFrame>
#include <algorithm>
#include <cmath>

#include "FieldEdit.h"

namespace {

// QLineEdit keeps this many pixels free on each side of its text (not settable).
constexpr int kLineEditInnerMargin = 2;
constexpr int kCursorWidth = 1;
// Below this the digits are no longer read reliably on a 96-dpi screen.
constexpr double kSmallestPointSize = 5.0;

// A mark lives on the field itself, so whoever marks and whoever paints need no table.
constexpr const char* kMarkReason = "poterimaMarkReason";
constexpr const char* kMarkIsError = "poterimaMarkIsError";
constexpr const char* kPlainToolTip = "poterimaPlainToolTip";
constexpr const char* kPlainDescription = "poterimaPlainDescription";

// The field's text in every colour group: red for an error, else the desktop's own.
void SetMarkTextColour(QWidget* field, bool error) {
    const QPalette standard = QApplication::palette(field);
    QPalette colours = field->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        colours.setColor(group, QPalette::Text,
                         error ? FailureTextColour(standard) : standard.color(group, QPalette::Text));
    }
    field->setPalette(colours);
}

// A number field composes its tooltip itself (a shrunk text and the mark's reason).
void ShowMarkToolTip(QWidget* field, const QString& tip) {
    if (auto* edit = qobject_cast<FieldEdit*>(field); edit != nullptr && edit->ShrinksToFit()) {
        edit->FitText();
    } else {
        field->setToolTip(tip);
    }
}

class FieldLayoutStyle : public QProxyStyle {
  public:
    using QProxyStyle::QProxyStyle;

    // Some styles (Adwaita) give an edit wide text margins when they polish it.
    void polish(QWidget* widget) override {
        QProxyStyle::polish(widget);
        if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            edit->setTextMargins(0, 0, 0, 0);
        }
    }
    using QProxyStyle::polish;

    QRect subElementRect(SubElement element, const QStyleOption* option,
                         const QWidget* widget) const override {
        if (element == SE_LineEditContents) {
            return option->rect;
        }
        return QProxyStyle::subElementRect(element, option, widget);
    }

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element == PE_PanelLineEdit) {
            painter->fillRect(option->rect, option->palette.brush(QPalette::Base));
            return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
    }

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                         SubControl subControl, const QWidget* widget) const override {
        if (control != CC_ComboBox) {
            return QProxyStyle::subControlRect(control, option, subControl, widget);
        }
        const QRect inside = option->rect.adjusted(kFieldFrameWidth, kFieldFrameWidth,
                                                   -kFieldFrameWidth, -kFieldFrameWidth);
        switch (subControl) {
            case SC_ComboBoxArrow:
                return QRect(inside.right() - kDropDownButtonWidth + 1, inside.top(),
                             kDropDownButtonWidth, inside.height());
            case SC_ComboBoxEditField:
                return inside.adjusted(0, 0, -kDropDownButtonWidth, 0);
            case SC_ComboBoxFrame:
                return option->rect;
            default:
                return QProxyStyle::subControlRect(control, option, subControl, widget);
        }
    }

    SubControl hitTestComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                     const QPoint& position, const QWidget* widget) const override {
        if (control != CC_ComboBox) {
            return QProxyStyle::hitTestComplexControl(control, option, position, widget);
        }
        if (subControlRect(control, option, SC_ComboBoxArrow, widget).contains(position)) {
            return SC_ComboBoxArrow;
        }
        return option->rect.contains(position) ? SC_ComboBoxEditField : SC_None;
    }
};

}  // namespace

QStyle* FieldStyle() {
    static QPointer<FieldLayoutStyle> style;
    static QString baseName;
    const QString current = QApplication::style()->name();
    if (style.isNull() || baseName != current) {
        style = new FieldLayoutStyle(current);
        style->setParent(qApp);  // kept for the widgets made under an earlier style
        baseName = current;
    }
    return style;
}

void DrawFieldFrame(QPainter& painter, const QRect& rect, const QPalette& palette, bool focused,
                    bool marked) {
    painter.save();
    const QRect r = rect.adjusted(0, 0, -1, -1);
    if (marked) {
        painter.setPen(FailureTextColour(palette));
        painter.drawRect(r);
        if (focused) {
            painter.setPen(palette.color(QPalette::Highlight));
            painter.drawRect(r.adjusted(1, 1, -1, -1));
        }
        painter.restore();
        return;
    }
    if (focused) {
        // The field taking the keys: one plain frame in the selection colour.
        painter.setPen(palette.color(QPalette::Highlight));
        painter.drawRect(r);
        painter.restore();
        return;
    }
    // Lines on the outermost pixels, where the focused frame's rectangle lies too.
    painter.setPen(palette.color(QPalette::Dark));
    painter.drawLine(rect.topLeft(), rect.topRight());
    painter.drawLine(rect.topLeft(), rect.bottomLeft());
    painter.setPen(palette.color(QPalette::Mid));
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.drawLine(rect.topRight(), rect.bottomRight());
    painter.restore();
}

int LineEditTextRoom(const QLineEdit& edit) {
    QStyleOptionFrame option;
    option.initFrom(&edit);
    option.rect = edit.rect();
    option.lineWidth = edit.hasFrame()
                           ? edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &edit)
                           : 0;
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    if (edit.isReadOnly()) {
        option.state |= QStyle::State_ReadOnly;
    }
    option.features = QStyleOptionFrame::None;
    const QRect contents =
        edit.style()->subElementRect(QStyle::SE_LineEditContents, &option, &edit);
    const QMargins margins = edit.textMargins();
    return contents.width() - margins.left() - margins.right() - 2 * kLineEditInnerMargin;
}

bool TextFits(const QFont& font, const QString& text, int room) {
    const QFontMetrics metrics(font);
    const int overhang =
        std::max(0, -metrics.minLeftBearing()) + std::max(0, -metrics.minRightBearing());
    const int textWidth = static_cast<int>(std::ceil(QFontMetricsF(font).horizontalAdvance(text)));
    return textWidth + kCursorWidth + overhang <= room;
}

QFont FontToFit(const QFont& natural, const QString& text, int room) {
    if (TextFits(natural, text, room)) {
        return natural;
    }
    QFont smaller = natural;
    double size = std::floor(natural.pointSizeF() * 2.0) / 2.0;
    while (size > kSmallestPointSize) {
        size -= 0.5;
        smaller.setPointSizeF(size);
        if (TextFits(smaller, text, room)) {
            break;
        }
    }
    return smaller;
}

void MarkField(QWidget* field, const QString& reason, MarkKind kind) {
    if (reason.isEmpty()) {
        ClearFieldMark(field);
        return;
    }
    if (!field->property(kMarkReason).isValid()) {
        field->setProperty(kPlainToolTip, field->toolTip());
        field->setProperty(kPlainDescription, field->accessibleDescription());
    }
    const bool error = kind == MarkKind::Error;
    field->setProperty(kMarkReason, reason);
    field->setProperty(kMarkIsError, error);
    SetMarkTextColour(field, error);
    ShowMarkToolTip(field, reason);
    const QString plain = field->property(kPlainDescription).toString();
    field->setAccessibleDescription(plain.isEmpty() ? reason : plain + QLatin1Char(' ') + reason);
    field->update();
}

void ClearFieldMark(QWidget* field) {
    if (!field->property(kMarkReason).isValid()) {
        return;
    }
    const QString tip = field->property(kPlainToolTip).toString();
    field->setAccessibleDescription(field->property(kPlainDescription).toString());
    for (const char* name : {kMarkReason, kMarkIsError, kPlainToolTip, kPlainDescription}) {
        field->setProperty(name, QVariant());
    }
    SetMarkTextColour(field, false);
    ShowMarkToolTip(field, tip);
    field->update();
}

QString FieldMarkReason(const QWidget& field) {
    return field.property(kMarkReason).toString();
}

bool IsMarkedAsError(const QWidget& field) {
    return field.property(kMarkIsError).toBool();
}

QColor FailureTextColour(const QPalette& palette) {
    // Red that stays readable (4.5 : 1) on the field's own base, light or dark, and on the
    // grey of a read-only field under the Windows style.
    return palette.color(QPalette::Base).lightness() > 128 ? QColor(0xA0, 0x00, 0x00)
                                                           : QColor(0xFF, 0x70, 0x70);
}
