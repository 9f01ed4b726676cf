-- Number of current meter stations (newest row of each id, the greater recordKey among rows of the
-- same time, no deletion row) with the CT serial (any phase).
SELECT count(*) AS total FROM MeterStation
WHERE rowid IN (
        SELECT latestRow FROM (
            SELECT rowid AS latestRow,
                ROW_NUMBER() OVER (PARTITION BY meterStationId ORDER BY insertedDateTime DESC, recordKey DESC) AS age
            FROM MeterStation)
        WHERE age = 1)
    AND IFNULL(dirty, 0) = 0
    AND '${SEARCH_STR}' IN (ctSerialA, ctSerialB, ctSerialC)
