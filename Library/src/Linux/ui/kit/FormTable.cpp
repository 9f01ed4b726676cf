/*
 * Sets up a read-only table once, then fills it with fresh cells as often as build is called. Cell
 * items exist afterwards, so callers can set texts on them directly.
 */
#include "FormTable.h"

#include "Linux/ui/theme/Theme.h"

#include <QHeaderView>
#include <QTableWidget>

QTableWidget* FormTable::create(QWidget* parent, const char* name, const QRect& geometry)
{
    auto* table = new QTableWidget(parent);
    table->setObjectName(QLatin1String(name));
    table->setGeometry(geometry);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setTabKeyNavigation(false);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    return table;
}

void FormTable::build(QTableWidget* table, int rows, const QVector<int>& widths, bool spanHeader)
{
    table->clear();
    // clear() removes the items but not the spans, so an old header span would survive into the
    // new shape.
    table->clearSpans();
    table->setRowCount(rows);
    table->setColumnCount(widths.size());
    table->horizontalHeader()->hide();
    table->verticalHeader()->hide();
    for (int c = 0; c < widths.size(); ++c)
        table->setColumnWidth(c, widths.at(c));
    // With 4 columns this joins columns 1 to 3 of row 0; column 0 stays on its own.
    if (spanHeader && rows > 0 && widths.size() > 1)
        table->setSpan(0, 1, 1, widths.size() - 1);
    const QFont header = Theme::current().font(QStringLiteral("tableHeader"));
    const QFont content = Theme::current().font(QStringLiteral("tableContent"));
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < widths.size(); ++c) {
            auto* item = new QTableWidgetItem();
            item->setTextAlignment(Qt::AlignCenter);
            // Leaving out the editable flag keeps the cell read-only whatever the table's edit
            // triggers.
            item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
            item->setFont(r == 0 ? header : content);
            // The table takes ownership of the item.
            table->setItem(r, c, item);
        }
    }
}
