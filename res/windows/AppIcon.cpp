// Icon 128 on Windows, whose Qt has no SVG module: the build draws the SVG at the sizes of the
// executable's icon (scripts/make-windows-icon), and a window, the About box or the task bar
// gets the nearest larger drawing scaled to what it asks for.
#include <QImage>

#include "AppIconEngine.h"
#include "Resources.h"

namespace {

constexpr int kDrawnSides[] = {16, 32, 48, 256};

class PngIconEngine : public AppIconEngine {
  public:
    PngIconEngine() {
        for (int side : kDrawnSides) {
            m_Drawings.emplace_back(QStringLiteral(":/icons/poterima-%1.png").arg(side));
        }
    }

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode, QIcon::State) override {
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        painter->drawImage(rect, NearestLarger(rect.width()));
    }

    QString key() const override { return QStringLiteral("poterima-png"); }
    QIconEngine* clone() const override { return new PngIconEngine(); }
    bool isNull() override { return m_Drawings.back().isNull(); }

  private:
    const QImage& NearestLarger(int side) const {
        for (const QImage& drawing : m_Drawings) {
            if (drawing.width() >= side) {
                return drawing;
            }
        }
        return m_Drawings.back();
    }

    std::vector<QImage> m_Drawings;  // smallest first
};

}  // namespace

QIcon LoadAppIcon() {
    Q_INIT_RESOURCE(AppIcon);  // the resources of a static library are not registered by themselves
    return QIcon(new PngIconEngine());
}
