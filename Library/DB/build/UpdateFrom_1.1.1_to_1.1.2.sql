-- Schema 1.1.1 to 1.1.2: meter classes.
-- One transaction: a failing statement leaves the file at 1.1.1.

-- Test amperes become the meter-class table; forms and meters name their class.
CREATE TABLE TestAmps_Tmp (
    TestAmpsID INTEGER PRIMARY KEY,
    MeterClass INTEGER NOT NULL,
    Amps REAL NOT NULL
);
INSERT INTO TestAmps_Tmp (
    TestAmpsID, MeterClass, Amps)
SELECT
    TestAmpsID,
    CASE WHEN Amps <= 2.5 THEN 10 WHEN Amps <= 15 THEN 100 WHEN Amps <= 30 THEN 200 ELSE 320 END,
    Amps
FROM TestAmps;
DROP TABLE TestAmps;
ALTER TABLE TestAmps_Tmp RENAME TO TestAmps;
CREATE TABLE Forms_Tmp (
    FormID INTEGER PRIMARY KEY,
    FormName TEXT NOT NULL,
    Base TEXT,
    Elements INTEGER,
    Wires INTEGER,
    TestAmpsID INTEGER REFERENCES TestAmps (TestAmpsID)
);
INSERT INTO Forms_Tmp (
    FormID, FormName, Base, Elements, Wires, TestAmpsID)
SELECT
    FormID, FormName, Base, Elements, Wires, NULL
FROM Forms;
DROP TABLE Forms;
ALTER TABLE Forms_Tmp RENAME TO Forms;
CREATE TABLE Meters_Tmp (
    MeterID INTEGER PRIMARY KEY,
    SerialNumber TEXT NOT NULL,
    FormID INTEGER REFERENCES Forms (FormID),
    Kh REAL,
    Kt REAL,
    TestAmpsID INTEGER REFERENCES TestAmps (TestAmpsID),
    TestAmps REAL,
    AccuracyClass REAL,
    Synced INTEGER
);
INSERT INTO Meters_Tmp (
    MeterID, SerialNumber, FormID, Kh, Kt, TestAmpsID, TestAmps, AccuracyClass, Synced)
SELECT
    MeterID, SerialNumber, FormID, Kh, Kt, NULL, NULL, NULL, Synced
FROM Meters;
DROP TABLE Meters;
ALTER TABLE Meters_Tmp RENAME TO Meters;
DELETE FROM Versions;
INSERT INTO Versions (schemaVersion) VALUES ('1.1.2');
