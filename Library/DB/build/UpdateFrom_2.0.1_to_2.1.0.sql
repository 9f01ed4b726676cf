-- Schema 2.0.1 to 2.1.0: users, site scans, test errors, as-found and as-left values.
-- One transaction: a failing statement leaves the file at 2.0.1.
CREATE TABLE Users (
    UserID INTEGER PRIMARY KEY,
    UserName TEXT NOT NULL,
    FirstName TEXT,
    LastName TEXT,
    Salt TEXT,
    HashedPassword TEXT,
    IsAdmin INTEGER
);
CREATE TABLE KvSequenceResults_Tmp (
    SequenceResultID INTEGER PRIMARY KEY,
    SiteID INTEGER REFERENCES Sites (SiteID),
    MeterID INTEGER REFERENCES Meters (MeterID),
    SequenceName TEXT,
    ServiceName TEXT,
    StartTime DATETIME,
    EndTime DATETIME,
    UserName TEXT
);
INSERT INTO KvSequenceResults_Tmp (
    SequenceResultID, SiteID, MeterID, SequenceName, ServiceName, StartTime, EndTime, UserName)
SELECT
    SequenceResultID, SiteID, MeterID, SequenceName, NULL, StartTime, EndTime, UserName
FROM KvSequenceResults;
DROP TABLE KvSequenceResults;
ALTER TABLE KvSequenceResults_Tmp RENAME TO KvSequenceResults;
CREATE TABLE PzMasterResults_Tmp (
    MasterResultID INTEGER PRIMARY KEY,
    MeterID INTEGER REFERENCES Meters (MeterID),
    SequenceID INTEGER REFERENCES PzSequences (SequenceID),
    MasterID INTEGER REFERENCES Masters (MasterID),
    StartTime DATETIME,
    EndTime DATETIME,
    UserName TEXT,
    PassCriteria REAL,
    FailCriteria REAL,
    AverageError REAL,
    AsFound REAL,
    AsLeft REAL
);
INSERT INTO PzMasterResults_Tmp (
    MasterResultID, MeterID, SequenceID, MasterID, StartTime, EndTime, UserName, PassCriteria, FailCriteria,
    AverageError, AsFound, AsLeft)
SELECT
    MasterResultID, MeterID, SequenceID, MasterID, StartTime, EndTime, UserName, PassCriteria, FailCriteria,
    AverageError, NULL, NULL
FROM PzMasterResults;
DROP TABLE PzMasterResults;
ALTER TABLE PzMasterResults_Tmp RENAME TO PzMasterResults;

