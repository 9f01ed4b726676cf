-- Schema 2.2.0 to 3.0.0: insertion stamps, meter sites, notes, custom waveforms.
-- One transaction: a failing statement leaves the file at 2.2.0.

-- Every table records who inserted a row and when; "Test" leaves table and column names.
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
    AsLeft REAL,
    InsertedBy TEXT,
    InsertedDateTime DATETIME
);
INSERT INTO PzMasterResults_Tmp (
    MasterResultID, MeterID, SequenceID, MasterID, StartTime, EndTime, UserName, PassCriteria, FailCriteria,
    AverageError, AsFound, AsLeft, InsertedBy, InsertedDateTime)
SELECT
    MasterResultID, MeterID, SequenceID, MasterID, StartTime, EndTime, UserName, PassCriteria, FailCriteria,
    AverageError, AsFound, AsLeft, 'Orvane',
    strftime('%Y-%m-%d %H:%M:%f', 'now')
FROM PzMasterResults;
DROP TABLE PzMasterResults;
ALTER TABLE PzMasterResults_Tmp RENAME TO PzMasterResults;
CREATE TABLE PzAccuracyResults_Tmp (
    AccuracyResultID INTEGER PRIMARY KEY,
    MasterResultID INTEGER NOT NULL REFERENCES PzMasterResults (MasterResultID),
    SetupID INTEGER REFERENCES PzAccuracySetups (SetupID),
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
    ErrorText TEXT,
    InsertedBy TEXT,
    InsertedDateTime DATETIME
);
INSERT INTO PzAccuracyResults_Tmp (
    AccuracyResultID, MasterResultID, SetupID, RepeatIndex, PulseCount, ElapsedSeconds, EnergyWh, PercentError,
    Pp1Voltage, Pp1Current, Pp2Voltage, Pp2Current, Pp3Voltage, Pp3Current, WaveformTargetID, MetrologyResultID,
    Passed, ErrorText, InsertedBy, InsertedDateTime)
SELECT
    AccuracyResultID, MasterResultID, TestID, RepeatIndex, PulseCount, ElapsedSeconds, EnergyWh, PercentError,
    Pp1Voltage, Pp1Current, Pp2Voltage, Pp2Current, Pp3Voltage, Pp3Current, WaveformTargetID, MetrologyResultID,
    Passed, TestError, 'Orvane',
    strftime('%Y-%m-%d %H:%M:%f', 'now')
FROM PzAccuracyResults;
DROP TABLE PzAccuracyResults;
ALTER TABLE PzAccuracyResults_Tmp RENAME TO PzAccuracyResults;
CREATE TABLE PzTimeRunResults_Tmp (
    TimeRunResultID INTEGER PRIMARY KEY,
    MasterResultID INTEGER NOT NULL REFERENCES PzMasterResults (MasterResultID),
    SetupID INTEGER REFERENCES PzTimeRunSetups (SetupID),
    RepeatIndex INTEGER,
    Energy REAL,
    Pp1Voltage REAL,
    Pp1Current REAL,
    Pp2Voltage REAL,
    Pp2Current REAL,
    Pp3Voltage REAL,
    Pp3Current REAL,
    Passed INTEGER,
    ErrorText TEXT,
    InsertedBy TEXT,
    InsertedDateTime DATETIME
);
INSERT INTO PzTimeRunResults_Tmp (
    TimeRunResultID, MasterResultID, SetupID, RepeatIndex, Energy, Pp1Voltage, Pp1Current, Pp2Voltage,
    Pp2Current, Pp3Voltage, Pp3Current, Passed, ErrorText, InsertedBy, InsertedDateTime)
SELECT
    TimeRunResultID, MasterResultID, TestID, RepeatIndex, Energy, Pp1Voltage, Pp1Current, Pp2Voltage,
    Pp2Current, Pp3Voltage, Pp3Current, Passed, TestError, 'Orvane',
    strftime('%Y-%m-%d %H:%M:%f', 'now')
FROM PzTimeRunResults;
DROP TABLE PzTimeRunResults;
ALTER TABLE PzTimeRunResults_Tmp RENAME TO PzTimeRunResults;
CREATE TABLE PzDemandResults_Tmp (
    DemandResultID INTEGER PRIMARY KEY,
    MasterResultID INTEGER NOT NULL REFERENCES PzMasterResults (MasterResultID),
    SetupID INTEGER REFERENCES PzDemandSetups (SetupID),
    RepeatIndex INTEGER,
    Demand REAL,
    Pp1Voltage REAL,
    Pp1Current REAL,
    Pp2Voltage REAL,
    Pp2Current REAL,
    Pp3Voltage REAL,
    Pp3Current REAL,
    Passed INTEGER,
    ErrorText TEXT,
    InsertedBy TEXT,
    InsertedDateTime DATETIME
);
INSERT INTO PzDemandResults_Tmp (
    DemandResultID, MasterResultID, SetupID, RepeatIndex, Demand, Pp1Voltage, Pp1Current, Pp2Voltage,
    Pp2Current, Pp3Voltage, Pp3Current, Passed, ErrorText, InsertedBy, InsertedDateTime)
