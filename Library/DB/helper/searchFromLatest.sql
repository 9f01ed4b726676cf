-- The current row of every item of ${TABLE_NAME}: of the rows of each ${COL_ID}, the newest by
-- insertedDateTime, kept only when it is no deletion row; filtered, sorted and paged.
SELECT ${COLUMNS_LIST} FROM ${TABLE_NAME}
WHERE rowid IN (
        SELECT latestRow FROM (
            SELECT rowid AS latestRow, MAX(insertedDateTime) AS newest FROM ${TABLE_NAME} GROUP BY ${COL_ID}))
    AND IFNULL(dirty, 0) = 0
    AND (${CONDITIONS})
ORDER BY ${ORDER_BY_COLUMN} ${ASC_DESC}
LIMIT '${LIMIT_NUM}' OFFSET '${OFFSET_NUM}'
