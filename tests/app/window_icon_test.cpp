// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window_icon.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPixmap>

#include <cstdlib>

namespace {

// The installed PNGs, drawn by the same tool from the same shapes.
const char* const kInstalledIcons = TRAINER_ICON_DIR;

int argc = 1;
char arg0[] = "window_icon_tests";
char* argv[] = {arg0, nullptr};

class WindowIcon : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (!QGuiApplication::instance()) new QGuiApplication(argc, argv);
    }
};

TEST_F(WindowIcon, HasTheSizesATaskBarDraws)
{
    const QIcon icon = gui::windowIcon();
    const QList<QSize> sizes = icon.availableSizes();
    for (int size : {16, 24, 32, 48, 64})
        EXPECT_TRUE(sizes.contains(QSize(size, size))) << size;
}

// The window shows the picture the desktop entry's icon shows, pixel for
// pixel, at every size both have.
TEST_F(WindowIcon, IsTheInstalledIcon)
{
    const QIcon icon = gui::windowIcon();
    for (int size : {16, 24, 32, 48, 64}) {
        SCOPED_TRACE(size);
        const QString file = QStringLiteral("%1/%2/trigger-trainer.png").arg(QString::fromUtf8(kInstalledIcons)).arg(size);
        const QImage installed = QImage(file).convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(installed.isNull()) << file.toStdString();
        const QImage shown = icon.pixmap(QSize(size, size)).toImage().convertToFormat(QImage::Format_ARGB32);
        ASSERT_EQ(shown.size(), installed.size());
        int differing = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) {
                const QRgb a = shown.pixel(x, y), b = installed.pixel(x, y);
                // Premultiplying on the way to a pixmap may round a channel.
                if (std::abs(qAlpha(a) - qAlpha(b)) > 1 || std::abs(qRed(a) - qRed(b)) > 2 ||
                    std::abs(qGreen(a) - qGreen(b)) > 2 || std::abs(qBlue(a) - qBlue(b)) > 2)
                    ++differing;
            }
        EXPECT_EQ(differing, 0);
        // Not an empty picture: most of the square is covered.
        int opaque = 0;
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x) opaque += qAlpha(shown.pixel(x, y)) == 255;
        EXPECT_GT(opaque, size * size / 2);
    }
}

}  // namespace
