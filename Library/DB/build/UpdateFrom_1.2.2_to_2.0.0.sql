-- Schema 1.2.2 to 2.0.0: per-device setups and results, sites, transformers, waveform targets and
-- metrology results; the built-in reference tables and old sequences are removed.
-- One transaction: a failing statement leaves the file at 1.2.2.

-- Meters name their form and class by value, before the reference tables go.
CREATE TABLE Meters_Tmp (
    MeterID INTEGER PRIMARY KEY,
    SerialNumber TEXT NOT NULL,
    Form INTEGER,
    Base TEXT,
    Kh REAL,
    Kt REAL,
    MeterClass INTEGER,
    TestAmps REAL,
    AccuracyClass REAL,
    Multiplier INTEGER,
    VectorialArithmetic INTEGER
);
INSERT INTO Meters_Tmp (
    MeterID, SerialNumber, Form, Base, Kh, Kt, MeterClass, TestAmps, AccuracyClass, Multiplier,
    VectorialArithmetic)
SELECT
    MeterID, SerialNumber,
    (SELECT CAST(FormName AS INTEGER) FROM Forms WHERE Forms.FormID = m.FormID),
    Base, Kh, Kt,
    (SELECT MeterClass FROM TestAmps WHERE TestAmps.TestAmpsID = m.TestAmpsID),
    TestAmps, AccuracyClass, Multiplier, VectorialArithmetic
FROM Meters AS m;
DROP TABLE Meters;
ALTER TABLE Meters_Tmp RENAME TO Meters;

-- Masters keep model and serial.
CREATE TABLE Masters_Tmp (
    MasterID INTEGER PRIMARY KEY,
    Model TEXT,
    SerialNumber TEXT
);
INSERT INTO Masters_Tmp (
    MasterID, Model, SerialNumber)
SELECT
    MasterID, Model, SerialNumber
FROM Masters;
DROP TABLE Masters;
ALTER TABLE Masters_Tmp RENAME TO Masters;

-- Results of the meter test board, without synchronisation columns.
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
    AverageError REAL
);
INSERT INTO PzMasterResults_Tmp (
    MasterResultID, MeterID, SequenceID, MasterID, StartTime, EndTime, UserName, PassCriteria, FailCriteria,
    AverageError)
SELECT
    MasterResultID, MeterID, SequenceID, MasterID, StartTime, EndTime, UserName, PassCriteria, FailCriteria,
    AverageError
FROM MasterResults;
DROP TABLE MasterResults;
ALTER TABLE PzMasterResults_Tmp RENAME TO PzMasterResults;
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
    Passed INTEGER
);
INSERT INTO PzAccuracyResults_Tmp (
    AccuracyResultID, MasterResultID, TestID, RepeatIndex, PulseCount, ElapsedSeconds, EnergyWh, PercentError,
    Pp1Voltage, Pp1Current, Pp2Voltage, Pp2Current, Pp3Voltage, Pp3Current, WaveformTargetID, MetrologyResultID,
    Passed)
SELECT
    AccuracyResultID, MasterResultID, TestID, RepeatIndex, PulseCount, ElapsedSeconds, EnergyWh, PercentError,
    Pp1Voltage, Pp1Current, Pp2Voltage, Pp2Current, Pp3Voltage, Pp3Current, NULL, NULL, Passed
FROM AccuracyResults;
DROP TABLE AccuracyResults;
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
    Passed INTEGER
);
INSERT INTO PzTimeRunResults_Tmp (
    TimeRunResultID, MasterResultID, TestID, RepeatIndex, Energy, RegisterStart, RegisterEnd, Pp1Voltage,
    Pp1Current, Pp2Voltage, Pp2Current, Pp3Voltage, Pp3Current, Passed)
SELECT
    TimeRunResultID, MasterResultID, TestID, RepeatIndex, Energy, RegisterStart, RegisterEnd, Pp1Voltage,
    Pp1Current, Pp2Voltage, Pp2Current, Pp3Voltage, Pp3Current, Passed
