// Opens a widget's context menu as a right click does and answers it from inside the menu's
// own loop: reads its entries, then presses Down `downs` times and Return, or closes the menu
// when `downs` is negative. Returns the entries.
#pragma once

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QStringList>
#include <QTest>
#include <QTimer>

inline QStringList ChooseFromContextMenu(QWidget* target, QPoint at, int downs) {
    QStringList entries;
    QTimer::singleShot(0, [&entries, downs] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr) {
            ADD_FAILURE() << "no context menu showed";
            return;
        }
        for (QAction* action : menu->actions()) {
            entries << action->text();
        }
        if (downs < 0) {
            menu->close();
            return;
        }
        for (int i = 0; i < downs; ++i) {
            QTest::keyClick(menu, Qt::Key_Down);
        }
        QTest::keyClick(menu, Qt::Key_Return);
    });
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, target->mapToGlobal(at));
    QApplication::sendEvent(target, &click);
    return entries;
}
