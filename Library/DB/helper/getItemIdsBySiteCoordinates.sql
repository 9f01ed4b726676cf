-- The current rows of ${TABLE_NAME} (greatest modificationNum, then newest, then the greater
-- recordKey; no deletion row) whose site is a Site row (any revision, no deletion row) inside the
-- box of coordinates, bounds included.
SELECT * FROM ${TABLE_NAME}
WHERE rowid IN (
        SELECT latestRow FROM (
            SELECT rowid AS latestRow, ROW_NUMBER() OVER (
                PARTITION BY ${COL_ID}
                ORDER BY IFNULL(modificationNum, 0) DESC, insertedDateTime DESC, recordKey DESC) AS revision
            FROM ${TABLE_NAME})
        WHERE revision = 1)
    AND IFNULL(dirty, 0) = 0
    AND siteKey IN (
        SELECT recordKey FROM Site
        WHERE IFNULL(dirty, 0) = 0
            AND siteLatitude BETWEEN '${MIN_LATITUDE}' AND '${MAX_LATITUDE}'
            AND siteLongitude BETWEEN '${MIN_LONGITUDE}' AND '${MAX_LONGITUDE}')
ORDER BY ${ORDER_BY_COLUMN} ${ASC_DESC}
LIMIT '${LIMIT_NUM}' OFFSET '${OFFSET_NUM}'
