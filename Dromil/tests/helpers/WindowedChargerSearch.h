#pragma once

#include <QString>

// The charger search as it read before its rows were found by indexed probes:
// the newest row of every charger and site ranked by a window over all their
// revisions. Kept only here, as the reference that the stored template must
// agree with row for row and as the "before" of the charger search benchmark.
inline QString windowedChargerSearchSql()
{
    return QStringLiteral(R"(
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
    LEFT JOIN Site AS s ON s.siteName = c.siteName
        AND s.rowid IN (
            SELECT latestRow FROM (
                SELECT rowid AS latestRow, ROW_NUMBER() OVER (
                    PARTITION BY siteName ORDER BY insertedDateTime DESC, recordKey DESC) AS revision
                FROM Site)
            WHERE revision = 1)
        AND IFNULL(s.dirty, 0) = 0
    WHERE c.rowid IN (
        SELECT latestRow FROM (
            SELECT rowid AS latestRow, ROW_NUMBER() OVER (
                PARTITION BY chargerSerial ORDER BY insertedDateTime DESC, recordKey DESC) AS revision
            FROM EvseCharger)
        WHERE revision = 1)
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
)");
}
