-- Number of current meter stations (newest row of each id, no deletion row) with the CT serial (any phase).
SELECT count(*) AS total FROM MeterStation
WHERE rowid IN (
        SELECT latestRow FROM (
            SELECT rowid AS latestRow, MAX(insertedDateTime) AS newest FROM MeterStation GROUP BY meterStationId))
    AND IFNULL(dirty, 0) = 0
    AND '${SEARCH_STR}' IN (ctSerialA, ctSerialB, ctSerialC)
