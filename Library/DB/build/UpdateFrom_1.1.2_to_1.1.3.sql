-- Schema 1.1.2 to 1.1.3: master serial numbers.
-- One transaction: a failing statement leaves the file at 1.1.2.
CREATE TABLE Masters_Tmp (
    MasterID INTEGER PRIMARY KEY,
    Model TEXT,
    SerialNumber TEXT,
    SynthType INTEGER,
    AccuracyCapable INTEGER,
    TwaxCapable INTEGER,
    DisconnectCapable INTEGER
);
INSERT INTO Masters_Tmp (
    MasterID, Model, SerialNumber, SynthType, AccuracyCapable, TwaxCapable, DisconnectCapable)
SELECT
    MasterID, MasterModel, '', SynthType, AccuracyCapable, TwaxCapable, DisconnectCapable
FROM Masters;
DROP TABLE Masters;
ALTER TABLE Masters_Tmp RENAME TO Masters;
DELETE FROM Versions;
INSERT INTO Versions (schemaVersion) VALUES ('1.1.3');
