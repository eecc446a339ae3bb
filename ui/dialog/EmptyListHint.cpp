/*
 * Paints a hint on a list's viewport from an event filter, ahead of the view's own painting, and
 * repaints the viewport when rows come or go. The view must already have its model, since the
 * signals are connected at construction.
 */
#include "EmptyListHint.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QPainter>
#include <QString>

namespace {

class EmptyListHint : public QObject {
  public:
    EmptyListHint(QAbstractItemView* view, const QString& hint)
        : QObject(view), m_View(view), m_Hint(hint) {
        view->viewport()->installEventFilter(this);
        QAbstractItemModel* model = view->model();
        QWidget* viewport = view->viewport();
        // Updates the whole viewport, as the hint may cover more than the area of the row that
        // changed.
        const auto repaint = [viewport] { viewport->update(); };
        connect(model, &QAbstractItemModel::rowsInserted, viewport, repaint);
        connect(model, &QAbstractItemModel::rowsRemoved, viewport, repaint);
        connect(model, &QAbstractItemModel::modelReset, viewport, repaint);
    }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && watched == m_View->viewport() &&
            m_View->model()->rowCount(m_View->rootIndex()) == 0) {
            QPainter painter(m_View->viewport());
            painter.setPen(m_View->palette().color(QPalette::PlaceholderText));
            constexpr int kMargin = 4;
            const QRect room = m_View->viewport()->rect().adjusted(kMargin, kMargin, -kMargin, 0);
            painter.drawText(room, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, m_Hint);
        }
        // Lets the view go on to handle the event itself.
        return false;
    }

  private:
    QAbstractItemView* m_View;
    QString m_Hint;
};

}  // namespace

void ShowHintWhileEmpty(QAbstractItemView* view, const QString& hint) {
    // The view owns the object as its parent and deletes it.
    new EmptyListHint(view, hint);
}