SELECT
    DemandResultID, MasterResultID, TestID, RepeatIndex, Demand, Pp1Voltage, Pp1Current, Pp2Voltage, Pp2Current,
    Pp3Voltage, Pp3Current, Passed, TestError, 'Orvane',
    strftime('%Y-%m-%d %H:%M:%f', 'now')
FROM PzDemandResults;
DROP TABLE PzDemandResults;
ALTER TABLE PzDemandResults_Tmp RENAME TO PzDemandResults;
CREATE TABLE PzDriveResults_Tmp (
    DriveResultID INTEGER PRIMARY KEY,
    MasterResultID INTEGER NOT NULL REFERENCES PzMasterResults (MasterResultID),
    SetupID INTEGER REFERENCES PzDriveSetups (SetupID),
    RepeatIndex INTEGER,
    Pp1Voltage REAL,
    Pp1Current REAL,
    Pp2Voltage REAL,
    Pp2Current REAL,
    Pp3Voltage REAL,
    Pp3Current REAL,
    Passed INTEGER,
    ErrorText TEXT,
    InsertedBy TEXT,
    InsertedDateTime DATETIME
);
INSERT INTO PzDriveResults_Tmp (
    DriveResultID, MasterResultID, SetupID, RepeatIndex, Pp1Voltage, Pp1Current, Pp2Voltage, Pp2Current,
    Pp3Voltage, Pp3Current, Passed, ErrorText, InsertedBy, InsertedDateTime)
SELECT
    DriveResultID, MasterResultID, TestID, RepeatIndex, Pp1Voltage, Pp1Current, Pp2Voltage, Pp2Current,
    Pp3Voltage, Pp3Current, Passed, TestError, 'Orvane',
    strftime('%Y-%m-%d %H:%M:%f', 'now')
FROM PzDriveResults;
DROP TABLE PzDriveResults;
ALTER TABLE PzDriveResults_Tmp RENAME TO PzDriveResults;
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
    VectorialArithmetic INTEGER,
    Notes TEXT,
    Retired INTEGER,
    InsertedBy TEXT,
    InsertedDateTime DATETIME
);
INSERT INTO Meters_Tmp (
    MeterID, SerialNumber, Form, Base, Voltage, Kh, Kt, MeterClass, TestAmps, AccuracyClass, Multiplier,
    VectorialArithmetic, Notes, Retired, InsertedBy, InsertedDateTime)
SELECT
    MeterID, SerialNumber, Form, Base, Voltage, Kh, Kt, MeterClass, TestAmps, AccuracyClass, Multiplier,
    VectorialArithmetic, NULL, 0, 'Orvane',
    strftime('%Y-%m-%d %H:%M:%f', 'now')
FROM Meters;
DROP TABLE Meters;
ALTER TABLE Meters_Tmp RENAME TO Meters;
CREATE TABLE Systems_Tmp (
    SystemID INTEGER PRIMARY KEY,
    SystemSerial TEXT,
    SystemModel TEXT,
    SoftwareRev TEXT,
    InsertedBy TEXT,
    InsertedDateTime DATETIME
);
INSERT INTO Systems_Tmp (
    SystemID, SystemSerial, SystemModel, SoftwareRev, InsertedBy, InsertedDateTime)
SELECT
    SystemID, SystemSerial, SystemModel, SoftwareRev, 'Orvane',
    strftime('%Y-%m-%d %H:%M:%f', 'now')
FROM Systems;
DROP TABLE Systems;
ALTER TABLE Systems_Tmp RENAME TO Systems;
CREATE TABLE Masters_Tmp (
    MasterID INTEGER PRIMARY KEY,
    Model TEXT,
    SerialNumber TEXT,
    InsertedBy TEXT,
    InsertedDateTime DATETIME
);
INSERT INTO Masters_Tmp (
    MasterID, Model, SerialNumber, InsertedBy, InsertedDateTime)
SELECT
    MasterID, Model, SerialNumber, 'Orvane',
    strftime('%Y-%m-%d %H:%M:%f', 'now')
FROM Masters;
DROP TABLE Masters;
ALTER TABLE Masters_Tmp RENAME TO Masters;
CREATE TABLE PzEnergyResults_Tmp (
    EnergyResultID INTEGER PRIMARY KEY,
    MasterResultID INTEGER NOT NULL REFERENCES PzMasterResults (MasterResultID),
    SetupID INTEGER REFERENCES PzEnergySetups (SetupID),
    RepeatIndex INTEGER,
    Energy REAL,
    Pp1Voltage REAL,
    Pp1Current REAL,
    Pp2Voltage REAL,
    Pp2Current REAL,
    Pp3Voltage REAL,
    Pp3Current REAL,
    Passed INTEGER,
    ErrorText TEXT,
    InsertedBy TEXT,
    InsertedDateTime DATETIME
);
INSERT INTO PzEnergyResults_Tmp (
    EnergyResultID, MasterResultID, SetupID, RepeatIndex, Energy, Pp1Voltage, Pp1Current, Pp2Voltage,
    Pp2Current, Pp3Voltage, Pp3Current, Passed, ErrorText, InsertedBy, InsertedDateTime)
