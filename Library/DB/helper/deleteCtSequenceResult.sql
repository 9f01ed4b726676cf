-- A CT sequence result with its tests and their burden-and-ratio measurements.
DELETE FROM CtBurdenAndRatioMeasurement WHERE ctTestResultKey IN (
    SELECT recordKey FROM CtTestResult WHERE ctSequenceResultKey IN ('${RECORD_KEY}'));
DELETE FROM CtTestResult WHERE ctSequenceResultKey IN ('${RECORD_KEY}');
DELETE FROM CtSequenceResult WHERE recordKey IN ('${RECORD_KEY}');
