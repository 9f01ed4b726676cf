/*
 * Fits text of unknown length into a given width. wrap and fittedFont only measure, against the
 * paint device passed in, so it must be the device drawn on for the results to hold. drawInRect
 * tries the full font, then one shrunken line, then wrapped lines, while drawLines keeps the font
 * and wraps down the page, moving the document's position.
 */
#include "ReportText.h"

#include "Common/ui/reportCreators/ReportDocument.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QTextLayout>
#include <QTextOption>

#include <cmath>

namespace {
constexpr double firstShrink = 0.6;
constexpr double smallestPoints = 4.0;

QFont scaled(const QFont& font, double scale)
{
    QFont result = font;
    result.setPointSizeF(font.pointSizeF() * scale);
    return result;
}
}

QFont ReportText::fittedFont(const QFont& font, const QString& text, double width, QPaintDevice* device,
                             double minScale)
{
    const double textWidth = QFontMetricsF(font, device).horizontalAdvance(text);
    if (textWidth <= width || textWidth <= 0 || width <= 0)
        return font;
    // Widths do not follow the size exactly (hinting), so step down until it fits.
    double scale = std::max(minScale, width / textWidth);
    // Text 300 wide in a width of 200 starts at scale 0.667 and goes down by 3 % a step. Reaching
    // minScale or 4 points ends the stepping even if the text is still too wide, so a caller that
    // passes minScale must measure again.
    QFont result = scaled(font, scale);
    while (scale > minScale && result.pointSizeF() > smallestPoints
           && QFontMetricsF(result, device).horizontalAdvance(text) > width) {
        scale = std::max(minScale, scale * 0.97);
        result = scaled(font, scale);
    }
    return result;
}

QStringList ReportText::wrap(const QFont& font, const QString& text, double maxWidth, QPaintDevice* device)
{
    QStringList lines;
    QTextOption option;
    // A word longer than the line is broken inside, so a long serial without spaces still stays
    // within maxWidth.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // The user's own line breaks stay line breaks.
    QString paragraphs = text;
    paragraphs.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    for (const QString& paragraph : paragraphs.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, font, device);
        layout.setTextOption(option);
        layout.beginLayout();
        int added = 0;
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine(), ++added) {
            line.setLineWidth(maxWidth);
            lines << paragraph.mid(line.textStart(), line.textLength()).trimmed();
        }
        layout.endLayout();
        if (added == 0)
            lines << QString();
    }
    return lines;
}

void ReportText::drawInRect(QPainter& painter, QPaintDevice* device, const QRectF& rect, int flags,
                            const QFont& font, const QString& givenText)
{
    // A cell holds one line: the user's line breaks become spaces.
    QString text = givenText;
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" ")).replace(QLatin1Char('\n'), QLatin1Char(' '));
    const double width = std::max(1.0, rect.width());
    const QFontMetricsF metrics(font, device);
    if (metrics.horizontalAdvance(text) <= width) {
        painter.setFont(font);
        painter.drawText(rect, flags, text);
        return;
    }
    QFont shrunk = fittedFont(font, text, width, device, firstShrink);
    if (QFontMetricsF(shrunk, device).horizontalAdvance(text) <= width) {
        painter.setFont(shrunk);
        painter.drawText(rect, flags, text);
        return;
    }
    // Wrapped lines, in the largest font whose lines fit the height.
    QStringList lines;
    // Each pass wraps anew because a smaller font changes the breaks. From 6 points the sizes go
    // 5.4, 4.86, 4.374 and 4, where the loop ends whether or not the lines fit.
    for (;;) {
        lines = wrap(shrunk, text, width, device);
        const double needed = lines.size() * QFontMetricsF(shrunk, device).lineSpacing();
        if (needed <= rect.height() || shrunk.pointSizeF() <= smallestPoints)
            break;
        shrunk.setPointSizeF(std::max(smallestPoints, shrunk.pointSizeF() * 0.9));
    }
    // At the smallest size the lines may still be too high, so the clip cuts them at the cell;
    // save and restore keep it off later drawing.
    painter.save();
    painter.setClipRect(rect);
    painter.setFont(shrunk);
    painter.drawText(rect, (flags & ~Qt::AlignVertical_Mask) | Qt::AlignVCenter, lines.join(QLatin1Char('\n')));
    painter.restore();
}

int ReportText::drawLines(ReportDocument& document, const QFont& font, const QString& text, double x, double maxWidth)
{
    const QStringList lines = wrap(font, text, maxWidth, &document.printer());
    const double lineHeight = document.metrics(font).height();
    for (int i = 0; i < lines.size(); ++i) {
        // The first line is drawn without a page check, so making room for it is up to the caller.
        if (i > 0)
            document.checkForNewPageNeeded(int(lineHeight));
        document.painter().setFont(font);
        document.painter().drawText(QPointF(x, int(document.y)), lines.at(i));
        document.y += lineHeight;
    }
    return lines.size();
}
