/*
 * Reads one page of a list in two queries made from the same template: a count over the whole
 * match, then the page's rows. The same bound values serve both queries, so the two agree on what
 * matches. Either failure is logged and its error returned, and the row query is skipped when the
 * count is 0.
 */
#include "Common/ui/utils/PagedListQuery.h"

#include "Common/database/DatabaseHandle.h"
#include "Common/ui/utils/PagedListTools.h"

#include <QDebug>

namespace {
QString pagedListSql(QString sql, const QString& columns, int limit, int offset)
{
    sql.replace(QStringLiteral("${COLUMNS_LIST}"), columns);
    sql.replace(QStringLiteral("${LIMIT_NUM}"), QString::number(limit));
    sql.replace(QStringLiteral("${OFFSET_NUM}"), QString::number(offset));
    return sql;
}
}

ErrorCodeString PagedListQuery::read(DatabaseHandle& db, const QString& sql, const QVariantList& values,
                                     const QStringList& columns, int rowsPerPage, int offset, Page* page,
                                     const char* listName)
{
    *page = Page();
    // SQLite takes a limit of -1 as no limit. The offset must be 0 here, since the count comes
    // back as a single row that a larger offset would skip.
    const QString countSql = pagedListSql(sql, QStringLiteral("COUNT(1) AS numRecords"), -1, 0);
    KeyValueArray counted;
    ErrorCodeString result = db.querySqlite3(countSql, values, &counted);
    if (result.errorCode != 0) {
        qWarning() << Q_FUNC_INFO << "Failed to count" << listName << "in DB:" << result.errorString
                   << "\n** query: " << countSql;
        return result;
    }
    const int total = counted.isEmpty() ? 0 : counted.first().value(QStringLiteral("numRecords")).toInt();
    if (total == 0)
        return result;
    const QString pageSql = pagedListSql(sql, PagedListTools::columnList(columns), rowsPerPage, offset);
    result = db.querySqlite3(pageSql, values, &page->rows);
    if (result.errorCode != 0) {
        qWarning() << Q_FUNC_INFO << "Failed to get" << listName << "from DB:" << result.errorString
                   << "\n** query: " << pageSql;
        page->rows.clear();
        return result;
    }
    // Set only once the rows have been read, so that a failed second query leaves the total at 0
    // as well.
    page->total = total;
    return result;
}
