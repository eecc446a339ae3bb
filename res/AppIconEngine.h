// What the program's icon engines share: the icon is square, drawn afresh at whatever size in
// device pixels is asked for, and offered at the desktop's usual sizes. An engine says only how
// it draws into a square (from the SVG, or on Windows from the PNGs drawn at build time).
#pragma once

#include <QIconEngine>
#include <QPainter>
#include <QPixmap>

class AppIconEngine : public QIconEngine {
  public:
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return scaledPixmap(size, mode, state, 1.0);
    }

    // size is in device pixels already; QIcon sets the pixel ratio on the result.
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal) override {
        QPixmap pixmap(size);
        pixmap.fill(Qt::transparent);
        {
            QPainter painter(&pixmap);
            paint(&painter, pixmap.rect(), mode, state);
        }
        return pixmap;
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override {
        return size;  // square, any size
    }

    // The sizes a desktop or window manager is offered (the hicolor sizes).
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        QList<QSize> sizes;
        for (int side : {16, 22, 24, 32, 48, 64, 128, 256}) {
            sizes << QSize(side, side);
        }
        return sizes;
    }
};