SELECT
    EnergyResultID, MasterResultID, TestID, RepeatIndex, Energy, Pp1Voltage, Pp1Current, Pp2Voltage, Pp2Current,
    Pp3Voltage, Pp3Current, Passed, TestError, 'Orvane',
    strftime('%Y-%m-%d %H:%M:%f', 'now')
FROM PzEnergyResults;
DROP TABLE PzEnergyResults;
ALTER TABLE PzEnergyResults_Tmp RENAME TO PzEnergyResults;
CREATE TABLE PzSequences_Tmp (
    SequenceID INTEGER PRIMARY KEY,
    SequenceName TEXT NOT NULL UNIQUE,
    ServiceName TEXT,
    Tolerance REAL,
    Iterations INTEGER,
    InsertedBy TEXT,
    InsertedDateTime DATETIME
);
INSERT INTO PzSequences_Tmp (
    SequenceID, SequenceName, ServiceName, Tolerance, Iterations, InsertedBy, InsertedDateTime)
SELECT
    SequenceID, SequenceName, ServiceName, Tolerance, Iterations, 'Orvane',
    strftime('%Y-%m-%d %H:%M:%f', 'now')
FROM PzSequences;
DROP TABLE PzSequences;
ALTER TABLE PzSequences_Tmp RENAME TO PzSequences;
CREATE TABLE PzAccuracySetups_Tmp (
    SetupID INTEGER PRIMARY KEY,
    SequenceID INTEGER NOT NULL REFERENCES PzSequences (SequenceID),
    SetupIndex INTEGER,
    SetupName TEXT,
    Pulses INTEGER,
    Tolerance REAL,
    InsertedBy TEXT,
    InsertedDateTime DATETIME
);
INSERT INTO PzAccuracySetups_Tmp (
    SetupID, SequenceID, SetupIndex, SetupName, Pulses, Tolerance, InsertedBy, InsertedDateTime)
SELECT
    TestID, SequenceID, TestIndex, SetupName, Pulses, Tolerance, 'Orvane',
    strftime('%Y-%m-%d %H:%M:%f', 'now')
FROM PzAccuracyTests;
DROP TABLE PzAccuracyTests;
ALTER TABLE PzAccuracySetups_Tmp RENAME TO PzAccuracySetups;
CREATE TABLE PzTimeRunSetups_Tmp (
    SetupID INTEGER PRIMARY KEY,
    SequenceID INTEGER NOT NULL REFERENCES PzSequences (SequenceID),
    SetupIndex INTEGER,
    SetupName TEXT,
    Seconds INTEGER,
    InsertedBy TEXT,
    InsertedDateTime DATETIME
);
INSERT INTO PzTimeRunSetups_Tmp (
    SetupID, SequenceID, SetupIndex, SetupName, Seconds, InsertedBy, InsertedDateTime)
SELECT
    TestID, SequenceID, TestIndex, SetupName, Seconds, 'Orvane',
    strftime('%Y-%m-%d %H:%M:%f', 'now')
FROM PzTimeRunTests;
DROP TABLE PzTimeRunTests;
ALTER TABLE PzTimeRunSetups_Tmp RENAME TO PzTimeRunSetups;
CREATE TABLE PzDemandSetups_Tmp (
    SetupID INTEGER PRIMARY KEY,
    SequenceID INTEGER NOT NULL REFERENCES PzSequences (SequenceID),
    SetupIndex INTEGER,
    SetupName TEXT,
    IntervalSeconds INTEGER,
    SubIntervalSeconds INTEGER,
    InsertedBy TEXT,
    InsertedDateTime DATETIME
);
INSERT INTO PzDemandSetups_Tmp (
    SetupID, SequenceID, SetupIndex, SetupName, IntervalSeconds, SubIntervalSeconds, InsertedBy,
    InsertedDateTime)
SELECT
    TestID, SequenceID, TestIndex, SetupName, IntervalSeconds, SubIntervalSeconds, 'Orvane',
    strftime('%Y-%m-%d %H:%M:%f', 'now')
FROM PzDemandTests;
DROP TABLE PzDemandTests;
ALTER TABLE PzDemandSetups_Tmp RENAME TO PzDemandSetups;
CREATE TABLE PzDriveSetups_Tmp (
    SetupID INTEGER PRIMARY KEY,
    SequenceID INTEGER NOT NULL REFERENCES PzSequences (SequenceID),
    SetupIndex INTEGER,
    SetupName TEXT,
    Seconds INTEGER,
    InsertedBy TEXT,
    InsertedDateTime DATETIME
);
INSERT INTO PzDriveSetups_Tmp (
    SetupID, SequenceID, SetupIndex, SetupName, Seconds, InsertedBy, InsertedDateTime)
SELECT
    TestID, SequenceID, TestIndex, SetupName, Seconds, 'Orvane',
    strftime('%Y-%m-%d %H:%M:%f', 'now')
