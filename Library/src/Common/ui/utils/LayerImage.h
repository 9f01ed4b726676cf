#pragma once

#include <QImage>
#include <QPixmap>
#include <QSize>

// Images painted for a label are made in the raster pixmap's own format and
// handed over as they are. Qt 5 converts a large image on its global thread
// pool and waits on a semaphore in its own stack frame; a worker can still be
// writing that semaphore after the wait has returned, and then corrupts
// whatever the painting thread has put there since. No conversion, no pool.
namespace LayerImage {
constexpr QImage::Format format = QImage::Format_ARGB32_Premultiplied;

inline QImage blank(const QSize& size)
{
    QImage image(size, format);
    image.fill(Qt::transparent);
    return image;
}

// A pixmap made of a label's image: given back unchanged, in the format it
// was drawn in (a no-op for images that come from blank()).
inline QImage of(const QPixmap& pixmap)
{
    return pixmap.toImage().convertToFormat(format);
}

inline QPixmap toPixmap(const QImage& image)
{
    return QPixmap::fromImage(image, Qt::NoFormatConversion);
}
}
