-- Schema 4.1.5r to 4.1.6r: the custom waveform library is SynthWaveform.
-- One transaction: a failing statement leaves the file at 4.1.5r.
ALTER TABLE CustomWaveformLibrary RENAME TO SynthWaveform;
DROP TABLE Version;
CREATE TABLE Version (
    schemaVersion TEXT NOT NULL,
    dbName TEXT NOT NULL
);
INSERT INTO Version (schemaVersion, dbName) VALUES ('4.1.6r', 'Pazzik');
