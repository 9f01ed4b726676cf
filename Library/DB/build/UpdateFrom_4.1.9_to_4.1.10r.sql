-- Schema 4.1.9r to 4.1.10r: reference transformer model of CT results, integer default ratio of VTs, test setup columns.
-- One transaction: a failing statement leaves the file at 4.1.9r.
CREATE TABLE CtSequenceResult_Tmp (
    recordKey INTEGER NOT NULL PRIMARY KEY,
    sequenceResultId TEXT NOT NULL,
    ctKey INTEGER NOT NULL REFERENCES Ct (recordKey),
    ctSerial TEXT NOT NULL,
    ctModificationNum INTEGER,
    ctPriNoml REAL,
    ctSecNoml REAL,
    sequenceName TEXT NOT NULL,
    deviceSerial TEXT NOT NULL,
    deviceModel TEXT NOT NULL,
    deviceSoftwareRev TEXT NOT NULL,
    deviceCalDate DATETIME NOT NULL,
    userName TEXT NOT NULL,
    startTime DATETIME NOT NULL,
    endTime DATETIME NOT NULL,
    sequenceReason TEXT,
    testReason TEXT,
    preTestNotes TEXT,
    postTestNotes TEXT,
    testLocation TEXT,
    yrlTestSystemModel TEXT,
    yrlTestSystemSerial TEXT,
    yrlRefXfrmModel TEXT,
    yrlRefXfrmSerial TEXT,
    insertedBy TEXT NOT NULL,
    insertedDateTime DATETIME NOT NULL,
    dirty INTEGER
);
INSERT INTO CtSequenceResult_Tmp (
    recordKey, sequenceResultId, ctKey, ctSerial, ctModificationNum, ctPriNoml, ctSecNoml, sequenceName,
    deviceSerial, deviceModel, deviceSoftwareRev, deviceCalDate, userName, startTime, endTime, sequenceReason,
    testReason, preTestNotes, postTestNotes, testLocation, yrlTestSystemModel, yrlTestSystemSerial,
    yrlRefXfrmModel, yrlRefXfrmSerial, insertedBy, insertedDateTime, dirty)
SELECT
    recordKey, sequenceResultId, ctKey, ctSerial, ctModificationNum, ctPriNoml, ctSecNoml, sequenceName,
    deviceSerial, deviceModel, deviceSoftwareRev, deviceCalDate, userName, startTime, endTime, sequenceReason,
    testReason, preTestNotes, postTestNotes, testLocation, yrlTestSystemModel, yrlTestSystemSerial, NULL,
    yrlRefXfrmSerial, insertedBy, insertedDateTime, dirty
FROM CtSequenceResult;
DROP TABLE CtSequenceResult;
ALTER TABLE CtSequenceResult_Tmp RENAME TO CtSequenceResult;
CREATE TABLE Vt_Tmp (
    recordKey INTEGER NOT NULL PRIMARY KEY,
    vtSerial TEXT NOT NULL,
    vtModel TEXT,
    vtManufacturer TEXT,
    vtDefaultRatioIndex INTEGER NOT NULL,
    isRef INTEGER,
    vtNotes TEXT,
    vtRetired INTEGER,
    modificationNum INTEGER,
    revReason TEXT,
    previousKey INTEGER,
    insertedBy TEXT NOT NULL,
    insertedDateTime DATETIME NOT NULL,
    dirty INTEGER
);
INSERT INTO Vt_Tmp (
    recordKey, vtSerial, vtModel, vtManufacturer, vtDefaultRatioIndex, isRef, vtNotes, vtRetired,
    modificationNum, revReason, previousKey, insertedBy, insertedDateTime, dirty)
SELECT
    recordKey, vtSerial, vtModel, vtManufacturer,
    CAST(vtDefaultRatioIndex AS INTEGER),
    isRef, vtNotes, vtRetired, modificationNum, revReason, previousKey, insertedBy, insertedDateTime, dirty
FROM Vt;
DROP TABLE Vt;
ALTER TABLE Vt_Tmp RENAME TO Vt;

-- What the test setup pages show of CT, VT and EVSE tests; appended, as the repair of
-- files already at 4.1.10r appends them.
ALTER TABLE TestSetup ADD COLUMN xfrmTargetBurden TEXT;
ALTER TABLE TestSetup ADD COLUMN xfrmTargetSec REAL;
ALTER TABLE TestSetup ADD COLUMN evseSimIs800Vdc INTEGER;
-- Result values shown to the user: demagnetisation readings and the charging session.
ALTER TABLE CtTestResult ADD COLUMN measuredCurrent TEXT;
ALTER TABLE EvseTestResult ADD COLUMN testStatus TEXT;
ALTER TABLE EvseTestResult ADD COLUMN simIs800Vdc INTEGER;
ALTER TABLE EvseTestResult ADD COLUMN evseMaxCurrent REAL;
ALTER TABLE EvseTestResult ADD COLUMN evseMaxVoltage REAL;
ALTER TABLE EvseTestResult ADD COLUMN liveMaxCurrent REAL;
ALTER TABLE EvseTestResult ADD COLUMN liveMaxVoltage REAL;
ALTER TABLE EvseTestResult ADD COLUMN protocolUsed TEXT;
ALTER TABLE EvseTestResult ADD COLUMN powerFactor REAL;
DROP TABLE Version;
CREATE TABLE Version (
    schemaVersion TEXT NOT NULL,
    dbName TEXT NOT NULL
);
INSERT INTO Version (schemaVersion, dbName) VALUES ('4.1.10r', 'Pazzik');
