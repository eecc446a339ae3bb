#include "FieldLook.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPalette>
#include <QPen>
#include <QPointer>
#include <QProxyStyle>
#include <QRect>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QToolTip>
#include <QVariant>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "FieldEdit.h"

namespace {

// QLineEdit keeps this many pixels free on each side of its text (not settable).
constexpr int kLineEditInnerMargin = 2;
constexpr int kCursorWidth = 1;
// Below this the digits are no longer read reliably on a 96-dpi screen.
constexpr double kSmallestPointSize = 5.0;

// A mark lives on the field itself, one reason per source, so whoever marks and whoever paints
// need no table; the kind of each, and the field's own description to give back.
constexpr const char* kMarkProperty[] = {"poterimaWindowMark", "poterimaTypingMark"};
constexpr const char* kMarkIsNote[] = {"poterimaWindowMarkIsNote", "poterimaTypingMarkIsNote"};
constexpr char kPlainDescription[] = "poterimaPlainDescription";
constexpr char kMarkTipName[] = "poterimaFieldMarkTip";
constexpr int kMarkFrameWidth = 2;

// The source whose mark is shown: what was typed goes before the window's word on the value.
int ShownSource(const QWidget& field) {
    return field.property(kMarkProperty[1]).toString().isEmpty() ? 0 : 1;
}

// Shows a marked field's reason in place of its own tooltip; a number shrunk to fit keeps its
// whole text above it.
class MarkTip : public QObject {
  public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::ToolTip) {
            return false;
        }
        auto* field = static_cast<QWidget*>(watched);
        QString tip = FieldMark(field);
        if (tip.isEmpty()) {
            return false;
        }
        if (auto* edit = qobject_cast<FieldEdit*>(field);
            edit != nullptr && edit->font() != edit->NaturalFont()) {
            tip = edit->text() + QLatin1Char('\n') + tip;
        }
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), tip, field);
        return true;
    }
};

// The field's text in every colour group: red for an error, else the desktop's own.
void SetMarkTextColour(QWidget* field, bool error) {
    const QPalette standard = QApplication::palette(field);
    QPalette colours = field->palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        colours.setColor(group, QPalette::Text,
                         error ? MarkColour(standard) : standard.color(group, QPalette::Text));
    }
    field->setPalette(colours);
    // A picker's text is its inner edit's, which may hold a palette of its own.
    if (auto* inner = field->findChild<QLineEdit*>(QString(), Qt::FindDirectChildrenOnly);
        inner != nullptr && inner != field) {
        QPalette innerColours = inner->palette();
        for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            innerColours.setColor(group, QPalette::Text, colours.color(group, QPalette::Text));
        }
        inner->setPalette(innerColours);
    }
}

// A screen reader hears the field's own description, then the reason.
void TellMarkToScreenReaders(QWidget* field) {
    const QVariant saved = field->property(kPlainDescription);
    const QString reason = FieldMark(field);
    if (!saved.isValid() && reason.isEmpty()) {
        return;
    }
    const QString plain = saved.isValid() ? saved.toString() : field->accessibleDescription();
    if (reason.isEmpty()) {
        field->setProperty(kPlainDescription, QVariant());
        field->setAccessibleDescription(plain);
        return;
    }
    field->setProperty(kPlainDescription, plain);
    field->setAccessibleDescription(plain.isEmpty() ? reason : plain + QLatin1Char(' ') + reason);
}

class FieldLayoutStyle : public QProxyStyle {
  public:
    using QProxyStyle::QProxyStyle;

    // Some styles (Adwaita) give an edit wide text margins when they polish it.
    void polish(QWidget* widget) override {
        // The base style goes first: run after the reset, it could put its own margins back.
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
        // Returning without the base call keeps the application style's own border from appearing
        // under the one DrawFieldFrame paints.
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
        // In a 100 by 20 box at the origin, inside spans x 1 to 98, the arrow 86 to 98 and the
        // edit field 1 to 85, so the two meet without a gap or overlap.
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
        // Asks this class's own rectangles, so the button reacts exactly where it is laid out; the
        // rest of the box, frame included, counts as the edit field.
        if (subControlRect(control, option, SC_ComboBoxArrow, widget).contains(position)) {
            return SC_ComboBoxArrow;
        }
        return option->rect.contains(position) ? SC_ComboBoxEditField : SC_None;
    }
};

}  // namespace