FROM PzDriveTests;
DROP TABLE PzDriveTests;
ALTER TABLE PzDriveSetups_Tmp RENAME TO PzDriveSetups;
CREATE TABLE PzEnergySetups_Tmp (
    SetupID INTEGER PRIMARY KEY,
    SequenceID INTEGER NOT NULL REFERENCES PzSequences (SequenceID),
    SetupIndex INTEGER,
    SetupName TEXT,
    Energy REAL,
    InsertedBy TEXT,
    InsertedDateTime DATETIME
);
INSERT INTO PzEnergySetups_Tmp (
    SetupID, SequenceID, SetupIndex, SetupName, Energy, InsertedBy, InsertedDateTime)
SELECT
    TestID, SequenceID, TestIndex, SetupName, Energy, 'Orvane',
    strftime('%Y-%m-%d %H:%M:%f', 'now')
FROM PzEnergyTests;
DROP TABLE PzEnergyTests;
ALTER TABLE PzEnergySetups_Tmp RENAME TO PzEnergySetups;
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
    Frequency REAL,
    InsertedBy TEXT,
    InsertedDateTime DATETIME
);
INSERT INTO WaveformTargets_Tmp (
    WaveformTargetID, Va, Vb, Vc, Ia, Ib, Ic, PhaseVb, PhaseVc, PhaseIa, PhaseIb, PhaseIc, Frequency,
    InsertedBy, InsertedDateTime)
SELECT
    WaveformTargetID, Va, Vb, Vc, Ia, Ib, Ic, PhaseVb, PhaseVc, PhaseIa, PhaseIb, PhaseIc, Frequency, 'Orvane',
    strftime('%Y-%m-%d %H:%M:%f', 'now')
FROM WaveformTargets;
DROP TABLE WaveformTargets;
ALTER TABLE WaveformTargets_Tmp RENAME TO WaveformTargets;
CREATE TABLE MetrologyResults_Tmp (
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
    Pulses INTEGER,
    InsertedBy TEXT,
    InsertedDateTime DATETIME
);
INSERT INTO MetrologyResults_Tmp (
    MetrologyResultID, Vrms1, Vrms2, Vrms3, Irms1, Irms2, Irms3, Wh, Varh, Vah, PF, Frequency, Seconds, Pulses,
    InsertedBy, InsertedDateTime)
SELECT
    MetrologyResultID, Vrms1, Vrms2, Vrms3, Irms1, Irms2, Irms3, Wh, Varh, Vah, PF, Frequency, Seconds, Pulses,
    'Orvane',
    strftime('%Y-%m-%d %H:%M:%f', 'now')
FROM MetrologyResults;
DROP TABLE MetrologyResults;
ALTER TABLE MetrologyResults_Tmp RENAME TO MetrologyResults;
CREATE TABLE Manufacturers_Tmp (
    ManufacturerID INTEGER PRIMARY KEY,
    Name TEXT NOT NULL,
    InsertedBy TEXT,
    InsertedDateTime DATETIME
);
INSERT INTO Manufacturers_Tmp (
    ManufacturerID, Name, InsertedBy, InsertedDateTime)
SELECT
    ManufacturerID, Name, 'Orvane',
    strftime('%Y-%m-%d %H:%M:%f', 'now')
FROM Manufacturers;
DROP TABLE Manufacturers;
ALTER TABLE Manufacturers_Tmp RENAME TO Manufacturers;
CREATE TABLE Cities_Tmp (
    CityID INTEGER PRIMARY KEY,
    City TEXT NOT NULL,
    State TEXT NOT NULL,
    InsertedBy TEXT,
    InsertedDateTime DATETIME
);
INSERT INTO Cities_Tmp (
    CityID, City, State, InsertedBy, InsertedDateTime)
SELECT
    CityID, City, State, 'Orvane',
    strftime('%Y-%m-%d %H:%M:%f', 'now')
FROM Cities;
DROP TABLE Cities;
ALTER TABLE Cities_Tmp RENAME TO Cities;
CREATE TABLE Customers_Tmp (
    CustomerID INTEGER PRIMARY KEY,
    CustomerName TEXT NOT NULL,
    InsertedBy TEXT,
    InsertedDateTime DATETIME
);
INSERT INTO Customers_Tmp (
    CustomerID, CustomerName, InsertedBy, InsertedDateTime)
SELECT
    CustomerID, CustomerName, 'Orvane',
    strftime('%Y-%m-%d %H:%M:%f', 'now')
FROM Customers;
DROP TABLE Customers;
ALTER TABLE Customers_Tmp RENAME TO Customers;
CREATE TABLE Sites_Tmp (
    SiteID INTEGER PRIMARY KEY,
    SiteName TEXT NOT NULL,
    CustomerID INTEGER REFERENCES Customers (CustomerID),
    Address TEXT,
    Address2 TEXT,
    City TEXT,
    State TEXT,
    ZipCode TEXT,
    Latitude REAL,
    Longitude REAL,
    InsertedBy TEXT,
    InsertedDateTime DATETIME
);
INSERT INTO Sites_Tmp (
    SiteID, SiteName, CustomerID, Address, Address2, City, State, ZipCode, Latitude, Longitude, InsertedBy,
    InsertedDateTime)
SELECT
    SiteID, SiteName, CustomerID, Address, Address2, City, State, ZipCode, Latitude, Longitude, 'Orvane',
    strftime('%Y-%m-%d %H:%M:%f', 'now')
