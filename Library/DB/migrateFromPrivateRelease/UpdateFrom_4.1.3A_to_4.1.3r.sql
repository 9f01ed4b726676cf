-- Private release 4.1.3A to 4.1.3r: meter functionality code.
-- One transaction: a failing statement leaves the file at 4.1.3A.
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
    meterAccuracyClass, meterModel, meterManufacturer, meterCatalogNum, meterUtilitySerial, meterComSerial,
    hasDemand, hasKYZ, isBidirectional, vectorialArithmatic, meterImage, meterNotes, meterRetired,
    meterFunctionalityCode, defaultSequence, modificationNum, revReason, previousKey, insertedBy,
    insertedDateTime, dirty)
SELECT
    recordKey, meterSerial, meterForm, meterBase, meterVoltage, meterKh, meterKt, meterClass, meterTA,
    meterAccuracyClass, meterModel, meterManufacturer, meterCatalogNum, meterUtilitySerial, meterComSerial,
    hasDemand, hasKYZ, isBidirectional, vectorialArithmatic, meterImage, meterNotes, meterRetired, NULL,
    defaultSequence, modificationNum, revReason, previousKey, insertedBy, insertedDateTime, dirty
FROM Meter;
DROP TABLE Meter;
ALTER TABLE Meter_Tmp RENAME TO Meter;
DROP TABLE Version;
CREATE TABLE Version (
    schemaVersion TEXT NOT NULL,
    dbName TEXT NOT NULL
);
INSERT INTO Version (schemaVersion, dbName) VALUES ('4.1.3r', 'Pazzik');
