// Icon 128: a small chart with a rising line in a few flat colours, kept as one SVG
// (res/icons/poterima.svg, also installed for the desktop) and drawn at whatever size and
// pixel ratio a window, the About box or the task bar asks for.
#include <QSvgRenderer>

#include "AppIconEngine.h"
#include "Resources.h"

namespace {

const QString kIconFile = QStringLiteral(":/icons/poterima.svg");

class SvgIconEngine : public AppIconEngine {
  public:
    SvgIconEngine() : m_Renderer(kIconFile) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
        m_Renderer.render(painter, rect);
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
