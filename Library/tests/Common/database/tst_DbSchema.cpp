/*
 * Compares a fresh copy of the seed database with the tables, columns and indexes listed in
 * DbCatalogue, and pins down some SQLite behaviour such as key order, letter case of names and
 * column types. Most expectations come from the catalogue, with a few written out as literals so
 * that an error common to both sides still shows. The init slot gives each test its own copy, so
 * rows inserted by one test are not seen by another.
 */
#include "Common/database/DatabaseHandle.h"
#include "helpers/TestRegistry.h"
#include "Common/database/DbCatalogue.h"

#include "helpers/DbTestFiles.h"

#include <QTemporaryDir>
#include <QTest>

class tst_DbSchema : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void seedHoldsTheTablesOfTheCatalogueInOrder();
    void seedIsEmptyButForItsVersion();
    void seedHasNoViewOrTriggerAndOnlyTheCataloguesIndexes();
    void onlyCompanyVehiclesLackAPrimaryKey();
    void namesAreAcceptedInAnyCaseAndReturnedAsDeclared();
    void numbersCompareAsNumbersAgainstBoundText();

private:
    // Declared before the handle, so the handle is destroyed before the directory that holds its
    // file.
    QScopedPointer<QTemporaryDir> dir;
    QScopedPointer<DatabaseHandle> db;
};

void tst_DbSchema::init()
{
    dir.reset(new QTemporaryDir);
    db.reset(new DatabaseHandle(DbTestFiles::seedCopy(dir->filePath(QStringLiteral("seed.db")))));
}

void tst_DbSchema::seedHoldsTheTablesOfTheCatalogueInOrder()
{
    const QStringList tables = db->getAllTableNames();
    // The fixed count catches a table that was added to or dropped from both the seed and the
    // catalogue; comparing the two lists alone would not.
    QCOMPARE(tables.size(), 41);
    QStringList catalogue;
    for (const DbCatalogue::Table& table : DbCatalogue::tables())
        catalogue << table.name;
    // List comparison includes the order, so the handle must name the tables in catalogue order.
    QCOMPARE(tables, catalogue);
    for (const DbCatalogue::Table& table : DbCatalogue::tables())
        QCOMPARE(db->getColumnNames(table.name), table.columns);
    // One table is spelled out, to check the column names against something other than the
    // catalogue.
    QCOMPARE(db->getColumnNames(QStringLiteral("Tag")),
             (QStringList{"recordKey", "tagName", "insertedDateTime", "insertedBy", "dirty"}));
}

void tst_DbSchema::seedIsEmptyButForItsVersion()
{
    // Expects exactly one row in Version and none in any other table.
    for (const QString& table : db->getAllTableNames())
        QCOMPARE(db->getNumTableRecords(table), table == QLatin1String("Version") ? 1 : 0);
    // Checks the stored revision both as parts and as text: 4, 1, 10 and 'r' read as "4.1.10r".
    QCOMPARE(db->getSchemaRev(), Version(4, 1, 10, 'r'));
    QCOMPARE(db->getSchemaRev().toString(), QStringLiteral("4.1.10r"));
    QCOMPARE(db->getSchemaName(), QStringLiteral("Pazzik"));
    QCOMPARE(db->verifySchema().errorCode, 0);
}

