// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window_icon.h"

#include <QImage>
#include <QPixmap>

#include "app/icon_pixels.h"

namespace gui {

QIcon windowIcon()
{
    QIcon icon;
    for (int i = 0; i < kIconImageCount; ++i) {
        const IconImage& image = kIconImages[i];
        // The pixels are static: the image reads them in place.
        icon.addPixmap(QPixmap::fromImage(QImage(reinterpret_cast<const uchar*>(image.pixels), image.size, image.size,
                                                 QImage::Format_ARGB32)));
    }
    return icon;
}

}  // namespace gui
