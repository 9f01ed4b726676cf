-- Current VTs with the ratio of their default ratio index (primary:secondary as whole numbers)
-- and the end time of their newest VT sequence result; searched, sorted and paged.
SELECT ${COLUMNS_LIST} FROM (
    SELECT
        x.vtSerial AS "VT Serial",
        CAST(r.priNoml AS INTEGER) || ':' || CAST(r.secNoml AS INTEGER) AS "Ratio",
        r.accClass AS "Acc. Class",
        r.burdenClass AS "Burden Class",
        x.vtModel AS "Model",
        x.vtManufacturer AS "Manufacturer",
        (SELECT MAX(s.endTime) FROM VtSequenceResult AS s
            WHERE s.vtSerial = x.vtSerial AND IFNULL(s.dirty, 0) = 0) AS "Last Test Date"
    FROM Vt AS x
    LEFT JOIN VtRatio AS r ON r.vtKey = x.recordKey AND r.vtRatioIndex = x.vtDefaultRatioIndex
    WHERE x.rowid IN (
        SELECT latestRow FROM (
            SELECT rowid AS latestRow, ROW_NUMBER() OVER (
                PARTITION BY vtSerial ORDER BY insertedDateTime DESC, recordKey DESC) AS revision
            FROM Vt)
        WHERE revision = 1)
    AND IFNULL(x.dirty, 0) = 0
)
WHERE ("VT Serial" LIKE '${SEARCH_STR}' OR "Ratio" LIKE '${SEARCH_STR}'
        OR "Acc. Class" LIKE '${SEARCH_STR}' OR "Burden Class" LIKE '${SEARCH_STR}'
        OR "Model" LIKE '${SEARCH_STR}' OR "Manufacturer" LIKE '${SEARCH_STR}'
        OR "Last Test Date" LIKE '${SEARCH_STR}')
    /*{EXT_CONDITION}*/
ORDER BY ${ORDER_BY_COLUMN} ${ASC_DESC}
LIMIT '${LIMIT_NUM}' OFFSET '${OFFSET_NUM}'
