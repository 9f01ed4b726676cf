-- Start-up clean-up after the migration and the default sequences. Waveform target names that
-- are no load point become "ADV" (the one statement that changes stored rows in place; every valid
-- load-point name stays, so results are not rewritten at each start); then rows whose links are
-- broken go: test setups of a missing waveform setup, stations of a missing site, meter or
-- transformer, and results whose parent or equipment is missing.
UPDATE MeterTestResult SET wfgTargetName = 'ADV'
WHERE wfgTargetName NOT IN ('CL', 'FL', 'LL', 'PF', 'PFL', 'RFL', 'RLL', 'ADV', 'CR', 'AFL', 'ALL', 'APF', 'APFL', 'BFL', 'BLL', 'BPF', 'BPFL', 'CFL', 'CLL', 'CPF', 'CPFL');
DELETE FROM TestSetup
WHERE wfgSetupKey IS NOT NULL
    AND (wfgSetupName IS NOT 'ADV' OR wfgSetupKey NOT IN (SELECT recordKey FROM WfgSetup));
DELETE FROM MeterStation
WHERE siteKey NOT IN (SELECT recordKey FROM Site)
    OR meterKey NOT IN (SELECT recordKey FROM Meter)
    OR (IFNULL(ctKeyA, 0) <> 0 AND ctKeyA NOT IN (SELECT recordKey FROM Ct))
    OR (IFNULL(ctKeyB, 0) <> 0 AND ctKeyB NOT IN (SELECT recordKey FROM Ct))
    OR (IFNULL(ctKeyC, 0) <> 0 AND ctKeyC NOT IN (SELECT recordKey FROM Ct))
    OR (IFNULL(vtKeyA, 0) <> 0 AND vtKeyA NOT IN (SELECT recordKey FROM Vt))
    OR (IFNULL(vtKeyB, 0) <> 0 AND vtKeyB NOT IN (SELECT recordKey FROM Vt))
    OR (IFNULL(vtKeyC, 0) <> 0 AND vtKeyC NOT IN (SELECT recordKey FROM Vt));
DELETE FROM MeterStationSequenceResult WHERE meterStationKey NOT IN (SELECT recordKey FROM MeterStation);
DELETE FROM MeterSequenceResult WHERE meterKey NOT IN (SELECT recordKey FROM Meter);
DELETE FROM MeterStationSequenceResult
WHERE IFNULL(meterSequenceResultKey, 0) <> 0
    AND meterSequenceResultKey NOT IN (SELECT recordKey FROM MeterSequenceResult);
DELETE FROM CtSequenceResult WHERE ctKey NOT IN (SELECT recordKey FROM Ct);
DELETE FROM CtTestResult WHERE ctSequenceResultKey NOT IN (SELECT recordKey FROM CtSequenceResult);
DELETE FROM CtBurdenAndRatioMeasurement WHERE ctTestResultKey NOT IN (SELECT recordKey FROM CtTestResult);
DELETE FROM VtSequenceResult WHERE vtKey NOT IN (SELECT recordKey FROM Vt);
DELETE FROM VtTestResult WHERE vtSequenceResultKey NOT IN (SELECT recordKey FROM VtSequenceResult);
DELETE FROM VtBurdenAndRatioMeasurement WHERE vtTestResultKey NOT IN (SELECT recordKey FROM VtTestResult);
DELETE FROM MeterTestResult
WHERE wfgTargetKey NOT IN (SELECT recordKey FROM WfgTarget)
    OR metrologyResultKey NOT IN (SELECT recordKey FROM MetrologyResult);
DELETE FROM SiteScanTestResult WHERE metrologyResultKey NOT IN (SELECT recordKey FROM MetrologyResult);
DELETE FROM SiteScanChanResult WHERE siteScanTestResultKey NOT IN (SELECT recordKey FROM SiteScanTestResult);
