-- The latest correction of the row ${RECORD_KEY}: the newest row (the greater recordKey among rows of
-- the same time) with its identifying value and modification number, provided that row is no
-- deletion row and meets the conditions.
SELECT ${COLUMNS_LIST} FROM ${TABLE_NAME}
WHERE rowid = (
    SELECT rowid FROM ${TABLE_NAME}
    WHERE ${COL_ID} = (SELECT ${COL_ID} FROM ${TABLE_NAME} WHERE recordKey = '${RECORD_KEY}')
        AND modificationNum IS (SELECT modificationNum FROM ${TABLE_NAME} WHERE recordKey = '${RECORD_KEY}')
    ORDER BY insertedDateTime DESC, recordKey DESC
    LIMIT 1)
    AND IFNULL(dirty, 0) = 0
    AND (${CONDITIONS})
ORDER BY ${ORDER_BY_COLUMN} ${ASC_DESC}
LIMIT '${LIMIT_NUM}' OFFSET '${OFFSET_NUM}'
