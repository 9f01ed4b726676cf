#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/database/KeyValueArray.h"

#include <QString>
#include <QStringList>
#include <QVariantList>

class DatabaseHandle;

// One page of a list read through a search template of the paged
// result lists ("${COLUMNS_LIST}", "${LIMIT_NUM}", "${OFFSET_NUM}"): the
// count of every matching row, then the rows of the page, asked for only
// when there is any.
class PagedListQuery
{
public:
    PagedListQuery() = delete;

    struct Page
    {
        int total = 0;
        KeyValueArray rows;
    };

    // On an error the log names the list and the query that failed, and
    // *page is empty.
    static ErrorCodeString read(DatabaseHandle& db, const QString& sql, const QVariantList& values,
                                const QStringList& columns, int rowsPerPage, int offset, Page* page,
                                const char* listName);
};
