-- Repair of a file whose update from 1.1.2 stopped after the masters table had taken its 1.1.3
-- layout but before the version was written: the left-over temporary table goes and the version
-- is set. Only for such a file; the update itself runs in one transaction and cannot stop half way.
DROP TABLE IF EXISTS Masters_Tmp;
DELETE FROM Versions;
INSERT INTO Versions (schemaVersion) VALUES ('1.1.3');
