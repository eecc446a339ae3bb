// Icon 128: a small chart with a rising line in a few flat colours, kept as one SVG
// (res/icons/poterima.svg, also installed for the desktop) and drawn at whatever size and
// pixel ratio a window, the About box or the task bar asks for.
#include <QIconEngine>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

#include "Resources.h"

namespace {

const QString kIconFile = QStringLiteral(":/icons/poterima.svg");

class SvgIconEngine : public QIconEngine {
  public:
    SvgIconEngine() : m_Renderer(kIconFile) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
        m_Renderer.render(painter, rect);
    }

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

    QString key() const override { return QStringLiteral("poterima-svg"); }
    QIconEngine* clone() const override { return new SvgIconEngine(); }
    bool isNull() override { return !m_Renderer.isValid(); }

  private:
    QSvgRenderer m_Renderer;
};

}  // namespace

QIcon LoadAppIcon() {
    Q_INIT_RESOURCE(AppIcon);  // the resources of a static library are not registered by themselves
    return QIcon(new SvgIconEngine());
}

QPixmap DrawAppIcon(int size) {
    return LoadAppIcon().pixmap(QSize(size, size), 1.0);
}
