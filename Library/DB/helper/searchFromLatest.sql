-- The current row of every item of ${TABLE_NAME}: of the rows of each ${COL_ID}, the newest by
-- insertedDateTime (the greater recordKey among rows of the same time), kept only when it is no
-- deletion row; filtered, sorted and paged. Row conditions in place of the marker restrict the rows
-- before the newest of each item is taken; ${CONDITIONS} apply to the current rows only.
SELECT ${COLUMNS_LIST} FROM ${TABLE_NAME}
WHERE rowid IN (
        SELECT latestRow FROM (
            SELECT rowid AS latestRow,
                ROW_NUMBER() OVER (PARTITION BY ${COL_ID} ORDER BY insertedDateTime DESC, recordKey DESC) AS age
            FROM ${TABLE_NAME} WHERE 1 = 1 /*{EXT_CONDITION}*/)
        WHERE age = 1)
    AND IFNULL(dirty, 0) = 0
    AND (${CONDITIONS})
ORDER BY ${ORDER_BY_COLUMN} ${ASC_DESC}
LIMIT '${LIMIT_NUM}' OFFSET '${OFFSET_NUM}'
