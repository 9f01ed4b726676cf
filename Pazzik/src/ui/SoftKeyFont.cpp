/*
 * Finds the largest bold size at which a label fits its soft key by stepping down one point at a
 * time, then hands that size to the theme as the key's own look.
 */
#include "SoftKeyFont.h"

#include "PazzikTheme.h"

#include <QFont>
#include <QFontMetrics>
#include <QPushButton>

int SoftKeyFont::fit(QPushButton* key, const QString& text)
{
    QFont font(PazzikTheme::look().font(QStringLiteral("softKeyFamily")).family(), largestPt, QFont::Bold, false);
    // On a key of 150 by 45 pixels the text may take 130 by 35.
    const auto fits = [&] {
        const QFontMetrics metrics(font);
        return metrics.horizontalAdvance(text) <= key->width() - sideRoom
               && metrics.height() <= key->height() - topRoom;
    };
    while (!fits() && font.pointSize() > smallestPt)
        font.setPointSize(font.pointSize() - 1);
    // The window's sheet gives the keys their font: the key's own sheet
    // outranks it.
    PazzikTheme::applyWidgetLook(key, QStringLiteral("softKeyFit"), QString::number(font.pointSize()));
    key->ensurePolished();
    return font.pointSize();
}
