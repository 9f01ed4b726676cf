-- The current row of every item of ${TABLE_NAME}: of the rows of each ${COL_ID}, the newest by
-- insertedDateTime, the greater recordKey among rows of the same time, kept only when it is no
-- deletion row; filtered, sorted and paged.
SELECT ${COLUMNS_LIST} FROM ${TABLE_NAME}
WHERE rowid IN (
        SELECT latestRow FROM (
            SELECT rowid AS latestRow, ROW_NUMBER() OVER (
                PARTITION BY ${COL_ID} ORDER BY insertedDateTime DESC, recordKey DESC) AS revision
            FROM ${TABLE_NAME})
        WHERE revision = 1)
    AND IFNULL(dirty, 0) = 0
    AND (${CONDITIONS})
ORDER BY ${ORDER_BY_COLUMN} ${ASC_DESC}
LIMIT '${LIMIT_NUM}' OFFSET '${OFFSET_NUM}'