FROM Sites;
DROP TABLE Sites;
ALTER TABLE Sites_Tmp RENAME TO Sites;
CREATE TABLE Cts_Tmp (
    CtID INTEGER PRIMARY KEY,
    SerialNumber TEXT NOT NULL,
    PriNoml REAL,
    SecNoml REAL,
    Notes TEXT,
    Retired INTEGER,
    InsertedBy TEXT,
    InsertedDateTime DATETIME
);
INSERT INTO Cts_Tmp (
    CtID, SerialNumber, PriNoml, SecNoml, Notes, Retired, InsertedBy, InsertedDateTime)
SELECT
    CtID, SerialNumber, PriNoml, SecNoml, NULL, 0, 'Orvane',
    strftime('%Y-%m-%d %H:%M:%f', 'now')
FROM Cts;
DROP TABLE Cts;
ALTER TABLE Cts_Tmp RENAME TO Cts;
CREATE TABLE Pts_Tmp (
    PtID INTEGER PRIMARY KEY,
    SerialNumber TEXT NOT NULL,
    PriNoml REAL,
    SecNoml REAL,
    Notes TEXT,
    Retired INTEGER,
    InsertedBy TEXT,
    InsertedDateTime DATETIME
);
INSERT INTO Pts_Tmp (
    PtID, SerialNumber, PriNoml, SecNoml, Notes, Retired, InsertedBy, InsertedDateTime)
SELECT
    PtID, SerialNumber, PriNoml, SecNoml, NULL, 0, 'Orvane',
    strftime('%Y-%m-%d %H:%M:%f', 'now')
FROM Pts;
DROP TABLE Pts;
ALTER TABLE Pts_Tmp RENAME TO Pts;
CREATE TABLE KvSequences_Tmp (
    SequenceID INTEGER PRIMARY KEY,
    SequenceName TEXT NOT NULL UNIQUE,
    ServiceName TEXT NOT NULL,
    Tolerance REAL,
    Iterations INTEGER,
    InsertedBy TEXT,
    InsertedDateTime DATETIME
);
INSERT INTO KvSequences_Tmp (
    SequenceID, SequenceName, ServiceName, Tolerance, Iterations, InsertedBy, InsertedDateTime)
SELECT
    SequenceID, SequenceName, ServiceName, Tolerance, Iterations, 'Orvane',
    strftime('%Y-%m-%d %H:%M:%f', 'now')
FROM KvSequences;
DROP TABLE KvSequences;
ALTER TABLE KvSequences_Tmp RENAME TO KvSequences;
CREATE TABLE KvCtBurdenSetups_Tmp (
    SetupID INTEGER PRIMARY KEY,
    SequenceID INTEGER NOT NULL REFERENCES KvSequences (SequenceID),
    SetupIndex INTEGER,
    BurdenWithRatio INTEGER,
    Burden REAL,
    AccuracyClass TEXT,
    BurdenClass TEXT,
    UserLimitLow REAL,
    UserLimitHigh REAL,
    IncludeBurden INTEGER,
    InsertedBy TEXT,
    InsertedDateTime DATETIME
);
INSERT INTO KvCtBurdenSetups_Tmp (
    SetupID, SequenceID, SetupIndex, BurdenWithRatio, Burden, AccuracyClass, BurdenClass, UserLimitLow,
    UserLimitHigh, IncludeBurden, InsertedBy, InsertedDateTime)
SELECT
    TestID, SequenceID, TestIndex, BurdenWithRatio, Burden, AccuracyClass, BurdenClass, UserLimitLow,
    UserLimitHigh, IncludeBurden, 'Orvane',
    strftime('%Y-%m-%d %H:%M:%f', 'now')
FROM KvCtBurdenTests;
DROP TABLE KvCtBurdenTests;
ALTER TABLE KvCtBurdenSetups_Tmp RENAME TO KvCtBurdenSetups;
CREATE TABLE KvSequenceResults_Tmp (
    SequenceResultID INTEGER PRIMARY KEY,
    SiteID INTEGER REFERENCES Sites (SiteID),
    MeterID INTEGER REFERENCES Meters (MeterID),
    SequenceName TEXT,
    ServiceName TEXT,
    StartTime DATETIME,
    EndTime DATETIME,
    UserName TEXT,
    InsertedBy TEXT,
    InsertedDateTime DATETIME
);
INSERT INTO KvSequenceResults_Tmp (
    SequenceResultID, SiteID, MeterID, SequenceName, ServiceName, StartTime, EndTime, UserName, InsertedBy,
    InsertedDateTime)
SELECT
    SequenceResultID, SiteID, MeterID, SequenceName, ServiceName, StartTime, EndTime, UserName, 'Orvane',
    strftime('%Y-%m-%d %H:%M:%f', 'now')
