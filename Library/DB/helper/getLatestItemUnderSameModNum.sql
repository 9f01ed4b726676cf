-- The newest row that is no deletion row among the rows with the identifying value and the
-- modification number of the row ${RECORD_KEY}, and that meets the conditions.
SELECT ${COLUMNS_LIST} FROM ${TABLE_NAME}
WHERE rowid = (
    SELECT rowid FROM ${TABLE_NAME}
    WHERE ${COL_ID} = (SELECT ${COL_ID} FROM ${TABLE_NAME} WHERE recordKey = '${RECORD_KEY}')
        AND modificationNum IS (SELECT modificationNum FROM ${TABLE_NAME} WHERE recordKey = '${RECORD_KEY}')
        AND IFNULL(dirty, 0) = 0
        AND (${CONDITIONS})
    ORDER BY insertedDateTime DESC
    LIMIT 1)
ORDER BY ${ORDER_BY_COLUMN} ${ASC_DESC}
LIMIT '${LIMIT_NUM}' OFFSET '${OFFSET_NUM}'
