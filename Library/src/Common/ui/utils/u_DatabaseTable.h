#pragma once

#include "Common/database/DatabaseHandle.h"
#include "Common/database/KeyValueArray.h"
#include "Common/structs/ErrorCodeString.h"
#include "Common/ui/utils/u_CustomTableWidget.h"

#include <QDateTime>
#include <QString>
#include <QStringList>

// A custom table that fills itself from a search template with ${NAME}
// placeholders, one page of rows at a time: it counts the matching rows,
// fetches the current page by LIMIT and OFFSET, sorts by a clicked header and
// hands the owner the stored row the operator double-clicks. The search text
// and the dates only ever reach the database as bound values.
//
// It starts locked: the owner sets the template, columns, range and page size,
// then unlocks once, which counts and loads page 1.
class u_DatabaseTable : public u_CustomTableWidget
{
    Q_OBJECT

public:
    // The database file is opened read-only.
    u_DatabaseTable(const QRect& geometry, const QString& dbPath, QWidget* parent);
    ~u_DatabaseTable() override;

    void dbLockTable(bool nLock);
    void setDbQuery(const QString& nQuery);
    // Result columns by their names in the query, in the order of the header labels.
    void setDbColumnNames(const QStringList& nColumnNames);
    void setDbHeaderColumns(const QStringList& nHeaderColumns);
    // Compared as given: LIKE wildcards are the owner's to add.
    void setDbSearchString(const QString& nSearchString);
    void setDbStartDate(const QDateTime& nStartDate);
    void setDbEndDate(const QDateTime& nEndDate);
    void setDbLimit(qint32 nLimit);
    void setDbOrderByColumn(const QString& nOrderByColumn);
    void setDbAscDesc(Qt::SortOrder nAscDesc);
    // Kept within 1 and the page count.
    void setDbPage(qint32 nPage);
    void dbRefresh();
    void setPassFailColorsEnabled(bool enable) { showPassFailColors = enable; }

    qint32 getDbNumPages() const;
    // Stored rows of the selected table rows, range by range, top to bottom.
    KeyValueArray getDbSelectedRows() const;
    qint32 getDbLimit() const { return dbLimit; }
    qint32 getDbCurrentPage() const { return dbPage; }
    ErrorCodeString getDbError() const { return lastDbError; }
    QStringList getDbHeaderColumns() const { return dbHeaderColumns; }
    QStringList getDbColumnNames() const { return dbColumnNames; }

signals:
    void dbRecordDoubleClicked(KeyValues record);
    void dbPageChanged(qint32 pageNum, qint32 maxPageNum);

public slots:
    void headerClicked(int colIndex);

private:
    void initialize();
    SqlQuery buildQuery(bool count) const;
    void updateNumRecords();
    void updateRecords();
    QStringList rowTexts(const KeyValues& record) const;
    void colourByPassFail(int row, const KeyValues& record);
    void sizeColumns();
    void logQueryError(const char* queryLabel, const SqlQuery& query) const;

    DatabaseHandle db;
    bool dbTableLocked = true;
    QStringList dbHeaderColumns;
    QString dbQuery;
    QStringList dbColumnNames;
    QStringList sanitizedDbColumnNames;
    QString dbSearchStr;
    QDateTime dbStartDate;
    QDateTime dbEndDate;
    QString dbOrderByColumn = QStringLiteral("insertedDateTime");
    Qt::SortOrder dbAscDesc = Qt::DescendingOrder;
    qint32 dbLimit = 100;
    qint32 dbPage = 1;
    bool showPassFailColors = false;
    KeyValueArray dbRecords;
    qint32 dbNumRecords = 0;
    ErrorCodeString lastDbError;
};
