#include "CtTableKit.h"

#include "ui/u_Page.h"

#include <QHeaderView>
#include <QTableWidget>

namespace CtTableKit
{
void build(QTableWidget* table, int rows, const QVector<int>& widths, bool spanHeader)
{
    table->clear();
    table->clearSpans();
    table->setRowCount(rows);
    table->setColumnCount(widths.size());
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    for (int c = 0; c < widths.size(); ++c)
        table->setColumnWidth(c, widths.at(c));
    if (spanHeader && rows > 0 && widths.size() > 1)
        table->setSpan(0, 1, 1, widths.size() - 1);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < widths.size(); ++c) {
            auto* item = new QTableWidgetItem();
            item->setTextAlignment(Qt::AlignCenter);
            item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
            item->setFont(r == 0 ? u_Page::fontHeader : u_Page::fontBoldContent);
            table->setItem(r, c, item);
        }
    }
}

void clearTexts(QTableWidget* table)
{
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
    for (int r = 0; r < table->rowCount(); ++r) {
        for (int c = 1; c < table->columnCount() && c <= colours.size(); ++c) {
            QTableWidgetItem* item = table->item(r, c);
            if (!item)
                continue;
            const QColor background = r == 0 ? QColor(Qt::white) : colours.at(phase < 0 ? c - 1 : phase);
            item->setBackground(background);
            item->setForeground(QBrush(Qt::black));
        }
    }
}
}
