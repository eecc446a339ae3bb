// The palettes users' desktops hand the program, for contrast checks: a dark desktop like
// gtk3's Adwaita:dark, and the standard palettes of the styles scripts/install-deps installs.
#pragma once

#include <gtest/gtest.h>

#include <QPalette>
#include <QString>
#include <QStyle>
#include <QStyleFactory>
#include <memory>
#include <utility>
#include <vector>

#include "DesktopStyles.h"

inline std::vector<std::pair<QString, QPalette>> DesktopPalettes() {
    QPalette darkDesktop;
    darkDesktop.setColor(QPalette::Window, QColor(0x32, 0x32, 0x32));
    darkDesktop.setColor(QPalette::WindowText, QColor(0xf0, 0xf0, 0xf0));
    darkDesktop.setColor(QPalette::Base, QColor(0x2d, 0x2d, 0x2d));
    darkDesktop.setColor(QPalette::Text, QColor(0xee, 0xee, 0xee));
    std::vector<std::pair<QString, QPalette>> palettes{{"dark desktop", darkDesktop}};
    for (const char* name : kDesktopStyles) {
        std::unique_ptr<QStyle> style(QStyleFactory::create(QString::fromLatin1(name)));
        if (style == nullptr) {
            ADD_FAILURE() << name << " is installed by scripts/install-deps";
            continue;
        }
        palettes.emplace_back(QString::fromLatin1(name), style->standardPalette());
    }
    return palettes;
}
