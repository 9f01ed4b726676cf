/*
 * Prints the contents of a QTableWidget as boxes on a report page. The static helpers build the
 * widget; layoutOf then measures its texts into a Layout, and drawRows paints a range of rows from
 * that. renderTable goes through drawAcrossPages, which measures once and calls drawRows for each
 * page, while createTableFromTable paints all rows in one go at a given point. Row and header
 * heights come from the table font and the style, so planning and painting agree on them.
 */
#include "ReportTable.h"

#include "Common/ui/reportCreators/ReportDocument.h"
#include "Common/ui/utils/ReadableTextColor.h"

#include <QHeaderView>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTableWidget>

#include <algorithm>

namespace {
const QColor grey(0xCF, 0xCF, 0xCF);
const QColor passFill(0x1C, 0xEE, 0x11);
const QColor failFill(0xE1, 0x00, 0x27);
const QColor invalidFill(0xFF, 0xDC, 0x00);

const QStringList& phaseHeaders(int phase)
{
    static const QStringList headers[3] = {
        {QStringLiteral("Phase A"), QStringLiteral("CT #1"), QStringLiteral("CT Phase A")},
        {QStringLiteral("Phase B"), QStringLiteral("CT #2"), QStringLiteral("CT Phase B")},
        {QStringLiteral("Phase C"), QStringLiteral("CT #3"), QStringLiteral("CT Phase C")},
    };
    return headers[phase];
}

bool isWholeNumber(const QString& text)
{
    static const QRegularExpression whole(QRegularExpression::anchoredPattern(QStringLiteral("[+-]?\\d+")));
    return whole.match(text).hasMatch();
}

QString textOf(const QTableWidgetItem* item)
{
    return item ? item->text() : QString();
}
}

// The measured table, made once by layoutOf and shared by all its page parts, so columns keep the
// same width and font from page to page.
struct ReportTable::Layout
{
    bool headerRow = false;
    QStringList columnLabels;
    QStringList rowLabels; // one per row, without the corner entry
    int rowLabelWidth = 0;
    QVector<int> columnWidths;
    QFont font;
};

ReportTable::ReportTable(ReportDocument& document, const QFont& tableFont, const QFont& titleFont,
                         const QVector<QColor>& phaseColors, Style style)
    : m_document(document), m_tableFont(tableFont), m_titleFont(titleFont), m_phaseColors(phaseColors), m_style(style)
{
}

QTableWidget* ReportTable::getDefaultTable(const QStringList& header)
{
    auto* table = new QTableWidget();
    table->setColumnCount(header.size());
    table->setHorizontalHeaderLabels(header);
    // Hiding the vertical header affects the widget only: layoutOf reads the header items
    // themselves, so labels given to appendRow are still printed.
    table->verticalHeader()->setVisible(false);
    table->verticalHeader()->setMaximumWidth(0);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setStyleSheet(QStringLiteral("QHeaderView::section { background-color:#CFCFCF }"));
    QFont headerFont = table->horizontalHeader()->font();
    headerFont.setBold(true);
    headerFont.setPointSize(10);
    table->horizontalHeader()->setFont(headerFont);
    return table;
}

QTableWidgetItem* ReportTable::createWidgetItem(const QString& value, const QColor& color)
{
    auto* item = new QTableWidgetItem(value);
    item->setTextAlignment(Qt::AlignCenter);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    item->setFont(QFont(QStringLiteral("Segoe UI Semibold"), 9));
    item->setBackground(color);
    return item;
}

void ReportTable::appendRow(QTableWidget* table, const QStringList& cells, const QString& label, const QColor& color)
{
    const int row = table->rowCount();
    table->insertRow(row);
    if (!label.isEmpty())
        table->setVerticalHeaderItem(row, new QTableWidgetItem(label));
    // Cells beyond the last column are dropped; columns without a cell keep a null item, which
    // textOf reads as empty text.
    for (int column = 0; column < cells.size() && column < table->columnCount(); ++column)
        table->setItem(row, column, createWidgetItem(cells.at(column), color));
}

// Measured with the unscaled table font, so rows keep their height even when layoutOf shrinks the
// text to fit the room.
int ReportTable::rowHeight() const
{
    return int(m_document.metrics(m_tableFont).height() + m_style.rowPadding);
}

int ReportTable::headerHeight() const
{
    return int(m_document.metrics(m_tableFont).height() + m_style.headerPadding);
}

