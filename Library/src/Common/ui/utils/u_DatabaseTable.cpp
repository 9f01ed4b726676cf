/*
 * Fills the table with one page of a database query's result and reloads it when the filter, order
 * or page changes. Setters that can change the number of matches go through updateNumRecords,
 * which counts, returns to page 1 and then calls updateRecords; order and page changes call
 * updateRecords alone. Both take their SQL from buildQuery, so count and page share one template
 * and its filters. Row n shows dbRecords.at(n), which getDbSelectedRows relies on. While
 * dbTableLocked is set, setters store their values but no query runs.
 */
#include "u_DatabaseTable.h"

#include <QDebug>
#include <QHeaderView>
#include <QItemSelectionModel>

namespace {
const QString storedDateFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz");

// Result columns whose stored UTC values the operator reads in local time.
const QStringList& dateColumnMarks()
{
    static const QStringList marks = {QStringLiteral("Date Performed"), QStringLiteral("Last Updated"),
                                      QStringLiteral("Last Visit"), QStringLiteral("Last Test Date"),
                                      QStringLiteral("Latest Test Date")};
    return marks;
}

bool isDateColumn(const QString& name)
{
    for (const QString& mark : dateColumnMarks()) {
        if (name.contains(mark))
            return true;
    }
    return false;
}

// Empty for a value that is no stored date-time.
QString utcToLocalText(const QString& stored)
{
    // The date fills the first 10 characters, a blank stands at index 10 and the time follows. The
    // length is tested before at(10), which needs a string that long. A stored 14:30 reads 16:30
    // on a machine two hours ahead of UTC; a text without milliseconds gives an empty cell.
    const QDate date = QDate::fromString(stored.left(10), QStringLiteral("yyyy-MM-dd"));
    const QTime time = QTime::fromString(stored.mid(11), QStringLiteral("HH:mm:ss.zzz"));
    if (stored.size() != storedDateFormat.size() || stored.at(10) != QLatin1Char(' ') || !date.isValid()
        || !time.isValid())
        return QString();
    return QDateTime(date, time, Qt::UTC).toLocalTime().toString(storedDateFormat);
}

QString placeholder(const char* name)
{
    return QStringLiteral("${") + QLatin1String(name) + QLatin1Char('}');
}

// The quoted placeholder (and, should a template forget the quotes, the bare
// one) becomes a named parameter, so the value never becomes SQL text.
void bindPlaceholder(SqlQuery& query, const char* name, const QString& value)
{
    const QString parameter = QLatin1Char(':') + QLatin1String(name);
    // The quoted form has to go first: '${SEARCH_STR}' becomes :SEARCH_STR, while replacing the
    // bare form first would leave ':SEARCH_STR', a plain string to SQL. So a template must not put
    // other characters between the quotes and the placeholder.
    query.text.replace(QLatin1Char('\'') + placeholder(name) + QLatin1Char('\''), parameter);
    query.text.replace(placeholder(name), parameter);
    query.namedValues.insert(QLatin1String(name), value);
}
}

u_DatabaseTable::u_DatabaseTable(const QRect& geometry, const QString& dbPath, QWidget* parent)
    : u_CustomTableWidget(geometry, parent),
      db(dbPath, true),
      dbStartDate(QDateTime::fromMSecsSinceEpoch(0, Qt::UTC)),
      dbEndDate(QDateTime::currentDateTime())
{
    initialize();
}

u_DatabaseTable::~u_DatabaseTable() = default;

void u_DatabaseTable::initialize()
{
    // The signal names the row by its alias; queued receivers need the name.
    qRegisterMetaType<KeyValues>("KeyValues");
    // Rows must stay in query order, since sorting by Qt would break their match with dbRecords;
    // the database sorts instead.
    setSortingEnabled(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, &u_DatabaseTable::headerClicked);
    connect(this, &QTableWidget::cellDoubleClicked, this, [this] {
        const KeyValueArray selected = getDbSelectedRows();
        emit dbRecordDoubleClicked(selected.isEmpty() ? KeyValues() : selected.first());
    });
}

// Locking around several setters saves queries: unlocking runs one count and one page load for all
// of them.
void u_DatabaseTable::dbLockTable(bool nLock)
{
    if (nLock == dbTableLocked)
        return;
    dbTableLocked = nLock;
    updateNumRecords();
}

void u_DatabaseTable::setDbQuery(const QString& nQuery)
{
    dbQuery = nQuery;
    updateNumRecords();
}

