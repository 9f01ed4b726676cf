-- Current meter-station sequence results of current stations, with the site of the station's
-- newest row and an "x" for each kind of result they hold; searched, limited to the dates
-- performed, sorted and paged. A row is current when no row of its item is newer (by
-- insertedDateTime, then recordKey): one indexed probe per row read.
-- ${INCLUDE_DELETED_ITEMS} 1 also lists results of equipment whose newest row is a deletion row;
-- ${CRITERIA_ALL} 0 matches the search text against the identifying column only, 1 against every
-- searchable column.
SELECT ${COLUMNS_LIST} FROM (
    SELECT
        r.meterStationId AS "Meter Station ID",
        st.siteName AS "Site Name",
        trim(IFNULL(s.siteAddress, '') || ' ' || IFNULL(s.siteAddress2, '') || ' '
            || IFNULL(s.siteCity, '') || ' ' || IFNULL(s.siteState, '') || ' ' || IFNULL(s.siteZipCode, '')) AS "Site Address",
        s.siteLocationCode AS "Location Code",
        r.endTime AS "Date Performed",
        r.userName AS "Performed By",
        r.service AS "Service",
        r.deviceModel || ' - ' || r.deviceSerial AS "Test Device",
        CASE WHEN IFNULL(r.meterSequenceResultKey, 0) <> 0 THEN 'x' ELSE '' END AS "Meter Test Results",
        CASE WHEN IFNULL(r.ctSequenceResultKeyA, 0) <> 0 OR IFNULL(r.ctSequenceResultKeyB, 0) <> 0 OR IFNULL(r.ctSequenceResultKeyC, 0) <> 0
            THEN 'x' ELSE '' END AS "CT Test Results",
        CASE WHEN IFNULL(r.vtSequenceResultKeyA, 0) <> 0 OR IFNULL(r.vtSequenceResultKeyB, 0) <> 0 OR IFNULL(r.vtSequenceResultKeyC, 0) <> 0
            THEN 'x' ELSE '' END AS "VT Test Results",
        CASE WHEN EXISTS (SELECT 1 FROM SiteScanTestResult AS t
            WHERE t.meterStationSequenceResultKey = r.recordKey)
            THEN 'x' ELSE '' END AS "Site Scan Test Results",
        r.recordKey AS meterStationSequenceResultKey
    FROM MeterStationSequenceResult AS r
    LEFT JOIN MeterStation AS st ON st.rowid = (
        SELECT rowid FROM MeterStation WHERE meterStationId = r.meterStationId
        ORDER BY insertedDateTime DESC, recordKey DESC LIMIT 1)
    LEFT JOIN Site AS s ON s.siteName = st.siteName
        AND NOT EXISTS (
            SELECT 1 FROM Site AS newer
            WHERE newer.siteName = s.siteName
                AND (newer.insertedDateTime > s.insertedDateTime
                    OR (newer.insertedDateTime = s.insertedDateTime AND newer.recordKey > s.recordKey)))
        AND IFNULL(s.dirty, 0) = 0
    WHERE NOT EXISTS (
        SELECT 1 FROM MeterStationSequenceResult AS newer
        WHERE newer.sequenceResultId = r.sequenceResultId
            AND (newer.insertedDateTime > r.insertedDateTime
                OR (newer.insertedDateTime = r.insertedDateTime AND newer.recordKey > r.recordKey)))
    AND IFNULL(r.dirty, 0) = 0
    AND (CAST('${INCLUDE_DELETED_ITEMS}' AS INTEGER) = 1 OR EXISTS (
        SELECT 1 FROM MeterStation AS e
        WHERE e.meterStationId = r.meterStationId
            AND NOT EXISTS (
                SELECT 1 FROM MeterStation AS newer
                WHERE newer.meterStationId = e.meterStationId
                    AND (newer.insertedDateTime > e.insertedDateTime
                        OR (newer.insertedDateTime = e.insertedDateTime AND newer.recordKey > e.recordKey)))
            AND IFNULL(e.dirty, 0) = 0))
)
WHERE ("Meter Station ID" LIKE '${SEARCH_STR}'
        OR (CAST('${CRITERIA_ALL}' AS INTEGER) = 1
            AND ("Site Name" LIKE '${SEARCH_STR}' OR "Site Address" LIKE '${SEARCH_STR}'
                OR "Location Code" LIKE '${SEARCH_STR}' OR "Performed By" LIKE '${SEARCH_STR}'
                OR "Service" LIKE '${SEARCH_STR}' OR "Test Device" LIKE '${SEARCH_STR}')))
    AND julianday("Date Performed") BETWEEN julianday('${START_DATE}') AND julianday('${END_DATE}')
    /*{EXT_CONDITION}*/
ORDER BY ${ORDER_BY_COLUMN} ${ASC_DESC}
LIMIT '${LIMIT_NUM}' OFFSET '${OFFSET_NUM}'
