-- Admittance history of the CTs of one meter station: for each current station result of the
-- station that started before the date, the admittance of CT A, B and C, each from the error-free
-- "CtAdmittance" test of that phase's CT sequence result with the highest testIndex (the newest row
-- among equals). Only results with a CT A value; sorted by that value's insertedDateTime.
WITH results AS (
    SELECT * FROM MeterStationSequenceResult
    WHERE rowid IN (
            SELECT latestRow FROM (
                SELECT rowid AS latestRow, MAX(insertedDateTime) AS newest
                FROM MeterStationSequenceResult GROUP BY sequenceResultId))
        AND IFNULL(dirty, 0) = 0
        AND meterStationId = '${SEARCH_STR}'
        AND julianday(startTime) < julianday('${START_DATE}')
),
admittance AS (
    SELECT ctSequenceResultKey, millisiemens, testIndex, testIteration, insertedDateTime,
        MAX(printf('%012d %s', testIndex, insertedDateTime)) AS newest
    FROM CtTestResult
    WHERE testType = 'CtAdmittance' AND IFNULL(testError, '') = ''
    GROUP BY ctSequenceResultKey
)
SELECT
    r.sequenceResultId AS meterStationSequenceResultId,
    a.insertedDateTime AS insertedDateTime,
    a.millisiemens AS ctAMillisiemens,
    b.millisiemens AS ctBMillisiemens,
    c.millisiemens AS ctCMillisiemens,
    a.testIndex AS testIndex,
    a.testIteration AS testIteration
FROM results AS r
JOIN admittance AS a ON a.ctSequenceResultKey = r.ctSequenceResultKeyA
LEFT JOIN admittance AS b ON b.ctSequenceResultKey = r.ctSequenceResultKeyB
LEFT JOIN admittance AS c ON c.ctSequenceResultKey = r.ctSequenceResultKeyC
ORDER BY a.insertedDateTime ${ASC_DESC}
LIMIT '${LIMIT_NUM}'