-- Generic sequences may have a blank service.
CREATE TABLE PzSequences_Tmp (
    SequenceID INTEGER PRIMARY KEY,
    SequenceName TEXT NOT NULL,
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
CREATE TABLE KvSiteScanTests (
    TestID INTEGER PRIMARY KEY,
    SequenceID INTEGER NOT NULL REFERENCES KvSequences (SequenceID),
    TestIndex INTEGER,
    ScanType TEXT
);
CREATE TABLE KvSiteScanResults (
    ResultID INTEGER PRIMARY KEY,
    SequenceResultID INTEGER NOT NULL REFERENCES KvSequenceResults (SequenceResultID),
    TestIndex INTEGER,
    TestError TEXT
);
CREATE TABLE PzAccuracyResults_Tmp (
    AccuracyResultID INTEGER PRIMARY KEY,
    MasterResultID INTEGER NOT NULL REFERENCES PzMasterResults (MasterResultID),
    TestID INTEGER REFERENCES PzAccuracyTests (TestID),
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
    WaveformTargetID INTEGER REFERENCES WaveformTargets (WaveformTargetID),
    MetrologyResultID INTEGER REFERENCES MetrologyResults (MetrologyResultID),
    Passed INTEGER,
    TestError TEXT
);
INSERT INTO PzAccuracyResults_Tmp (
    AccuracyResultID, MasterResultID, TestID, RepeatIndex, PulseCount, ElapsedSeconds, EnergyWh, PercentError,
    Pp1Voltage, Pp1Current, Pp2Voltage, Pp2Current, Pp3Voltage, Pp3Current, WaveformTargetID, MetrologyResultID,
    Passed, TestError)
SELECT
    AccuracyResultID, MasterResultID, TestID, RepeatIndex, PulseCount, ElapsedSeconds, EnergyWh, PercentError,
    Pp1Voltage, Pp1Current, Pp2Voltage, Pp2Current, Pp3Voltage, Pp3Current, WaveformTargetID, MetrologyResultID,
    Passed, NULL
FROM PzAccuracyResults;
DROP TABLE PzAccuracyResults;
ALTER TABLE PzAccuracyResults_Tmp RENAME TO PzAccuracyResults;
CREATE TABLE PzTimeRunResults_Tmp (
    TimeRunResultID INTEGER PRIMARY KEY,
    MasterResultID INTEGER NOT NULL REFERENCES PzMasterResults (MasterResultID),
    TestID INTEGER REFERENCES PzTimeRunTests (TestID),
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
    Passed INTEGER,
    TestError TEXT
);
INSERT INTO PzTimeRunResults_Tmp (
    TimeRunResultID, MasterResultID, TestID, RepeatIndex, Energy, RegisterStart, RegisterEnd, Pp1Voltage,
    Pp1Current, Pp2Voltage, Pp2Current, Pp3Voltage, Pp3Current, Passed, TestError)
SELECT
    TimeRunResultID, MasterResultID, TestID, RepeatIndex, Energy, RegisterStart, RegisterEnd, Pp1Voltage,
    Pp1Current, Pp2Voltage, Pp2Current, Pp3Voltage, Pp3Current, Passed, NULL
FROM PzTimeRunResults;
DROP TABLE PzTimeRunResults;
ALTER TABLE PzTimeRunResults_Tmp RENAME TO PzTimeRunResults;
CREATE TABLE PzDemandResults_Tmp (
    DemandResultID INTEGER PRIMARY KEY,
    MasterResultID INTEGER NOT NULL REFERENCES PzMasterResults (MasterResultID),
    TestID INTEGER REFERENCES PzDemandTests (TestID),
    RepeatIndex INTEGER,
    Demand REAL,
    Pp1Voltage REAL,
    Pp1Current REAL,
    Pp2Voltage REAL,
    Pp2Current REAL,
    Pp3Voltage REAL,
    Pp3Current REAL,
    Passed INTEGER,
    TestError TEXT
);
INSERT INTO PzDemandResults_Tmp (
    DemandResultID, MasterResultID, TestID, RepeatIndex, Demand, Pp1Voltage, Pp1Current, Pp2Voltage, Pp2Current,
    Pp3Voltage, Pp3Current, Passed, TestError)
SELECT
    DemandResultID, MasterResultID, TestID, RepeatIndex, Demand, Pp1Voltage, Pp1Current, Pp2Voltage, Pp2Current,
    Pp3Voltage, Pp3Current, Passed, NULL
FROM PzDemandResults;
DROP TABLE PzDemandResults;
ALTER TABLE PzDemandResults_Tmp RENAME TO PzDemandResults;
CREATE TABLE PzDriveResults_Tmp (
    DriveResultID INTEGER PRIMARY KEY,
    MasterResultID INTEGER NOT NULL REFERENCES PzMasterResults (MasterResultID),
    TestID INTEGER REFERENCES PzDriveTests (TestID),
    RepeatIndex INTEGER,
    Pp1Voltage REAL,
    Pp1Current REAL,
    Pp2Voltage REAL,
    Pp2Current REAL,
    Pp3Voltage REAL,
    Pp3Current REAL,
    Passed INTEGER,
    TestError TEXT
);
INSERT INTO PzDriveResults_Tmp (
    DriveResultID, MasterResultID, TestID, RepeatIndex, Pp1Voltage, Pp1Current, Pp2Voltage, Pp2Current,
    Pp3Voltage, Pp3Current, Passed, TestError)
SELECT
    DriveResultID, MasterResultID, TestID, RepeatIndex, Pp1Voltage, Pp1Current, Pp2Voltage, Pp2Current,
    Pp3Voltage, Pp3Current, Passed, NULL
FROM PzDriveResults;
DROP TABLE PzDriveResults;
ALTER TABLE PzDriveResults_Tmp RENAME TO PzDriveResults;
CREATE TABLE PzEnergyResults_Tmp (
    EnergyResultID INTEGER PRIMARY KEY,
    MasterResultID INTEGER NOT NULL REFERENCES PzMasterResults (MasterResultID),
    TestID INTEGER REFERENCES PzEnergyTests (TestID),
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
INSERT INTO PzEnergyResults_Tmp (
    EnergyResultID, MasterResultID, TestID, RepeatIndex, Energy, Pp1Voltage, Pp1Current, Pp2Voltage, Pp2Current,
    Pp3Voltage, Pp3Current, Passed, TestError)
SELECT
    EnergyResultID, MasterResultID, TestID, RepeatIndex, Energy, Pp1Voltage, Pp1Current, Pp2Voltage, Pp2Current,
    Pp3Voltage, Pp3Current, Passed, NULL
FROM PzEnergyResults;
DROP TABLE PzEnergyResults;
ALTER TABLE PzEnergyResults_Tmp RENAME TO PzEnergyResults;
CREATE TABLE KvCtResults_Tmp (
    ResultID INTEGER PRIMARY KEY,
    SequenceResultID INTEGER NOT NULL REFERENCES KvSequenceResults (SequenceResultID),
    CtID INTEGER REFERENCES Cts (CtID),
    TestIndex INTEGER,
    Ratio REAL,
    PhaseError REAL,
    Passed INTEGER,
    TestError TEXT
);
INSERT INTO KvCtResults_Tmp (
    ResultID, SequenceResultID, CtID, TestIndex, Ratio, PhaseError, Passed, TestError)
SELECT
    ResultID, SequenceResultID, CtID, TestIndex, Ratio, PhaseError, Passed, NULL
FROM KvCtResults;
DROP TABLE KvCtResults;
ALTER TABLE KvCtResults_Tmp RENAME TO KvCtResults;
DELETE FROM Versions;
INSERT INTO Versions (schemaVersion) VALUES ('2.1.0');