// The names select the result columns, key the values in rowTexts and set the cell order. Together
// with the custom columns they must be as many as the table's columns, or appendRow drops the
// rows.
void u_DatabaseTable::setDbColumnNames(const QStringList& nColumnNames)
{
    dbColumnNames = nColumnNames;
    sanitizedDbColumnNames.clear();
    for (const QString& name : dbColumnNames)
        sanitizedDbColumnNames << SqlQuery::quotedName(name);
    updateNumRecords();
}

void u_DatabaseTable::setDbHeaderColumns(const QStringList& nHeaderColumns)
{
    dbHeaderColumns = nHeaderColumns;
    clearTable();
    setHeader(dbHeaderColumns);
}

void u_DatabaseTable::setDbSearchString(const QString& nSearchString)
{
    dbSearchStr = nSearchString;
    updateNumRecords();
}

void u_DatabaseTable::setDbStartDate(const QDateTime& nStartDate)
{
    dbStartDate = nStartDate;
    updateNumRecords();
}

void u_DatabaseTable::setDbEndDate(const QDateTime& nEndDate)
{
    dbEndDate = nEndDate;
    updateNumRecords();
}

void u_DatabaseTable::setDbLimit(qint32 nLimit)
{
    // At least 1, because getDbNumPages divides by it.
    dbLimit = qMax(nLimit, 1);
    updateNumRecords();
}

void u_DatabaseTable::setDbOrderByColumn(const QString& nOrderByColumn)
{
    dbOrderByColumn = nOrderByColumn;
    dbPage = 1;
    updateRecords();
}

void u_DatabaseTable::setDbAscDesc(Qt::SortOrder nAscDesc)
{
    dbAscDesc = nAscDesc;
    dbPage = 1;
    updateRecords();
}

void u_DatabaseTable::setDbPage(qint32 nPage)
{
    dbPage = qBound(1, nPage, getDbNumPages());
    updateRecords();
}

void u_DatabaseTable::dbRefresh()
{
    updateNumRecords();
}

qint32 u_DatabaseTable::getDbNumPages() const
{
    // Rounds up: 45 records at 20 a page give 44 / 20 + 1 = 3 pages, and 40 give 2. With no
    // records and a limit of 1 the sum is 0, which qMax raises to 1, so setDbPage has a valid
    // range.
    return qMax((dbNumRecords - 1) / dbLimit + 1, 1);
}

KeyValueArray u_DatabaseTable::getDbSelectedRows() const
{
    KeyValueArray rows;
    const QItemSelection selection = selectionModel()->selection();
    for (const QItemSelectionRange& range : selection) {
        for (int row = range.top(); row <= range.bottom(); ++row) {
            if (row < dbRecords.size())
                rows << dbRecords.at(row);
        }
    }
    return rows;
}

void u_DatabaseTable::headerClicked(int colIndex)
{
    // Custom columns come first, so with one of them header index 3 is dbColumnNames.at(2), and a
    // click on index 0 gives -1 and is ignored.
    const int column = colIndex - getCustomColumns().size();
    if (dbTableLocked || column < 0 || column >= dbColumnNames.size())
        return;
    dbOrderByColumn = dbColumnNames.at(column);
    // The header flips its indicator before it emits sectionClicked, so a second click on a column
    // reverses the order.
    dbAscDesc = horizontalHeader()->sortIndicatorOrder();
    dbPage = 1;
    updateRecords();
}

// Names become SQL text only as quoted identifiers, numbers only as the table's
// own; the search text and the dates are bound.
SqlQuery u_DatabaseTable::buildQuery(bool count) const
{
    SqlQuery query(dbQuery);
    bindPlaceholder(query, "SEARCH_STR", dbSearchStr);
    // A start date up to the first day of 2000 means no lower limit: compared as text, 0 sorts
    // before stored dates, whose years begin with 1 or 2.
    const QString start = dbStartDate.date() > QDate(2000, 1, 1)
        ? dbStartDate.toUTC().toString(storedDateFormat)
        : QStringLiteral("0");
    bindPlaceholder(query, "START_DATE", start);
    bindPlaceholder(query, "END_DATE", dbEndDate.toUTC().toString(storedDateFormat));

    // updateNumRecords reads the count under the name numRecords, so both must change together.
    const QString columns =
        count ? QStringLiteral("COUNT(1) As numRecords") : sanitizedDbColumnNames.join(QStringLiteral(", "));
    query.text.replace(placeholder("COLUMNS_LIST"), columns);
    // Quoted: the result columns of the search templates hold blanks.
    query.text.replace(placeholder("ORDER_BY_COLUMN"), SqlQuery::quotedName(dbOrderByColumn));
    query.text.replace(placeholder("ASC_DESC"),
                       dbAscDesc == Qt::DescendingOrder ? QStringLiteral("DESC") : QStringLiteral("ASC"));
    query.text.replace(placeholder("LIMIT_NUM"), count ? QStringLiteral("-1") : QString::number(dbLimit));
    // Page 3 at 20 a page skips 40 records. The cast comes before the multiplication, so a large
    // limit and page cannot overflow 32 bits. A count skips nothing and has the limit -1, which
    // SQLite takes as no limit.
    query.text.replace(placeholder("OFFSET_NUM"),
                       count ? QStringLiteral("0") : QString::number(qint64(dbLimit) * (dbPage - 1)));
    return query;
}

