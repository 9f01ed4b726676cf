-- Schema 1.2.1 to 1.2.2: accuracy-result energy column.
-- One transaction: a failing statement leaves the file at 1.2.1.
CREATE TABLE AccuracyResults_Tmp (
    AccuracyResultID INTEGER PRIMARY KEY,
    MasterResultID INTEGER NOT NULL REFERENCES MasterResults (MasterResultID),
    TestID INTEGER REFERENCES AccuracyTests (AccuracyTestID),
    RepeatIndex INTEGER,
    PulseCount INTEGER,
    ElapsedSeconds REAL,
    EnergyWh REAL,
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
    AccuracyResultID, MasterResultID, TestID, RepeatIndex, PulseCount, ElapsedSeconds, EnergyWh, PercentError,
    Pp1Voltage, Pp1Current, Pp2Voltage, Pp2Current, Pp3Voltage, Pp3Current, Passed)
SELECT
    AccuracyResultID, MasterResultID, TestID, RepeatIndex, PulseCount, ElapsedSeconds, Energy, PercentError,
    Pp1Voltage, Pp1Current, Pp2Voltage, Pp2Current, Pp3Voltage, Pp3Current, Passed
FROM AccuracyResults;
DROP TABLE AccuracyResults;
ALTER TABLE AccuracyResults_Tmp RENAME TO AccuracyResults;
DELETE FROM Versions;
INSERT INTO Versions (schemaVersion) VALUES ('1.2.2');
