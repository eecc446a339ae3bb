#include "SwallowedClick.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>

namespace {

class ClickSwallower : public QObject {
  public:
    ClickSwallower() {
        qApp->installEventFilter(this);
        // The press being delivered comes before any timer; nothing came: give up.
        QTimer::singleShot(0, this, [this] {
            if (!m_PressEaten)
                deleteLater();
        });
    }

  protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
            case QEvent::MouseButtonDblClick:
                if (m_PressEaten)
                    return true;
                m_PressEaten = true;
                return true;
            case QEvent::MouseButtonRelease:
                if (!m_PressEaten)
                    return false;
                deleteLater();
                qApp->removeEventFilter(this);
                return true;
            default:
                return false;
        }
    }

  private:
    bool m_PressEaten = false;
};

}  // namespace

void DropClickBeingDelivered() {
    new ClickSwallower();
}
