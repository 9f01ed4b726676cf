#pragma once

#include <QColor>
#include <QFont>
#include <QPoint>
#include <QStringList>
#include <QVector>

class QTableWidget;
class QTableWidgetItem;
class ReportDocument;

// Turns a never-shown QTableWidget into outlined boxes on a report page: a
// grey header row, an optional grey row-label column and data cells whose
// fill follows their text (phase letters, PASS, FAIL, Invalid). Every column
// is 32 wider than its widest text; a table wider than the room to the right
// margin is narrowed, with its text, to fit.
class ReportTable
{
public:
    struct Style
    {
        // The field tester draws the header row even when every label is empty.
        bool headerRowAlways = true;
        // The field tester fills any text containing "Invalid", the
        // meter-sequence report only the exact word.
        bool invalidWhenContained = true;
        QString invalidText = QStringLiteral("Invalid");
        // Added to a column's widest text, and to the table font's height for
        // the header row and for a data row.
        int columnPadding = 32;
        int headerPadding = 32;
        int rowPadding = 32;
    };

    ReportTable(ReportDocument& document, const QFont& tableFont, const QFont& titleFont,
                const QVector<QColor>& phaseColors, Style style);

    // A new table owned by the caller: one column per label, no rows.
    static QTableWidget* getDefaultTable(const QStringList& header);
    // A new item, owned by the table once set; only its text reaches the PDF.
    static QTableWidgetItem* createWidgetItem(const QString& value, const QColor& color);
    // Appends a row; a non-empty label becomes the row's vertical header.
    static void appendRow(QTableWidget* table, const QStringList& cells, const QString& label = QString(),
                          const QColor& color = Qt::white);

    int rowHeight() const;
    int headerHeight() const;
    // Header row included; 0 for no table.
    int getTableHeight(const QTableWidget* table) const;
    // Paints the table with its top left corner at the origin; returns the
    // height drawn. Does not move the document's position. `maxWidth` (0: to
    // the right margin) keeps it clear of a plot drawn beside it.
    int createTableFromTable(const QTableWidget* table, QPoint origin, int maxWidth = 0);
    // Title, page-break check, table at the left margin and 80 of spacing. A
    // table taller than a fresh page continues on the next pages, each part
    // under its own header row.
    void renderTable(const QTableWidget* table, const QString& tableName);
    // The table at the left margin from the document's position down: rows
    // that would pass the page-break line continue on the next page under
    // the header row again. Returns the number of rows on the last page,
    // whose top the document's position then is.
    int drawAcrossPages(const QTableWidget* table);

    QColor headerFill(const QString& label) const;
    QColor cellFill(const QString& text) const;

private:
    struct Layout;
    Layout layoutOf(const QTableWidget* table, int room) const;
    int drawRows(const QTableWidget* table, const Layout& layout, QPoint origin, int firstRow, int rowCount);

    ReportDocument& m_document;
    QFont m_tableFont;
    QFont m_titleFont;
    QVector<QColor> m_phaseColors;
    Style m_style;
};
