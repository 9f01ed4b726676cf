-- Names of the current sequences of one device type whose current row has the service. The rows
-- are restricted to the device type before the newest row of each name is taken (the greater
-- recordKey among rows of the same time).
SELECT sequenceName AS "Sequence Name", service AS "Service" FROM Sequence
WHERE rowid IN (
        SELECT latestRow FROM (
            SELECT rowid AS latestRow, ROW_NUMBER() OVER (
                PARTITION BY sequenceName ORDER BY insertedDateTime DESC, recordKey DESC) AS revision
            FROM Sequence
            WHERE deviceType = '${SEQ_DEV_TYPE}')
        WHERE revision = 1)
    AND IFNULL(dirty, 0) = 0
    AND service = '${SERVICE_NAME}'
ORDER BY sequenceName ASC
