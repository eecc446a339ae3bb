// Consults an accelerator table before any widget of one window sees a key: a key of that
// window that matches a row is consumed and its command is handed to the callback. Keys typed
// in other windows (a pop-up calendar, a message box, a graph window) are left alone, and so is a
// key the focused field claims (by accepting its shortcut-override event).
#pragma once

#include <QObject>
#include <functional>
#include <vector>

#include "DialogTemplate.h"

class QWidget;

class AcceleratorFilter : public QObject {
    Q_OBJECT
  public:
    // Installs itself on the application; removed again when destroyed.
    AcceleratorFilter(QWidget* window, const std::vector<AcceleratorEntry>& table,
                      std::function<void(int command)> onCommand);
    ~AcceleratorFilter() override;

    void SetEnabled(bool enabled) { m_Enabled = enabled; }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    QWidget* m_Window;
    const std::vector<AcceleratorEntry>& m_Table;
    std::function<void(int)> m_OnCommand;
    bool m_Enabled = true;
};
