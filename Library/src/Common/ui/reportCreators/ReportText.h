#pragma once

#include <QFont>
#include <QRectF>
#include <QString>

class QPaintDevice;
class QPainter;
class ReportDocument;

// Text that must stay inside its box or inside the printable width: names,
// serials, notes and error texts come from users and instruments and can be
// of any length. Short text is drawn as it is; longer text is first shrunk,
// then wrapped, so nothing runs past a cell or the right margin.
class ReportText
{
public:
    ReportText() = delete;

    // The font, or a smaller copy of it, in which the text is at most `width`
    // wide; never below `minScale` of the original size.
    static QFont fittedFont(const QFont& font, const QString& text, double width, QPaintDevice* device,
                            double minScale = 0.0);

    // Draws the text inside the rectangle with the alignment flags. Text
    // wider than the rectangle is shrunk to at most 60 %, then wrapped onto
    // several lines in a font small enough for them to fit its height.
    static void drawInRect(QPainter& painter, QPaintDevice* device, const QRectF& rect, int flags, const QFont& font,
                           const QString& text);

    // Draws the text with its first baseline at (x, document y), breaking it
    // into lines at most maxWidth wide; y moves down by one line height after
    // every line (a line that would pass the page-break line starts a new
    // page). Returns the number of lines drawn.
    static int drawLines(ReportDocument& document, const QFont& font, const QString& text, double x, double maxWidth);

    // The lines the text breaks into at that width.
    static QStringList wrap(const QFont& font, const QString& text, double maxWidth, QPaintDevice* device);
};
