-- One row of ${TABLE_NAME}, whose recordKey is its primary key. A row with the same recordKey already
-- stored stops the insert; the writer reports that as a conflict, since the text then changes no row.
-- The key's own index decides it: no lookup beside the insert's.
INSERT INTO ${TABLE_NAME} (${COLUMNS_LIST})
VALUES (${VALUES_LIST})
ON CONFLICT (recordKey) DO NOTHING
