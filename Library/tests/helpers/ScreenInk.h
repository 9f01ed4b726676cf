#pragma once

#include <QColor>
#include <QHash>
#include <QImage>
#include <QPair>
#include <QRect>
#include <QVector>

#include <cmath>

// What a region of a screen picture shows to a reader: its background (the
// colour most of its pixels have), how far its text stands out from it (the
// contrast ratio of the usual accessibility rules: 1 for none, 21 for black
// on white) and where the text lies.
namespace ScreenInk {

inline double luminance(const QColor& colour)
{
    const auto linear = [](double channel) {
        return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) + 0.0722 * linear(colour.blueF());
}

inline double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (qMax(la, lb) + 0.05) / (qMin(la, lb) + 0.05);
}

inline QHash<QRgb, int> colourCounts(const QImage& image, const QRect& region)
{
    QHash<QRgb, int> counts;
    const QRect inside = region.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[image.pixel(x, y) | 0xff000000u];
    return counts;
}

inline QColor background(const QImage& image, const QRect& region)
{
    const QHash<QRgb, int> counts = colourCounts(image, region);
    QRgb most = 0;
    int mostCount = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > mostCount) {
            most = it.key();
            mostCount = it.value();
        }
    }
    return QColor::fromRgb(most);
}

// The strongest contrast against the background of a colour that at least
// minPixels pixels of the region have (the body of the glyphs, not the
// smoothing at their edges).
inline double textContrast(const QImage& image, const QRect& region, int minPixels = 12)
{
    const QColor back = background(image, region);
    const QHash<QRgb, int> counts = colourCounts(image, region);
    double best = 1.0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() >= minPixels)
            best = qMax(best, contrast(QColor::fromRgb(it.key()), back));
    }
    return best;
}

// A pixel that is clearly not the background.
inline bool isInk(const QColor& pixel, const QColor& back)
{
    return qAbs(pixel.red() - back.red()) + qAbs(pixel.green() - back.green()) + qAbs(pixel.blue() - back.blue()) > 120;
}

// The lines of text in a region, top to bottom, each as the box of its ink.
inline QVector<QRect> textLines(const QImage& image, const QRect& region)
{
    const QColor back = background(image, region);
    const QRect inside = region.intersected(image.rect());
    QVector<QRect> lines;
    QRect line;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        QRect row;
        for (int x = inside.left(); x <= inside.right(); ++x) {
            if (isInk(image.pixelColor(x, y), back))
                row |= QRect(x, y, 1, 1);
        }
        if (!row.isNull()) {
            line |= row;
        } else if (!line.isNull()) {
            lines << line;
            line = QRect();
        }
    }
    if (!line.isNull())
        lines << line;
    return lines;
}

}
