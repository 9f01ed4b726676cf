-- Schema 4.1.7r to 4.1.8r: meter multipliers.
-- One transaction: a failing statement leaves the file at 4.1.7r.
CREATE TABLE Meter_Tmp (
    recordKey INTEGER NOT NULL,
    meterSerial TEXT NOT NULL,
    meterForm INTEGER NOT NULL,
    meterBase TEXT NOT NULL,
    meterVoltage REAL,
    meterKh REAL NOT NULL,
    meterKt REAL NOT NULL,
    meterClass INTEGER NOT NULL,
    meterTA REAL NOT NULL,
    meterAccuracyClass REAL NOT NULL,
    multiplier INTEGER,
    meterModel TEXT,
    meterManufacturer TEXT,
    meterCatalogNum TEXT,
    meterUtilitySerial TEXT,
    meterComSerial TEXT,
    hasDemand INTEGER,
    hasKYZ INTEGER,
    isBidirectional INTEGER,
    vectorialArithmatic INTEGER,
    meterImage BLOB,
    meterNotes TEXT,
    meterRetired INTEGER,
    meterFunctionalityCode TEXT,
    defaultSequence TEXT,
    modificationNum INTEGER,
    revReason TEXT,
    previousKey INTEGER,
    insertedBy TEXT NOT NULL,
    insertedDateTime DATETIME NOT NULL,
    dirty INTEGER,
    PRIMARY KEY (recordKey)
);
INSERT INTO Meter_Tmp (
    recordKey, meterSerial, meterForm, meterBase, meterVoltage, meterKh, meterKt, meterClass, meterTA,
    meterAccuracyClass, multiplier, meterModel, meterManufacturer, meterCatalogNum, meterUtilitySerial,
    meterComSerial, hasDemand, hasKYZ, isBidirectional, vectorialArithmatic, meterImage, meterNotes,
    meterRetired, meterFunctionalityCode, defaultSequence, modificationNum, revReason, previousKey, insertedBy,
    insertedDateTime, dirty)
SELECT
    recordKey, meterSerial, meterForm, meterBase, meterVoltage, meterKh, meterKt, meterClass, meterTA,
    meterAccuracyClass, 1, meterModel, meterManufacturer, meterCatalogNum, meterUtilitySerial, meterComSerial,
    hasDemand, hasKYZ, isBidirectional, vectorialArithmatic, meterImage, meterNotes, meterRetired,
    meterFunctionalityCode, defaultSequence, modificationNum, revReason, previousKey, insertedBy,
    insertedDateTime, dirty
FROM Meter;
DROP TABLE Meter;
ALTER TABLE Meter_Tmp RENAME TO Meter;
CREATE TABLE MeterLibrary_Tmp (
    recordKey INTEGER NOT NULL PRIMARY KEY,
    meterForm INTEGER NOT NULL,
    meterBase TEXT NOT NULL,
    meterVoltage REAL,
    meterKh REAL NOT NULL,
    meterKt REAL NOT NULL,
    meterClass INTEGER NOT NULL,
    meterTA REAL NOT NULL,
    meterAccuracyClass REAL NOT NULL,
    multiplier INTEGER,
    meterManufacturer TEXT,
    meterModel TEXT,
    meterCatalogNum TEXT,
    meterUtilitySerial TEXT,
    meterComSerial TEXT,
    hasDemand INTEGER,
    hasKYZ INTEGER,
    isBidirectional INTEGER,
    vectorialArithmatic INTEGER,
    meterFunctionalityCode TEXT,
    defaultSequence TEXT,
    insertedBy TEXT NOT NULL,
    insertedDateTime DATETIME NOT NULL,
    dirty INTEGER
);
INSERT INTO MeterLibrary_Tmp (
    recordKey, meterForm, meterBase, meterVoltage, meterKh, meterKt, meterClass, meterTA, meterAccuracyClass,
    multiplier, meterManufacturer, meterModel, meterCatalogNum, meterUtilitySerial, meterComSerial, hasDemand,
    hasKYZ, isBidirectional, vectorialArithmatic, meterFunctionalityCode, defaultSequence, insertedBy,
    insertedDateTime, dirty)
SELECT
    recordKey, meterForm, meterBase, meterVoltage, meterKh, meterKt, meterClass, meterTA, meterAccuracyClass, 1,
    meterManufacturer, meterModel, meterCatalogNum, meterUtilitySerial, meterComSerial, hasDemand, hasKYZ,
    isBidirectional, vectorialArithmatic, meterFunctionalityCode, defaultSequence, insertedBy, insertedDateTime,
    dirty
FROM MeterLibrary;
DROP TABLE MeterLibrary;
ALTER TABLE MeterLibrary_Tmp RENAME TO MeterLibrary;
DROP TABLE Version;
CREATE TABLE Version (
    schemaVersion TEXT NOT NULL,
    dbName TEXT NOT NULL
);
INSERT INTO Version (schemaVersion, dbName) VALUES ('4.1.8r', 'Pazzik');
