-- Current sequences of device type "Fexo1" (newest row of each name among the rows of that
-- type, no deletion row) with their number of tests; searched, sorted and paged.
-- The tolerance shown is the EVSE tolerance of the first test. The current row of a name is
-- found by one indexed probe (by insertedDateTime, then recordKey), its tests by the sequence's
-- key: a keystroke reads only the rows it needs.
SELECT ${COLUMNS_LIST} FROM (
    SELECT
        q.sequenceName AS "Sequence Name",
        (SELECT count(*) FROM TestSetup AS t WHERE t.sequenceKey = q.recordKey) AS "# Of Tests",
        q.service AS "AC / DC",
        (SELECT t.evseTolerance FROM TestSetup AS t WHERE t.sequenceKey = q.recordKey
            ORDER BY t.testIndex LIMIT 1) AS "Tolerance",
        q.recordKey AS recordKey
    FROM Sequence AS q
    WHERE q.deviceType = 'Fexo1'
    AND q.rowid = (
        SELECT newest.rowid FROM Sequence AS newest
        WHERE newest.sequenceName = q.sequenceName AND newest.deviceType = 'Fexo1'
        ORDER BY newest.insertedDateTime DESC, newest.recordKey DESC LIMIT 1)
    AND IFNULL(q.dirty, 0) = 0
)
WHERE ("Sequence Name" LIKE '${SEARCH_STR}' OR "# Of Tests" LIKE '${SEARCH_STR}'
        OR "AC / DC" LIKE '${SEARCH_STR}' OR "Tolerance" LIKE '${SEARCH_STR}')
ORDER BY ${ORDER_BY_COLUMN} ${ASC_DESC}
LIMIT '${LIMIT_NUM}' OFFSET '${OFFSET_NUM}'
