// The application icon is drawn at every size it is asked for, sharp at high pixel ratios.
#include <gtest/gtest.h>

#include <QFile>
#include <QIcon>
#include <QImage>
#ifndef _WIN32
#include <QSvgRenderer>
#endif

#include "Resources.h"

namespace {

TEST(AppIcon, IsDrawnAtEveryDesktopSizeAndScale) {
    const QIcon icon = LoadAppIcon();
    ASSERT_FALSE(icon.isNull());
    for (int side : {16, 24, 32, 48, 64, 128, 256}) {
        for (double scale : {1.0, 1.25, 1.5, 2.0}) {
            const QPixmap pixmap = icon.pixmap(QSize(side, side), scale);
            // Drawn in device pixels, not a smaller picture stretched by the screen.
            EXPECT_EQ(pixmap.size(), QSize(side, side) * scale) << side << " at " << scale;
            EXPECT_DOUBLE_EQ(pixmap.devicePixelRatio(), scale);
        }
    }
}

TEST(AppIcon, TheLargeImageHasTheDrawingsEdgesNotABlur) {
    const QImage image = LoadAppIcon().pixmap(QSize(256, 256), 1.0).toImage();
    // Across the paper's frame, one pixel steps from the frame's navy to the paper's white.
    const int frameWidth = 256 / 16;
    EXPECT_EQ(image.pixelColor(frameWidth / 2, 128), QColor(0, 0, 128));
    EXPECT_EQ(image.pixelColor(frameWidth + 1, 128), QColor(255, 255, 255));
}

TEST(AppIcon, TheDesktopsCopyIsTheSameValidSvg) {
#ifdef _WIN32
    GTEST_SKIP() << "the Windows Qt has no QtSvg: the icon comes from PNGs drawn at build time";
#else
    QFile installed(QStringLiteral(POTERIMA_SOURCE_DIR "/res/icons/poterima.svg"));
    QFile built(QStringLiteral(":/icons/poterima.svg"));
    LoadAppIcon();  // registers the resource
    ASSERT_TRUE(installed.open(QIODevice::ReadOnly));
    ASSERT_TRUE(built.open(QIODevice::ReadOnly));
    const QByteArray svg = installed.readAll();
    EXPECT_EQ(svg, built.readAll());
    EXPECT_TRUE(QSvgRenderer(svg).isValid());
#endif
}

}  // namespace