int ReportTable::getTableHeight(const QTableWidget* table) const
{
    return table ? headerHeight() + rowHeight() * table->rowCount() : 0;
}

QColor ReportTable::headerFill(const QString& label) const
{
    for (int phase = 0; phase < 3 && phase < m_phaseColors.size(); ++phase) {
        if (phaseHeaders(phase).contains(label))
            return m_phaseColors.at(phase);
    }
    return grey;
}

// Tests run from phase letter to verdict to invalid text, and the first match wins. The invalid
// QColor returned at the end tells drawRows to leave the box unfilled.
QColor ReportTable::cellFill(const QString& text) const
{
    static const QStringList letters = {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    if (const int phase = letters.indexOf(text); phase >= 0 && phase < m_phaseColors.size())
        return m_phaseColors.at(phase);
    if (text == QLatin1String("PASS"))
        return passFill;
    if (text == QLatin1String("FAIL"))
        return failFill;
    const QString& invalid = m_style.invalidText;
    if (m_style.invalidWhenContained ? text.contains(invalid) : text == invalid)
        return invalidFill;
    return QColor();
}

// Collects the labels, takes each column's widest text and scales everything down when the sum
// exceeds the room. The table must not be null; a room of 0 or less leaves the widths unscaled.
ReportTable::Layout ReportTable::layoutOf(const QTableWidget* table, int room) const
{
    Layout layout;
    layout.font = m_tableFont;
    for (int column = 0; column < table->columnCount(); ++column)
        layout.columnLabels << textOf(table->horizontalHeaderItem(column));
    for (int row = 0; row < table->rowCount(); ++row) {
        const QTableWidgetItem* item = table->verticalHeaderItem(row);
        // A row without a header item is labelled by its number. Such labels alone do not open a
        // row-label column, because the test further down ignores whole numbers.
        layout.rowLabels << (item ? item->text() : QString::number(row + 1));
    }
    layout.headerRow = m_style.headerRowAlways
                       || std::any_of(layout.columnLabels.begin(), layout.columnLabels.end(),
                                      [](const QString& label) { return !label.isEmpty(); });

    const QFontMetricsF metrics = m_document.metrics(m_tableFont);
    // A header of several lines is as wide as its widest line.
    const auto boxWidth = [&](const QString& text) {
        double widest = 0;
        for (const QString& line : text.split(QLatin1Char('\n')))
            widest = std::max(widest, metrics.horizontalAdvance(line));
        return widest + m_style.columnPadding;
    };
    // One real label is enough: with "1", "2" and "Total" the column appears and all three are
    // printed in it.
    const bool rowLabelColumn = std::any_of(layout.rowLabels.begin(), layout.rowLabels.end(),
                                            [](const QString& label) { return !label.isEmpty() && !isWholeNumber(label); });
    if (rowLabelColumn) {
        // value(0) yields an empty text for a table without columns, where at(0) would be out of
        // range.
        double widest = boxWidth(layout.columnLabels.value(0));
        for (const QString& label : layout.rowLabels)
            widest = std::max(widest, boxWidth(label));
        layout.rowLabelWidth = int(widest);
    }
    int total = layout.rowLabelWidth;
    for (int column = 0; column < table->columnCount(); ++column) {
        double widest = boxWidth(layout.columnLabels.at(column));
        for (int row = 0; row < table->rowCount(); ++row)
            widest = std::max(widest, boxWidth(textOf(table->item(row, column))));
        layout.columnWidths << int(widest);
        total += int(widest);
    }
    // Narrow the table, text and all, rather than run past the right margin.
    if (total > room && room > 0) {
        // With total 2000 and room 1500 the scale is 0.75: a 400 wide column becomes 300 and 12 pt
        // text 9 pt. Cutting to int rounds down, so the sum stays within the room. The font needs
        // a point size, since pointSizeF is -1 for a font sized in pixels.
        const double scale = double(room) / total;
        layout.rowLabelWidth = int(layout.rowLabelWidth * scale);
        for (int& width : layout.columnWidths)
            width = int(width * scale);
        layout.font.setPointSizeF(m_tableFont.pointSizeF() * scale);
    }
    return layout;
}

// Paints rowCount rows from firstRow, under a header if the layout has one, and returns the height
// used, 0 for a table without columns. firstRow + rowCount must not exceed the table's rows, as
// the row labels are read with at().
int ReportTable::drawRows(const QTableWidget* table, const Layout& layout, QPoint origin, int firstRow, int rowCount)
{
    QPainter& painter = m_document.painter();
    const int r = rowHeight();
    const int top = layout.headerRow ? headerHeight() : 0;
    const auto box = [&](const QRect& rect, const QColor& fill, const QString& text, int flags = Qt::AlignCenter) {
        // The pen is reset for each box because the previous label may have left a contrasting
        // text colour, which would otherwise outline this one.
        painter.setPen(QPen());
        painter.setBrush(fill.isValid() ? QBrush(fill) : QBrush(Qt::NoBrush));
        painter.drawRect(rect);
        // A phase's colour is the user's: its label takes whichever of black
        // and white reads on it.
        if (fill.isValid() && m_phaseColors.contains(fill))
            painter.setPen(ReadableTextColor::on(fill));
        painter.drawText(rect, flags, text);
    };
    painter.setFont(layout.font);
    if (layout.rowLabelWidth > 0) {
        if (layout.headerRow)
            box(QRect(origin.x(), origin.y(), layout.rowLabelWidth, top), grey, QString());
        for (int i = 0; i < rowCount; ++i)
            box(QRect(origin.x(), origin.y() + top + i * r, layout.rowLabelWidth, r), grey,
                layout.rowLabels.at(firstRow + i));
    }
    int x = origin.x() + layout.rowLabelWidth;
    for (int column = 0; column < layout.columnWidths.size(); ++column) {
        const int width = layout.columnWidths.at(column);
        if (layout.headerRow)
            box(QRect(x, origin.y(), width, top), headerFill(layout.columnLabels.at(column)),
                layout.columnLabels.at(column), Qt::AlignCenter | Qt::TextWordWrap);
        for (int i = 0; i < rowCount; ++i) {
            const QString text = textOf(table->item(firstRow + i, column));
            box(QRect(x, origin.y() + top + i * r, width, r), cellFill(text), text);
        }
        x += width;
    }
    m_document.resetPenAndBrush();
    return layout.columnWidths.isEmpty() ? 0 : top + rowCount * r;
}

int ReportTable::createTableFromTable(const QTableWidget* table, QPoint origin, int maxWidth)
{
    if (!table || !m_document.isOpen())
        return 0;
    const int margin = m_document.width() - origin.x();
    const Layout layout = layoutOf(table, maxWidth > 0 ? std::min(maxWidth, margin) : margin);
    const int drawn = drawRows(table, layout, origin, 0, table->rowCount());
    // The height of a column is the table's height even without a header row.
    return layout.columnWidths.isEmpty() || layout.headerRow ? drawn : drawn + rowHeight();
}

void ReportTable::renderTable(const QTableWidget* table, const QString& tableName)
{
    if (!table)
        return;
    QFont titleFont = m_titleFont;
    titleFont.setUnderline(true);
    const double titleHeight = m_document.metrics(titleFont).height();
    m_document.checkForNewPageNeeded(int(2 * titleHeight + getTableHeight(table)));
    if (!tableName.isEmpty()) {
        m_document.painter().setFont(titleFont);
        m_document.painter().drawText(QPointF(0, int(m_document.y)), tableName);
        m_document.y += 16;
    }
    if (!m_document.isOpen())
        return;
    const int count = drawAcrossPages(table);
    // Only the rows on the last page count, since y stands at that part's top. Five rows there
    // advance y by six row heights and 80, the extra one being for the header.
    m_document.y += rowHeight() * (count + 1) + 80;
}

int ReportTable::drawAcrossPages(const QTableWidget* table)
{
    if (!table || !m_document.isOpen())
        return 0;
    const Layout layout = layoutOf(table, m_document.width());
    const int r = rowHeight();
    const int top = layout.headerRow ? headerHeight() : 0;
    int firstRow = 0;
    int count = 0;
    // The body runs once even for a table without rows, so its header is still drawn; count is
    // then 0.
    do {
        // Rows that fit below the position, at least one on a fresh page.
        const int room = ReportDocument::pageBreakY - int(m_document.y) - top;
        // With room 250 and rows of 60, at most four rows are drawn. The minimum of one also
        // applies when room is negative and makes each pass advance, without which the loop might
        // not end.
        count = std::min(std::max(1, room / r), table->rowCount() - firstRow);
        drawRows(table, layout, QPoint(0, int(m_document.y)), firstRow, count);
        firstRow += count;
        if (firstRow < table->rowCount())
            m_document.forceAddNewPage();
    } while (firstRow < table->rowCount());
    return count;
}
