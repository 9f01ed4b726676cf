-- Schema 4.1.0r to 4.1.1r: notes and reasons, PT tables named VT.
-- One transaction: a failing statement leaves the file at 4.1.0r.

-- Reasons and notes of sequences and sequence results.
CREATE TABLE Sequence_Tmp (
    recordKey INTEGER NOT NULL PRIMARY KEY,
    sequenceName TEXT NOT NULL,
    deviceType TEXT NOT NULL,
    service TEXT NOT NULL,
    tolerance REAL,
    iterations INTEGER,
    testReason TEXT,
    preTestNotes TEXT,
    insertedBy TEXT NOT NULL,
    insertedDateTime DATETIME NOT NULL,
    dirty INTEGER
);
INSERT INTO Sequence_Tmp (
    recordKey, sequenceName, deviceType, service, tolerance, iterations, testReason, preTestNotes, insertedBy,
    insertedDateTime, dirty)
SELECT
    recordKey, sequenceName, deviceType, service, tolerance, iterations, NULL, NULL, insertedBy,
    insertedDateTime, dirty
FROM Sequence;
DROP TABLE Sequence;
ALTER TABLE Sequence_Tmp RENAME TO Sequence;
CREATE TABLE MeterSequenceResult_Tmp (
    recordKey INTEGER NOT NULL PRIMARY KEY,
    sequenceResultId TEXT NOT NULL,
    meterKey INTEGER NOT NULL REFERENCES Meter (recordKey),
    meterSerial TEXT NOT NULL,
    meterModificationNum INTEGER,
    service TEXT NOT NULL,
    sequenceName TEXT NOT NULL,
    socketSerial TEXT NOT NULL,
    deviceSerial TEXT NOT NULL,
    deviceModel TEXT NOT NULL,
    deviceSoftwareRev TEXT NOT NULL,
    deviceCalDate DATETIME NOT NULL,
    userName TEXT NOT NULL,
    startTime DATETIME NOT NULL,
    endTime DATETIME NOT NULL,
    tolerance REAL NOT NULL,
    averageError REAL,
    passed INTEGER,
    testReason TEXT,
    preTestNotes TEXT,
    postTestNotes TEXT,
    testLocation TEXT,
    insertedBy TEXT NOT NULL,
    insertedDateTime DATETIME NOT NULL,
    dirty INTEGER
);
INSERT INTO MeterSequenceResult_Tmp (
    recordKey, sequenceResultId, meterKey, meterSerial, meterModificationNum, service, sequenceName,
    socketSerial, deviceSerial, deviceModel, deviceSoftwareRev, deviceCalDate, userName, startTime, endTime,
    tolerance, averageError, passed, testReason, preTestNotes, postTestNotes, testLocation, insertedBy,
    insertedDateTime, dirty)
SELECT
    recordKey, sequenceResultId, meterKey, meterSerial, meterModificationNum, service, sequenceName,
    socketSerial, deviceSerial, deviceModel, deviceSoftwareRev, deviceCalDate, userName, startTime, endTime,
    tolerance, averageError, passed, testReason, NULL, NULL, testLocation, insertedBy, insertedDateTime, dirty
FROM MeterSequenceResult;
DROP TABLE MeterSequenceResult;
ALTER TABLE MeterSequenceResult_Tmp RENAME TO MeterSequenceResult;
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
    testReason TEXT,
    preTestNotes TEXT,
    postTestNotes TEXT,
    testLocation TEXT,
    yrlTestSystemModel TEXT,
    yrlTestSystemSerial TEXT,
    yrlRefXfrmSerial TEXT,
    insertedBy TEXT NOT NULL,
    insertedDateTime DATETIME NOT NULL,
    dirty INTEGER
);
INSERT INTO CtSequenceResult_Tmp (
    recordKey, sequenceResultId, ctKey, ctSerial, ctModificationNum, ctPriNoml, ctSecNoml, sequenceName,
    deviceSerial, deviceModel, deviceSoftwareRev, deviceCalDate, userName, startTime, endTime, testReason,
    preTestNotes, postTestNotes, testLocation, yrlTestSystemModel, yrlTestSystemSerial, yrlRefXfrmSerial,
    insertedBy, insertedDateTime, dirty)
SELECT
    recordKey, sequenceResultId, ctKey, ctSerial, ctModificationNum, ctPriNoml, ctSecNoml, sequenceName,
    deviceSerial, deviceModel, deviceSoftwareRev, deviceCalDate, userName, startTime, endTime, testReason, NULL,
    NULL, testLocation, yrlTestSystemModel, yrlTestSystemSerial, yrlRefXfrmSerial, insertedBy, insertedDateTime,
    dirty
