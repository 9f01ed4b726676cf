-- Names of the current sequences of one device type whose current row has the service. The rows
-- are restricted to the device type before the newest row of each name is taken.
SELECT sequenceName AS "Sequence Name", service AS "Service" FROM Sequence
WHERE rowid IN (
        SELECT latestRow FROM (
            SELECT rowid AS latestRow, MAX(insertedDateTime) AS newest FROM Sequence
            WHERE deviceType = '${SEQ_DEV_TYPE}'
            GROUP BY sequenceName))
    AND IFNULL(dirty, 0) = 0
    AND service = '${SERVICE_NAME}'
ORDER BY sequenceName ASC
