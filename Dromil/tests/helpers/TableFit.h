#pragma once

#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>
#include <QStringList>
#include <QStyle>
#include <QTableWidget>

// The texts of a list table that its columns show cut: a header narrower
// than its text with the header's margins, a cell narrower than its text with
// the item's focus margins. Hidden columns are not shown, so never cut.
namespace TableFit {

inline QStringList textsCut(const QTableWidget* table)
{
    QStringList cut;
    const QHeaderView* header = table->horizontalHeader();
    const int headerMargins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    const int cellMargins = 2 * (table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1);
    const auto check = [&](const QTableWidgetItem* item, int column, int margins) {
        if (!item || item->text().isEmpty())
            return;
        const int needed = QFontMetrics(item->font()).horizontalAdvance(item->text()) + margins;
        if (header->sectionSize(column) < needed)
            cut << QStringLiteral("\"%1\" needs %2 px, its column has %3").arg(item->text()).arg(needed).arg(
                       header->sectionSize(column));
    };
    for (int c = 0; c < table->columnCount(); ++c) {
        if (table->isColumnHidden(c))
            continue;
        check(table->horizontalHeaderItem(c), c, headerMargins);
        for (int r = 0; r < table->rowCount(); ++r)
            check(table->item(r, c), c, cellMargins);
    }
    return cut;
}

// The headers whose text is inked up to the edge of its label, where the
// label clips it: the table laid wide enough for the header to paint
// every section, as scrolling would show each.
inline QStringList headersInkedToTheirEdge(QTableWidget* table)
{
    QStringList inked;
    QHeaderView* header = table->horizontalHeader();
    // The label is clipped inside the margins: ink on its outer pixels is cut.
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    const QSize shown = table->size();
    table->resize(header->length() + 2 * table->frameWidth() + 40, shown.height());
    header->setOffset(0);
    const QImage image = header->grab().toImage();
    table->resize(shown);
    const auto dark = [&](int x) {
        for (int y = 0; y < image.height(); ++y) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() + c.green() + c.blue() < 240)
                return true;
        }
        return false;
    };
    for (int c = 0; c < table->columnCount(); ++c) {
        const int left = header->sectionViewportPosition(c);
        const int right = left + header->sectionSize(c) - 1;
        if (table->isColumnHidden(c) || right >= image.width())
            continue;
        if (dark(left + margin) || dark(right - margin))
            inked << table->horizontalHeaderItem(c)->text();
    }
    return inked;
}

}
