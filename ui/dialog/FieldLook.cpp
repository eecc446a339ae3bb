#include "FieldLook.h"

#include <QApplication>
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

namespace {

// QLineEdit keeps this many pixels free on each side of its text (not settable).
constexpr int kLineEditInnerMargin = 2;
constexpr int kCursorWidth = 1;
// Below this the digits are no longer read reliably on a 96-dpi screen.
constexpr double kSmallestPointSize = 5.0;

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

void DrawFieldFrame(QPainter& painter, const QRect& rect, const QPalette& palette, bool focused) {
    painter.save();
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
    painter.setPen(palette.color(QPalette::Mid));
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());
    painter.drawLine(rect.topRight(), rect.bottomRight());
    painter.restore();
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
