// The undo keys of one window, seen before any of its widgets: Ctrl+Z undoes, Ctrl+Shift+Z and
// Ctrl+Y redo the window's own changes. A field that holds typing of its own to undo (or redo)
// keeps the key, so Ctrl+Z while typing still takes back the last characters.
#pragma once

#include <QObject>
#include <functional>

class QKeyEvent;
class QWidget;

enum class UndoKey { None, Undo, Redo };

// Which of the undo keys a key press is.
UndoKey UndoKeyOf(const QKeyEvent& event);

class UndoKeys : public QObject {
  public:
    // Installs itself on the application; removed again when destroyed.
    UndoKeys(QWidget* window, std::function<void()> undo, std::function<void()> redo);
    ~UndoKeys() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* m_Window;
    std::function<void()> m_Undo;
    std::function<void()> m_Redo;
};
