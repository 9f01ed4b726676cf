-- Schema 2.1.2 to 2.1.3: metrology values of site scans.
-- One transaction: a failing statement leaves the file at 2.1.2.
CREATE TABLE KvSiteScanResults_Tmp (
    ResultID INTEGER PRIMARY KEY,
    SequenceResultID INTEGER NOT NULL REFERENCES KvSequenceResults (SequenceResultID),
    TestIndex INTEGER,
    MetrologyResultID INTEGER REFERENCES MetrologyResults (MetrologyResultID),
    TestError TEXT
);
INSERT INTO KvSiteScanResults_Tmp (
    ResultID, SequenceResultID, TestIndex, MetrologyResultID, TestError)
SELECT
    ResultID, SequenceResultID, TestIndex, NULL, TestError
FROM KvSiteScanResults;
DROP TABLE KvSiteScanResults;
ALTER TABLE KvSiteScanResults_Tmp RENAME TO KvSiteScanResults;
DELETE FROM Versions;
INSERT INTO Versions (schemaVersion) VALUES ('2.1.3');
