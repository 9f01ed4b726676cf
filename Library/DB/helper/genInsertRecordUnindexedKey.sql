-- One row of ${TABLE_NAME}, whose recordKey has no index of its own. A row with the same recordKey
-- already stored stops the insert; the writer reports that as a conflict, since the text then changes
-- no row.
INSERT INTO ${TABLE_NAME} (${COLUMNS_LIST})
SELECT ${VALUES_LIST}
WHERE NOT EXISTS (SELECT 1 FROM ${TABLE_NAME} WHERE recordKey = '${RECORD_KEY}')
