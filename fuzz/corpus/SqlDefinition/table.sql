CREATE TABLE "Meter" (
    recordKey INTEGER NOT NULL, -- key
    meterSerial TEXT NOT NULL CHECK (length(meterSerial) < 3) DEFAULT 'a''b',
    [x y] REAL DEFAULT 1e+8,
    PRIMARY KEY (recordKey)
) WITHOUT ROWID