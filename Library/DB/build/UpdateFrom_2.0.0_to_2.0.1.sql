-- Schema 2.0.0 to 2.0.1: optional customer, second address line, CT classes and limits, meter library.
-- One transaction: a failing statement leaves the file at 2.0.0.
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
    Longitude REAL
);
INSERT INTO Sites_Tmp (
    SiteID, SiteName, CustomerID, Address, Address2, City, State, ZipCode, Latitude, Longitude)
SELECT
    SiteID, SiteName, CustomerID, Address, NULL, City, State, ZipCode, Latitude, Longitude
FROM Sites;
DROP TABLE Sites;
ALTER TABLE Sites_Tmp RENAME TO Sites;
CREATE TABLE KvCtBurdenTests_Tmp (
    TestID INTEGER PRIMARY KEY,
    SequenceID INTEGER NOT NULL REFERENCES KvSequences (SequenceID),
    TestIndex INTEGER,
    BurdenWithRatio INTEGER,
    Burden REAL,
    AccuracyClass TEXT,
    BurdenClass REAL,
    UserLimitLow REAL,
    UserLimitHigh REAL
);
INSERT INTO KvCtBurdenTests_Tmp (
    TestID, SequenceID, TestIndex, BurdenWithRatio, Burden, AccuracyClass, BurdenClass, UserLimitLow,
    UserLimitHigh)
SELECT
    TestID, SequenceID, TestIndex, BurdenWithRatio, Burden, NULL, NULL, NULL, NULL
FROM KvCtBurdenTests;
DROP TABLE KvCtBurdenTests;
ALTER TABLE KvCtBurdenTests_Tmp RENAME TO KvCtBurdenTests;
CREATE TABLE MeterLibrary (
    MeterLibraryID INTEGER PRIMARY KEY,
    Model TEXT NOT NULL,
    Manufacturer TEXT,
    Form INTEGER,
    Base TEXT,
    Kh REAL,
    Kt REAL,
    MeterClass INTEGER,
    TestAmps REAL,
    AccuracyClass REAL
);
DELETE FROM Versions;
INSERT INTO Versions (schemaVersion) VALUES ('2.0.1');
