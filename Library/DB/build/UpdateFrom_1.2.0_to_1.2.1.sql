-- Schema 1.2.0 to 1.2.1: meter base, energy tests, accuracy-result columns.
-- One transaction: a failing statement leaves the file at 1.2.0.
CREATE TABLE Meters_Tmp (
    MeterID INTEGER PRIMARY KEY,
    SerialNumber TEXT NOT NULL,
    FormID INTEGER REFERENCES Forms (FormID),
    Base TEXT,
    Kh REAL,
    Kt REAL,
    TestAmpsID INTEGER REFERENCES TestAmps (TestAmpsID),
    TestAmps REAL,
    AccuracyClass REAL,
    Synced INTEGER,
    Multiplier INTEGER,
    VectorialArithmetic INTEGER
);
INSERT INTO Meters_Tmp (
    MeterID, SerialNumber, FormID, Base, Kh, Kt, TestAmpsID, TestAmps, AccuracyClass, Synced, Multiplier,
    VectorialArithmetic)
SELECT
    MeterID, SerialNumber, FormID,
    (SELECT Base FROM Forms WHERE Forms.FormID = m.FormID),
    Kh, Kt, TestAmpsID, TestAmps, AccuracyClass, Synced, Multiplier, VectorialArithmetic
FROM Meters AS m;
DROP TABLE Meters;
ALTER TABLE Meters_Tmp RENAME TO Meters;

-- Energy delivery tests.
CREATE TABLE EnergyTests (
    EnergyTestID INTEGER PRIMARY KEY,
    SequenceID INTEGER NOT NULL REFERENCES Sequences (SequenceID),
    TestIndex INTEGER,
    WaveformSetupID INTEGER REFERENCES WaveformSetups (WaveformSetupID),
    Energy REAL
);
CREATE TABLE EnergyResults (
    EnergyResultID INTEGER PRIMARY KEY,
    MasterResultID INTEGER NOT NULL REFERENCES MasterResults (MasterResultID),
    TestID INTEGER REFERENCES EnergyTests (EnergyTestID),
    RepeatIndex INTEGER,
    Energy REAL,
    Pp1Voltage REAL,
    Pp1Current REAL,
    Pp2Voltage REAL,
    Pp2Current REAL,
    Pp3Voltage REAL,
    Pp3Current REAL,
    Passed INTEGER
);
CREATE TABLE AccuracyResults_Tmp (
    AccuracyResultID INTEGER PRIMARY KEY,
    MasterResultID INTEGER NOT NULL REFERENCES MasterResults (MasterResultID),
    TestID INTEGER REFERENCES AccuracyTests (AccuracyTestID),
    RepeatIndex INTEGER,
    PulseCount INTEGER,
    ElapsedSeconds REAL,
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
    AccuracyResultID, MasterResultID, TestID, RepeatIndex, PulseCount, ElapsedSeconds, Energy, PercentError,
    Pp1Voltage, Pp1Current, Pp2Voltage, Pp2Current, Pp3Voltage, Pp3Current, Passed)
SELECT
    AccuracyResultID, MasterResultID, TestID, RepeatIndex, Pulses, Seconds, Energy, PercentError, Pp1Voltage,
    Pp1Current, Pp2Voltage, Pp2Current, Pp3Voltage, Pp3Current, Passed
FROM AccuracyResults;
DROP TABLE AccuracyResults;
ALTER TABLE AccuracyResults_Tmp RENAME TO AccuracyResults;
DELETE FROM Versions;
INSERT INTO Versions (schemaVersion) VALUES ('1.2.1');
