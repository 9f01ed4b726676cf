-- Current CTs with the ratio of their default ratio index (primary:secondary as whole numbers)
-- and the end time of their newest CT sequence result; searched, sorted and paged.
SELECT ${COLUMNS_LIST} FROM (
    SELECT
        x.ctSerial AS "CT Serial",
        CAST(r.priNoml AS INTEGER) || ':' || CAST(r.secNoml AS INTEGER) AS "Ratio",
        r.accClass AS "Acc. Class",
        r.burdenClass AS "Burden Class",
        r.ratingFactor AS "Rating Factor",
        x.ctModel AS "Model",
        x.ctManufacturer AS "Manufacturer",
        (SELECT MAX(s.endTime) FROM CtSequenceResult AS s
            WHERE s.ctSerial = x.ctSerial AND IFNULL(s.dirty, 0) = 0) AS "Last Test Date"
    FROM Ct AS x
    LEFT JOIN CtRatio AS r ON r.ctKey = x.recordKey AND r.ctRatioIndex = x.ctDefaultRatioIndex
    WHERE x.rowid IN (
        SELECT latestRow FROM (
            SELECT rowid AS latestRow, ROW_NUMBER() OVER (
                PARTITION BY ctSerial ORDER BY insertedDateTime DESC, recordKey DESC) AS revision
            FROM Ct)
        WHERE revision = 1)
    AND IFNULL(x.dirty, 0) = 0
)
WHERE ("CT Serial" LIKE '${SEARCH_STR}' OR "Ratio" LIKE '${SEARCH_STR}'
        OR "Acc. Class" LIKE '${SEARCH_STR}' OR "Burden Class" LIKE '${SEARCH_STR}'
        OR "Rating Factor" LIKE '${SEARCH_STR}' OR "Model" LIKE '${SEARCH_STR}'
        OR "Manufacturer" LIKE '${SEARCH_STR}' OR "Last Test Date" LIKE '${SEARCH_STR}')
    /*{EXT_CONDITION}*/
ORDER BY ${ORDER_BY_COLUMN} ${ASC_DESC}
LIMIT '${LIMIT_NUM}' OFFSET '${OFFSET_NUM}'
