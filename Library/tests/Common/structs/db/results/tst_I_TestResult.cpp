/*
 * Checks the part that test results have in common: reading from JSON, from a database row and
 * from a test setup, and the validity rules. The base is exercised through a small subclass that
 * adds a table name and forwards its constructors. Qt Test runs a function ending in _data first,
 * then calls its partner once per row, so column names and types there must match the QFETCH
 * lines.
 */
#include "Common/structs/db/results/I_TestResult.h"
#include "helpers/TestRegistry.h"

#include "Common/structs/db/DbRecordChecks.h"

#include <QTest>

namespace {
// The base part alone.
class Probe : public I_TestResult
{
public:
    Probe() = default;
    explicit Probe(const QJsonValue& json) : I_TestResult(json) {}
    explicit Probe(const KeyValues& row) : I_TestResult(row) {}
    explicit Probe(const TestSetup& setup) : I_TestResult(setup) {}
    QString getTableName() const override { return QStringLiteral("Probe"); }
};
}

class tst_I_TestResult : public QObject
{
    Q_OBJECT

private slots:
    void everyKey();
    void fromJson_data();
    void fromJson();
    void fromRow_data();
    void fromRow();
    void fromSetup();
    void isValid_data();
    void isValid();
};

void tst_I_TestResult::everyKey()
{
    DbRecordChecks::everyKeyRoundTripsAndCompares<Probe>(
        RecordChecks::joined(R"("recordKey":"0","insertedBy":"","insertedDateTime":"","dirty":false)",
                             R"("testIndex":0,"testIteration":0,"testType":"Unknown","passed":false,"testError":"")"),
        QJsonObject{{"testType", "CtVerification"}});
    QCOMPARE(Probe().toKeyValues().value("testType"), QStringLiteral("Unknown"));
    // The type is stored as text, so a default record writes "Unknown" and that name must read
    // back as -1.
    QCOMPARE(int(Probe(Probe().toKeyValues()).testType), -1);
}

void tst_I_TestResult::fromJson_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("testIndex");
    QTest::addColumn<int>("testType");
    QTest::addColumn<bool>("passed");
    // Types are matched by exact name: this one gives 3, while the number 3 and a name in another
    // letter case both leave -1.
    QTest::newRow("type by name") << QByteArray(R"({"testType":"MeterTimedRegister"})") << 0 << 3 << false;
    QTest::newRow("type as number ignored") << QByteArray(R"({"testType":3})") << 0 << -1 << false;
    QTest::newRow("type in other case") << QByteArray(R"({"testType":"meterAccuracy"})") << 0 << -1 << false;
    QTest::newRow("passed as number ignored") << QByteArray(R"({"passed":1})") << 0 << -1 << false;
    // 2.9 gives 2 where rounding would give 3, and -0.5 below gives 0 where rounding down would
    // give -1.
    QTest::newRow("index truncated") << QByteArray(R"({"testIndex":2.9,"passed":true})") << 2 << -1 << true;
    QTest::newRow("index toward zero") << QByteArray(R"({"testIndex":-0.5})") << 0 << -1 << false;
    QTest::newRow("not an object") << QByteArray(R"([1])") << 0 << -1 << false;
}

void tst_I_TestResult::fromJson()
{
    QFETCH(QByteArray, json);
    QFETCH(int, testIndex);
    QFETCH(int, testType);
    QFETCH(bool, passed);
    const QJsonDocument document = QJsonDocument::fromJson(json);
    // The array is passed on as a value, so the row "[1]" reaches the constructor with something
    // that is not an object and expects the defaults.
    const Probe probe(document.isObject() ? QJsonValue(document.object()) : QJsonValue(document.array()));
    QCOMPARE(probe.testIndex, testIndex);
    QCOMPARE(int(probe.testType), testType);
    QCOMPARE(probe.passed, passed);
}

// A missing column is empty text: 0, -1, false, empty.
void tst_I_TestResult::fromRow_data()
{
    QTest::addColumn<KeyValues>("row");
    QTest::addColumn<int>("testType");
    QTest::addColumn<bool>("passed");
    QTest::newRow("empty row") << KeyValues() << -1 << false;
    // Text is read as a number and nonzero means passed: "2" is true, while "yes" is no number and
    // stays false.
    QTest::newRow("passed 2") << KeyValues{{"passed", "2"}, {"testType", "EvseDiode"}} << 21 << true;
    QTest::newRow("passed text") << KeyValues{{"passed", "yes"}, {"testType", "Unknown"}} << -1 << false;
}

void tst_I_TestResult::fromRow()
{
    QFETCH(KeyValues, row);
    QFETCH(int, testType);
    QFETCH(bool, passed);
    const Probe probe(row);
    QCOMPARE(int(probe.testType), testType);
    QCOMPARE(probe.passed, passed);
    QVERIFY(probe.testError.isEmpty());
    QCOMPARE(probe.testIteration, 0);
}

void tst_I_TestResult::fromSetup()
{
    TestSetup setup;
    // A nonzero key makes the later check for 0 meaningful: the result is a new record and must
    // not take over the key of its setup.
    setup.recordKey = 99;
    setup.testIndex = 4;
    // The setup's iteration count lands in testIteration, so 3 is expected back.
    setup.testIterations = 3;
    setup.testType = TestSetup::CtBurden;
    const Probe probe(setup);
    QCOMPARE(probe.recordKey, qint64(0));
    QCOMPARE(probe.testIndex, 4);
    QCOMPARE(probe.testIteration, 3);
    QCOMPARE(probe.testType, TestSetup::CtBurden);
    QVERIFY(!probe.passed);
}

void tst_I_TestResult::isValid_data()
{
    QTest::addColumn<qint64>("recordKey");
    QTest::addColumn<bool>("checkRecordKey");
    QTest::addColumn<int>("testIndex");
    QTest::addColumn<int>("testType");
    QTest::addColumn<QString>("message");
    QTest::newRow("unchecked key") << 0LL << false << 0 << 0 << "";
    QTest::newRow("checked key") << 0LL << true << 0 << 0 << "Invalid Probe entry - RecordKey should not be empty!";
    // Both index and type are bad here, so the message shows which rule is tested first.
    QTest::newRow("index before type") << 0LL << false << -1 << 99
                                       << "Index and iteration must be greater or equal to 0";
    QTest::newRow("unknown type") << 0LL << false << 0 << -1 << "Unsupported test type!";
    // 21 is the highest type accepted, as the next row shows, so 22 is the first one refused above
    // the range.
    QTest::newRow("past the last type") << 5LL << true << 0 << 22 << "Unsupported test type!";
    QTest::newRow("last type") << 5LL << true << 7 << 21 << "";
}

void tst_I_TestResult::isValid()
{
    QFETCH(qint64, recordKey);
    QFETCH(bool, checkRecordKey);
    QFETCH(int, testIndex);
    QFETCH(int, testType);
    QFETCH(QString, message);
    Probe probe;
    probe.recordKey = recordKey;
    probe.testIndex = testIndex;
    // The cast lets a row supply numbers that belong to no named type, such as 99.
    probe.testType = TestSetup::TestType(testType);
    DbRecordChecks::compareResult(probe.isValid(checkRecordKey), message);
}

ORVANE_TEST_GUILESS_MAIN(tst_I_TestResult)
#include "tst_I_TestResult.moc"
