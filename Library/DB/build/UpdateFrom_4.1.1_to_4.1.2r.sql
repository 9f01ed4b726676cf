-- Schema 4.1.1r to 4.1.2r: location codes.
-- One transaction: a failing statement leaves the file at 4.1.1r.
CREATE TABLE LocationCodeLibrary (
    recordKey INTEGER NOT NULL PRIMARY KEY,
    locationCode TEXT NOT NULL,
    insertedBy TEXT NOT NULL,
    insertedDateTime DATETIME NOT NULL,
    dirty INTEGER
);
CREATE TABLE Site_Tmp (
    recordKey INTEGER NOT NULL PRIMARY KEY,
    siteName TEXT NOT NULL,
    siteAddress TEXT,
    siteAddress2 TEXT,
    siteCity TEXT,
    siteState TEXT,
    siteZipCode TEXT,
    siteCountry TEXT,
    siteDescription TEXT,
    siteLatitude REAL,
    siteLongitude REAL,
    siteLocationCode TEXT,
    modificationNum INTEGER,
    revReason TEXT,
    previousKey INTEGER,
    insertedBy TEXT NOT NULL,
    insertedDateTime DATETIME NOT NULL,
    dirty INTEGER
);
INSERT INTO Site_Tmp (
    recordKey, siteName, siteAddress, siteAddress2, siteCity, siteState, siteZipCode, siteCountry,
    siteDescription, siteLatitude, siteLongitude, siteLocationCode, modificationNum, revReason, previousKey,
    insertedBy, insertedDateTime, dirty)
SELECT
    recordKey, siteName, siteAddress, siteAddress2, siteCity, siteState, siteZipCode, siteCountry,
    siteDescription, siteLatitude, siteLongitude, NULL, modificationNum, revReason, previousKey, insertedBy,
    insertedDateTime, dirty
FROM Site;
DROP TABLE Site;
ALTER TABLE Site_Tmp RENAME TO Site;
DROP TABLE Version;
CREATE TABLE Version (
    schemaVersion TEXT NOT NULL,
    dbName TEXT NOT NULL
);
INSERT INTO Version (schemaVersion, dbName) VALUES ('4.1.2r', 'Pazzik');
