/*
 * Writes, reads and colours the cells of a result table without creating any: a position that has
 * no item is skipped, or read as an empty text.
 */
#include "CtTableKit.h"

#include "ui/KevaruTheme.h"

#include <QTableWidget>

namespace CtTableKit
{
void clearTexts(QTableWidget* table)
{
    // Empties the texts but keeps the items, so their fonts, flags and colours survive.
    for (int r = 0; r < table->rowCount(); ++r) {
        for (int c = 0; c < table->columnCount(); ++c) {
            if (QTableWidgetItem* item = table->item(r, c))
                item->setText(QString());
        }
    }
}

void setText(QTableWidget* table, int row, int column, const QString& text)
{
    if (QTableWidgetItem* item = table->item(row, column))
        item->setText(text);
}

QString text(const QTableWidget* table, int row, int column)
{
    const QTableWidgetItem* item = table->item(row, column);
    return item ? item->text() : QString();
}

void colour(QTableWidget* table, const QVector<QColor>& colours, int phase)
{
    const QColor headerBackground = KevaruTheme::look().colour(QStringLiteral("background"));
    const QColor ink = KevaruTheme::look().colour(QStringLiteral("text"));
    for (int r = 0; r < table->rowCount(); ++r) {
        // Column 0 keeps its look, and columns beyond the list of colours are left alone.
        for (int c = 1; c < table->columnCount() && c <= colours.size(); ++c) {
            QTableWidgetItem* item = table->item(r, c);
            if (!item)
                continue;
            // With phase -1, column 2 takes colours[1]; with phase 2, every value column takes
            // colours[2]. A phase of 0 or more must be a valid index into the list.
            const QColor background = r == 0 ? headerBackground : colours.at(phase < 0 ? c - 1 : phase);
            item->setBackground(background);
            item->setForeground(QBrush(ink));
        }
    }
}
}
