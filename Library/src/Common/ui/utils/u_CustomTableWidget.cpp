/*
 * Builds and styles a table of text rows and passes the operator's edits and menu choices on as
 * signals. setHeader fixes the column count, custom columns first, and has to come before the
 * rows, because a row whose size differs from that count is dropped silently. New rows go through
 * fillRow and makeCell. Methods that write cell texts or looks hold an OwnWrite guard, which keeps
 * blockCellChangedSignal raised while they run; customTableWidgetCellChanged reads that flag to
 * tell the table's writes from edits.
 */
#include "u_CustomTableWidget.h"

#include "TableLook.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>

namespace {
QColor stripeOf(int rowIndex)
{
    return TableLook::colour(rowIndex % 2 ? QStringLiteral("tableStripe") : QStringLiteral("tableRow"));
}
}

// Marks the table's own writes so that only the operator's edits are reported.
class u_CustomTableWidget::OwnWrite
{
public:
    // Keeps the flag's earlier value instead of assuming false, so guards can nest: if a receiver
    // of getCustomColumnWidget calls replaceCell during appendRow, the inner guard puts back true
    // and the rest of the row still goes unreported.
    explicit OwnWrite(u_CustomTableWidget* table) : table(table), previous(table->blockCellChangedSignal)
    {
        table->blockCellChangedSignal = true;
    }
    ~OwnWrite() { table->blockCellChangedSignal = previous; }
    OwnWrite(const OwnWrite&) = delete;
    OwnWrite& operator=(const OwnWrite&) = delete;

private:
    u_CustomTableWidget* table;
    bool previous;
};

u_CustomTableWidget::u_CustomTableWidget(const QRect& geometry, QWidget* parent)
    : QTableWidget(parent)
{
    setGeometry(geometry);
    setTabKeyNavigation(false);
    verticalHeader()->setVisible(false);
    horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSortingEnabled(false);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    TableLook::applyWidget(this, QStringLiteral("listTable"));
    // Qt emits this signal only under the Qt::CustomContextMenu policy, which u_DatabaseTable sets
    // in its initialize.
    connect(this, &QWidget::customContextMenuRequested, this, &u_CustomTableWidget::processContextMenu);
    connect(this, &QTableWidget::cellChanged, this, &u_CustomTableWidget::customTableWidgetCellChanged);
}

u_CustomTableWidget::~u_CustomTableWidget() = default;

void u_CustomTableWidget::setHeader(const QStringList& header)
{
    OwnWrite guard(this);
    // Drops items and header titles but keeps the row count, so rows present before the call stay
    // as empty ones.
    clear();
    setColumnCount(customColumns.size() + header.size());
    setHorizontalHeaderLabels(customColumns + header);
    for (int c = 0; c < columnCount(); ++c) {
        QTableWidgetItem* item = horizontalHeaderItem(c);
        item->setTextAlignment(Qt::AlignCenter);
        item->setFont(TableLook::font(QStringLiteral("tableHeader")));
        item->setBackground(TableLook::colour(QStringLiteral("tableHeaderBackground")));
    }
}

// The order matters: resizeColumnsToContents run last would undo the minimum. A title 90 pixels
// wide needs 114, so a column of 100 grows to 114 and one of 130 stays.
void u_CustomTableWidget::fitColumnsToTexts()
{
    resizeColumnsToContents();
    for (int c = 0; c < columnCount(); ++c) {
        const QTableWidgetItem* title = horizontalHeaderItem(c);
        if (!title)
            continue;
        const int needed = QFontMetrics(title->font()).horizontalAdvance(title->text()) + headerTextRoom;
        if (columnWidth(c) < needed)
            QTableWidget::setColumnWidth(c, needed);
    }
}

// The item has no owner until setItem takes it. Its editability is copied from the editable flag
// at this moment, so a later setEditable leaves the cell's flags as they are.
QTableWidgetItem* u_CustomTableWidget::makeCell(const QString& text, int rowIndex) const
{
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignCenter);
    item->setFont(TableLook::font(QStringLiteral("tableContent")));
    item->setBackground(stripeOf(rowIndex));
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (editable)
        flags |= Qt::ItemIsEditable;
    item->setFlags(flags);
    return item;
}

// Callers check that row has one text per column, which row.at relies on. Cells that get a widget
// have no item, which is why other methods test item() for null.
void u_CustomTableWidget::fillRow(int rowIndex, const QStringList& row, bool withCustomWidgets)
{
    const int customCount = customColumns.size();
    for (int c = 0; c < columnCount(); ++c) {
        if (withCustomWidgets && c < customCount) {
            auto* cellWidget = new QScrollArea(this);
            cellWidget->setObjectName(QStringLiteral("cellWidget"));
            setCellWidget(rowIndex, c, cellWidget);
            // Receivers get the data without the custom slots: with one custom column, a row of
            // blank, A, B arrives as A, B. The table owns cellWidget and deletes it with the row.
            emit getCustomColumnWidget(customColumns.at(c), rowIndex, row.mid(customCount), cellWidget);
        } else {
            setItem(rowIndex, c, makeCell(row.at(c), rowIndex));
        }
    }
}

