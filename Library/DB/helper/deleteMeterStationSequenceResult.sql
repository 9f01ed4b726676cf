-- A meter-station sequence result and its whole tree: the meter sequence result with its tests,
-- waveform targets and metrology results; the site scans with their channels and metrology
-- results; the CT and VT sequence results of phases A to C with their tests and measurements.
DELETE FROM WfgTarget WHERE recordKey IN (
    SELECT wfgTargetKey FROM MeterTestResult WHERE meterSequenceResultKey IN (SELECT meterSequenceResultKey FROM MeterStationSequenceResult WHERE recordKey = '${RECORD_KEY}'));
DELETE FROM MetrologyResult WHERE recordKey IN (
    SELECT metrologyResultKey FROM MeterTestResult WHERE meterSequenceResultKey IN (SELECT meterSequenceResultKey FROM MeterStationSequenceResult WHERE recordKey = '${RECORD_KEY}'));
DELETE FROM MeterTestResult WHERE meterSequenceResultKey IN (SELECT meterSequenceResultKey FROM MeterStationSequenceResult WHERE recordKey = '${RECORD_KEY}');
DELETE FROM MeterSequenceResult WHERE recordKey IN (SELECT meterSequenceResultKey FROM MeterStationSequenceResult WHERE recordKey = '${RECORD_KEY}');
DELETE FROM SiteScanChanResult WHERE siteScanTestResultKey IN (
    SELECT recordKey FROM SiteScanTestResult WHERE meterStationSequenceResultKey = '${RECORD_KEY}');
DELETE FROM MetrologyResult WHERE recordKey IN (
    SELECT metrologyResultKey FROM SiteScanTestResult WHERE meterStationSequenceResultKey = '${RECORD_KEY}');
DELETE FROM SiteScanTestResult WHERE meterStationSequenceResultKey = '${RECORD_KEY}';
DELETE FROM CtBurdenAndRatioMeasurement WHERE ctTestResultKey IN (
    SELECT recordKey FROM CtTestResult WHERE ctSequenceResultKey IN (SELECT ctSequenceResultKeyA FROM MeterStationSequenceResult WHERE recordKey = '${RECORD_KEY}'
        UNION SELECT ctSequenceResultKeyB FROM MeterStationSequenceResult WHERE recordKey = '${RECORD_KEY}'
        UNION SELECT ctSequenceResultKeyC FROM MeterStationSequenceResult WHERE recordKey = '${RECORD_KEY}'));
DELETE FROM CtTestResult WHERE ctSequenceResultKey IN (SELECT ctSequenceResultKeyA FROM MeterStationSequenceResult WHERE recordKey = '${RECORD_KEY}'
        UNION SELECT ctSequenceResultKeyB FROM MeterStationSequenceResult WHERE recordKey = '${RECORD_KEY}'
        UNION SELECT ctSequenceResultKeyC FROM MeterStationSequenceResult WHERE recordKey = '${RECORD_KEY}');
DELETE FROM CtSequenceResult WHERE recordKey IN (SELECT ctSequenceResultKeyA FROM MeterStationSequenceResult WHERE recordKey = '${RECORD_KEY}'
        UNION SELECT ctSequenceResultKeyB FROM MeterStationSequenceResult WHERE recordKey = '${RECORD_KEY}'
        UNION SELECT ctSequenceResultKeyC FROM MeterStationSequenceResult WHERE recordKey = '${RECORD_KEY}');
DELETE FROM VtBurdenAndRatioMeasurement WHERE vtTestResultKey IN (
    SELECT recordKey FROM VtTestResult WHERE vtSequenceResultKey IN (SELECT vtSequenceResultKeyA FROM MeterStationSequenceResult WHERE recordKey = '${RECORD_KEY}'
        UNION SELECT vtSequenceResultKeyB FROM MeterStationSequenceResult WHERE recordKey = '${RECORD_KEY}'
        UNION SELECT vtSequenceResultKeyC FROM MeterStationSequenceResult WHERE recordKey = '${RECORD_KEY}'));
DELETE FROM VtTestResult WHERE vtSequenceResultKey IN (SELECT vtSequenceResultKeyA FROM MeterStationSequenceResult WHERE recordKey = '${RECORD_KEY}'
        UNION SELECT vtSequenceResultKeyB FROM MeterStationSequenceResult WHERE recordKey = '${RECORD_KEY}'
        UNION SELECT vtSequenceResultKeyC FROM MeterStationSequenceResult WHERE recordKey = '${RECORD_KEY}');
DELETE FROM VtSequenceResult WHERE recordKey IN (SELECT vtSequenceResultKeyA FROM MeterStationSequenceResult WHERE recordKey = '${RECORD_KEY}'
        UNION SELECT vtSequenceResultKeyB FROM MeterStationSequenceResult WHERE recordKey = '${RECORD_KEY}'
        UNION SELECT vtSequenceResultKeyC FROM MeterStationSequenceResult WHERE recordKey = '${RECORD_KEY}');
DELETE FROM MeterStationSequenceResult WHERE recordKey = '${RECORD_KEY}';
