#include "SessionEnd.h"

#include <QApplication>
#include <QDialog>

#include "SimulatorDlg.h"

namespace {

// Menus and boxes open over the windows each hold a modal loop of their own; closed, their
// loops end once this returns.
void CloseMenusAndBoxes(const QWidget& mainWindow) {
    while (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
    }
    for (QWidget* window : QApplication::topLevelWidgets()) {
        auto* box = qobject_cast<QDialog*>(window);
        if (box != nullptr && box != &mainWindow && box->isVisible() && box->isModal()) {
            box->reject();
        }
    }
}

}  // namespace

void EndSession(CSimulatorDlg& mainWindow) {
    CloseMenusAndBoxes(mainWindow);
    mainWindow.OnEndSession();
}
