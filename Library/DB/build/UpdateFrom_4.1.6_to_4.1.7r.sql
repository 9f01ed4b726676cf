-- Schema 4.1.6r to 4.1.7r: numeric EVSE tolerances.
-- One transaction: a failing statement leaves the file at 4.1.6r.

-- Tolerance types become tolerances: acceptance 1 %, maintenance 2 %.
CREATE TABLE EvseTestResult_Tmp (
    recordKey INTEGER NOT NULL PRIMARY KEY,
    evseSequenceResultKey INTEGER NOT NULL REFERENCES EvseSequenceResult (recordKey),
    testIndex INTEGER NOT NULL,
    testIteration INTEGER NOT NULL,
    testType TEXT NOT NULL,
    simTestName TEXT,
    simTargetCurrent REAL,
    simTargetVoltage REAL,
    simTargetSeconds REAL,
    simTargetEnergy REAL,
    seconds REAL,
    measuredEnergy REAL,
    evseEnergyReading REAL,
    pricePerKWh REAL,
    computedSalesAmount REAL,
    evseSalesAmount REAL,
    avgVoltage REAL,
    avgCurrent REAL,
    avgPower REAL,
    maxRatedVoltage REAL,
    maxRatedCurrent REAL,
    voltageMeasurements TEXT,
    currentMeasurements TEXT,
    powerMeasurements TEXT,
    timeStamps TEXT,
    vehicleVin TEXT,
    vehicleYear INTEGER,
    vehicleMake TEXT,
    vehicleModel TEXT,
    vehicleModelTrim TEXT,
    tolerance REAL,
    energyErr REAL,
    salesAmountErr REAL,
    passed INTEGER,
    testError TEXT,
    insertedBy TEXT NOT NULL,
    insertedDateTime DATETIME NOT NULL,
    dirty INTEGER
);
INSERT INTO EvseTestResult_Tmp (
    recordKey, evseSequenceResultKey, testIndex, testIteration, testType, simTestName, simTargetCurrent,
    simTargetVoltage, simTargetSeconds, simTargetEnergy, seconds, measuredEnergy, evseEnergyReading,
    pricePerKWh, computedSalesAmount, evseSalesAmount, avgVoltage, avgCurrent, avgPower, maxRatedVoltage,
    maxRatedCurrent, voltageMeasurements, currentMeasurements, powerMeasurements, timeStamps, vehicleVin,
    vehicleYear, vehicleMake, vehicleModel, vehicleModelTrim, tolerance, energyErr, salesAmountErr, passed,
    testError, insertedBy, insertedDateTime, dirty)
SELECT
    recordKey, evseSequenceResultKey, testIndex, testIteration, testType, simTestName, simTargetCurrent,
    simTargetVoltage, simTargetSeconds, simTargetEnergy, seconds, measuredEnergy, evseEnergyReading,
    pricePerKWh, computedSalesAmount, evseSalesAmount, avgVoltage, avgCurrent, avgPower, maxRatedVoltage,
    maxRatedCurrent, voltageMeasurements, currentMeasurements, powerMeasurements, timeStamps, vehicleVin,
    vehicleYear, vehicleMake, vehicleModel, vehicleModelTrim,
    CASE toleranceType WHEN 'Acceptance' THEN 1.0 WHEN 'Maintenance' THEN 2.0 ELSE NULL END,
    energyErr, salesAmountErr, passed, testError, insertedBy, insertedDateTime, dirty
FROM EvseTestResult;
DROP TABLE EvseTestResult;
ALTER TABLE EvseTestResult_Tmp RENAME TO EvseTestResult;
CREATE TABLE TestSetup_Tmp (
    recordKey INTEGER NOT NULL PRIMARY KEY,
    sequenceKey INTEGER NOT NULL REFERENCES Sequence (recordKey),
    testIndex INTEGER,
    testIterations INTEGER,
    testType TEXT NOT NULL,
    mtTag TEXT,
    mtWeight REAL,
    mtTolerance REAL,
    mtMeasureType TEXT,
    mtTargetPulses INTEGER,
    mtTargetSeconds REAL,
    mtTargetEnergyDeliver REAL,
    mtTargetIntervalSeconds REAL,
    mtTargetSubIntervalSeconds REAL,
    mtSyncToClock INTEGER,
    wfgSetupName TEXT,
    wfgSetupKey INTEGER REFERENCES WfgSetup (recordKey),
    evseTolerance REAL,
    evseSimTestName TEXT,
    evseSimTargetCurrent REAL,
    evseSimTargetVoltage REAL,
    evseSimTargetSeconds REAL,
    evseSimTargetEnergy REAL,
    insertedBy TEXT NOT NULL,
    insertedDateTime DATETIME NOT NULL,
    dirty INTEGER
);
INSERT INTO TestSetup_Tmp (
    recordKey, sequenceKey, testIndex, testIterations, testType, mtTag, mtWeight, mtTolerance, mtMeasureType,
    mtTargetPulses, mtTargetSeconds, mtTargetEnergyDeliver, mtTargetIntervalSeconds, mtTargetSubIntervalSeconds,
    mtSyncToClock, wfgSetupName, wfgSetupKey, evseTolerance, evseSimTestName, evseSimTargetCurrent,
    evseSimTargetVoltage, evseSimTargetSeconds, evseSimTargetEnergy, insertedBy, insertedDateTime, dirty)
SELECT
    recordKey, sequenceKey, testIndex, testIterations, testType, mtTag, mtWeight, mtTolerance, mtMeasureType,
    mtTargetPulses, mtTargetSeconds, mtTargetEnergyDeliver, mtTargetIntervalSeconds, mtTargetSubIntervalSeconds,
    mtSyncToClock, wfgSetupName, wfgSetupKey,
    CASE evseToleranceType WHEN 'Acceptance' THEN 1.0 WHEN 'Maintenance' THEN 2.0 ELSE NULL END,
    evseSimTestName, evseSimTargetCurrent, evseSimTargetVoltage, evseSimTargetSeconds, evseSimTargetEnergy,
    insertedBy, insertedDateTime, dirty
FROM TestSetup;
DROP TABLE TestSetup;
ALTER TABLE TestSetup_Tmp RENAME TO TestSetup;
DROP TABLE Version;
CREATE TABLE Version (
    schemaVersion TEXT NOT NULL,
    dbName TEXT NOT NULL
);
INSERT INTO Version (schemaVersion, dbName) VALUES ('4.1.7r', 'Pazzik');
