-- Schema 2.1.3 to 2.2.0: charger tester tables.
-- One transaction: a failing statement leaves the file at 2.1.3.

-- Charger makers and models.
INSERT INTO Manufacturers (Name) VALUES ('ChargePoint'), ('ABB'), ('Tritium'), ('Tesla');
CREATE TABLE EvseModels (
    EvseModelID INTEGER PRIMARY KEY,
    ManufacturerID INTEGER REFERENCES Manufacturers (ManufacturerID),
    Model TEXT NOT NULL,
    GfciRating REAL
);
INSERT INTO EvseModels (ManufacturerID, Model, GfciRating)
SELECT ManufacturerID, 'CT4000', 0.02 FROM Manufacturers WHERE Name = 'ChargePoint'
UNION ALL SELECT ManufacturerID, 'Terra 54', 0.02 FROM Manufacturers WHERE Name = 'ABB'
UNION ALL SELECT ManufacturerID, 'RTM75', 0.02 FROM Manufacturers WHERE Name = 'Tritium';

-- Charger sites, chargers, ports, sequences, setups and results.
CREATE TABLE EvseSites (
    EvseSiteID INTEGER PRIMARY KEY,
    SiteName TEXT NOT NULL,
    Address TEXT,
    City TEXT,
    State TEXT,
    ZipCode TEXT,
    Latitude REAL,
    Longitude REAL
);
CREATE TABLE EvseChargers (
    EvseChargerID INTEGER PRIMARY KEY,
    SerialNumber TEXT NOT NULL,
    EvseModelID INTEGER REFERENCES EvseModels (EvseModelID),
    EvseSiteID INTEGER REFERENCES EvseSites (EvseSiteID),
    Description TEXT
);
CREATE TABLE EvsePorts (
    EvsePortID INTEGER PRIMARY KEY,
    EvseChargerID INTEGER NOT NULL REFERENCES EvseChargers (EvseChargerID),
    PortIndex INTEGER,
    PortName TEXT,
    PortType TEXT
);
CREATE TABLE EvseSequences (
    SequenceID INTEGER PRIMARY KEY,
    SequenceName TEXT NOT NULL UNIQUE,
    Tolerance REAL,
    Iterations INTEGER
);
CREATE TABLE EvseTestSetups (
    TestSetupID INTEGER PRIMARY KEY,
    SequenceID INTEGER NOT NULL REFERENCES EvseSequences (SequenceID),
    TestIndex INTEGER,
    TestType TEXT,
    SimTestName TEXT,
    TargetCurrent REAL,
    TargetSeconds INTEGER,
    TargetEnergy REAL
);
CREATE TABLE EvseSequenceResults (
    SequenceResultID INTEGER PRIMARY KEY,
    EvseChargerID INTEGER REFERENCES EvseChargers (EvseChargerID),
    PortName TEXT,
    SequenceName TEXT,
    StartTime DATETIME,
    EndTime DATETIME,
    UserName TEXT
);
CREATE TABLE EvseTestResults (
    TestResultID INTEGER PRIMARY KEY,
    SequenceResultID INTEGER NOT NULL REFERENCES EvseSequenceResults (SequenceResultID),
    TestIndex INTEGER,
    TestType TEXT,
    MeasuredEnergy REAL,
    EvseEnergyReading REAL,
    Passed INTEGER,
    TestError TEXT
);
DELETE FROM Versions;
INSERT INTO Versions (schemaVersion) VALUES ('2.2.0');
