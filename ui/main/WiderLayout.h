// The main window may be made wider than its layout, never narrower and never taller: the
// extra width goes to the list and to the name and URL fields, and what lies right of the list
// moves along with it. On a screen lower than the layout (a large scale on a small screen) the
// window is made as high as the screen allows and its contents scroll inside it: a scroll bar
// at its right edge, the wheel, and the focus moving to a control out of sight.
#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QSize>
#include <vector>

class QScrollBar;
class QWidget;

class WiderLayout : public QObject {
    Q_OBJECT
  public:
    // Takes the window's laid-out children as they are now: the layout at its own width.
    // The window may then be resized to any width from that one on.
    WiderLayout(QWidget& window, QWidget* list, std::vector<QWidget*> widened);

    // The layout's own client size.
    QSize BaseSize() const { return m_Base; }
    // The children placed for the window's client size.
    void Apply();
    // Lets the window be as low as the given height when the layout is higher (the screen's
    // room for it), and makes it so; a height that holds the layout undoes it.
    void FitHeight(int available);
    // The width the contents take: the window's, less the scroll bar's strip.
    int ContentWidth() const;
    // How far the contents are scrolled up (0 when they fit).
    int ScrolledBy() const;
    QScrollBar* ScrollBar() const { return m_ScrollBar; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void ScrollTo(QWidget* focused);
    int ScrollBarWidth() const;

    struct Placed {
        QWidget* widget;
        QRect rect;
        bool widened;
        bool moves;
    };
    QWidget& m_Window;
    QSize m_Base;
    QScrollBar* m_ScrollBar = nullptr;  // owned by the window
    std::vector<Placed> m_Children;
};
