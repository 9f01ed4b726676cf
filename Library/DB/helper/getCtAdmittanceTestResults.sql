-- Admittance history of the CTs of one meter station: for each current station result of the
-- station that started before the date, the admittance of CT A, B and C, each from the error-free
-- "CtAdmittance" test of that phase's CT sequence result with the highest testIndex (the newest row
-- among equals, then the greater recordKey). Only results with a CT A value; sorted by that value's
-- insertedDateTime. A result's current revision is its newest row, the greater recordKey on a tie.
WITH results AS (
    SELECT * FROM MeterStationSequenceResult AS latest
    WHERE IFNULL(latest.dirty, 0) = 0
        AND latest.meterStationId = '${SEARCH_STR}'
        AND julianday(latest.startTime) < julianday('${START_DATE}')
        AND NOT EXISTS (
            SELECT 1 FROM MeterStationSequenceResult AS newer
            WHERE newer.sequenceResultId = latest.sequenceResultId
                AND (newer.insertedDateTime > latest.insertedDateTime
                    OR (newer.insertedDateTime = latest.insertedDateTime AND newer.recordKey > latest.recordKey)))
),
admittance AS (
    SELECT ctSequenceResultKey, millisiemens, testIndex, testIteration, insertedDateTime,
        MAX(printf('%012d %s %020d', testIndex, insertedDateTime, recordKey)) AS newest
    FROM CtTestResult
    WHERE testType = 'CtAdmittance' AND IFNULL(testError, '') = ''
        AND ctSequenceResultKey IN (SELECT ctSequenceResultKeyA FROM results
            UNION SELECT ctSequenceResultKeyB FROM results UNION SELECT ctSequenceResultKeyC FROM results)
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
