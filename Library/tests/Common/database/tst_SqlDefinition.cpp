/*
 * Checks that SqlDefinition gives equal token lists for two CREATE statements that SQLite reads
 * alike, and different ones where the meaning differs. Qt Test runs the _data slot first, then the
 * comparing slot once for each row of two texts and an expected verdict. A separate slot checks
 * how a table's column list is cut into items, apart from the frame around it.
 */
#include "Common/database/SqlDefinition.h"
#include "helpers/TestRegistry.h"

#include <QTest>

class tst_SqlDefinition : public QObject
{
    Q_OBJECT

private slots:
    void comparesAsSqliteReads_data();
    void comparesAsSqliteReads();
    void splitsTheList();
};

void tst_SqlDefinition::comparesAsSqliteReads_data()
{
    QTest::addColumn<QString>("one");
    QTest::addColumn<QString>("other");
    QTest::addColumn<bool>("same");
    const QString plain = QStringLiteral("CREATE TABLE Meter (recordKey INTEGER NOT NULL, meterSerial TEXT DEFAULT 'a')");
    QTest::newRow("spacing and case") << plain
                                      << "create  table meter(\n  RECORDKEY integer not NULL,meterSerial text default 'a' )"
                                      << true;
    QTest::newRow("quotes around plain names")
        << plain << "CREATE TABLE \"Meter\" ([recordKey] INTEGER NOT NULL, `meterSerial` TEXT DEFAULT 'a')" << true;
    QTest::newRow("comments") << plain
                              << "CREATE TABLE Meter ( -- meters\n recordKey INTEGER /* key */ NOT NULL, meterSerial "
                                 "TEXT DEFAULT 'a')"
                              << true;
    // In quotes NOT is a plain name, so a token has to keep apart a quoted keyword and a bare one,
    // although their letters are the same.
    QTest::newRow("quoted keyword is a name, not the keyword")
        << plain << "CREATE TABLE Meter (recordKey INTEGER \"NOT\" NULL, meterSerial TEXT DEFAULT 'a')" << false;
    // The quotes hold one name, a b; without them the same letters are two tokens.
    QTest::newRow("quoted name with a space") << "CREATE INDEX i ON t (\"a b\")" << "CREATE INDEX i ON t (a b)"
                                              << false;
    QTest::newRow("string literal keeps its case")
        << plain << "CREATE TABLE Meter (recordKey INTEGER NOT NULL, meterSerial TEXT DEFAULT 'A')" << false;
    QTest::newRow("a literal is no name") << "CREATE INDEX i ON t (a)" << "CREATE INDEX i ON t ('a')" << false;
    QTest::newRow("another type") << plain
                                  << "CREATE TABLE Meter (recordKey INTEGER NOT NULL, meterSerial INTEGER DEFAULT 'a')"
                                  << false;
    QTest::newRow("UNIQUE index") << "CREATE INDEX i ON t (a)" << "CREATE UNIQUE INDEX i ON t (a)" << false;
}

void tst_SqlDefinition::comparesAsSqliteReads()
{
    QFETCH(QString, one);
    QFETCH(QString, other);
    QFETCH(bool, same);
    QCOMPARE(SqlDefinition(one).tokens() == SqlDefinition(other).tokens(), same);
}

// Commas inside parentheses belong to their entry; what follows the list
// stays in the frame.
void tst_SqlDefinition::splitsTheList()
{
    const SqlDefinition table(
        QStringLiteral("CREATE TABLE t (a REAL CHECK (a IN (1, 2)), b TEXT, PRIMARY KEY (a, b)) WITHOUT ROWID"));
    // The outer parentheses stay in the frame as an empty pair. Only commas directly inside them
    // separate items, so the one in (1, 2) stays a token of the first item.
    QCOMPARE(table.frame(), (QStringList{"create", "table", "t", "(", ")", "without", "rowid"}));
    QCOMPARE(table.items().size(), 3);
    QCOMPARE(table.items().at(0),
             (QStringList{"a", "real", "check", "(", "a", "in", "(", "1", ",", "2", ")", ")"}));
    QCOMPARE(table.items().at(2), (QStringList{"primary", "key", "(", "a", ",", "b", ")"}));
}

ORVANE_TEST_GUILESS_MAIN(tst_SqlDefinition)
#include "tst_SqlDefinition.moc"
