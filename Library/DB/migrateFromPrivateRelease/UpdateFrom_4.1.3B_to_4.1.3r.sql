-- Private release 4.1.3B to 4.1.3r: the schema is the same, only the version changes.
-- One transaction: a failing statement leaves the file at 4.1.3B.
DROP TABLE Version;
CREATE TABLE Version (
    schemaVersion TEXT NOT NULL,
    dbName TEXT NOT NULL
);
INSERT INTO Version (schemaVersion, dbName) VALUES ('4.1.3r', 'Pazzik');
