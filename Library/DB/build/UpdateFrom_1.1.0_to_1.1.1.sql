-- Schema 1.1.0 to 1.1.1: capability flags of masters.
-- One transaction: a failing statement leaves the file at 1.1.0.
CREATE TABLE Masters_Tmp (
    MasterID INTEGER PRIMARY KEY,
    MasterModel TEXT,
    SynthType INTEGER,
    AccuracyCapable INTEGER,
    TwaxCapable INTEGER,
    DisconnectCapable INTEGER
);
INSERT INTO Masters_Tmp (
    MasterID, MasterModel, SynthType, AccuracyCapable, TwaxCapable, DisconnectCapable)
SELECT
    MasterID, MasterModel, SynthTyp, AccCapable, 0, 0
FROM Masters;
DROP TABLE Masters;
ALTER TABLE Masters_Tmp RENAME TO Masters;
DELETE FROM Versions;
INSERT INTO Versions (schemaVersion) VALUES ('1.1.1');
