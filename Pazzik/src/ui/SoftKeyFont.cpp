#include "SoftKeyFont.h"

#include <QFont>
#include <QFontMetrics>
#include <QPushButton>

int SoftKeyFont::fit(QPushButton* key, const QString& text)
{
    QFont font(QStringLiteral("Liberation Sans"), largestPt, QFont::Bold, false);
    const auto fits = [&] {
        const QFontMetrics metrics(font);
        return metrics.horizontalAdvance(text) <= key->width() - sideRoom
               && metrics.height() <= key->height() - topRoom;
    };
    while (!fits() && font.pointSize() > smallestPt)
        font.setPointSize(font.pointSize() - 1);
    // The window's sheet gives the keys their font: the key's own sheet
    // outranks it. Restyled only when the size changes.
    const QString sheet = QStringLiteral("font: bold %1pt \"Liberation Sans\";").arg(font.pointSize());
    if (key->styleSheet() != sheet)
        key->setStyleSheet(sheet);
    key->ensurePolished();
    return font.pointSize();
}
