// Icon 128: a small chart with a rising line, drawn at start-up in a few flat colours of the
// classic 16-colour palette, at 16 x 16 and 32 x 32. res/icons/poterima.svg is the same
// drawing for the desktop's icon theme.
#include <QPainter>
#include <QPixmap>

#include "Resources.h"

QPixmap DrawAppIcon(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing, false);
    const double u = size / 16.0;  // one unit of the 16-pixel drawing

    // Chart paper with a dark frame.
    painter.setPen(QPen(QColor(0, 0, 128), 1));
    painter.setBrush(QColor(255, 255, 255));
    painter.drawRect(QRectF(0.5, 0.5, size - 1.0, size - 1.0));

    // Three bars in the background.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 128, 128));
    painter.drawRect(QRectF(3 * u, 10 * u, 2 * u, 4 * u));
    painter.drawRect(QRectF(7 * u, 8 * u, 2 * u, 6 * u));
    painter.drawRect(QRectF(11 * u, 6 * u, 2 * u, 8 * u));

    // The rising line.
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(QPen(QColor(255, 0, 0), 1.5 * u, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    const QPointF line[] = {{2 * u, 12 * u}, {6 * u, 9 * u}, {9 * u, 10 * u}, {14 * u, 3 * u}};
    painter.drawPolyline(line, 4);
    return pixmap;
}

QIcon LoadAppIcon() {
    QIcon icon;
    icon.addPixmap(DrawAppIcon(16));
    icon.addPixmap(DrawAppIcon(32));
    return icon;
}
