-- Schema 4.1.8r to 4.1.9r: tags, register readings of meter tests.
-- One transaction: a failing statement leaves the file at 4.1.8r.
CREATE TABLE Tag (
    recordKey INTEGER NOT NULL PRIMARY KEY,
    tagName TEXT NOT NULL,
    insertedDateTime DATETIME NOT NULL,
    insertedBy TEXT NOT NULL,
    dirty INTEGER
);
CREATE TABLE ItemTag (
    recordKey INTEGER NOT NULL PRIMARY KEY,
    tagName TEXT NOT NULL,
    itemType TEXT NOT NULL,
    itemId TEXT NOT NULL,
    insertedDateTime DATETIME NOT NULL,
    insertedBy TEXT NOT NULL,
    dirty INTEGER
);
CREATE TABLE MeterTestResult_Tmp (
    recordKey INTEGER NOT NULL PRIMARY KEY,
    meterSequenceResultKey INTEGER NOT NULL REFERENCES MeterSequenceResult (recordKey),
    testIndex INTEGER,
    testIteration INTEGER,
    testType TEXT NOT NULL,
    tag TEXT NOT NULL,
    weight REAL,
    tolerance REAL NOT NULL,
    wfgTargetName TEXT NOT NULL,
    wfgTargetKey INTEGER NOT NULL REFERENCES WfgTarget (recordKey),
    measureType TEXT,
    targetPulses INTEGER,
    targetSeconds REAL,
    targetEnergyDeliver REAL,
    targetIntervalSeconds REAL,
    targetSubIntervalSeconds REAL,
    syncToClock INTEGER,
    metrologyResultKey INTEGER NOT NULL REFERENCES MetrologyResult (recordKey),
    pulses INTEGER,
    seconds REAL,
    energyDelivered REAL,
    subIntervalSeconds REAL,
    intervalMeasured REAL,
    meterMeasured REAL,
    kWhrForward REAL,
    kWhrReverse REAL,
    kW REAL,
    kVarForward REAL,
    kVarReverse REAL,
    cKVar REAL,
    percentError REAL,
    passed INTEGER,
    testError TEXT,
    insertedBy TEXT NOT NULL,
    insertedDateTime DATETIME NOT NULL,
    dirty INTEGER
);
INSERT INTO MeterTestResult_Tmp (
    recordKey, meterSequenceResultKey, testIndex, testIteration, testType, tag, weight, tolerance,
    wfgTargetName, wfgTargetKey, measureType, targetPulses, targetSeconds, targetEnergyDeliver,
    targetIntervalSeconds, targetSubIntervalSeconds, syncToClock, metrologyResultKey, pulses, seconds,
    energyDelivered, subIntervalSeconds, intervalMeasured, meterMeasured, kWhrForward, kWhrReverse, kW,
    kVarForward, kVarReverse, cKVar, percentError, passed, testError, insertedBy, insertedDateTime, dirty)
SELECT
    recordKey, meterSequenceResultKey, testIndex, testIteration, testType, tag, weight, tolerance,
    wfgTargetName, wfgTargetKey, measureType, targetPulses, targetSeconds, targetEnergyDeliver,
    targetIntervalSeconds, targetSubIntervalSeconds, syncToClock, metrologyResultKey, pulses, seconds,
    energyDelivered, subIntervalSeconds, intervalMeasured, meterMeasured, 0, 0, 0, 0, 0, 0, percentError,
    passed, testError, insertedBy, insertedDateTime, dirty
FROM MeterTestResult;
DROP TABLE MeterTestResult;
ALTER TABLE MeterTestResult_Tmp RENAME TO MeterTestResult;
DROP TABLE Version;
CREATE TABLE Version (
    schemaVersion TEXT NOT NULL,
    dbName TEXT NOT NULL
);
INSERT INTO Version (schemaVersion, dbName) VALUES ('4.1.9r', 'Pazzik');
