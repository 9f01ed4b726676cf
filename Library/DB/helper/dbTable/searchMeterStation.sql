-- Current meter stations with their current site and meter and the end time of their newest
-- station result; searched, limited to the update dates, sorted and paged.
SELECT ${COLUMNS_LIST} FROM (
    SELECT
        st.meterStationId AS "Station ID",
        st.stationService AS "Service",
        st.siteName AS "Site Name",
        trim(IFNULL(s.siteAddress, '') || ' ' || IFNULL(s.siteAddress2, '') || ' '
            || IFNULL(s.siteCity, '') || ' ' || IFNULL(s.siteState, '') || ' ' || IFNULL(s.siteZipCode, '')) AS "Site Address",
        s.siteLocationCode AS "Location Code",
        (SELECT MAX(r.endTime) FROM MeterStationSequenceResult AS r
            WHERE r.meterStationId = st.meterStationId AND IFNULL(r.dirty, 0) = 0) AS "Last Visit",
        st.meterSerial AS "Meter Serial",
        m.meterUtilitySerial AS "Utility Serial",
        m.meterComSerial AS "Comm. Serial",
        st.ctSerialA AS "CT A Serial",
        st.ctSerialB AS "CT B Serial",
        st.ctSerialC AS "CT C Serial",
        st.vtSerialA AS "VT A Serial",
        st.vtSerialB AS "VT B Serial",
        st.vtSerialC AS "VT C Serial",
        st.customerName AS "Customer",
        st.insertedDateTime AS "Last Updated",
        st.recordKey AS recordKey
    FROM MeterStation AS st
    LEFT JOIN Site AS s ON s.siteName = st.siteName
        AND NOT EXISTS (
            SELECT 1 FROM Site AS newer
            WHERE newer.siteName = s.siteName
                AND (newer.insertedDateTime > s.insertedDateTime
                    OR (newer.insertedDateTime = s.insertedDateTime AND newer.recordKey > s.recordKey)))
        AND IFNULL(s.dirty, 0) = 0
    LEFT JOIN Meter AS m ON m.meterSerial = st.meterSerial
        AND NOT EXISTS (
            SELECT 1 FROM Meter AS newer
            WHERE newer.meterSerial = m.meterSerial
                AND (newer.insertedDateTime > m.insertedDateTime
                    OR (newer.insertedDateTime = m.insertedDateTime AND newer.recordKey > m.recordKey)))
        AND IFNULL(m.dirty, 0) = 0
    WHERE NOT EXISTS (
        SELECT 1 FROM MeterStation AS newer
        WHERE newer.meterStationId = st.meterStationId
            AND (newer.insertedDateTime > st.insertedDateTime
                OR (newer.insertedDateTime = st.insertedDateTime AND newer.recordKey > st.recordKey)))
    AND IFNULL(st.dirty, 0) = 0
)
WHERE ("Station ID" LIKE '${SEARCH_STR}' OR "Service" LIKE '${SEARCH_STR}'
        OR "Site Name" LIKE '${SEARCH_STR}' OR "Site Address" LIKE '${SEARCH_STR}'
        OR "Location Code" LIKE '${SEARCH_STR}' OR "Last Visit" LIKE '${SEARCH_STR}'
        OR "Meter Serial" LIKE '${SEARCH_STR}' OR "Utility Serial" LIKE '${SEARCH_STR}'
        OR "Comm. Serial" LIKE '${SEARCH_STR}' OR "CT A Serial" LIKE '${SEARCH_STR}'
        OR "CT B Serial" LIKE '${SEARCH_STR}' OR "CT C Serial" LIKE '${SEARCH_STR}'
        OR "VT A Serial" LIKE '${SEARCH_STR}' OR "VT B Serial" LIKE '${SEARCH_STR}'
        OR "VT C Serial" LIKE '${SEARCH_STR}' OR "Customer" LIKE '${SEARCH_STR}')
    AND julianday("Last Updated") BETWEEN julianday('${START_DATE}') AND julianday('${END_DATE}')
    /*{EXT_CONDITION}*/
ORDER BY ${ORDER_BY_COLUMN} ${ASC_DESC}
LIMIT '${LIMIT_NUM}' OFFSET '${OFFSET_NUM}'