void tst_DbSchema::seedHasNoViewOrTriggerAndOnlyTheCataloguesIndexes()
{
    // sqlite_master also lists views and triggers, so a count of zero for other types proves there
    // are none.
    QCOMPARE(DbTestFiles::value(*db, QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type NOT IN ('table', 'index')")),
             QStringLiteral("0"));
    KeyValueArray indexes;
    // Gives one row per index with its column names joined by commas. Indexes that SQLite creates
    // itself for UNIQUE or non-integer primary keys are listed in sqlite_master too, so such a
    // constraint would show up as an extra entry.
    QCOMPARE(db->querySqlite3(QStringLiteral("SELECT m.name AS name, m.tbl_name AS tbl, group_concat(i.name, ',') AS cols "
                                             "FROM sqlite_master AS m, pragma_index_info(m.name) AS i "
                                             "WHERE m.type = 'index' GROUP BY m.name ORDER BY m.name"),
                              &indexes)
                 .errorCode,
             0);
    QStringList stored;
    // Both sides are flattened to "index table column,column", so a difference in name, table or
    // column order appears in the text.
    for (const KeyValues& index : indexes)
        stored << index.value("name") + ' ' + index.value("tbl") + ' ' + index.value("cols");
    QStringList catalogue;
    for (const DbCatalogue::AddedIndex& index : DbCatalogue::addedIndexes())
        catalogue << index.name + ' ' + index.table + ' ' + index.columns.join(',');
    // The query already sorts by index name, so the catalogue's lines need the same order before
    // the lists can be compared.
    catalogue.sort();
    QCOMPARE(stored, catalogue);
    // No column declares a default, so a column left out of an insert gets no value from the
    // schema.
    QCOMPARE(DbTestFiles::value(*db, QStringLiteral("SELECT count(*) FROM sqlite_master AS m, "
                                                    "pragma_table_info(m.name) AS c WHERE c.dflt_value IS NOT NULL")),
             QStringLiteral("0"));
}

void tst_DbSchema::onlyCompanyVehiclesLackAPrimaryKey()
{
    QStringList withoutKey;
    for (const DbCatalogue::Table& table : DbCatalogue::tables()) {
        if (!DbCatalogue::isKeyed(table.name))
            continue;
        // The first row describes the first column; its pk is 1 when that column is the first or
        // only part of the primary key, and 0 when it is not in the key.
        const KeyValueArray info = db->getTableSchema(table.name);
        if (info.first().value(QStringLiteral("pk")) != QLatin1String("1"))
            withoutKey << table.name;
    }
    QCOMPARE(withoutKey, QStringList{QStringLiteral("CompanyVehicleLibrary")});
    // Keyed rows come back in key order: the key is the row id.
    db->querySqlite3(QStringLiteral("INSERT INTO LocationCodeLibrary VALUES (9, 'b', 'u', '2024-01-01 00:00:00.000', 0);"
                                    "INSERT INTO LocationCodeLibrary VALUES (3, 'a', 'u', '2024-01-01 00:00:00.000', 0)"));
    // Key 9 was inserted before key 3, so insertion order would have given 9, 3.
    QCOMPARE(db->getAllKeys(QStringLiteral("LocationCodeLibrary")), (QVector<qint64>{3, 9}));
}

void tst_DbSchema::namesAreAcceptedInAnyCaseAndReturnedAsDeclared()
{
    // Writes the column in capitals and, below, reads the table in lower case; the value must
    // still appear under the declared spelling pp1Vrms.
    db->querySqlite3(QStringLiteral("INSERT INTO MetrologyResult (recordKey, PP1VRMS, insertedBy, insertedDateTime) "
                                    "VALUES (1, 120.5, 'u', '2024-01-01 00:00:00.000')"));
    KeyValueArray rows;
    db->querySqlite3(QStringLiteral("SELECT * FROM metrologyresult"), &rows);
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().value(QStringLiteral("pp1Vrms")), QStringLiteral("120.5"));
    // The catalogue does the same mapping without a database: any letter case in, declared
    // spelling out.
    QCOMPARE(DbCatalogue::columnName(QStringLiteral("MetrologyResult"), QStringLiteral("pp1VRms")),
             QStringLiteral("pp1Vrms"));
}

void tst_DbSchema::numbersCompareAsNumbersAgainstBoundText()
{
    // All four values are bound as text. Column affinity turns "42" into an integer and "45.5"
    // into a real, while the zip code stays text and so keeps its leading zeros.
    db->querySqlite3(QStringLiteral("INSERT INTO Site (recordKey, siteName, siteZipCode, siteLatitude, insertedBy, "
                                    "insertedDateTime) VALUES (?, ?, ?, ?, 'u', '2024-01-01 00:00:00.000')"),
                     {QStringLiteral("42"), QStringLiteral("North"), QStringLiteral("00123"), QStringLiteral("45.5")});
    // The three type names are joined without a separator: integer, text, real.
    QCOMPARE(DbTestFiles::value(*db, QStringLiteral("SELECT typeof(recordKey) || typeof(siteZipCode) || "
                                                    "typeof(siteLatitude) FROM Site")),
             QStringLiteral("integertextreal"));
    // "45.50" finds the stored 45.5 because the bound text is converted to a number for the
    // comparison; compared as texts the two would differ.
    QCOMPARE(DbTestFiles::value(*db, QStringLiteral("SELECT siteZipCode FROM Site WHERE recordKey = ? "
                                                    "AND siteLatitude = ?"),
                                {QStringLiteral("42"), QStringLiteral("45.50")}),
             QStringLiteral("00123"));
}

ORVANE_TEST_GUILESS_MAIN(tst_DbSchema)
#include "tst_DbSchema.moc"
