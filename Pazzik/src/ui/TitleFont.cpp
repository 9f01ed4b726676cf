/*
 * Shrinks a page title point by point until it fits the label's width less sideRoom, and gives the
 * label a sheet of its own only in that case.
 */
#include "TitleFont.h"

#include "PazzikTheme.h"

#include <QFontMetrics>
#include <QLabel>

int TitleFont::fit(QLabel* title, const QString& text)
{
    // Measure with the header's type: drop our own sheet first.
    if (!title->styleSheet().isEmpty()) {
        title->setStyleSheet(QString());
        title->ensurePolished();
    }
    QFont font = title->font();
    const int room = title->width() - sideRoom;
    if (QFontMetrics(font).horizontalAdvance(text) <= room)
        return 0;
    // A font sized in pixels reports no point size, so one is derived: 24 pixels give 18 points.
    int pt = font.pointSize() > 0 ? font.pointSize() : qRound(font.pixelSize() * 0.75);
    font.setPointSize(pt);
    while (pt > smallestPt && QFontMetrics(font).horizontalAdvance(text) > room)
        font.setPointSize(--pt);
    PazzikTheme::applyWidgetLook(title, QStringLiteral("titleFit"), QString::number(pt));
    title->ensurePolished();
    return pt;
}