FROM KvSequenceResults;
DROP TABLE KvSequenceResults;
ALTER TABLE KvSequenceResults_Tmp RENAME TO KvSequenceResults;
CREATE TABLE KvCtResults_Tmp (
    ResultID INTEGER PRIMARY KEY,
    SequenceResultID INTEGER NOT NULL REFERENCES KvSequenceResults (SequenceResultID),
    CtID INTEGER REFERENCES Cts (CtID),
    SetupIndex INTEGER,
    Ratio REAL,
    PhaseError REAL,
    Passed INTEGER,
    ErrorText TEXT,
    InsertedBy TEXT,
    InsertedDateTime DATETIME
);
INSERT INTO KvCtResults_Tmp (
    ResultID, SequenceResultID, CtID, SetupIndex, Ratio, PhaseError, Passed, ErrorText, InsertedBy,
    InsertedDateTime)
SELECT
    ResultID, SequenceResultID, CtID, TestIndex, Ratio, PhaseError, Passed, TestError, 'Orvane',
    strftime('%Y-%m-%d %H:%M:%f', 'now')
FROM KvCtResults;
DROP TABLE KvCtResults;
ALTER TABLE KvCtResults_Tmp RENAME TO KvCtResults;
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
    AccuracyClass REAL,
    SequenceID INTEGER REFERENCES PzSequences (SequenceID),
    InsertedBy TEXT,
    InsertedDateTime DATETIME
);
INSERT INTO MeterLibrary_Tmp (
    MeterLibraryID, Model, Manufacturer, Form, Base, Voltage, Kh, Kt, MeterClass, TestAmps, AccuracyClass,
    SequenceID, InsertedBy, InsertedDateTime)
SELECT
    MeterLibraryID, Model, Manufacturer, Form, Base, Voltage, Kh, Kt, MeterClass, TestAmps, AccuracyClass, NULL,
    'Orvane',
    strftime('%Y-%m-%d %H:%M:%f', 'now')
FROM MeterLibrary;
DROP TABLE MeterLibrary;
ALTER TABLE MeterLibrary_Tmp RENAME TO MeterLibrary;
CREATE TABLE Users_Tmp (
    UserID INTEGER PRIMARY KEY,
    UserName TEXT NOT NULL,
    FirstName TEXT,
    LastName TEXT,
    Salt TEXT,
    HashedPassword TEXT,
    IsAdmin INTEGER,
    InsertedBy TEXT,
    InsertedDateTime DATETIME
);
INSERT INTO Users_Tmp (
    UserID, UserName, FirstName, LastName, Salt, HashedPassword, IsAdmin, InsertedBy, InsertedDateTime)
SELECT
    UserID, UserName, FirstName, LastName, Salt, HashedPassword, IsAdmin, 'Orvane',
    strftime('%Y-%m-%d %H:%M:%f', 'now')
FROM Users;
DROP TABLE Users;
ALTER TABLE Users_Tmp RENAME TO Users;
CREATE TABLE KvSiteScanSetups_Tmp (
    SetupID INTEGER PRIMARY KEY,
    SequenceID INTEGER NOT NULL REFERENCES KvSequences (SequenceID),
    SetupIndex INTEGER,
    ScanType TEXT,
    CaptureWaveforms INTEGER,
    InsertedBy TEXT,
    InsertedDateTime DATETIME
);
INSERT INTO KvSiteScanSetups_Tmp (
    SetupID, SequenceID, SetupIndex, ScanType, CaptureWaveforms, InsertedBy, InsertedDateTime)
SELECT
    TestID, SequenceID, TestIndex, ScanType, 0, 'Orvane',
    strftime('%Y-%m-%d %H:%M:%f', 'now')
FROM KvSiteScanTests;
DROP TABLE KvSiteScanTests;
ALTER TABLE KvSiteScanSetups_Tmp RENAME TO KvSiteScanSetups;
CREATE TABLE KvSiteScanResults_Tmp (
    ResultID INTEGER PRIMARY KEY,
    SequenceResultID INTEGER NOT NULL REFERENCES KvSequenceResults (SequenceResultID),
    SetupIndex INTEGER,
    MetrologyResultID INTEGER REFERENCES MetrologyResults (MetrologyResultID),
    ErrorText TEXT,
    InsertedBy TEXT,
    InsertedDateTime DATETIME
);
INSERT INTO KvSiteScanResults_Tmp (
    ResultID, SequenceResultID, SetupIndex, MetrologyResultID, ErrorText, InsertedBy, InsertedDateTime)
SELECT
    ResultID, SequenceResultID, TestIndex, MetrologyResultID, TestError, 'Orvane',
    strftime('%Y-%m-%d %H:%M:%f', 'now')
FROM KvSiteScanResults;
DROP TABLE KvSiteScanResults;
ALTER TABLE KvSiteScanResults_Tmp RENAME TO KvSiteScanResults;
CREATE TABLE KvSiteScanChanResults_Tmp (
    ResultID INTEGER PRIMARY KEY,
    SiteScanResultID INTEGER NOT NULL REFERENCES KvSiteScanResults (ResultID),
    ChannelNumber INTEGER,
    ChannelType TEXT,
    Rms REAL,
    Phase REAL,
    Thd REAL,
    InsertedBy TEXT,
    InsertedDateTime DATETIME
);
INSERT INTO KvSiteScanChanResults_Tmp (
    ResultID, SiteScanResultID, ChannelNumber, ChannelType, Rms, Phase, Thd, InsertedBy, InsertedDateTime)
