-- As searchFromLatest.sql, but only among the rows of each item with its greatest modificationNum:
-- the greatest modification number wins, then the newest insertedDateTime, then the greater
-- recordKey.
SELECT ${COLUMNS_LIST} FROM ${TABLE_NAME}
WHERE rowid IN (
        SELECT latestRow FROM (
            SELECT rowid AS latestRow, ROW_NUMBER() OVER (
                PARTITION BY ${COL_ID}
                ORDER BY IFNULL(modificationNum, 0) DESC, insertedDateTime DESC, recordKey DESC) AS revision
            FROM ${TABLE_NAME})
        WHERE revision = 1)
    AND IFNULL(dirty, 0) = 0
    AND (${CONDITIONS})
ORDER BY ${ORDER_BY_COLUMN} ${ASC_DESC}
LIMIT '${LIMIT_NUM}' OFFSET '${OFFSET_NUM}'
