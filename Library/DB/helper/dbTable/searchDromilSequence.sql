-- Current sequences of device type "Fexo1" (newest row of each name among the rows of that
-- type, no deletion row) with their number of tests; searched, sorted and paged.
-- The tolerance shown is the EVSE tolerance of the first test.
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