SELECT
    ResultID, SiteScanResultID, ChannelNumber, ChannelType, Rms, Phase, Thd, 'Orvane',
    strftime('%Y-%m-%d %H:%M:%f', 'now')
FROM KvSiteScanChanResults;
DROP TABLE KvSiteScanChanResults;
ALTER TABLE KvSiteScanChanResults_Tmp RENAME TO KvSiteScanChanResults;
CREATE TABLE EvseModels_Tmp (
    EvseModelID INTEGER PRIMARY KEY,
    ManufacturerID INTEGER REFERENCES Manufacturers (ManufacturerID),
    Model TEXT NOT NULL,
    GfciRating REAL,
    InsertedBy TEXT,
    InsertedDateTime DATETIME
);
INSERT INTO EvseModels_Tmp (
    EvseModelID, ManufacturerID, Model, GfciRating, InsertedBy, InsertedDateTime)
SELECT
    EvseModelID, ManufacturerID, Model, GfciRating, 'Orvane',
    strftime('%Y-%m-%d %H:%M:%f', 'now')
FROM EvseModels;
DROP TABLE EvseModels;
ALTER TABLE EvseModels_Tmp RENAME TO EvseModels;
CREATE TABLE EvseSites_Tmp (
    EvseSiteID INTEGER PRIMARY KEY,
    SiteName TEXT NOT NULL,
    Address TEXT,
    City TEXT,
    State TEXT,
    ZipCode TEXT,
    Latitude REAL,
    Longitude REAL,
    InsertedBy TEXT,
    InsertedDateTime DATETIME
);
INSERT INTO EvseSites_Tmp (
    EvseSiteID, SiteName, Address, City, State, ZipCode, Latitude, Longitude, InsertedBy, InsertedDateTime)
SELECT
    EvseSiteID, SiteName, Address, City, State, ZipCode, Latitude, Longitude, 'Orvane',
    strftime('%Y-%m-%d %H:%M:%f', 'now')
FROM EvseSites;
DROP TABLE EvseSites;
ALTER TABLE EvseSites_Tmp RENAME TO EvseSites;
CREATE TABLE EvseChargers_Tmp (
    EvseChargerID INTEGER PRIMARY KEY,
    SerialNumber TEXT NOT NULL,
    EvseModelID INTEGER REFERENCES EvseModels (EvseModelID),
    EvseSiteID INTEGER REFERENCES EvseSites (EvseSiteID),
    Description TEXT,
    InsertedBy TEXT,
    InsertedDateTime DATETIME
);
INSERT INTO EvseChargers_Tmp (
    EvseChargerID, SerialNumber, EvseModelID, EvseSiteID, Description, InsertedBy, InsertedDateTime)
SELECT
    EvseChargerID, SerialNumber, EvseModelID, EvseSiteID, Description, 'Orvane',
    strftime('%Y-%m-%d %H:%M:%f', 'now')
FROM EvseChargers;
DROP TABLE EvseChargers;
ALTER TABLE EvseChargers_Tmp RENAME TO EvseChargers;
CREATE TABLE EvsePorts_Tmp (
    EvsePortID INTEGER PRIMARY KEY,
    EvseChargerID INTEGER NOT NULL REFERENCES EvseChargers (EvseChargerID),
    PortIndex INTEGER,
    PortName TEXT,
    PortType TEXT,
    InsertedBy TEXT,
    InsertedDateTime DATETIME
);
INSERT INTO EvsePorts_Tmp (
    EvsePortID, EvseChargerID, PortIndex, PortName, PortType, InsertedBy, InsertedDateTime)
SELECT
    EvsePortID, EvseChargerID, PortIndex, PortName, PortType, 'Orvane',
    strftime('%Y-%m-%d %H:%M:%f', 'now')
FROM EvsePorts;
DROP TABLE EvsePorts;
ALTER TABLE EvsePorts_Tmp RENAME TO EvsePorts;
CREATE TABLE EvseSequences_Tmp (
    SequenceID INTEGER PRIMARY KEY,
    SequenceName TEXT NOT NULL UNIQUE,
    Tolerance REAL,
    Iterations INTEGER,
    InsertedBy TEXT,
    InsertedDateTime DATETIME
);
INSERT INTO EvseSequences_Tmp (
    SequenceID, SequenceName, Tolerance, Iterations, InsertedBy, InsertedDateTime)
SELECT
    SequenceID, SequenceName, Tolerance, Iterations, 'Orvane',
    strftime('%Y-%m-%d %H:%M:%f', 'now')
FROM EvseSequences;
DROP TABLE EvseSequences;
ALTER TABLE EvseSequences_Tmp RENAME TO EvseSequences;
CREATE TABLE EvseSetups_Tmp (
    SetupID INTEGER PRIMARY KEY,
    SequenceID INTEGER NOT NULL REFERENCES EvseSequences (SequenceID),
    SetupIndex INTEGER,
    SetupType TEXT,
    SimTestName TEXT,
    TargetCurrent REAL,
    TargetSeconds INTEGER,
    TargetEnergy REAL,
    InsertedBy TEXT,
    InsertedDateTime DATETIME
);
INSERT INTO EvseSetups_Tmp (
    SetupID, SequenceID, SetupIndex, SetupType, SimTestName, TargetCurrent, TargetSeconds, TargetEnergy,
    InsertedBy, InsertedDateTime)