void u_DatabaseTable::logQueryError(const char* queryLabel, const SqlQuery& query) const
{
    qInfo().noquote() << "--queryError: " + lastDbError.toString() + QLatin1Char('\n') + QLatin1String(queryLabel)
            + query.text;
}

void u_DatabaseTable::updateNumRecords()
{
    if (dbTableLocked)
        return;
    const SqlQuery query = buildQuery(true);
    KeyValueArray rows;
    lastDbError = db.querySqlite3(query, &rows);
    if (lastDbError.errorCode != 0) {
        logQueryError("; query: ", query);
        dbNumRecords = 0;
        return;
    }
    // A count gives exactly one row; a template that groups its result into several would end
    // here.
    if (rows.size() != 1) {
        lastDbError = ErrorCodeString(ERR_DB_INTEGRITY, QStringLiteral("Unknown err"));
        dbNumRecords = 0;
        return;
    }
    bool ok = false;
    const qint32 counted = rows.first().value(QStringLiteral("numRecords")).toInt(&ok);
    dbNumRecords = ok ? counted : 0;
    dbPage = 1;
    updateRecords();
}

void u_DatabaseTable::updateRecords()
{
    if (dbTableLocked)
        return;
    const SqlQuery query = buildQuery(false);
    dbRecords.clear();
    lastDbError = db.querySqlite3(query, &dbRecords);
    if (lastDbError.errorCode != 0) {
        logQueryError("query: ", query);
        dbNumRecords = 0;
        return;
    }
    // Only a successful query empties the table; after an error the former rows stay visible.
    clearRows();
    for (const KeyValues& record : qAsConst(dbRecords)) {
        // appendRow may refuse the row, and then there is nothing at this index to colour.
        const int row = getNumRows();
        appendRow(rowTexts(record));
        if (getNumRows() > row)
            colourByPassFail(row, record);
    }
    sizeColumns();
    emit dbPageChanged(dbPage, getDbNumPages());
}

QStringList u_DatabaseTable::rowTexts(const KeyValues& record) const
{
    QStringList texts;
    // Fillers that bring the row to the full column count; fillRow puts widgets there and does not
    // use these texts.
    for (int i = 0; i < getCustomColumns().size(); ++i)
        texts << QStringLiteral(" ");
    for (const QString& name : dbColumnNames) {
        const QString stored = record.value(name);
        texts << (isDateColumn(name) ? utcToLocalText(stored) : stored);
    }
    return texts;
}

void u_DatabaseTable::colourByPassFail(int row, const KeyValues& record)
{
    static const QString passFail = QStringLiteral("Pass / Fail");
    if (!showPassFailColors || !record.contains(passFail))
        return;
    // The first data column, as custom columns have no item to take a font from.
    const QTableWidgetItem* cell = item(row, getCustomColumns().size());
    const QFont cellFont = cell ? cell->font() : font();
    // Any result other than exactly Passed, an empty one included, is red.
    const QColor colour = record.value(passFail) == QLatin1String("Passed") ? Qt::black : Qt::red;
    setRowFont(row, cellFont, colour, Qt::AlignCenter, Qt::ItemIsSelectable | Qt::ItemIsEnabled);
}

// Every column at least as wide as its column name: a row of the names is
// measured with the page and taken away again.
void u_DatabaseTable::sizeColumns()
{
    const int rows = getNumRows();
    // The extra row takes the normal path, so getCustomColumnWidget is emitted for it too, with
    // the column names as its data.
    appendRow(getCustomColumns() + dbColumnNames);
    horizontalHeader()->resizeSections(QHeaderView::ResizeToContents);
    // If appendRow refused the extra row, the last row is a real record and must stay.
    if (getNumRows() > rows)
        removeRow(getNumRows() - 1);
}
