/*
 * Makes the label once, hidden, and then fills, sizes, places and raises it at each call of
 * ShowPointerReadout.
 */
#include "PointerReadout.h"

#include <QLabel>
#include <algorithm>

QLabel* NewPointerReadout(QWidget* host, const QColor& paper) {
    auto* readout = new QLabel(host);
    readout->setObjectName(QStringLiteral("readout"));
    readout->setAttribute(Qt::WA_TransparentForMouseEvents);
    readout->setAutoFillBackground(true);
    readout->setFrameStyle(QFrame::Box | QFrame::Plain);
    readout->setContentsMargins(3, 1, 3, 1);
    QPalette palette = readout->palette();
    // The three groups get the same colours, or the box would change its look when the window
    // loses the focus.
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        palette.setColor(group, QPalette::Window, paper);
        palette.setColor(group, QPalette::WindowText, Qt::black);
    }
    readout->setPalette(palette);
    readout->hide();
    return readout;
}

void ShowPointerReadout(QLabel* readout, const QString& text, QPoint pointer) {
    const QWidget* host = readout->parentWidget();
    readout->setText(text);
    // The size must follow the new text before the limits below use it.
    readout->adjustSize();
    QPoint at = pointer + QPoint(14, 14);
    // With a host 400 wide, a readout 100 wide and the pointer at 350, 364 becomes 300.
    at.setX(std::min(at.x(), host->width() - readout->width()));
    at.setY(std::min(at.y(), host->height() - readout->height()));
    // A readout larger than its host gets a negative limit above; 0 keeps its beginning in view.
    readout->move(std::max(at.x(), 0), std::max(at.y(), 0));
    readout->show();
    readout->raise();
}