FROM TimeRunResults;
DROP TABLE TimeRunResults;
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
    Passed INTEGER
);
INSERT INTO PzDemandResults_Tmp (
    DemandResultID, MasterResultID, TestID, RepeatIndex, Demand, Pp1Voltage, Pp1Current, Pp2Voltage, Pp2Current,
    Pp3Voltage, Pp3Current, Passed)
SELECT
    DemandResultID, MasterResultID, TestID, RepeatIndex, Demand, Pp1Voltage, Pp1Current, Pp2Voltage, Pp2Current,
    Pp3Voltage, Pp3Current, Passed
FROM DemandResults;
DROP TABLE DemandResults;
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
    Passed INTEGER
);
INSERT INTO PzDriveResults_Tmp (
    DriveResultID, MasterResultID, TestID, RepeatIndex, Pp1Voltage, Pp1Current, Pp2Voltage, Pp2Current,
    Pp3Voltage, Pp3Current, Passed)
SELECT
    DriveResultID, MasterResultID, TestID, RepeatIndex, Pp1Voltage, Pp1Current, Pp2Voltage, Pp2Current,
    Pp3Voltage, Pp3Current, Passed
FROM DriveResults;
DROP TABLE DriveResults;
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
    Passed INTEGER
);
INSERT INTO PzEnergyResults_Tmp (
    EnergyResultID, MasterResultID, TestID, RepeatIndex, Energy, Pp1Voltage, Pp1Current, Pp2Voltage, Pp2Current,
    Pp3Voltage, Pp3Current, Passed)
SELECT
    EnergyResultID, MasterResultID, TestID, RepeatIndex, Energy, Pp1Voltage, Pp1Current, Pp2Voltage, Pp2Current,
    Pp3Voltage, Pp3Current, Passed
FROM EnergyResults;
DROP TABLE EnergyResults;
ALTER TABLE PzEnergyResults_Tmp RENAME TO PzEnergyResults;

-- The built-in reference tables and the old sequences with their setups go.
DROP TABLE AccuracyTests;
DROP TABLE TimeRunTests;
DROP TABLE DemandTests;
DROP TABLE DriveTests;
DROP TABLE EnergyTests;
DROP TABLE Sequences;
DROP TABLE WaveformSetups;
DROP TABLE PowerPairs;
DROP TABLE Forms;
DROP TABLE Services;
DROP TABLE TestAmps;

-- Sequences and setups of the meter test board.
CREATE TABLE PzSequences (
    SequenceID INTEGER PRIMARY KEY,
    SequenceName TEXT NOT NULL,
    ServiceName TEXT NOT NULL,
    Tolerance REAL
);
CREATE TABLE PzAccuracyTests (
    TestID INTEGER PRIMARY KEY,
    SequenceID INTEGER NOT NULL REFERENCES PzSequences (SequenceID),
    TestIndex INTEGER,
    SetupName TEXT,
    Pulses INTEGER,
    Tolerance REAL
);
CREATE TABLE PzTimeRunTests (
    TestID INTEGER PRIMARY KEY,
    SequenceID INTEGER NOT NULL REFERENCES PzSequences (SequenceID),
    TestIndex INTEGER,
    SetupName TEXT,
    Seconds INTEGER
);
CREATE TABLE PzDemandTests (
    TestID INTEGER PRIMARY KEY,
    SequenceID INTEGER NOT NULL REFERENCES PzSequences (SequenceID),
    TestIndex INTEGER,
    SetupName TEXT,
    IntervalSeconds INTEGER,
    SubIntervalSeconds INTEGER
);
CREATE TABLE PzDriveTests (
    TestID INTEGER PRIMARY KEY,
    SequenceID INTEGER NOT NULL REFERENCES PzSequences (SequenceID),
    TestIndex INTEGER,
    SetupName TEXT,
    Seconds INTEGER
);
CREATE TABLE PzEnergyTests (
    TestID INTEGER PRIMARY KEY,
    SequenceID INTEGER NOT NULL REFERENCES PzSequences (SequenceID),
    TestIndex INTEGER,
    SetupName TEXT,
    Energy REAL
);

