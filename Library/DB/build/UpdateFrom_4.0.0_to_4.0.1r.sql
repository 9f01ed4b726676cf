-- Schema 4.0.0 to 4.0.1r: real seconds columns of test setups.
-- One transaction: a failing statement leaves the file at 4.0.0.

-- Seconds and interval seconds of test setups hold fractions.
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
    wfgSetupName TEXT,
    wfgSetupKey INTEGER REFERENCES WfgSetup (recordKey),
    evseToleranceType TEXT,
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
    wfgSetupName, wfgSetupKey, evseToleranceType, evseSimTestName, evseSimTargetCurrent, evseSimTargetVoltage,
    evseSimTargetSeconds, evseSimTargetEnergy, insertedBy, insertedDateTime, dirty)
SELECT
    recordKey, sequenceKey, testIndex, testIterations, testType, mtTag, mtWeight, mtTolerance, mtMeasureType,
    mtTargetPulses,
    CAST(mtTargetSeconds AS REAL),
    mtTargetEnergyDeliver,
    CAST(mtTargetIntervalSeconds AS REAL),
    CAST(mtTargetSubIntervalSeconds AS REAL),
    wfgSetupName, wfgSetupKey, evseToleranceType, evseSimTestName, evseSimTargetCurrent, evseSimTargetVoltage,
    evseSimTargetSeconds, evseSimTargetEnergy, insertedBy, insertedDateTime, dirty
FROM TestSetup;
DROP TABLE TestSetup;
ALTER TABLE TestSetup_Tmp RENAME TO TestSetup;
DROP TABLE Version;
CREATE TABLE Version (
    schemaVersion TEXT NOT NULL,
    dbName TEXT NOT NULL
);
INSERT INTO Version (schemaVersion, dbName) VALUES ('4.0.1r', 'Pazzik');
