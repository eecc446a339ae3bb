#include "SwallowedClick.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>

namespace {

class ClickSwallower : public QObject {
  public:
    ClickSwallower() {
        qApp->installEventFilter(this);
        // The press being delivered comes before any timer; nothing came: give up.
        QTimer::singleShot(0, this, [this] {
            if (!m_PressEaten) {
                Finish();
            }
        });
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
                if (m_PressEaten) {
                    Finish();  // a new click of the user's
                    return false;
                }
                m_PressEaten = true;
                // Released already, inside the box's own event loop: nothing more to eat.
                if (QGuiApplication::mouseButtons() == Qt::NoButton) {
                    Finish();
                }
                return true;
            case QEvent::MouseButtonRelease:
                if (!m_PressEaten) {
                    return false;
                }
                Finish();
                return true;
            default:
                return false;
        }
    }

  private:
    void Finish() {
        qApp->removeEventFilter(this);
        deleteLater();
    }

    bool m_PressEaten = false;
};

}  // namespace

void DropClickBeingDelivered() {
    new ClickSwallower();
}