-- Waveform targets and metrology values of tests.
CREATE TABLE WaveformTargets (
    WaveformTargetID INTEGER PRIMARY KEY,
    ServiceName TEXT,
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
CREATE TABLE MetrologyResults (
    MetrologyResultID INTEGER PRIMARY KEY,
    Vrms1 REAL,
    Vrms2 REAL,
    Vrms3 REAL,
    Irms1 REAL,
    Irms2 REAL,
    Irms3 REAL,
    Wh REAL,
    Varh REAL,
    Vah REAL,
    PF REAL,
    Frequency REAL,
    Seconds REAL,
    Pulses INTEGER
);

-- Sites, customers, transformers and the field tester's CT sequences and results.
CREATE TABLE Manufacturers (
    ManufacturerID INTEGER PRIMARY KEY,
    Name TEXT NOT NULL
);
INSERT INTO Manufacturers (ManufacturerID, Name) VALUES (1, 'Elster'), (2, 'Itron'), (3, 'Landis+Gyr'),
    (4, 'Sensus'), (5, 'GE');
CREATE TABLE Cities (
    CityID INTEGER PRIMARY KEY,
    City TEXT NOT NULL,
    State TEXT NOT NULL
);
INSERT INTO Cities (CityID, City, State) VALUES (1, 'Birmingham', 'AL'), (2, 'Phoenix', 'AZ'),
    (3, 'Denver', 'CO'), (4, 'Atlanta', 'GA'), (5, 'Chicago', 'IL'), (6, 'Houston', 'TX');
CREATE TABLE Customers (
    CustomerID INTEGER PRIMARY KEY,
    CustomerName TEXT NOT NULL
);
CREATE TABLE Sites (
    SiteID INTEGER PRIMARY KEY,
    SiteName TEXT NOT NULL,
    CustomerID INTEGER NOT NULL REFERENCES Customers (CustomerID),
    Address TEXT,
    City TEXT,
    State TEXT,
    ZipCode TEXT,
    Latitude REAL,
    Longitude REAL
);
CREATE TABLE Cts (
    CtID INTEGER PRIMARY KEY,
    SerialNumber TEXT NOT NULL,
    PriNoml REAL,
    SecNoml REAL
);
CREATE TABLE Pts (
    PtID INTEGER PRIMARY KEY,
    SerialNumber TEXT NOT NULL,
    PriNoml REAL,
    SecNoml REAL
);
CREATE TABLE KvSequences (
    SequenceID INTEGER PRIMARY KEY,
    SequenceName TEXT NOT NULL,
    ServiceName TEXT NOT NULL,
    Tolerance REAL
);
CREATE TABLE KvCtBurdenTests (
    TestID INTEGER PRIMARY KEY,
    SequenceID INTEGER NOT NULL REFERENCES KvSequences (SequenceID),
    TestIndex INTEGER,
    BurdenWithRatio INTEGER,
    Burden REAL
);
CREATE TABLE KvSequenceResults (
    SequenceResultID INTEGER PRIMARY KEY,
    SiteID INTEGER REFERENCES Sites (SiteID),
    MeterID INTEGER REFERENCES Meters (MeterID),
    SequenceName TEXT,
    StartTime DATETIME,
    EndTime DATETIME,
    UserName TEXT
);
CREATE TABLE KvCtResults (
    ResultID INTEGER PRIMARY KEY,
    SequenceResultID INTEGER NOT NULL REFERENCES KvSequenceResults (SequenceResultID),
    CtID INTEGER REFERENCES Cts (CtID),
    TestIndex INTEGER,
    Ratio REAL,
    PhaseError REAL,
    Passed INTEGER
);
DELETE FROM Versions;
INSERT INTO Versions (schemaVersion) VALUES ('2.0.0');
