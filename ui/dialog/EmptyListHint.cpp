/*
 * Paints a hint on an item view's viewport from an event filter, so the view needs no subclass.
 * The filter object is a child of the view, which deletes it and through which FlashEmptyListHint
 * finds it by name. Model signals and the flash timer only ask for a repaint; each paint decides
 * anew from the row count and the timer whether and how the hint shows. The view needs its model
 * before ShowHintWhileEmpty, since the constructor connects to it.
 */
#include "EmptyListHint.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QPainter>
#include <QString>
#include <QTimer>

namespace {

constexpr const char* kHintObjectName = "poterimaEmptyListHint";

class EmptyListHint : public QObject {
  public:
    EmptyListHint(QAbstractItemView* view, const QString& hint)
        : QObject(view), m_View(view), m_Hint(hint) {
        setObjectName(QString::fromLatin1(kHintObjectName));
        view->viewport()->installEventFilter(this);
        QAbstractItemModel* model = view->model();
        QWidget* viewport = view->viewport();
        const auto repaint = [viewport] { viewport->update(); };
        connect(model, &QAbstractItemModel::rowsInserted, viewport, repaint);
        connect(model, &QAbstractItemModel::rowsRemoved, viewport, repaint);
        connect(model, &QAbstractItemModel::modelReset, viewport, repaint);
        // A single-shot timer has already stopped when timeout is emitted, so that repaint finds
        // it inactive and returns to the placeholder colour.
        m_FlashEnd.setSingleShot(true);
        m_FlashEnd.setInterval(kHintFlashMilliseconds);
        connect(&m_FlashEnd, &QTimer::timeout, viewport, repaint);
    }

    // Again while it flashes: the moment starts over.
    void Flash() {
        m_FlashEnd.start();
        m_View->viewport()->update();
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched == m_View->viewport() &&
            m_View->model()->rowCount(m_View->rootIndex()) == 0) {
            Paint();
        }
        // The event still goes on to the view, which does its own painting after the hint.
        return false;
    }

  private:
    void Paint() {
        QPainter painter(m_View->viewport());
        constexpr int kMargin = 4;
        constexpr int kFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
        const QRect room = m_View->viewport()->rect().adjusted(kMargin, kMargin, -kMargin, 0);
        const QPalette& colours = m_View->palette();
        if (m_FlashEnd.isActive()) {
            // Measured with the same flags as the drawing, so the highlight covers the wrapped
            // text and not the whole width.
            const QRect text = painter.boundingRect(room, kFlags, m_Hint);
            painter.fillRect(text.adjusted(-2, -1, 2, 1), colours.color(QPalette::Highlight));
            painter.setPen(colours.color(QPalette::HighlightedText));
        } else {
            painter.setPen(colours.color(QPalette::PlaceholderText));
        }
        painter.drawText(room, kFlags, m_Hint);
    }

    QAbstractItemView* m_View;
    QString m_Hint;
    QTimer m_FlashEnd;  // running while the hint is highlighted
};

}  // namespace

void ShowHintWhileEmpty(QAbstractItemView* view, const QString& hint) {
    new EmptyListHint(view, hint);
}

void FlashEmptyListHint(QAbstractItemView* view) {
    // The class has no Q_OBJECT, so qobject_cast cannot be used; a view without a hint gives null.
    auto* hint = dynamic_cast<EmptyListHint*>(view->findChild<QObject*>(
        QString::fromLatin1(kHintObjectName), Qt::FindDirectChildrenOnly));
    if (hint != nullptr) {
        hint->Flash();
    }
}