void u_CustomTableWidget::appendRow(const QStringList& row)
{
    if (row.size() != columnCount())
        return;
    OwnWrite guard(this);
    const int r = rowCount();
    QTableWidget::insertRow(r);
    fillRow(r, row, true);
    if (autoScrollingEnabled) {
        scrollToBottom();
        verticalScrollBar()->setValue(verticalScrollBar()->maximum());
        // Making the new row current also selects it, as selection goes by whole rows.
        if (rowCount() > 0 && columnCount() > 0)
            setCurrentCell(rowCount() - 1, 0);
    }
}

// An index equal to rowCount() adds at the end: with 5 rows, 5 works and 6 is ignored. Custom
// columns get plain text cells here, and getCustomColumnWidget is not emitted.
void u_CustomTableWidget::insertRow(int rowIndex, const QStringList& row)
{
    if (rowIndex < 0 || rowIndex > rowCount() || row.size() != columnCount())
        return;
    OwnWrite guard(this);
    QTableWidget::insertRow(rowIndex);
    fillRow(rowIndex, row, false);
}

// Changes texts only; colours, fonts and flags stay. Cells holding a custom widget are skipped,
// yet row still needs entries for them to pass the size check.
void u_CustomTableWidget::replaceRow(int rowIndex, const QStringList& row)
{
    if (!validRow(rowIndex) || row.size() != columnCount())
        return;
    OwnWrite guard(this);
    for (int c = 0; c < columnCount(); ++c) {
        if (QTableWidgetItem* cell = item(rowIndex, c))
            cell->setText(row.at(c));
    }
}

void u_CustomTableWidget::replaceCell(int rowIndex, int columnIndex, const QString& newCellText)
{
    if (!validRow(rowIndex) || !validColumn(columnIndex))
        return;
    OwnWrite guard(this);
    if (QTableWidgetItem* cell = item(rowIndex, columnIndex))
        cell->setText(newCellText);
}

void u_CustomTableWidget::removeRow(int rowIndex)
{
    if (validRow(rowIndex))
        QTableWidget::removeRow(rowIndex);
}

void u_CustomTableWidget::clearRows()
{
    setRowCount(0);
}

// Unlike clearRows this drops the columns too, so setHeader has to run before the next row of
// texts is accepted.
void u_CustomTableWidget::clearTable()
{
    OwnWrite guard(this);
    clear();
    setRowCount(0);
    setColumnCount(0);
}

QStringList u_CustomTableWidget::getRow(int rowIndex) const
{
    QStringList texts;
    if (!validRow(rowIndex))
        return texts;
    for (int c = 0; c < columnCount(); ++c) {
        const QTableWidgetItem* cell = item(rowIndex, c);
        // A cell without an item still adds an empty text, which keeps list positions equal to
        // column numbers.
        texts << (cell ? cell->text() : QString());
    }
    return texts;
}

// Works on the header items that exist now; setHeader makes new ones with the standard look, so
// call this after it.
void u_CustomTableWidget::setHeaderFont(const QString& fontFamily, const QColor& fontColor, int size, int weight)
{
    for (int c = 0; c < columnCount(); ++c) {
        if (QTableWidgetItem* header = horizontalHeaderItem(c)) {
            header->setTextAlignment(Qt::AlignCenter);
            header->setFont(QFont(fontFamily, size, weight, false));
            header->setForeground(fontColor);
        }
    }
}

void u_CustomTableWidget::setHeaderBackgroundColor(const QColor& color)
{
    for (int c = 0; c < columnCount(); ++c) {
        if (QTableWidgetItem* header = horizontalHeaderItem(c))
            header->setBackground(color);
    }
}

// The flag also decides whether Delete removes a row and whether changes are reported. A cell
// opens for editing only if its own flags allow it, and makeCell sets those, so call this before
// adding rows.
void u_CustomTableWidget::setEditable(bool isEditable)
{
    editable = isEditable;
    setEditTriggers(isEditable ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed
                                     | QAbstractItemView::AnyKeyPressed
                               : QAbstractItemView::NoEditTriggers);
}

int u_CustomTableWidget::columnOf(const QString& header) const
{
    for (int c = 0; c < columnCount(); ++c) {
        const QTableWidgetItem* headerItem = horizontalHeaderItem(c);
        if (headerItem && headerItem->text() == header)
            return c;
    }
    return -1;
}

