-- Schema 1.1.6 to 1.2.0: meter multiplier and vectorial arithmetic, pass and fail criteria.
-- One transaction: a failing statement leaves the file at 1.1.6.
CREATE TABLE Meters_Tmp (
    MeterID INTEGER PRIMARY KEY,
    SerialNumber TEXT NOT NULL,
    FormID INTEGER REFERENCES Forms (FormID),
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
    MeterID, SerialNumber, FormID, Kh, Kt, TestAmpsID, TestAmps, AccuracyClass, Synced, Multiplier,
    VectorialArithmetic)
SELECT
    MeterID, SerialNumber, FormID, Kh, Kt, TestAmpsID, TestAmps, AccuracyClass, Synced, 1, 0
FROM Meters;
DROP TABLE Meters;
ALTER TABLE Meters_Tmp RENAME TO Meters;
CREATE TABLE MasterResults_Tmp (
    MasterResultID INTEGER PRIMARY KEY,
    MeterID INTEGER REFERENCES Meters (MeterID),
    SequenceID INTEGER REFERENCES Sequences (SequenceID),
    MasterID INTEGER REFERENCES Masters (MasterID),
    StartTime DATETIME,
    EndTime DATETIME,
    UserName TEXT,
    Synced INTEGER,
    PassCriteria REAL,
    FailCriteria REAL,
    AverageError REAL
);
INSERT INTO MasterResults_Tmp (
    MasterResultID, MeterID, SequenceID, MasterID, StartTime, EndTime, UserName, Synced, PassCriteria,
    FailCriteria, AverageError)
SELECT
    MasterResultID, MeterID, SequenceID, MasterID, StartTime, EndTime, UserName, Synced, NULL, NULL, NULL
FROM MasterResults;
DROP TABLE MasterResults;
ALTER TABLE MasterResults_Tmp RENAME TO MasterResults;
DELETE FROM Versions;
INSERT INTO Versions (schemaVersion) VALUES ('1.2.0');
