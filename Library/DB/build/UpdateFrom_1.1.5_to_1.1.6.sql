-- Schema 1.1.5 to 1.1.6: uniform test column of results.
-- One transaction: a failing statement leaves the file at 1.1.5.
CREATE TABLE AccuracyResults_Tmp (
    AccuracyResultID INTEGER PRIMARY KEY,
    MasterResultID INTEGER NOT NULL REFERENCES MasterResults (MasterResultID),
    TestID INTEGER REFERENCES AccuracyTests (AccuracyTestID),
    RepeatIndex INTEGER,
    Pulses INTEGER,
    Seconds REAL,
    Energy REAL,
    PercentError REAL,
    Pp1Voltage REAL,
    Pp1Current REAL,
    Pp2Voltage REAL,
    Pp2Current REAL,
    Pp3Voltage REAL,
    Pp3Current REAL,
    Passed INTEGER
);
INSERT INTO AccuracyResults_Tmp (
    AccuracyResultID, MasterResultID, TestID, RepeatIndex, Pulses, Seconds, Energy, PercentError, Pp1Voltage,
    Pp1Current, Pp2Voltage, Pp2Current, Pp3Voltage, Pp3Current, Passed)
SELECT
    AccuracyResultID, MasterResultID, AccuracyTestID, RepeatIndex, Pulses, Seconds, Energy, PercentError,
    Pp1Voltage, Pp1Current, Pp2Voltage, Pp2Current, Pp3Voltage, Pp3Current, Passed
FROM AccuracyResults;
DROP TABLE AccuracyResults;
ALTER TABLE AccuracyResults_Tmp RENAME TO AccuracyResults;
CREATE TABLE TimeRunResults_Tmp (
    TimeRunResultID INTEGER PRIMARY KEY,
    MasterResultID INTEGER NOT NULL REFERENCES MasterResults (MasterResultID),
    TestID INTEGER REFERENCES TimeRunTests (TimeRunTestID),
    RepeatIndex INTEGER,
    Energy REAL,
    RegisterStart REAL,
    RegisterEnd REAL,
    Pp1Voltage REAL,
    Pp1Current REAL,
    Pp2Voltage REAL,
    Pp2Current REAL,
    Pp3Voltage REAL,
    Pp3Current REAL,
    Passed INTEGER
);
INSERT INTO TimeRunResults_Tmp (
    TimeRunResultID, MasterResultID, TestID, RepeatIndex, Energy, RegisterStart, RegisterEnd, Pp1Voltage,
    Pp1Current, Pp2Voltage, Pp2Current, Pp3Voltage, Pp3Current, Passed)
SELECT
    TimeRunResultID, MasterResultID, TimeRunTestID, RepeatIndex, Energy, RegisterStart, RegisterEnd, Pp1Voltage,
    Pp1Current, Pp2Voltage, Pp2Current, Pp3Voltage, Pp3Current, Passed
FROM TimeRunResults;
DROP TABLE TimeRunResults;
ALTER TABLE TimeRunResults_Tmp RENAME TO TimeRunResults;
CREATE TABLE DemandResults_Tmp (
    DemandResultID INTEGER PRIMARY KEY,
    MasterResultID INTEGER NOT NULL REFERENCES MasterResults (MasterResultID),
    TestID INTEGER REFERENCES DemandTests (DemandTestID),
    RepeatIndex INTEGER,
    Demand REAL,
    Pp1Voltage REAL,
    Pp1Current REAL,
    Pp2Voltage REAL,
    Pp2Current REAL,
    Pp3Voltage REAL,
    Pp3Current REAL,
    Passed INTEGER
);
INSERT INTO DemandResults_Tmp (
    DemandResultID, MasterResultID, TestID, RepeatIndex, Demand, Pp1Voltage, Pp1Current, Pp2Voltage, Pp2Current,
    Pp3Voltage, Pp3Current, Passed)
SELECT
    DemandResultID, MasterResultID, DemandTestID, RepeatIndex, Demand, Pp1Voltage, Pp1Current, Pp2Voltage,
    Pp2Current, Pp3Voltage, Pp3Current, Passed
FROM DemandResults;
DROP TABLE DemandResults;
ALTER TABLE DemandResults_Tmp RENAME TO DemandResults;
CREATE TABLE DriveResults_Tmp (
    DriveResultID INTEGER PRIMARY KEY,
    MasterResultID INTEGER NOT NULL REFERENCES MasterResults (MasterResultID),
    TestID INTEGER REFERENCES DriveTests (DriveTestID),
    RepeatIndex INTEGER,
    Pp1Voltage REAL,
    Pp1Current REAL,
    Pp2Voltage REAL,
    Pp2Current REAL,
    Pp3Voltage REAL,
    Pp3Current REAL,
    Passed INTEGER
);
INSERT INTO DriveResults_Tmp (
    DriveResultID, MasterResultID, TestID, RepeatIndex, Pp1Voltage, Pp1Current, Pp2Voltage, Pp2Current,
    Pp3Voltage, Pp3Current, Passed)
SELECT
    DriveResultID, MasterResultID, DriveTestID, RepeatIndex, Pp1Voltage, Pp1Current, Pp2Voltage, Pp2Current,
    Pp3Voltage, Pp3Current, Passed
FROM DriveResults;
DROP TABLE DriveResults;
ALTER TABLE DriveResults_Tmp RENAME TO DriveResults;
DELETE FROM Versions;
INSERT INTO Versions (schemaVersion) VALUES ('1.1.6');
