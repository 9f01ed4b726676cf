#pragma once

#include <QString>

// The sequence search as it read before its rows were found by indexed probes:
// the newest row of every sequence name ranked by a window over all its
// revisions. Kept only here, as the reference that the stored template must
// agree with row for row and as the "before" of the sequence search benchmark.
inline QString windowedSequenceSearchSql()
{
    return QStringLiteral(R"(
SELECT ${COLUMNS_LIST} FROM (
    SELECT
        q.sequenceName AS "Sequence Name",
        (SELECT count(*) FROM TestSetup AS t WHERE t.sequenceKey = q.recordKey) AS "# Of Tests",
        q.service AS "AC / DC",
        (SELECT t.evseTolerance FROM TestSetup AS t WHERE t.sequenceKey = q.recordKey
            ORDER BY t.testIndex LIMIT 1) AS "Tolerance",
        q.recordKey AS recordKey
    FROM Sequence AS q
    WHERE q.rowid IN (
        SELECT latestRow FROM (
            SELECT rowid AS latestRow, ROW_NUMBER() OVER (
                PARTITION BY sequenceName ORDER BY insertedDateTime DESC, recordKey DESC) AS revision
            FROM Sequence
            WHERE deviceType = 'Fexo1')
        WHERE revision = 1)
    AND IFNULL(q.dirty, 0) = 0
)
WHERE ("Sequence Name" LIKE '${SEARCH_STR}' OR "# Of Tests" LIKE '${SEARCH_STR}'
        OR "AC / DC" LIKE '${SEARCH_STR}' OR "Tolerance" LIKE '${SEARCH_STR}')
ORDER BY ${ORDER_BY_COLUMN} ${ASC_DESC}
LIMIT '${LIMIT_NUM}' OFFSET '${OFFSET_NUM}'
)");
}
