-- Current CT sequence results of current CTs; searched, limited to the dates performed, sorted
-- and paged.
-- ${INCLUDE_DELETED_ITEMS} 1 also lists results of equipment whose newest row is a deletion row;
-- ${CRITERIA_ALL} 0 matches the search text against the identifying column only, 1 against every
-- searchable column.
SELECT ${COLUMNS_LIST} FROM (
    SELECT
        r.ctSerial AS "CT Serial",
        r.endTime AS "Date Performed",
        r.userName AS "Performed By",
        r.deviceModel || ' - ' || r.deviceSerial AS "Test Device",
        CAST(r.ctPriNoml AS INTEGER) || ':' || CAST(r.ctSecNoml AS INTEGER) AS "Ratio",
        r.recordKey AS ctSequenceResultKey
    FROM CtSequenceResult AS r
    WHERE r.rowid IN (
        SELECT latestRow FROM (
            SELECT rowid AS latestRow, ROW_NUMBER() OVER (
                PARTITION BY sequenceResultId ORDER BY insertedDateTime DESC, recordKey DESC) AS revision
            FROM CtSequenceResult)
        WHERE revision = 1)
    AND IFNULL(r.dirty, 0) = 0
    AND (CAST('${INCLUDE_DELETED_ITEMS}' AS INTEGER) = 1 OR EXISTS (
        SELECT 1 FROM Ct AS e
        WHERE e.ctSerial = r.ctSerial
            AND e.rowid IN (
                SELECT latestRow FROM (
                    SELECT rowid AS latestRow, ROW_NUMBER() OVER (
                        PARTITION BY ctSerial ORDER BY insertedDateTime DESC, recordKey DESC) AS revision
                    FROM Ct)
                WHERE revision = 1)
            AND IFNULL(e.dirty, 0) = 0))
)
WHERE ("CT Serial" LIKE '${SEARCH_STR}'
        OR (CAST('${CRITERIA_ALL}' AS INTEGER) = 1
            AND ("Performed By" LIKE '${SEARCH_STR}' OR "Test Device" LIKE '${SEARCH_STR}'
                OR "Ratio" LIKE '${SEARCH_STR}')))
    AND julianday("Date Performed") BETWEEN julianday('${START_DATE}') AND julianday('${END_DATE}')
    /*{EXT_CONDITION}*/
ORDER BY ${ORDER_BY_COLUMN} ${ASC_DESC}
LIMIT '${LIMIT_NUM}' OFFSET '${OFFSET_NUM}'
