-- A meter sequence result with its tests, their waveform targets and metrology results.
DELETE FROM WfgTarget WHERE recordKey IN (
    SELECT wfgTargetKey FROM MeterTestResult WHERE meterSequenceResultKey IN ('${RECORD_KEY}'));
DELETE FROM MetrologyResult WHERE recordKey IN (
    SELECT metrologyResultKey FROM MeterTestResult WHERE meterSequenceResultKey IN ('${RECORD_KEY}'));
DELETE FROM MeterTestResult WHERE meterSequenceResultKey IN ('${RECORD_KEY}');
DELETE FROM MeterSequenceResult WHERE recordKey IN ('${RECORD_KEY}');
