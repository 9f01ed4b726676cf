-- A VT sequence result with its tests and their burden-and-ratio measurements.
DELETE FROM VtBurdenAndRatioMeasurement WHERE vtTestResultKey IN (
    SELECT recordKey FROM VtTestResult WHERE vtSequenceResultKey IN ('${RECORD_KEY}'));
DELETE FROM VtTestResult WHERE vtSequenceResultKey IN ('${RECORD_KEY}');
DELETE FROM VtSequenceResult WHERE recordKey IN ('${RECORD_KEY}');
