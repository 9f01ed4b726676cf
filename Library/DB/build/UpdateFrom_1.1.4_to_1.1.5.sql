-- Schema 1.1.4 to 1.1.5: repeat index and power-pair values of results.
-- One transaction: a failing statement leaves the file at 1.1.4.
CREATE TABLE AccuracyResults_Tmp (
    AccuracyResultID INTEGER PRIMARY KEY,
    MasterResultID INTEGER NOT NULL REFERENCES MasterResults (MasterResultID),
    AccuracyTestID INTEGER REFERENCES AccuracyTests (AccuracyTestID),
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
    AccuracyResultID, MasterResultID, AccuracyTestID, RepeatIndex, Pulses, Seconds, Energy, PercentError,
    Pp1Voltage, Pp1Current, Pp2Voltage, Pp2Current, Pp3Voltage, Pp3Current, Passed)
SELECT
    AccuracyResultID, MasterResultID, AccuracyTestID, 0, Pulses, Seconds, Energy, PercentError, NULL, NULL,
    NULL, NULL, NULL, NULL, Passed
FROM AccuracyResults;
DROP TABLE AccuracyResults;
ALTER TABLE AccuracyResults_Tmp RENAME TO AccuracyResults;
CREATE TABLE TimeRunResults_Tmp (
    TimeRunResultID INTEGER PRIMARY KEY,
    MasterResultID INTEGER NOT NULL REFERENCES MasterResults (MasterResultID),
    TimeRunTestID INTEGER REFERENCES TimeRunTests (TimeRunTestID),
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
    TimeRunResultID, MasterResultID, TimeRunTestID, RepeatIndex, Energy, RegisterStart, RegisterEnd, Pp1Voltage,
    Pp1Current, Pp2Voltage, Pp2Current, Pp3Voltage, Pp3Current, Passed)
SELECT
    TimeRunResultID, MasterResultID, TimeRunTestID, 0, Energy, RegisterStart, RegisterEnd, NULL, NULL, NULL,
    NULL, NULL, NULL, Passed
FROM TimeRunResults;
DROP TABLE TimeRunResults;
ALTER TABLE TimeRunResults_Tmp RENAME TO TimeRunResults;
CREATE TABLE DemandResults_Tmp (
    DemandResultID INTEGER PRIMARY KEY,
    MasterResultID INTEGER NOT NULL REFERENCES MasterResults (MasterResultID),
    DemandTestID INTEGER REFERENCES DemandTests (DemandTestID),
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
    DemandResultID, MasterResultID, DemandTestID, RepeatIndex, Demand, Pp1Voltage, Pp1Current, Pp2Voltage,
    Pp2Current, Pp3Voltage, Pp3Current, Passed)
SELECT
    DemandResultID, MasterResultID, DemandTestID, 0, Demand, NULL, NULL, NULL, NULL, NULL, NULL, Passed
FROM DemandResults;
DROP TABLE DemandResults;
ALTER TABLE DemandResults_Tmp RENAME TO DemandResults;
CREATE TABLE DriveResults_Tmp (
    DriveResultID INTEGER PRIMARY KEY,
    MasterResultID INTEGER NOT NULL REFERENCES MasterResults (MasterResultID),
    DriveTestID INTEGER REFERENCES DriveTests (DriveTestID),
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
    DriveResultID, MasterResultID, DriveTestID, RepeatIndex, Pp1Voltage, Pp1Current, Pp2Voltage, Pp2Current,
    Pp3Voltage, Pp3Current, Passed)
SELECT
    DriveResultID, MasterResultID, DriveTestID, 0, NULL, NULL, NULL, NULL, NULL, NULL, Passed
FROM DriveResults;
DROP TABLE DriveResults;
ALTER TABLE DriveResults_Tmp RENAME TO DriveResults;
DELETE FROM Versions;
INSERT INTO Versions (schemaVersion) VALUES ('1.1.5');