// One style object is shared by the fields and rebuilt when the application style's name differs
// from the remembered one, or when the object has been destroyed. Widgets that already hold the
// earlier object keep it until they call setStyle again.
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

void DrawFieldFrame(QPainter& painter, const QRect& rect, const QPalette& palette, bool focused) {
    painter.save();
    // A one-pixel pen draws a rectangle one pixel wider and higher than its size, so a 10 by 10
    // rect needs a 9 by 9 outline to stay inside the widget.
    const QRect r = rect.adjusted(0, 0, -1, -1);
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
    // Drawn second, so the top-right and bottom-left corners, which both pairs of lines touch, end
    // in this colour.
    painter.setPen(palette.color(QPalette::Mid));
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.drawLine(rect.topRight(), rect.bottomRight());
    painter.restore();
}

void DrawFieldFrame(QPainter& painter, const QWidget& field, bool focused) {
    if (!IsMarkedAsError(&field)) {
        DrawFieldFrame(painter, field.rect(), field.palette(), focused);
        return;
    }
    painter.save();
    const qreal half = kMarkFrameWidth / 2.0;
    painter.setPen(QPen(MarkColour(field.palette()), kMarkFrameWidth));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(field.rect()).adjusted(half, half, -half, -half));
    painter.restore();
}

void SetFieldMark(QWidget* field, const QString& reason, MarkSource source, MarkKind kind) {
    const int slot = static_cast<int>(source);
    const bool note = kind == MarkKind::Note;
    if (field == nullptr || (field->property(kMarkProperty[slot]).toString() == reason &&
                             field->property(kMarkIsNote[slot]).toBool() == note)) {
        return;
    }
    if (field->findChild<QObject*>(kMarkTipName, Qt::FindDirectChildrenOnly) == nullptr) {
        auto* tip = new MarkTip(field);
        tip->setObjectName(kMarkTipName);
        field->installEventFilter(tip);
    }
    field->setProperty(kMarkProperty[slot], reason);
    field->setProperty(kMarkIsNote[slot], note);
    TellMarkToScreenReaders(field);
    SetMarkTextColour(field, IsMarkedAsError(field));
    if (reason.isEmpty()) {
        QToolTip::hideText();
    }
    field->update();
}

QString FieldMark(const QWidget* field) {
    if (field == nullptr) {
        return QString();
    }
    return field->property(kMarkProperty[ShownSource(*field)]).toString();
}

bool IsMarkedAsError(const QWidget* field) {
    return !FieldMark(field).isEmpty() &&
           !field->property(kMarkIsNote[ShownSource(*field)]).toBool();
}

QColor MarkColour(const QPalette& palette) {
    // Red that stays readable on the field's own base, light or dark, and on the grey of a
    // read-only field under the Windows style.
    return palette.color(QPalette::Base).lightness() > 128 ? QColor(0xA0, 0x00, 0x00)
                                                           : QColor(0xFF, 0x70, 0x70);
}

QRect TextRoomRect(const QLineEdit& edit) {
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
    return contents.marginsRemoved(edit.textMargins())
        .adjusted(kLineEditInnerMargin, 0, -kLineEditInnerMargin, 0);
}

int LineEditTextRoom(const QLineEdit& edit) {
    return TextRoomRect(edit).width();
}

namespace {

// Pixels of room that a line of text in font leaves unused: the cursor and the overhangs.
int RoomBesideText(const QFont& font) {
    const QFontMetrics metrics(font);
    return kCursorWidth + std::max(0, -metrics.minLeftBearing()) +
           std::max(0, -metrics.minRightBearing());
}

}  // namespace

bool TextFits(const QFont& font, const QString& text, int room) {
    const int textWidth = static_cast<int>(std::ceil(QFontMetricsF(font).horizontalAdvance(text)));
    return textWidth + RoomBesideText(font) <= room;
}

QString ElidedToFit(const QFont& font, const QString& text, int room) {
    if (TextFits(font, text, room)) {
        return text;
    }
    return QFontMetrics(font).elidedText(text, Qt::ElideRight, room - RoomBesideText(font));
}

QFont FontToFit(const QFont& natural, const QString& text, int room) {
    if (TextFits(natural, text, room)) {
        return natural;
    }
    QFont smaller = natural;
    // From 9 points the loop tries 8.5, 8.0 and so on down to 5.0, and returns 5.0 even if the
    // text is still too wide. A font already at 5 points or less, or one set in pixels (point size
    // -1), skips the loop and comes back unchanged.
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
