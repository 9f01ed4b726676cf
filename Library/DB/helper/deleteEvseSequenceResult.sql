-- An EVSE sequence result with its tests.
DELETE FROM EvseTestResult WHERE evseSequenceResultKey = '${RECORD_KEY}';
DELETE FROM EvseSequenceResult WHERE recordKey = '${RECORD_KEY}';