FROM CtSequenceResult;
DROP TABLE CtSequenceResult;
ALTER TABLE CtSequenceResult_Tmp RENAME TO CtSequenceResult;
CREATE TABLE EvseSequenceResult_Tmp (
    recordKey INTEGER NOT NULL PRIMARY KEY,
    sequenceResultId TEXT NOT NULL,
    evseChargerKey INTEGER NOT NULL REFERENCES EvseCharger (recordKey),
    evseChargerSerial TEXT NOT NULL,
    evseChargerModificationNum INTEGER,
    evsePortName TEXT NOT NULL,
    sequenceName TEXT NOT NULL,
    deviceSerial TEXT NOT NULL,
    deviceModel TEXT NOT NULL,
    deviceSoftwareRev TEXT NOT NULL,
    deviceCalDate DATETIME NOT NULL,
    userName TEXT NOT NULL,
    startTime DATETIME NOT NULL,
    endTime DATETIME NOT NULL,
    testReason TEXT,
    preTestNotes TEXT,
    postTestNotes TEXT,
    testLocation TEXT,
    gpsLatitude REAL,
    gpsLongitude REAL,
    insertedBy TEXT NOT NULL,
    insertedDateTime DATETIME NOT NULL,
    dirty INTEGER
);
INSERT INTO EvseSequenceResult_Tmp (
    recordKey, sequenceResultId, evseChargerKey, evseChargerSerial, evseChargerModificationNum, evsePortName,
    sequenceName, deviceSerial, deviceModel, deviceSoftwareRev, deviceCalDate, userName, startTime, endTime,
    testReason, preTestNotes, postTestNotes, testLocation, gpsLatitude, gpsLongitude, insertedBy,
    insertedDateTime, dirty)
SELECT
    recordKey, sequenceResultId, evseChargerKey, evseChargerSerial, evseChargerModificationNum, evsePortName,
    sequenceName, deviceSerial, deviceModel, deviceSoftwareRev, deviceCalDate, userName, startTime, endTime,
    testReason, NULL, NULL, testLocation, gpsLatitude, gpsLongitude, insertedBy, insertedDateTime, dirty
FROM EvseSequenceResult;
DROP TABLE EvseSequenceResult;
ALTER TABLE EvseSequenceResult_Tmp RENAME TO EvseSequenceResult;

