-- As searchFromLatest.sql, but only among the rows of each item with its greatest modificationNum:
-- the greatest modification number wins, then the newest insertedDateTime.
SELECT ${COLUMNS_LIST} FROM ${TABLE_NAME}
WHERE rowid IN (
        SELECT latestRow FROM (
            SELECT rowid AS latestRow,
                MAX(printf('%012d %s', IFNULL(modificationNum, 0), insertedDateTime)) AS newest
            FROM ${TABLE_NAME} GROUP BY ${COL_ID}))
    AND IFNULL(dirty, 0) = 0
    AND (${CONDITIONS})
ORDER BY ${ORDER_BY_COLUMN} ${ASC_DESC}
LIMIT '${LIMIT_NUM}' OFFSET '${OFFSET_NUM}'
