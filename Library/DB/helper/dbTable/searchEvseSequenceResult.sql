-- Current EVSE sequence results of current chargers, each with the type of its port (the port of
-- the same name on the charger revision tested, else its first port); searched, limited to the
-- dates performed, sorted and paged.
-- ${INCLUDE_DELETED_ITEMS} 1 also lists results of equipment whose newest row is a deletion row;
-- ${CRITERIA_ALL} 0 matches the search text against the identifying column only, 1 against every
-- searchable column.
SELECT ${COLUMNS_LIST} FROM (
    SELECT
        r.evseChargerSerial AS "Charger Serial",
        c.siteName AS "Site Name",
        trim(IFNULL(s.siteAddress, '') || ' ' || IFNULL(s.siteAddress2, '') || ' '
            || IFNULL(s.siteCity, '') || ' ' || IFNULL(s.siteState, '') || ' ' || IFNULL(s.siteZipCode, '')) AS "Site Address",
        s.siteLocationCode AS "Location Code",
        r.endTime AS "Date Performed",
        r.userName AS "Performed By",
        CASE WHEN p.portType LIKE '%\_DC' ESCAPE '\' THEN 'DC' ELSE 'AC' END AS "AC / DC",
        r.deviceModel || ' - ' || r.deviceSerial AS "Test Device",
        r.evsePortName AS "Port Name",
        p.portType AS "Port Type",
        r.recordKey AS evseSequenceResultKey
    FROM EvseSequenceResult AS r
    LEFT JOIN EvseCharger AS c ON c.rowid = (
        SELECT rowid FROM EvseCharger WHERE chargerSerial = r.evseChargerSerial
        ORDER BY insertedDateTime DESC, recordKey DESC LIMIT 1)
    LEFT JOIN Site AS s ON s.siteName = c.siteName
        AND s.rowid IN (
            SELECT latestRow FROM (
                SELECT rowid AS latestRow, ROW_NUMBER() OVER (
                    PARTITION BY siteName ORDER BY insertedDateTime DESC, recordKey DESC) AS revision
                FROM Site)
            WHERE revision = 1)
        AND IFNULL(s.dirty, 0) = 0
    LEFT JOIN EvsePort AS p ON p.rowid = COALESCE(
        (SELECT rowid FROM EvsePort WHERE evseChargerKey = r.evseChargerKey AND portName = r.evsePortName LIMIT 1),
        (SELECT rowid FROM EvsePort WHERE evseChargerKey = r.evseChargerKey ORDER BY portIndex LIMIT 1))
    WHERE r.rowid IN (
        SELECT latestRow FROM (
            SELECT rowid AS latestRow, ROW_NUMBER() OVER (
                PARTITION BY sequenceResultId ORDER BY insertedDateTime DESC, recordKey DESC) AS revision
            FROM EvseSequenceResult)
        WHERE revision = 1)
    AND IFNULL(r.dirty, 0) = 0
    AND (CAST('${INCLUDE_DELETED_ITEMS}' AS INTEGER) = 1 OR EXISTS (
        SELECT 1 FROM EvseCharger AS e
        WHERE e.chargerSerial = r.evseChargerSerial
            AND e.rowid IN (
                SELECT latestRow FROM (
                    SELECT rowid AS latestRow, ROW_NUMBER() OVER (
                        PARTITION BY chargerSerial ORDER BY insertedDateTime DESC, recordKey DESC) AS revision
                    FROM EvseCharger)
                WHERE revision = 1)
            AND IFNULL(e.dirty, 0) = 0))
)
WHERE ("Charger Serial" LIKE '${SEARCH_STR}'
        OR (CAST('${CRITERIA_ALL}' AS INTEGER) = 1
            AND ("Site Name" LIKE '${SEARCH_STR}' OR "Site Address" LIKE '${SEARCH_STR}'
                OR "Location Code" LIKE '${SEARCH_STR}' OR "Performed By" LIKE '${SEARCH_STR}'
                OR "AC / DC" LIKE '${SEARCH_STR}' OR "Test Device" LIKE '${SEARCH_STR}'
                OR "Port Name" LIKE '${SEARCH_STR}' OR "Port Type" LIKE '${SEARCH_STR}')))
    AND julianday("Date Performed") BETWEEN julianday('${START_DATE}') AND julianday('${END_DATE}')
    /*{EXT_CONDITION}*/
ORDER BY ${ORDER_BY_COLUMN} ${ASC_DESC}
LIMIT '${LIMIT_NUM}' OFFSET '${OFFSET_NUM}'
