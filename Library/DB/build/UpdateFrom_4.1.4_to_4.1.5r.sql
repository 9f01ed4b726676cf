-- Schema 4.1.4r to 4.1.5r: sequence reasons.
-- One transaction: a failing statement leaves the file at 4.1.4r.
CREATE TABLE Sequence_Tmp (
    recordKey INTEGER NOT NULL PRIMARY KEY,
    sequenceName TEXT NOT NULL,
    deviceType TEXT NOT NULL,
    service TEXT NOT NULL,
    tolerance REAL,
    iterations INTEGER,
    sequenceReason TEXT,
    testReason TEXT,
    preTestNotes TEXT,
    insertedBy TEXT NOT NULL,
    insertedDateTime DATETIME NOT NULL,
    dirty INTEGER
);
INSERT INTO Sequence_Tmp (
    recordKey, sequenceName, deviceType, service, tolerance, iterations, sequenceReason, testReason,
    preTestNotes, insertedBy, insertedDateTime, dirty)
SELECT
    recordKey, sequenceName, deviceType, service, tolerance, iterations, NULL, testReason, preTestNotes,
    insertedBy, insertedDateTime, dirty
FROM Sequence;
DROP TABLE Sequence;
ALTER TABLE Sequence_Tmp RENAME TO Sequence;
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
    sequenceReason TEXT,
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
    endTime, sequenceReason, testReason, preTestNotes, postTestNotes, gpsLatitude, gpsLongitude, insertedBy,
    insertedDateTime, dirty)
SELECT
    recordKey, sequenceResultId, meterStationKey, meterStationId, meterStationModificationNum,
    meterSequenceResultKey, meterSequenceResultId, ctSequenceResultKeyA, ctSequenceResultIdA,
    ctSequenceResultKeyB, ctSequenceResultIdB, ctSequenceResultKeyC, ctSequenceResultIdC, vtSequenceResultKeyA,
    vtSequenceResultIdA, vtSequenceResultKeyB, vtSequenceResultIdB, vtSequenceResultKeyC, vtSequenceResultIdC,
    service, sequenceName, deviceSerial, deviceModel, deviceSoftwareRev, deviceCalDate, userName, startTime,
    endTime, NULL, testReason, preTestNotes, postTestNotes, gpsLatitude, gpsLongitude, insertedBy,
    insertedDateTime, dirty
FROM MeterStationSequenceResult;
DROP TABLE MeterStationSequenceResult;
ALTER TABLE MeterStationSequenceResult_Tmp RENAME TO MeterStationSequenceResult;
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
    sequenceReason TEXT,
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
    tolerance, averageError, passed, sequenceReason, testReason, preTestNotes, postTestNotes, testLocation,
    insertedBy, insertedDateTime, dirty)
SELECT
    recordKey, sequenceResultId, meterKey, meterSerial, meterModificationNum, service, sequenceName,
    socketSerial, deviceSerial, deviceModel, deviceSoftwareRev, deviceCalDate, userName, startTime, endTime,
    tolerance, averageError, passed, NULL, testReason, preTestNotes, postTestNotes, testLocation, insertedBy,
    insertedDateTime, dirty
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
    sequenceReason TEXT,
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
    deviceSerial, deviceModel, deviceSoftwareRev, deviceCalDate, userName, startTime, endTime, sequenceReason,
    testReason, preTestNotes, postTestNotes, testLocation, yrlTestSystemModel, yrlTestSystemSerial,
    yrlRefXfrmSerial, insertedBy, insertedDateTime, dirty)
SELECT
    recordKey, sequenceResultId, ctKey, ctSerial, ctModificationNum, ctPriNoml, ctSecNoml, sequenceName,
    deviceSerial, deviceModel, deviceSoftwareRev, deviceCalDate, userName, startTime, endTime, NULL, testReason,
    preTestNotes, postTestNotes, testLocation, yrlTestSystemModel, yrlTestSystemSerial, yrlRefXfrmSerial,
    insertedBy, insertedDateTime, dirty
FROM CtSequenceResult;
DROP TABLE CtSequenceResult;
ALTER TABLE CtSequenceResult_Tmp RENAME TO CtSequenceResult;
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
INSERT INTO VtSequenceResult_Tmp (
    recordKey, sequenceResultId, vtKey, vtSerial, vtModificationNum, vtPriNoml, vtSecNoml, sequenceName,
    deviceSerial, deviceModel, deviceSoftwareRev, deviceCalDate, userName, startTime, endTime, sequenceReason,
    testReason, preTestNotes, postTestNotes, testLocation, yrlTestSystemModel, yrlTestSystemSerial,
    yrlRefXfrmModel, yrlRefXfrmSerial, insertedBy, insertedDateTime, dirty)
SELECT
    recordKey, sequenceResultId, vtKey, vtSerial, vtModificationNum, vtPriNoml, vtSecNoml, sequenceName,
    deviceSerial, deviceModel, deviceSoftwareRev, deviceCalDate, userName, startTime, endTime, NULL, testReason,
    preTestNotes, postTestNotes, testLocation, yrlTestSystemModel, yrlTestSystemSerial, yrlRefXfrmModel,
    yrlRefXfrmSerial, insertedBy, insertedDateTime, dirty
FROM VtSequenceResult;
DROP TABLE VtSequenceResult;
ALTER TABLE VtSequenceResult_Tmp RENAME TO VtSequenceResult;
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
    sequenceReason TEXT,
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
    sequenceReason, testReason, preTestNotes, postTestNotes, testLocation, gpsLatitude, gpsLongitude,
    insertedBy, insertedDateTime, dirty)
SELECT
    recordKey, sequenceResultId, evseChargerKey, evseChargerSerial, evseChargerModificationNum, evsePortName,
    sequenceName, deviceSerial, deviceModel, deviceSoftwareRev, deviceCalDate, userName, startTime, endTime,
    NULL, testReason, preTestNotes, postTestNotes, testLocation, gpsLatitude, gpsLongitude, insertedBy,
    insertedDateTime, dirty
FROM EvseSequenceResult;
DROP TABLE EvseSequenceResult;
ALTER TABLE EvseSequenceResult_Tmp RENAME TO EvseSequenceResult;
DROP TABLE Version;
CREATE TABLE Version (
    schemaVersion TEXT NOT NULL,
    dbName TEXT NOT NULL
);
INSERT INTO Version (schemaVersion, dbName) VALUES ('4.1.5r', 'Pazzik');
