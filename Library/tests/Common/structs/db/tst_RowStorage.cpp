// Rows of the records stored in a scratch SQLite table through bound
// parameters, the way the database layer stores them, and read back.

#include "Common/structs/db/RowConvert.h"
#include "helpers/TestRegistry.h"
#include "Common/structs/db/Sequence.h"
#include "Common/structs/db/Site.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sqlite3.h>

namespace {
const QString trickyText = QStringLiteral("O'Brien's \"meter\"; DROP TABLE Site; -- 100% _x_ \\ %_ \u00e9\u4e2d\n\ttail");

// A scratch database file with one table per record; numeric columns have
// numeric types, as in the schema, so SQLite keeps the numbers themselves.
class ScratchDb
{
public:
    explicit ScratchDb(const QString& path)
    {
        QVERIFY(sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr)
                == SQLITE_OK);
    }
    ~ScratchDb() { sqlite3_close(m_db); }
    ScratchDb(const ScratchDb&) = delete;
    ScratchDb& operator=(const ScratchDb&) = delete;

    bool exec(const QByteArray& sql) { return sqlite3_exec(m_db, sql.constData(), nullptr, nullptr, nullptr) == SQLITE_OK; }

    // Column names come from the record; every value is a bound parameter.
    bool insert(const QString& table, const KeyValues& row)
    {
        QStringList names;
        QStringList marks;
        for (auto it = row.cbegin(); it != row.cend(); ++it) {
            names << QLatin1Char('"') + it.key() + QLatin1Char('"');
            marks << QStringLiteral("?");
        }
        sqlite3_stmt* statement = prepare(QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                                              .arg(table, names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))));
        int index = 0;
        for (auto it = row.cbegin(); it != row.cend(); ++it)
            bindText(statement, ++index, it.value());
        const bool done = sqlite3_step(statement) == SQLITE_DONE;
        sqlite3_finalize(statement);
        return done;
    }

    // The rows whose column equals the text, compared as a value (no pattern).
    QVector<KeyValues> select(const QString& table, const QString& column, const QString& value)
    {
        sqlite3_stmt* statement = prepare(QStringLiteral("SELECT * FROM \"%1\" WHERE \"%2\" = ?").arg(table, column));
        bindText(statement, 1, value);
        QVector<KeyValues> rows;
        while (sqlite3_step(statement) == SQLITE_ROW)
            rows.append(rowOf(statement));
        sqlite3_finalize(statement);
        return rows;
    }

    // A REAL column is read as the double SQLite holds and written in the row
    // text form: SQLite's own text of a REAL keeps only 15 digits.
    static KeyValues rowOf(sqlite3_stmt* statement)
    {
        KeyValues row;
        for (int i = 0; i < sqlite3_column_count(statement); ++i) {
            const QString name = QString::fromUtf8(sqlite3_column_name(statement, i));
            if (sqlite3_column_type(statement, i) == SQLITE_NULL)
                continue;
            if (sqlite3_column_type(statement, i) == SQLITE_FLOAT) {
                row.insert(name, toQString(sqlite3_column_double(statement, i)));
                continue;
            }
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, i));
            row.insert(name, QString::fromUtf8(text, sqlite3_column_bytes(statement, i)));
        }
        return row;
    }

    QByteArray storedBytes(const QString& table, const QString& column)
    {
        sqlite3_stmt* statement = prepare(QStringLiteral("SELECT \"%1\" FROM \"%2\"").arg(column, table));
        QByteArray bytes;
        if (sqlite3_step(statement) == SQLITE_ROW)
            bytes = QByteArray(reinterpret_cast<const char*>(sqlite3_column_blob(statement, 0)),
                               sqlite3_column_bytes(statement, 0));
        sqlite3_finalize(statement);
        return bytes;
    }

private:
    sqlite3_stmt* prepare(const QString& sql)
    {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK)
            qWarning() << sqlite3_errmsg(m_db);
        return statement;
    }

    static void bindText(sqlite3_stmt* statement, int index, const QString& text)
    {
        const QByteArray utf8 = text.toUtf8();
        sqlite3_bind_text(statement, index, utf8.constData(), utf8.size(), SQLITE_TRANSIENT);
    }

    sqlite3* m_db = nullptr;
};

