// A row of two groups of controls: side by side where the row is wide enough for both, else the
// second under the first, so that a narrow window (a small screen at a large scale) never lays
// one group over the other.
#pragma once

#include <QWidget>

class QBoxLayout;

class WrappingRow : public QWidget {
  public:
    explicit WrappingRow(QWidget* parent);

    // The two groups to fill (each with a layout of its own); the first takes the room the
    // second leaves, the second keeps to the right.
    QWidget* First() const { return m_First; }
    QWidget* Second() const { return m_Second; }

    // No wider than the wider group: the row wraps rather than hold the window wide.
    QSize minimumSizeHint() const override;

  protected:
    void resizeEvent(QResizeEvent* event) override;

  private:
    void Arrange(int width);

    QBoxLayout* m_Layout;
    QWidget* m_First;
    QWidget* m_Second;
};
