-- Schema 1.1.0, the oldest layout: the starting point of the migration chain for a file
-- without any version. Each table is dropped first, so the script can run again.
DROP TABLE IF EXISTS PowerPairs;
CREATE TABLE PowerPairs (
    PowerPairID INTEGER PRIMARY KEY,
    PowerPairName TEXT NOT NULL,
    VoltageChannel INTEGER,
    CurrentChannel INTEGER
);
DROP TABLE IF EXISTS Forms;
CREATE TABLE Forms (
    FormID INTEGER PRIMARY KEY,
    FormName TEXT NOT NULL,
    Base TEXT,
    Elements INTEGER,
    Wires INTEGER
);
DROP TABLE IF EXISTS Services;
CREATE TABLE Services (
    ServiceID INTEGER PRIMARY KEY,
    ServiceName TEXT NOT NULL,
    Phases INTEGER,
    Wires INTEGER
);
DROP TABLE IF EXISTS TestAmps;
CREATE TABLE TestAmps (
    TestAmpsID INTEGER PRIMARY KEY,
    Amps REAL NOT NULL
);
DROP TABLE IF EXISTS WaveformSetups;
CREATE TABLE WaveformSetups (
    WaveformSetupID INTEGER PRIMARY KEY,
    SetupName TEXT NOT NULL,
    ServiceID INTEGER REFERENCES Services (ServiceID),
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
DROP TABLE IF EXISTS MasterResults;
CREATE TABLE MasterResults (
    MasterResultID INTEGER PRIMARY KEY,
    MeterID INTEGER REFERENCES Meters (MeterID),
    SequenceID INTEGER REFERENCES Sequences (SequenceID),
    MasterID INTEGER REFERENCES Masters (MasterID),
    StartTime DATETIME,
    EndTime DATETIME,
    UserName TEXT,
    Synced INTEGER
);
DROP TABLE IF EXISTS Sequences;
CREATE TABLE Sequences (
    SequenceID INTEGER PRIMARY KEY,
    SequenceName TEXT NOT NULL,
    ServiceID INTEGER REFERENCES Services (ServiceID)
);
DROP TABLE IF EXISTS AccuracyTests;
CREATE TABLE AccuracyTests (
    AccuracyTestID INTEGER PRIMARY KEY,
    SequenceID INTEGER NOT NULL REFERENCES Sequences (SequenceID),
    TestIndex INTEGER,
    WaveformSetupID INTEGER REFERENCES WaveformSetups (WaveformSetupID),
    Pulses INTEGER,
    Tolerance REAL
);
DROP TABLE IF EXISTS TimeRunTests;
CREATE TABLE TimeRunTests (
    TimeRunTestID INTEGER PRIMARY KEY,
    SequenceID INTEGER NOT NULL REFERENCES Sequences (SequenceID),
    TestIndex INTEGER,
    WaveformSetupID INTEGER REFERENCES WaveformSetups (WaveformSetupID),
    Seconds INTEGER
);
DROP TABLE IF EXISTS DemandTests;
CREATE TABLE DemandTests (
    DemandTestID INTEGER PRIMARY KEY,
    SequenceID INTEGER NOT NULL REFERENCES Sequences (SequenceID),
    TestIndex INTEGER,
    WaveformSetupID INTEGER REFERENCES WaveformSetups (WaveformSetupID),
    IntervalSeconds INTEGER,
    SubIntervalSeconds INTEGER
);
DROP TABLE IF EXISTS DriveTests;
CREATE TABLE DriveTests (
    DriveTestID INTEGER PRIMARY KEY,
    SequenceID INTEGER NOT NULL REFERENCES Sequences (SequenceID),
    TestIndex INTEGER,
    WaveformSetupID INTEGER REFERENCES WaveformSetups (WaveformSetupID),
    Seconds INTEGER
);
DROP TABLE IF EXISTS AccuracyResults;
CREATE TABLE AccuracyResults (
    AccuracyResultID INTEGER PRIMARY KEY,
    MasterResultID INTEGER NOT NULL REFERENCES MasterResults (MasterResultID),
    AccuracyTestID INTEGER REFERENCES AccuracyTests (AccuracyTestID),
    Pulses INTEGER,
    Seconds REAL,
    Energy REAL,
    PercentError REAL,
    Passed INTEGER
);
DROP TABLE IF EXISTS TimeRunResults;
CREATE TABLE TimeRunResults (
    TimeRunResultID INTEGER PRIMARY KEY,
    MasterResultID INTEGER NOT NULL REFERENCES MasterResults (MasterResultID),
    TimeRunTestID INTEGER REFERENCES TimeRunTests (TimeRunTestID),
    Energy REAL,
    RegisterStart REAL,
    RegisterEnd REAL,
    Passed INTEGER
);
DROP TABLE IF EXISTS DemandResults;
CREATE TABLE DemandResults (
    DemandID INTEGER PRIMARY KEY,
    MasterResultID INTEGER NOT NULL REFERENCES MasterResults (MasterResultID),
    DemandTestID INTEGER REFERENCES DemandTests (DemandTestID),
    Demand REAL,
    Passed INTEGER
);
DROP TABLE IF EXISTS DriveResults;
CREATE TABLE DriveResults (
    DriveResultID INTEGER PRIMARY KEY,
    MasterResultID INTEGER NOT NULL REFERENCES MasterResults (MasterResultID),
    DriveTestID INTEGER REFERENCES DriveTests (DriveTestID),
    Passed INTEGER
);
DROP TABLE IF EXISTS Meters;
CREATE TABLE Meters (
    MeterID INTEGER PRIMARY KEY,
    SerialNumber TEXT NOT NULL,
    FormID INTEGER REFERENCES Forms (FormID),
    Kh REAL,
    Kt REAL,
    Synced INTEGER
);
DROP TABLE IF EXISTS Systems;
CREATE TABLE Systems (
    SystemID INTEGER PRIMARY KEY,
    SystemSerial TEXT,
    SystemModel TEXT,
    SoftwareRev TEXT
);
DROP TABLE IF EXISTS Masters;
CREATE TABLE Masters (
    MasterID INTEGER PRIMARY KEY,
    MasterModel TEXT,
    SynthTyp INTEGER,
    AccCapable INTEGER
);
DROP TABLE IF EXISTS Versions;
CREATE TABLE Versions (
    schemaVersion TEXT NOT NULL
);