Site trickySite()
{
    Site site;
    site.recordKey = 1234567890123456789LL;
    site.insertedBy = trickyText;
    site.insertedDateTime = QDateTime(QDate(2024, 2, 29), QTime(23, 59, 58, 999), Qt::UTC);
    site.siteName = trickyText;
    site.siteDescription = QStringLiteral("%");
    site.siteAddress = QStringLiteral("_");
    site.siteLatitude = 0.1 + 0.2;
    site.siteLongitude = -74.00600000000001;
    site.modificationNum = -2;
    site.previousKey = -9007199254740993LL;
    return site;
}
}

class tst_RowStorage : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void siteRoundTrip();
    void valueComparisonIsNotAPattern();
    void sequenceAndSetupRows();
    void storedBytesSeenByTheCommandLineTool();

private:
    QTemporaryDir m_dir;
    QString path() const { return m_dir.filePath(QStringLiteral("scratch.db")); }
};

void tst_RowStorage::init()
{
    QVERIFY(m_dir.isValid());
    QFile::remove(path());
    ScratchDb db(path());
    QVERIFY(db.exec("CREATE TABLE Site (recordKey INTEGER, insertedBy TEXT, insertedDateTime TEXT, dirty INTEGER, "
                    "siteName TEXT, siteAddress TEXT, siteAddress2 TEXT, siteCity TEXT, siteState TEXT, "
                    "siteZipCode TEXT, siteCountry TEXT, siteDescription TEXT, siteLatitude REAL, "
                    "siteLongitude REAL, siteLocationCode TEXT, modificationNum INTEGER, revReason TEXT, "
                    "previousKey INTEGER)"));
    QVERIFY(db.exec("CREATE TABLE Sequence (recordKey INTEGER, insertedBy TEXT, insertedDateTime TEXT, "
                    "dirty INTEGER, sequenceName TEXT, deviceType TEXT, service TEXT, tolerance REAL, "
                    "iterations INTEGER, sequenceReason TEXT, testReason TEXT, preTestNotes TEXT)"));
    // The columns a test setup row may hold, the transformer targets and the 800 V flag included.
    QVERIFY(db.exec("CREATE TABLE TestSetup (recordKey INTEGER, insertedBy TEXT, insertedDateTime TEXT, "
                    "dirty INTEGER, sequenceKey INTEGER, testIndex INTEGER, testIterations INTEGER, testType TEXT, "
                    "mtTag TEXT, mtWeight REAL, mtTolerance REAL, mtMeasureType TEXT, wfgSetupName TEXT, "
                    "wfgSetupKey INTEGER, mtTargetPulses INTEGER, mtTargetSeconds REAL, "
                    "mtTargetEnergyDeliver REAL, mtTargetIntervalSeconds REAL, mtTargetSubIntervalSeconds REAL, "
                    "mtSyncToClock INTEGER, evseTolerance REAL, evseSimTestName TEXT, evseSimTargetCurrent REAL, "
                    "evseSimTargetSeconds REAL, evseSimTargetEnergy REAL, evseSimIs800Vdc INTEGER, "
                    "xfrmTargetBurden TEXT, xfrmTargetSec REAL)"));
}

void tst_RowStorage::siteRoundTrip()
{
    const Site site = trickySite();
    ScratchDb db(path());
    QVERIFY(db.insert(site.getTableName(), site.toKeyValues()));
    QCOMPARE(db.storedBytes(QStringLiteral("Site"), QStringLiteral("siteName")), trickyText.toUtf8());
    const QVector<KeyValues> rows = db.select(QStringLiteral("Site"), QStringLiteral("siteName"), trickyText);
    QCOMPARE(rows.size(), 1);
    const Site back(rows.first());
    QCOMPARE(back.siteName, site.siteName);
    QCOMPARE(back.siteLatitude, site.siteLatitude);
    QCOMPARE(back.previousKey, site.previousKey);
    QCOMPARE(back.insertedDateTime, site.insertedDateTime);
    QVERIFY(back == site);
}

