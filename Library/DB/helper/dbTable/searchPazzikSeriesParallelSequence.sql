-- Current sequences of device type "PazzikSeriesParallel" (newest row of each name among the rows of that
-- type, no deletion row) with their number of tests; searched, sorted and paged.
-- A series-parallel service is shown without its "SP " prefix; any other name whole.
SELECT ${COLUMNS_LIST} FROM (
    SELECT
        q.sequenceName AS "Sequence Name",
        (SELECT count(*) FROM TestSetup AS t WHERE t.sequenceKey = q.recordKey) AS "# Of Tests",
        CASE WHEN substr(q.service, 1, 3) = 'SP ' THEN substr(q.service, 4) ELSE q.service END AS "Service",
        q.tolerance AS "Tolerance",
        q.recordKey AS recordKey
    FROM Sequence AS q
    WHERE q.rowid IN (
        SELECT latestRow FROM (
            SELECT rowid AS latestRow, ROW_NUMBER() OVER (
                PARTITION BY sequenceName ORDER BY insertedDateTime DESC, recordKey DESC) AS revision
            FROM Sequence
            WHERE deviceType = 'PazzikSeriesParallel')
        WHERE revision = 1)
    AND IFNULL(q.dirty, 0) = 0
)
WHERE ("Sequence Name" LIKE '${SEARCH_STR}' OR "# Of Tests" LIKE '${SEARCH_STR}'
        OR "Service" LIKE '${SEARCH_STR}' OR "Tolerance" LIKE '${SEARCH_STR}')
ORDER BY ${ORDER_BY_COLUMN} ${ASC_DESC}
LIMIT '${LIMIT_NUM}' OFFSET '${OFFSET_NUM}'
