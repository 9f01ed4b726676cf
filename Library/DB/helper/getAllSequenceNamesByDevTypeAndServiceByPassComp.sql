-- As getAllSequenceNamesByDevTypeAndService.sql, without the sequences that own a test setup of any
-- type but "MeterDrive".
SELECT sequenceName AS "Sequence Name", service AS "Service", recordKey FROM Sequence
WHERE rowid IN (
        SELECT latestRow FROM (
            SELECT rowid AS latestRow, ROW_NUMBER() OVER (
                PARTITION BY sequenceName ORDER BY insertedDateTime DESC, recordKey DESC) AS revision
            FROM Sequence
            WHERE deviceType = '${SEQ_DEV_TYPE}')
        WHERE revision = 1)
    AND IFNULL(dirty, 0) = 0
    AND service = '${SERVICE_NAME}'
    AND NOT EXISTS (
        SELECT 1 FROM TestSetup
        WHERE TestSetup.sequenceKey = Sequence.recordKey AND TestSetup.testType <> 'MeterDrive')
ORDER BY sequenceName ASC