SELECT
    TestSetupID, SequenceID, TestIndex, TestType, SimTestName, TargetCurrent, TargetSeconds, TargetEnergy,
    'Orvane',
    strftime('%Y-%m-%d %H:%M:%f', 'now')
FROM EvseTestSetups;
DROP TABLE EvseTestSetups;
ALTER TABLE EvseSetups_Tmp RENAME TO EvseSetups;
CREATE TABLE EvseSequenceResults_Tmp (
    SequenceResultID INTEGER PRIMARY KEY,
    EvseChargerID INTEGER REFERENCES EvseChargers (EvseChargerID),
    PortName TEXT,
    SequenceName TEXT,
    StartTime DATETIME,
    EndTime DATETIME,
    UserName TEXT,
    InsertedBy TEXT,
    InsertedDateTime DATETIME
);
INSERT INTO EvseSequenceResults_Tmp (
    SequenceResultID, EvseChargerID, PortName, SequenceName, StartTime, EndTime, UserName, InsertedBy,
    InsertedDateTime)
SELECT
    SequenceResultID, EvseChargerID, PortName, SequenceName, StartTime, EndTime, UserName, 'Orvane',
    strftime('%Y-%m-%d %H:%M:%f', 'now')
FROM EvseSequenceResults;
DROP TABLE EvseSequenceResults;
ALTER TABLE EvseSequenceResults_Tmp RENAME TO EvseSequenceResults;
CREATE TABLE EvseResults_Tmp (
    ResultID INTEGER PRIMARY KEY,
    SequenceResultID INTEGER NOT NULL REFERENCES EvseSequenceResults (SequenceResultID),
    SetupIndex INTEGER,
    SetupType TEXT,
    MeasuredEnergy REAL,
    EvseEnergyReading REAL,
    Passed INTEGER,
    ErrorText TEXT,
    InsertedBy TEXT,
    InsertedDateTime DATETIME
);
INSERT INTO EvseResults_Tmp (
    ResultID, SequenceResultID, SetupIndex, SetupType, MeasuredEnergy, EvseEnergyReading, Passed, ErrorText,
    InsertedBy, InsertedDateTime)
SELECT
    TestResultID, SequenceResultID, TestIndex, TestType, MeasuredEnergy, EvseEnergyReading, Passed, TestError,
    'Orvane',
    strftime('%Y-%m-%d %H:%M:%f', 'now')
FROM EvseTestResults;
DROP TABLE EvseTestResults;
ALTER TABLE EvseResults_Tmp RENAME TO EvseResults;

-- Meter sites: a meter with its transformers at a site.
CREATE TABLE MeterSites (
    MeterSiteID INTEGER PRIMARY KEY,
    MeterSiteName TEXT NOT NULL,
    SiteID INTEGER REFERENCES Sites (SiteID),
    MeterID INTEGER REFERENCES Meters (MeterID),
    CtID1 INTEGER REFERENCES Cts (CtID),
    CtID2 INTEGER REFERENCES Cts (CtID),
    CtID3 INTEGER REFERENCES Cts (CtID),
    PtID1 INTEGER REFERENCES Pts (PtID),
    PtID2 INTEGER REFERENCES Pts (PtID),
    PtID3 INTEGER REFERENCES Pts (PtID),
    ServiceName TEXT,
    CalPeriod INTEGER,
    Notes TEXT,
    InsertedBy TEXT,
    InsertedDateTime DATETIME
);
CREATE TABLE CustomWaveforms (
    CustomWaveformID INTEGER PRIMARY KEY,
    Name TEXT NOT NULL,
    DataType TEXT NOT NULL,
    Data TEXT NOT NULL,
    ChannelType TEXT NOT NULL,
    InsertedBy TEXT,
    InsertedDateTime DATETIME
);
CREATE TABLE EvsePortTypes (
    PortTypeID INTEGER PRIMARY KEY,
    PortType TEXT NOT NULL,
    InsertedBy TEXT,
    InsertedDateTime DATETIME
);
INSERT INTO EvsePortTypes (PortTypeID, PortType, InsertedBy, InsertedDateTime)
SELECT column1, column2, 'Orvane', strftime('%Y-%m-%d %H:%M:%f', 'now')
FROM (VALUES (1, 'J1772'), (2, 'CCS1'), (3, 'CHAdeMO'), (4, 'Tesla'));

-- Versions names the schema.
CREATE TABLE Versions_Tmp (
    schemaVersion TEXT NOT NULL,
    dbName TEXT
);
INSERT INTO Versions_Tmp (
    schemaVersion, dbName)
SELECT
    schemaVersion, 'Pazzik'
FROM Versions;
DROP TABLE Versions;
ALTER TABLE Versions_Tmp RENAME TO Versions;
DELETE FROM Versions;
INSERT INTO Versions (schemaVersion, dbName) VALUES ('3.0.0', 'Pazzik');