// % and _ are plain characters to '=': a bound value never acts as a pattern.
void tst_RowStorage::valueComparisonIsNotAPattern()
{
    ScratchDb db(path());
    for (const char* description : {"%", "_", "a", "ab"}) {
        Site site;
        site.siteDescription = QString::fromLatin1(description);
        QVERIFY(db.insert(site.getTableName(), site.toKeyValues()));
    }
    QCOMPARE(db.select(QStringLiteral("Site"), QStringLiteral("siteDescription"), QStringLiteral("%")).size(), 1);
    QCOMPARE(db.select(QStringLiteral("Site"), QStringLiteral("siteDescription"), QStringLiteral("_")).size(), 1);
    QCOMPARE(db.select(QStringLiteral("Site"), QStringLiteral("siteDescription"), QStringLiteral("' OR '1'='1")).size(),
             0);
}

void tst_RowStorage::sequenceAndSetupRows()
{
    Sequence sequence;
    sequence.recordKey = 41;
    sequence.sequenceName = trickyText;
    sequence.tolerance = 1.0 / 3;
    TestSetup burden;
    burden.recordKey = 42;
    burden.sequenceKey = 41;
    burden.testType = TestSetup::CtRatioAndBurden;
    burden.xfrmTargetBurden = QStringLiteral("B-0.5");
    burden.xfrmTargetSec = 0.1 + 0.7;
    TestSetup charger;
    charger.recordKey = 43;
    charger.sequenceKey = 41;
    charger.testIndex = 1;
    charger.testType = TestSetup::EvseSimulation;
    charger.evseSimIs800Vdc = true;
    charger.evseSimTestName = QStringLiteral("FL");
    charger.evseSimTargetCurrent = -72.5;
    sequence.setups = {burden, charger};

    ScratchDb db(path());
    QVERIFY(db.insert(sequence.getTableName(), sequence.toKeyValues()));
    for (const TestSetup& setup : sequence.setups)
        QVERIFY(db.insert(setup.getTableName(), setup.toKeyValues()));

    const QVector<KeyValues> sequences = db.select(QStringLiteral("Sequence"), QStringLiteral("recordKey"),
                                                   QStringLiteral("41"));
    QCOMPARE(sequences.size(), 1);
    Sequence back(sequences.first());
    for (const KeyValues& row : db.select(QStringLiteral("TestSetup"), QStringLiteral("sequenceKey"), QStringLiteral("41")))
        back.setups.append(TestSetup(row));
    QCOMPARE(back.setups.size(), 2);
    QCOMPARE(back.setups.at(0).xfrmTargetSec, burden.xfrmTargetSec);
    QVERIFY(back.setups.at(1).evseSimIs800Vdc);
    QVERIFY(back == sequence);
}

// The same bytes as another client of the file sees them (Debian package sqlite3).
void tst_RowStorage::storedBytesSeenByTheCommandLineTool()
{
    const QString tool = QStandardPaths::findExecutable(QStringLiteral("sqlite3"));
    if (tool.isEmpty())
        QSKIP("the sqlite3 command-line tool is not installed");
    {
        ScratchDb db(path());
        QVERIFY(db.insert(QStringLiteral("Site"), trickySite().toKeyValues()));
    }
    QProcess process;
    process.start(tool, {path(), QStringLiteral("SELECT hex(siteName), siteLatitude FROM Site;")});
    QVERIFY(process.waitForFinished(10000));
    QCOMPARE(process.exitCode(), 0);
    const QList<QByteArray> fields = process.readAllStandardOutput().trimmed().split('|');
    QCOMPARE(fields.size(), 2);
    QCOMPARE(fields.at(0), trickyText.toUtf8().toHex().toUpper());
    QCOMPARE(fields.at(1).toDouble(), 0.1 + 0.2);
}

ORVANE_TEST_GUILESS_MAIN(tst_RowStorage)
#include "tst_RowStorage.moc"
