/*
 * Paints a row of coloured names, joined by plus signs, in the middle of a transparent image. The
 * separators are added first, then the widths are summed, and only then is each text drawn as a
 * path.
 */
#include "ChartTitle.h"

#include "ui/KevaruTheme.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

QImage ChartTitle::plotTitle(const QVector<TitlePart>& parts, const QSize& size)
{
    const QFont font = KevaruTheme::look().font(QStringLiteral("chartTitle"));
    const QFontMetrics metrics(font);
    QVector<TitlePart> texts;
    for (int i = 0; i < parts.size(); ++i) {
        if (i > 0)
            texts << TitlePart{QStringLiteral(" + "), KevaruTheme::look().colour(QStringLiteral("text")), false};
        texts << parts[i];
    }
    // Centring needs the full width before painting: 300 pixels of text in a 400 pixel image start
    // at x = 50.
    int total = 0;
    for (const TitlePart& t : qAsConst(texts))
        total += metrics.horizontalAdvance(t.text);

    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const int h = size.height();
    int x = (size.width() - total) / 2;
    // With h = 40 and a font height of 20 the baseline is 40 - (40 - 10) / 2 = 25.
    const int baseline = h - (h - metrics.height() / 2) / 2;
    for (const TitlePart& t : qAsConst(texts)) {
        QPainterPath path;
        path.addText(x, baseline, font, t.text);
        painter.setPen(QPen(t.color, 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        // A single name makes one entry and is filled even if flagged; two names make three
        // entries with the separator.
        painter.setBrush(t.outline && texts.size() > 1 ? QBrush(Qt::transparent) : QBrush(t.color));
        painter.drawPath(path);
        x += metrics.horizontalAdvance(t.text);
    }
    return image;
}
