-- Current chargers with their current site, number of ports and the end time of their newest
-- result; searched, limited to the update dates, sorted and paged. The current row of a charger
-- or site is the newest of its item (by insertedDateTime, then recordKey), found by one indexed
-- probe, as are a row's ports and results: a page reads only the rows it needs.
SELECT ${COLUMNS_LIST} FROM (
    SELECT
        c.chargerSerial AS "Charger Serial",
        c.chargerModel AS "Model",
        c.chargerManufacturer AS "Manufacturer",
        c.customerName AS "Customer",
        (SELECT count(*) FROM EvsePort AS p WHERE p.evseChargerKey = c.recordKey) AS "Number of Ports",
        (SELECT MAX(r.endTime) FROM EvseSequenceResult AS r
            WHERE r.evseChargerSerial = c.chargerSerial AND IFNULL(r.dirty, 0) = 0) AS "Latest Test Date",
        c.siteName AS "Site Name",
        trim(IFNULL(s.siteAddress, '') || ' ' || IFNULL(s.siteAddress2, '') || ' '
            || IFNULL(s.siteCity, '') || ' ' || IFNULL(s.siteState, '') || ' ' || IFNULL(s.siteZipCode, '')) AS "Site Address",
        s.siteLocationCode AS "Location Code",
        c.insertedDateTime AS "Last Updated",
        c.recordKey AS recordKey
    FROM EvseCharger AS c
    LEFT JOIN Site AS s ON s.rowid = (
            SELECT newest.rowid FROM Site AS newest WHERE newest.siteName = c.siteName
            ORDER BY newest.insertedDateTime DESC, newest.recordKey DESC LIMIT 1)
        AND IFNULL(s.dirty, 0) = 0
    WHERE c.rowid = (
        SELECT newest.rowid FROM EvseCharger AS newest WHERE newest.chargerSerial = c.chargerSerial
        ORDER BY newest.insertedDateTime DESC, newest.recordKey DESC LIMIT 1)
    AND IFNULL(c.dirty, 0) = 0
)
WHERE ("Charger Serial" LIKE '${SEARCH_STR}' OR "Model" LIKE '${SEARCH_STR}'
        OR "Manufacturer" LIKE '${SEARCH_STR}' OR "Customer" LIKE '${SEARCH_STR}'
        OR "Number of Ports" LIKE '${SEARCH_STR}' OR "Latest Test Date" LIKE '${SEARCH_STR}'
        OR "Site Name" LIKE '${SEARCH_STR}' OR "Site Address" LIKE '${SEARCH_STR}'
        OR "Location Code" LIKE '${SEARCH_STR}')
    AND julianday("Last Updated") BETWEEN julianday('${START_DATE}') AND julianday('${END_DATE}')
    /*{EXT_CONDITION}*/
ORDER BY ${ORDER_BY_COLUMN} ${ASC_DESC}
LIMIT '${LIMIT_NUM}' OFFSET '${OFFSET_NUM}'
