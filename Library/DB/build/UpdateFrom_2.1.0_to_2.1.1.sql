-- Schema 2.1.0 to 2.1.1: unique sequence names, burden classes as text, meter voltage.
-- One transaction: a failing statement leaves the file at 2.1.0.
CREATE TABLE PzSequences_Tmp (
    SequenceID INTEGER PRIMARY KEY,
    SequenceName TEXT NOT NULL UNIQUE,
    ServiceName TEXT,
    Tolerance REAL
);
INSERT INTO PzSequences_Tmp (
    SequenceID, SequenceName, ServiceName, Tolerance)
SELECT
    SequenceID, SequenceName, ServiceName, Tolerance
FROM PzSequences;
DROP TABLE PzSequences;
ALTER TABLE PzSequences_Tmp RENAME TO PzSequences;
CREATE TABLE KvSequences_Tmp (
    SequenceID INTEGER PRIMARY KEY,
    SequenceName TEXT NOT NULL UNIQUE,
    ServiceName TEXT NOT NULL,
    Tolerance REAL
);
INSERT INTO KvSequences_Tmp (
    SequenceID, SequenceName, ServiceName, Tolerance)
SELECT
    SequenceID, SequenceName, ServiceName, Tolerance
FROM KvSequences;
DROP TABLE KvSequences;
ALTER TABLE KvSequences_Tmp RENAME TO KvSequences;
CREATE TABLE KvCtBurdenTests_Tmp (
    TestID INTEGER PRIMARY KEY,
    SequenceID INTEGER NOT NULL REFERENCES KvSequences (SequenceID),
    TestIndex INTEGER,
    BurdenWithRatio INTEGER,
    Burden REAL,
    AccuracyClass TEXT,
    BurdenClass TEXT,
    UserLimitLow REAL,
    UserLimitHigh REAL,
    IncludeBurden INTEGER
);
INSERT INTO KvCtBurdenTests_Tmp (
    TestID, SequenceID, TestIndex, BurdenWithRatio, Burden, AccuracyClass, BurdenClass, UserLimitLow,
    UserLimitHigh, IncludeBurden)
SELECT
    TestID, SequenceID, TestIndex, BurdenWithRatio, Burden, AccuracyClass,
    CAST(BurdenClass AS TEXT),
    UserLimitLow, UserLimitHigh, 0
FROM KvCtBurdenTests;
DROP TABLE KvCtBurdenTests;
ALTER TABLE KvCtBurdenTests_Tmp RENAME TO KvCtBurdenTests;
CREATE TABLE WaveformTargets_Tmp (
    WaveformTargetID INTEGER PRIMARY KEY,
    Va REAL,
    Vb REAL,
    Vc REAL,
    Ia REAL,
    Ib REAL,
    Ic REAL,
    PhaseVb REAL,
    PhaseVc REAL,
    PhaseIa REAL,
    PhaseIb REAL,
    PhaseIc REAL,
    Frequency REAL
);
INSERT INTO WaveformTargets_Tmp (
    WaveformTargetID, Va, Vb, Vc, Ia, Ib, Ic, PhaseVb, PhaseVc, PhaseIa, PhaseIb, PhaseIc, Frequency)
SELECT
    WaveformTargetID, Va, Vb, Vc, Ia, Ib, Ic, PhaseVb, PhaseVc, PhaseIa, PhaseIb, PhaseIc, Frequency
FROM WaveformTargets;
DROP TABLE WaveformTargets;
ALTER TABLE WaveformTargets_Tmp RENAME TO WaveformTargets;
CREATE TABLE PzTimeRunResults_Tmp (
    TimeRunResultID INTEGER PRIMARY KEY,
    MasterResultID INTEGER NOT NULL REFERENCES PzMasterResults (MasterResultID),
    TestID INTEGER REFERENCES PzTimeRunTests (TestID),
    RepeatIndex INTEGER,
    Energy REAL,
    Pp1Voltage REAL,
    Pp1Current REAL,
    Pp2Voltage REAL,
    Pp2Current REAL,
    Pp3Voltage REAL,
    Pp3Current REAL,
    Passed INTEGER,
    TestError TEXT
);
INSERT INTO PzTimeRunResults_Tmp (
    TimeRunResultID, MasterResultID, TestID, RepeatIndex, Energy, Pp1Voltage, Pp1Current, Pp2Voltage,
    Pp2Current, Pp3Voltage, Pp3Current, Passed, TestError)
SELECT
    TimeRunResultID, MasterResultID, TestID, RepeatIndex, Energy, Pp1Voltage, Pp1Current, Pp2Voltage,
    Pp2Current, Pp3Voltage, Pp3Current, Passed, TestError
FROM PzTimeRunResults;
DROP TABLE PzTimeRunResults;
ALTER TABLE PzTimeRunResults_Tmp RENAME TO PzTimeRunResults;
CREATE TABLE Meters_Tmp (
    MeterID INTEGER PRIMARY KEY,
    SerialNumber TEXT NOT NULL,
    Form INTEGER,
    Base TEXT,
    Voltage REAL,
    Kh REAL,
    Kt REAL,
    MeterClass INTEGER,
    TestAmps REAL,
    AccuracyClass REAL,
    Multiplier INTEGER,
    VectorialArithmetic INTEGER
);
INSERT INTO Meters_Tmp (
    MeterID, SerialNumber, Form, Base, Voltage, Kh, Kt, MeterClass, TestAmps, AccuracyClass, Multiplier,
    VectorialArithmetic)
SELECT
    MeterID, SerialNumber, Form, Base, NULL, Kh, Kt, MeterClass, TestAmps, AccuracyClass, Multiplier,
    VectorialArithmetic
FROM Meters;
DROP TABLE Meters;
ALTER TABLE Meters_Tmp RENAME TO Meters;
CREATE TABLE MeterLibrary_Tmp (
    MeterLibraryID INTEGER PRIMARY KEY,
    Model TEXT NOT NULL,
    Manufacturer TEXT,
    Form INTEGER,
    Base TEXT,
    Voltage REAL,
    Kh REAL,
    Kt REAL,
    MeterClass INTEGER,
    TestAmps REAL,
    AccuracyClass REAL
);
INSERT INTO MeterLibrary_Tmp (
    MeterLibraryID, Model, Manufacturer, Form, Base, Voltage, Kh, Kt, MeterClass, TestAmps, AccuracyClass)
SELECT
    MeterLibraryID, Model, Manufacturer, Form, Base, NULL, Kh, Kt, MeterClass, TestAmps, AccuracyClass
FROM MeterLibrary;
DROP TABLE MeterLibrary;
ALTER TABLE MeterLibrary_Tmp RENAME TO MeterLibrary;
DELETE FROM Versions;
INSERT INTO Versions (schemaVersion) VALUES ('2.1.1');
