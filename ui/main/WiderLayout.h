// The main window may be made wider than its layout, never narrower and never taller: the
// extra width goes to the list and to the name and URL fields, and what lies right of the list
// moves along with it.
#pragma once

#include <QObject>
#include <QRect>
#include <QSize>
#include <vector>

class QWidget;

class WiderLayout : public QObject {
    Q_OBJECT
  public:
    // Takes the window's laid-out children as they are now: the layout at its own width.
    // The window may then be resized to any width from that one on.
    WiderLayout(QWidget& window, QWidget* list, std::vector<QWidget*> widened);

    // The layout's own client size.
    QSize BaseSize() const { return m_Base; }
    // The children placed for a client width (the layout's own below it).
    void Apply(int width);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Placed {
        QWidget* widget;
        QRect rect;
        bool widened;
        bool moves;
    };
    QWidget& m_Window;
    QSize m_Base;
    std::vector<Placed> m_Children;
};
