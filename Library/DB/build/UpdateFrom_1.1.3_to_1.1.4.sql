-- Schema 1.1.3 to 1.1.4: key column of demand results.
-- One transaction: a failing statement leaves the file at 1.1.3.
CREATE TABLE DemandResults_Tmp (
    DemandResultID INTEGER PRIMARY KEY,
    MasterResultID INTEGER NOT NULL REFERENCES MasterResults (MasterResultID),
    DemandTestID INTEGER REFERENCES DemandTests (DemandTestID),
    Demand REAL,
    Passed INTEGER
);
INSERT INTO DemandResults_Tmp (
    DemandResultID, MasterResultID, DemandTestID, Demand, Passed)
SELECT
    DemandID, MasterResultID, DemandTestID, Demand, Passed
FROM DemandResults;
DROP TABLE DemandResults;
ALTER TABLE DemandResults_Tmp RENAME TO DemandResults;
DELETE FROM Versions;
INSERT INTO Versions (schemaVersion) VALUES ('1.1.4');