-- Potential transformers are called voltage transformers.
CREATE TABLE Vt_Tmp (
    recordKey INTEGER NOT NULL PRIMARY KEY,
    vtSerial TEXT NOT NULL,
    vtModel TEXT,
    vtManufacturer TEXT,
    vtDefaultRatioIndex REAL NOT NULL,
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
    recordKey, ptSerial, ptModel, ptManufacturer, ptDefaultRatioIndex, isRef, ptNotes, ptRetired,
    modificationNum, revReason, previousKey, insertedBy, insertedDateTime, dirty
FROM Pt;
DROP TABLE Pt;
ALTER TABLE Vt_Tmp RENAME TO Vt;
CREATE TABLE VtRatio_Tmp (
    vtKey INTEGER NOT NULL REFERENCES Vt (recordKey),
    vtRatioIndex INTEGER NOT NULL,
    priNoml REAL NOT NULL,
    secNoml REAL NOT NULL,
    accClass TEXT NOT NULL,
    burdenClass TEXT NOT NULL
);
INSERT INTO VtRatio_Tmp (
    vtKey, vtRatioIndex, priNoml, secNoml, accClass, burdenClass)
SELECT
    ptKey, ptRatioIndex, priNoml, secNoml, accClass, burdenClass
FROM PtRatio;
DROP TABLE PtRatio;
ALTER TABLE VtRatio_Tmp RENAME TO VtRatio;
CREATE TABLE VtLibrary_Tmp (
    recordKey INTEGER NOT NULL PRIMARY KEY,
    vtModel TEXT,
    vtManufacturer TEXT,
    vtDefaultRatioIndex REAL NOT NULL,
    insertedBy TEXT NOT NULL,
    insertedDateTime DATETIME NOT NULL,
    dirty INTEGER
);
INSERT INTO VtLibrary_Tmp (
    recordKey, vtModel, vtManufacturer, vtDefaultRatioIndex, insertedBy, insertedDateTime, dirty)
SELECT
    recordKey, ptModel, ptManufacturer, ptDefaultRatioIndex, insertedBy, insertedDateTime, dirty
FROM PtLibrary;
DROP TABLE PtLibrary;
ALTER TABLE VtLibrary_Tmp RENAME TO VtLibrary;
CREATE TABLE VtLibraryRatio_Tmp (
    vtLibraryKey INTEGER NOT NULL REFERENCES VtLibrary (recordKey),
    vtRatioIndex INTEGER NOT NULL,
    priNoml REAL NOT NULL,
    secNoml REAL NOT NULL,
    accClass TEXT NOT NULL,
    burdenClass TEXT NOT NULL
);
INSERT INTO VtLibraryRatio_Tmp (
    vtLibraryKey, vtRatioIndex, priNoml, secNoml, accClass, burdenClass)
SELECT
    ptLibraryKey, ptRatioIndex, priNoml, secNoml, accClass, burdenClass
FROM PtLibraryRatio;
DROP TABLE PtLibraryRatio;
ALTER TABLE VtLibraryRatio_Tmp RENAME TO VtLibraryRatio;
CREATE TABLE VtSequenceResult_Tmp (
    recordKey INTEGER NOT NULL PRIMARY KEY,
    sequenceResultId TEXT NOT NULL,
    vtKey INTEGER NOT NULL REFERENCES Vt (recordKey),
    vtSerial TEXT NOT NULL,
    vtModificationNum INTEGER,
    vtPriNoml REAL,
    vtSecNoml REAL,
    sequenceName TEXT NOT NULL,
    deviceSerial TEXT NOT NULL,
    deviceModel TEXT NOT NULL,
    deviceSoftwareRev TEXT NOT NULL,
    deviceCalDate DATETIME NOT NULL,
    userName TEXT NOT NULL,
    startTime DATETIME NOT NULL,
    endTime DATETIME NOT NULL,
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
INSERT INTO VtSequenceResult_Tmp (
    recordKey, sequenceResultId, vtKey, vtSerial, vtModificationNum, vtPriNoml, vtSecNoml, sequenceName,
    deviceSerial, deviceModel, deviceSoftwareRev, deviceCalDate, userName, startTime, endTime, testReason,
    preTestNotes, postTestNotes, testLocation, yrlTestSystemModel, yrlTestSystemSerial, yrlRefXfrmModel,
    yrlRefXfrmSerial, insertedBy, insertedDateTime, dirty)
SELECT
    recordKey, sequenceResultId, ptKey, ptSerial, ptModificationNum, ptPriNoml, ptSecNoml, sequenceName,
    deviceSerial, deviceModel, deviceSoftwareRev, deviceCalDate, userName, startTime, endTime, testReason, NULL,
    NULL, testLocation, yrlTestSystemModel, yrlTestSystemSerial, yrlRefXfrmModel, yrlRefXfrmSerial, insertedBy,
    insertedDateTime, dirty
FROM PtSequenceResult;
DROP TABLE PtSequenceResult;
ALTER TABLE VtSequenceResult_Tmp RENAME TO VtSequenceResult;
CREATE TABLE VtTestResult_Tmp (
    recordKey INTEGER NOT NULL PRIMARY KEY,
    vtSequenceResultKey INTEGER NOT NULL REFERENCES VtSequenceResult (recordKey),
    testIndex INTEGER,
    testIteration INTEGER,
    testType TEXT NOT NULL,
    probeSerial TEXT,
    probeModel TEXT,
    probeSoftwareRev TEXT,
    probeCalDate DATETIME,
    accClassMultiplier REAL,
    passed INTEGER,
    testError TEXT,
    insertedBy TEXT NOT NULL,
    insertedDateTime DATETIME NOT NULL,
    dirty INTEGER
);
INSERT INTO VtTestResult_Tmp (
    recordKey, vtSequenceResultKey, testIndex, testIteration, testType, probeSerial, probeModel,
    probeSoftwareRev, probeCalDate, accClassMultiplier, passed, testError, insertedBy, insertedDateTime, dirty)
SELECT
    recordKey, ptSequenceResultKey, testIndex, testIteration, testType, probeSerial, probeModel,
    probeSoftwareRev, probeCalDate, accClassMultiplier, passed, testError, insertedBy, insertedDateTime, dirty
FROM PtTestResult;
DROP TABLE PtTestResult;
ALTER TABLE VtTestResult_Tmp RENAME TO VtTestResult;
CREATE TABLE VtBurdenAndRatioMeasurement_Tmp (
    recordKey INTEGER NOT NULL PRIMARY KEY,
    vtTestResultKey INTEGER NOT NULL REFERENCES VtTestResult (recordKey),
    isComparator INTEGER,
    priVoltage REAL,
    secVoltage REAL,
    targetBurden TEXT,
    measuredBurden TEXT,
    yrlIsUsingMeasured INTEGER,
    rcf REAL,
    deltaPhase REAL,
    computedAccClass REAL,
    insertedBy TEXT NOT NULL,
    insertedDateTime DATETIME NOT NULL,
    dirty INTEGER
);
INSERT INTO VtBurdenAndRatioMeasurement_Tmp (
    recordKey, vtTestResultKey, isComparator, priVoltage, secVoltage, targetBurden, measuredBurden,
    yrlIsUsingMeasured, rcf, deltaPhase, computedAccClass, insertedBy, insertedDateTime, dirty)
SELECT
    recordKey, ptTestResultKey, isComparator, priVoltage, secVoltage, targetBurden, measuredBurden,
    yrlIsUsingMeasured, rcf, deltaPhase, computedAccClass, insertedBy, insertedDateTime, dirty
FROM PtBurdenAndRatioMeasurement;
DROP TABLE PtBurdenAndRatioMeasurement;
ALTER TABLE VtBurdenAndRatioMeasurement_Tmp RENAME TO VtBurdenAndRatioMeasurement;
CREATE TABLE MeterStation_Tmp (
    recordKey INTEGER NOT NULL PRIMARY KEY,
    meterStationId TEXT NOT NULL,
    siteKey INTEGER NOT NULL REFERENCES Site (recordKey),
    siteName TEXT NOT NULL,
    siteModificationNum INTEGER,
    meterKey INTEGER NOT NULL REFERENCES Meter (recordKey),
    meterSerial TEXT NOT NULL,
    meterModificationNum INTEGER,
    ctKeyA INTEGER NOT NULL REFERENCES Ct (recordKey),
    ctSerialA TEXT NOT NULL,
    ctModificationNumA INTEGER,
    ctKeyB INTEGER REFERENCES Ct (recordKey),
    ctSerialB TEXT,
    ctModificationNumB INTEGER,
    ctKeyC INTEGER REFERENCES Ct (recordKey),
    ctSerialC TEXT,
    ctModificationNumC INTEGER,
    vtKeyA INTEGER REFERENCES Vt (recordKey),
    vtSerialA TEXT,
    vtModificationNumA INTEGER,
    vtKeyB INTEGER REFERENCES Vt (recordKey),
    vtSerialB TEXT,
    vtModificationNumB INTEGER,
    vtKeyC INTEGER REFERENCES Vt (recordKey),
    vtSerialC TEXT,
    vtModificationNumC INTEGER,
    customerName TEXT,
    defaultSequence TEXT,
    stationService TEXT NOT NULL,
    stationCalPeriod INTEGER,
    stationNotes TEXT,
    modificationNum INTEGER,
    revReason TEXT,
    previousKey INTEGER,
    insertedBy TEXT NOT NULL,
    insertedDateTime DATETIME NOT NULL,
    dirty INTEGER
);
INSERT INTO MeterStation_Tmp (
    recordKey, meterStationId, siteKey, siteName, siteModificationNum, meterKey, meterSerial,
    meterModificationNum, ctKeyA, ctSerialA, ctModificationNumA, ctKeyB, ctSerialB, ctModificationNumB, ctKeyC,
    ctSerialC, ctModificationNumC, vtKeyA, vtSerialA, vtModificationNumA, vtKeyB, vtSerialB, vtModificationNumB,
    vtKeyC, vtSerialC, vtModificationNumC, customerName, defaultSequence, stationService, stationCalPeriod,
    stationNotes, modificationNum, revReason, previousKey, insertedBy, insertedDateTime, dirty)
SELECT
    recordKey, meterStationId, siteKey, siteName, siteModificationNum, meterKey, meterSerial,
    meterModificationNum, ctKeyA, ctSerialA, ctModificationNumA, ctKeyB, ctSerialB, ctModificationNumB, ctKeyC,
    ctSerialC, ctModificationNumC, ptKeyA, ptSerialA, ptModificationNumA, ptKeyB, ptSerialB, ptModificationNumB,
    ptKeyC, ptSerialC, ptModificationNumC, customerName, defaultSequence, stationService, stationCalPeriod,
    stationNotes, modificationNum, revReason, previousKey, insertedBy, insertedDateTime, dirty
FROM MeterStation;
DROP TABLE MeterStation;
ALTER TABLE MeterStation_Tmp RENAME TO MeterStation;
CREATE TABLE MeterStationSequenceResult_Tmp (
    recordKey INTEGER NOT NULL PRIMARY KEY,
    sequenceResultId TEXT NOT NULL,
    meterStationKey INTEGER NOT NULL REFERENCES MeterStation (recordKey),
    meterStationId TEXT NOT NULL,
    meterStationModificationNum INTEGER,
    meterSequenceResultKey INTEGER REFERENCES MeterSequenceResult (recordKey),
    meterSequenceResultId TEXT,
    ctSequenceResultKeyA INTEGER REFERENCES CtSequenceResult (recordKey),
    ctSequenceResultIdA TEXT,
    ctSequenceResultKeyB INTEGER REFERENCES CtSequenceResult (recordKey),
    ctSequenceResultIdB TEXT,
    ctSequenceResultKeyC INTEGER REFERENCES CtSequenceResult (recordKey),
    ctSequenceResultIdC TEXT,
    vtSequenceResultKeyA INTEGER REFERENCES VtSequenceResult (recordKey),
    vtSequenceResultIdA TEXT,
    vtSequenceResultKeyB INTEGER REFERENCES VtSequenceResult (recordKey),
    vtSequenceResultIdB TEXT,
    vtSequenceResultKeyC INTEGER REFERENCES VtSequenceResult (recordKey),
    vtSequenceResultIdC TEXT,
    service TEXT NOT NULL,
    sequenceName TEXT NOT NULL,
    deviceSerial TEXT NOT NULL,
    deviceModel TEXT NOT NULL,
    deviceSoftwareRev TEXT NOT NULL,
    deviceCalDate DATETIME NOT NULL,
    userName TEXT NOT NULL,
    startTime DATETIME NOT NULL,
    endTime DATETIME NOT NULL,
    testReason TEXT,
    preTestNotes TEXT,
    postTestNotes TEXT,
    gpsLatitude REAL,
    gpsLongitude REAL,
    insertedBy TEXT NOT NULL,
    insertedDateTime DATETIME NOT NULL,
    dirty INTEGER
);
INSERT INTO MeterStationSequenceResult_Tmp (
    recordKey, sequenceResultId, meterStationKey, meterStationId, meterStationModificationNum,
    meterSequenceResultKey, meterSequenceResultId, ctSequenceResultKeyA, ctSequenceResultIdA,
    ctSequenceResultKeyB, ctSequenceResultIdB, ctSequenceResultKeyC, ctSequenceResultIdC, vtSequenceResultKeyA,
    vtSequenceResultIdA, vtSequenceResultKeyB, vtSequenceResultIdB, vtSequenceResultKeyC, vtSequenceResultIdC,
    service, sequenceName, deviceSerial, deviceModel, deviceSoftwareRev, deviceCalDate, userName, startTime,
    endTime, testReason, preTestNotes, postTestNotes, gpsLatitude, gpsLongitude, insertedBy, insertedDateTime,
    dirty)
SELECT
    recordKey, sequenceResultId, meterStationKey, meterStationId, meterStationModificationNum,
    meterSequenceResultKey, meterSequenceResultId, ctSequenceResultKeyA, ctSequenceResultIdA,
    ctSequenceResultKeyB, ctSequenceResultIdB, ctSequenceResultKeyC, ctSequenceResultIdC, ptSequenceResultKeyA,
    ptSequenceResultIdA, ptSequenceResultKeyB, ptSequenceResultIdB, ptSequenceResultKeyC, ptSequenceResultIdC,
    service, sequenceName, deviceSerial, deviceModel, deviceSoftwareRev, deviceCalDate, userName, startTime,
    endTime, testReason, NULL, NULL, gpsLatitude, gpsLongitude, insertedBy, insertedDateTime, dirty
FROM MeterStationSequenceResult;
DROP TABLE MeterStationSequenceResult;
ALTER TABLE MeterStationSequenceResult_Tmp RENAME TO MeterStationSequenceResult;

-- Waveform target names outside the known load points become the advanced setup.
UPDATE MeterTestResult SET wfgTargetName = 'ADV'
WHERE wfgTargetName NOT IN ('CL', 'FL', 'LL', 'PF', 'PFL', 'RFL', 'RLL', 'ADV', 'CR', 'AFL', 'ALL', 'APF', 'APFL', 'BFL', 'BLL', 'BPF', 'BPFL', 'CFL', 'CLL', 'CPF', 'CPFL');
DROP TABLE Version;
CREATE TABLE Version (
    schemaVersion TEXT NOT NULL,
    dbName TEXT NOT NULL
);
INSERT INTO Version (schemaVersion, dbName) VALUES ('4.1.1r', 'Pazzik');
