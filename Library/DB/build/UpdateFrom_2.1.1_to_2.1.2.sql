-- Schema 2.1.1 to 2.1.2: sequence iterations, site-scan channels.
-- One transaction: a failing statement leaves the file at 2.1.1.
CREATE TABLE PzSequences_Tmp (
    SequenceID INTEGER PRIMARY KEY,
    SequenceName TEXT NOT NULL UNIQUE,
    ServiceName TEXT,
    Tolerance REAL,
    Iterations INTEGER
);
INSERT INTO PzSequences_Tmp (
    SequenceID, SequenceName, ServiceName, Tolerance, Iterations)
SELECT
    SequenceID, SequenceName, ServiceName, Tolerance, 1
FROM PzSequences;
DROP TABLE PzSequences;
ALTER TABLE PzSequences_Tmp RENAME TO PzSequences;
CREATE TABLE KvSequences_Tmp (
    SequenceID INTEGER PRIMARY KEY,
    SequenceName TEXT NOT NULL UNIQUE,
    ServiceName TEXT NOT NULL,
    Tolerance REAL,
    Iterations INTEGER
);
INSERT INTO KvSequences_Tmp (
    SequenceID, SequenceName, ServiceName, Tolerance, Iterations)
SELECT
    SequenceID, SequenceName, ServiceName, Tolerance, 1
FROM KvSequences;
DROP TABLE KvSequences;
ALTER TABLE KvSequences_Tmp RENAME TO KvSequences;
CREATE TABLE KvSiteScanChanResults (
    ResultID INTEGER PRIMARY KEY,
    SiteScanResultID INTEGER NOT NULL REFERENCES KvSiteScanResults (ResultID),
    ChannelNumber INTEGER,
    ChannelType TEXT,
    Rms REAL,
    Phase REAL,
    Thd REAL
);
DELETE FROM Versions;
INSERT INTO Versions (schemaVersion) VALUES ('2.1.2');
