-- Current meters (newest row of each serial, no deletion row) with the end time of their newest
-- meter sequence result; searched, limited to the update dates, sorted and paged.
-- Read for every keystroke of a search, so kept to index probes: the newest row of each serial
-- is one probe of the serial index (newest time, then the greater key), and a column whose text
-- is a number or a date is compared only with a search text that such a text could hold.
SELECT ${COLUMNS_LIST} FROM (
    SELECT
        m.meterSerial AS "Meter Serial",
        m.meterForm || m.meterBase AS "Meter Form",
        m.meterUtilitySerial AS "Utility Serial",
        m.meterComSerial AS "Comm. Serial",
        m.meterModel AS "Model",
        m.meterManufacturer AS "Manufacturer",
        CASE WHEN m.hasDemand THEN 'Yes' ELSE 'No' END AS "Demand Capable",
        m.meterKh || ' / ' || m.meterKt AS "Kh / Kt",
        m.meterTA AS "TA",
        m.meterClass AS "Class",
        m.meterAccuracyClass AS "Acc. Class",
        (SELECT MAX(r.endTime) FROM MeterSequenceResult AS r
            WHERE r.meterSerial = m.meterSerial AND IFNULL(r.dirty, 0) = 0) AS "Last Test Date",
        m.insertedDateTime AS "Last Updated",
        m.recordKey AS recordKey
    FROM (
        SELECT (SELECT n.recordKey FROM Meter AS n WHERE n.meterSerial = s.meterSerial
                ORDER BY n.insertedDateTime DESC, n.recordKey DESC LIMIT 1) AS latestKey
        FROM (SELECT DISTINCT meterSerial FROM Meter) AS s
    ) AS current
    JOIN Meter AS m ON m.recordKey = current.latestKey
    WHERE IFNULL(m.dirty, 0) = 0
)
WHERE ("Meter Serial" LIKE '${SEARCH_STR}' OR "Meter Form" LIKE '${SEARCH_STR}'
        OR "Utility Serial" LIKE '${SEARCH_STR}' OR "Comm. Serial" LIKE '${SEARCH_STR}'
        OR "Model" LIKE '${SEARCH_STR}' OR "Manufacturer" LIKE '${SEARCH_STR}'
        OR "Demand Capable" LIKE '${SEARCH_STR}'
        OR (trim('${SEARCH_STR}', '%_0123456789.+-eEiInNfF /') = '' AND "Kh / Kt" LIKE '${SEARCH_STR}')
        OR (trim('${SEARCH_STR}', '%_0123456789.+-eEiInNfF') = ''
            AND ("TA" LIKE '${SEARCH_STR}' OR "Class" LIKE '${SEARCH_STR}' OR "Acc. Class" LIKE '${SEARCH_STR}'))
        OR (trim('${SEARCH_STR}', '%_0123456789-: .') = '' AND "Last Test Date" LIKE '${SEARCH_STR}'))
    AND julianday("Last Updated") BETWEEN julianday('${START_DATE}') AND julianday('${END_DATE}')
    /*{EXT_CONDITION}*/
ORDER BY ${ORDER_BY_COLUMN} ${ASC_DESC}
LIMIT '${LIMIT_NUM}' OFFSET '${OFFSET_NUM}'