// Sets every column with this title, whereas setColumnColor by title stops at the first.
void u_CustomTableWidget::setColumnWidth(const QString& header, int nWidth)
{
    for (int c = 0; c < columnCount(); ++c) {
        const QTableWidgetItem* headerItem = horizontalHeaderItem(c);
        if (headerItem && headerItem->text() == header)
            QTableWidget::setColumnWidth(c, nWidth);
    }
}

void u_CustomTableWidget::setColumnWidth(int columnIndex, int nWidth)
{
    if (validColumn(columnIndex))
        QTableWidget::setColumnWidth(columnIndex, nWidth);
}

void u_CustomTableWidget::setCellColor(int rowIndex, int columnIndex, const QColor& color)
{
    if (!validRow(rowIndex) || !validColumn(columnIndex))
        return;
    // A new background raises cellChanged as well, though no text changed.
    OwnWrite guard(this);
    if (QTableWidgetItem* cell = item(rowIndex, columnIndex))
        cell->setBackground(color);
}

void u_CustomTableWidget::setRowColor(int rowIndex, const QColor& color)
{
    for (int c = 0; validRow(rowIndex) && c < columnCount(); ++c)
        setCellColor(rowIndex, c, color);
}

void u_CustomTableWidget::setColumnColor(const QString& header, const QColor& color)
{
    const int column = columnOf(header);
    if (column >= 0)
        setColumnColor(column, color);
}

void u_CustomTableWidget::setColumnColor(int columnIndex, const QColor& color)
{
    for (int r = 0; validColumn(columnIndex) && r < rowCount(); ++r)
        setCellColor(r, columnIndex, color);
}

// The given flags replace the cell's flags outright: without Qt::ItemIsEditable the row becomes
// read-only even in an editable table.
void u_CustomTableWidget::setRowFont(int rowIndex, const QFont& font, const QColor& fontColor,
                                     Qt::Alignment alignment, Qt::ItemFlags flags)
{
    if (!validRow(rowIndex))
        return;
    OwnWrite guard(this);
    for (int c = 0; c < columnCount(); ++c) {
        if (QTableWidgetItem* cell = item(rowIndex, c)) {
            cell->setFont(font);
            cell->setForeground(fontColor);
            cell->setTextAlignment(alignment);
            cell->setFlags(flags);
        }
    }
}

void u_CustomTableWidget::setVerticalHeadersEnabled(bool enabled)
{
    verticalHeader()->setVisible(enabled);
}

// Affects the rows present now; makeCell centres those added later.
void u_CustomTableWidget::setColumnTextAlignment(int columnIndex, Qt::Alignment flag)
{
    if (!validColumn(columnIndex))
        return;
    OwnWrite guard(this);
    for (int r = 0; r < rowCount(); ++r) {
        if (QTableWidgetItem* cell = item(r, columnIndex))
            cell->setTextAlignment(flag);
    }
}

void u_CustomTableWidget::keyPressEvent(QKeyEvent* event)
{
    if (!editable || event->key() != Qt::Key_Delete) {
        QTableWidget::keyPressEvent(event);
        return;
    }
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    // One key press removes one row, that of the first selected index, even if several are
    // selected. No cellChanged follows from it, so onCustomTableWidgetCellChanged is not emitted.
    if (!selected.isEmpty())
        removeRow(selected.first().row());
}

void u_CustomTableWidget::customTableWidgetCellChanged(int row, int column)
{
    if (!blockCellChangedSignal && editable)
        emit onCustomTableWidgetCellChanged(row, column);
}

void u_CustomTableWidget::processContextMenu(const QPoint& point)
{
    QVector<QStringList> groups;
    // Receivers fill groups through the reference while emit runs, so they must be connected
    // directly, not queued. If it stays empty, no menu opens.
    emit getContextMenu(groups);
    if (groups.isEmpty())
        return;

    auto* menu = new QMenu(this);
    // One menu per request: it goes once it has closed and its choice is delivered.
    connect(menu, &QMenu::aboutToHide, menu, &QObject::deleteLater);
    for (const QStringList& group : groups) {
        for (const QString& entry : group) {
            // A lone & would mark a shortcut letter and vanish from the label, so A & B is passed
            // as A && B. The doubling is done on a copy, because contextMenuSelected has to carry
            // the owner's exact text.
            QString shown = entry;
            QAction* action = menu->addAction(shown.replace(QLatin1Char('&'), QLatin1String("&&")));
            connect(action, &QAction::triggered, this, [this, entry] { emit contextMenuSelected(entry); });
        }
        menu->addSeparator();
    }
    const QPoint global = mapToGlobal(point);
    menu->popup(QPoint(global.x(), int(global.y() + menu->height() * 0.75)));
}
