-- Current meter sequence results (newest row of each result id, no deletion row) of current
-- meters; searched, limited to the dates performed, sorted and paged.
-- ${INCLUDE_DELETED_ITEMS} 1 also lists results of equipment whose newest row is a deletion row;
-- ${CRITERIA_ALL} 0 matches the search text against the identifying column only, 1 against every
-- searchable column.
SELECT ${COLUMNS_LIST} FROM (
    SELECT
        r.meterSerial AS "Meter Serial",
        r.endTime AS "Date Performed",
        r.userName AS "Performed By",
        r.service AS "Service",
        r.deviceModel || ' - ' || r.deviceSerial AS "Test Device",
        ROUND(r.tolerance, 3) || ' %' AS "Tolerance",
        ROUND(r.averageError, 3) || ' %' AS "Average Error",
        CASE WHEN r.passed THEN 'Passed' ELSE 'Failed' END AS "Pass / Fail",
        r.recordKey AS meterSequenceResultKey
    FROM MeterSequenceResult AS r
    WHERE r.rowid IN (
        SELECT latestRow FROM (
            SELECT rowid AS latestRow, ROW_NUMBER() OVER (
                PARTITION BY sequenceResultId ORDER BY insertedDateTime DESC, recordKey DESC) AS revision
            FROM MeterSequenceResult)
        WHERE revision = 1)
    AND IFNULL(r.dirty, 0) = 0
    AND (CAST('${INCLUDE_DELETED_ITEMS}' AS INTEGER) = 1 OR EXISTS (
        SELECT 1 FROM Meter AS e
        WHERE e.meterSerial = r.meterSerial
            AND e.rowid IN (
                SELECT latestRow FROM (
                    SELECT rowid AS latestRow, ROW_NUMBER() OVER (
                        PARTITION BY meterSerial ORDER BY insertedDateTime DESC, recordKey DESC) AS revision
                    FROM Meter)
                WHERE revision = 1)
            AND IFNULL(e.dirty, 0) = 0))
)
WHERE ("Meter Serial" LIKE '${SEARCH_STR}'
        OR (CAST('${CRITERIA_ALL}' AS INTEGER) = 1
            AND ("Performed By" LIKE '${SEARCH_STR}' OR "Service" LIKE '${SEARCH_STR}'
                OR "Test Device" LIKE '${SEARCH_STR}' OR "Tolerance" LIKE '${SEARCH_STR}'
                OR "Average Error" LIKE '${SEARCH_STR}' OR "Pass / Fail" LIKE '${SEARCH_STR}')))
    AND julianday("Date Performed") BETWEEN julianday('${START_DATE}') AND julianday('${END_DATE}')
    /*{EXT_CONDITION}*/
ORDER BY ${ORDER_BY_COLUMN} ${ASC_DESC}
LIMIT '${LIMIT_NUM}' OFFSET '${OFFSET_NUM}'
