#include "Common/structs/db/results/CtSequenceResult.h"
#include "helpers/TestRegistry.h"

#include "ResultChecks.h"

#include <QTest>

namespace {
const QDateTime start(QDate(2022, 6, 7), QTime(8, 9, 10, 11), Qt::UTC);

CtTestResult test(qint32 index, qint32 iteration, TestSetup::TestType type = TestSetup::CtVerification)
{
    CtTestResult result;
    result.testIndex = index;
    result.testIteration = iteration;
    result.testType = type;
    return result;
}

CtSequenceResult validSequence()
{
    CtSequenceResult sequence;
    sequence.sequenceName = QStringLiteral("CT check");
    sequence.sequenceResultId = QStringLiteral("CT-R1");
    sequence.ctKey = 7;
    sequence.ctSerial = QStringLiteral("CT-1");
    sequence.deviceSerial = QStringLiteral("K-1");
    sequence.deviceModel = QStringLiteral("Kevaru");
    sequence.userName = QStringLiteral("tech");
    sequence.startTime = start;
    sequence.endTime = start;
    return sequence;
}
}

class tst_CtSequenceResult : public QObject
{
    Q_OBJECT

private slots:
    void everyKey();
    void rowRoundTrip();
    void resultsFromRowText();
    void resultsSortedFromJson();
    void keyFromNumberIgnored();
    void appendAndLookups();
    void lastTestResult();
    void ctRefIgnored();
    void isValid_data();
    void isValid();
};

void tst_CtSequenceResult::everyKey()
{
    const QJsonObject named{{"deviceSoftwareRev", "2.0.1r"},
                            {"deviceCalDate", "2020-01-02 03:04:05.006"},
                            {"startTime", "2021-01-02 03:04:05.006"},
                            {"endTime", "2021-01-02 04:04:05.006"},
                            {"results", QJsonArray{test(1, 0).toJsonObj()}}};
    DbRecordChecks::everyKeyRoundTripsAndCompares<CtSequenceResult>(
        RecordChecks::joined(R"("recordKey":"0","insertedBy":"","insertedDateTime":"","dirty":false)",
                             R"("sequenceResultId":"","ctKey":"0","ctSerial":"","ctModificationNum":0,
                                "ctPriNoml":200,"ctSecNoml":5,"sequenceName":"","deviceSerial":"","deviceModel":"",
                                "deviceSoftwareRev":"0.0.0A","deviceCalDate":"","userName":"","startTime":"",
                                "endTime":"","sequenceReason":"","testReason":"","preTestNotes":"",
                                "postTestNotes":"","testLocation":"","yrlTestSystemModel":"",
                                "yrlTestSystemSerial":"","yrlRefXfrmModel":"","yrlRefXfrmSerial":"",
                                "results":[])"),
        named, {"results"}, DbRecordChecks::RowColumnsOnly);
}

void tst_CtSequenceResult::rowRoundTrip()
{
    CtSequenceResult sequence = validSequence();
    sequence.ctPriNoml = 1200.0 / 7.0;
    sequence.results = {test(1, 0)};
    CtSequenceResult read(sequence.toKeyValues());
    QVERIFY(read.results.isEmpty());
    read.results = sequence.results;
    QVERIFY(read == sequence);
    // A NULL column reads 0, not the default.
    QCOMPARE(CtSequenceResult(KeyValues()).ctPriNoml, 0.0);
}

void tst_CtSequenceResult::resultsFromRowText()
{
    const QJsonArray results{test(2, 0).toJsonObj(), test(1, 0).toJsonObj()};
    const QString text = QString::fromUtf8(QJsonDocument(results).toJson());
    QCOMPARE(ResultChecks::pairsOf(CtSequenceResult(KeyValues{{"results", text}}).results),
             (QVector<QPair<qint32, qint32>>{{2, 0}, {1, 0}}));
    QVERIFY(CtSequenceResult(KeyValues{{"results", "{}"}}).results.isEmpty());
    QVERIFY(CtSequenceResult(KeyValues{{"results", "not json"}}).results.isEmpty());
}

void tst_CtSequenceResult::resultsSortedFromJson()
{
    CtSequenceResult sequence;
    sequence.results = {test(2, 1), test(1, 2), test(1, 1)};
    QCOMPARE(ResultChecks::pairsOf(CtSequenceResult(sequence.toJsonObj()).results),
             (QVector<QPair<qint32, qint32>>{{1, 1}, {1, 2}, {2, 1}}));
    QVERIFY(CtSequenceResult(QJsonValue(5)) == CtSequenceResult());
}

void tst_CtSequenceResult::keyFromNumberIgnored()
{
    QCOMPARE(CtSequenceResult(QJsonObject{{"ctKey", 12}}).ctKey, qint64(0));
    QCOMPARE(CtSequenceResult(QJsonObject{{"ctKey", "8589934593"}}).ctKey, qint64(8589934593));
}

void tst_CtSequenceResult::appendAndLookups()
{
    CtSequenceResult sequence;
    sequence.appendTestResult(test(3, 0));
    sequence.appendTestResult(test(1, 0));
    CtTestResult redo = test(3, 0);
    redo.nameplateRatioPrimary = 600;
    sequence.appendTestResult(redo);
    QCOMPARE(ResultChecks::pairsOf(sequence.results), (QVector<QPair<qint32, qint32>>{{3, 0}, {1, 0}}));
    QCOMPARE(sequence.getResult(3, 0).nameplateRatioPrimary, 600);
    QVERIFY(sequence.containsTestResult(1, 0));
    QVERIFY(!sequence.containsTestResult(1, 1));
    QCOMPARE(int(sequence.getResult(9, 9).testType), -1);
}

void tst_CtSequenceResult::lastTestResult()
{
    CtSequenceResult sequence;
    CtTestResult good = test(1, 0, TestSetup::CtRatio);
    good.probeWindings = 2;
    CtTestResult failed = test(2, 0, TestSetup::CtRatio);
    failed.testError = QStringLiteral("Open secondary");
    sequence.results = {good, failed, test(3, 0, TestSetup::CtBurden)};
    QCOMPARE(sequence.getLastTestResult(TestSetup::CtRatio).probeWindings, 2);
    QCOMPARE(int(sequence.getLastTestResult(TestSetup::CtAdmittance).testType), -1);
}

void tst_CtSequenceResult::ctRefIgnored()
{
    CtSequenceResult a = validSequence();
    CtSequenceResult b = a;
    b.ctRef.ctSerial = QStringLiteral("other");
    QVERIFY(a == b);
    QVERIFY(!a.toKeyValues().contains("ctRef"));
    QVERIFY(!a.toJsonObj().contains("ctRef"));
}

void tst_CtSequenceResult::isValid_data()
{
    QTest::addColumn<CtSequenceResult>("sequence");
    QTest::addColumn<bool>("checkRecordKey");
    QTest::addColumn<QString>("message");
    const QString prefix = QStringLiteral("Invalid CtSequenceResult entry - ");
    using DbRecordChecks::changed;
    const CtSequenceResult valid = validSequence();
    QTest::newRow("valid") << valid << false << "";
    QTest::newRow("record key") << valid << true << prefix + "RecordKey should not be empty!";
    QTest::newRow("name before serial") << changed(valid, [](auto& s) {
        s.sequenceName.clear();
        s.ctSerial.clear();
    }) << false << prefix + "sequenceName should not be empty!";
    QTest::newRow("id") << changed(valid, [](auto& s) { s.sequenceResultId.clear(); }) << false
                        << prefix + "sequenceResultId should not be empty!";
    QTest::newRow("CT key") << changed(valid, [](auto& s) { s.ctKey = 0; }) << false
                            << prefix + "ctKey should not be empty!";
    QTest::newRow("serial") << changed(valid, [](auto& s) { s.ctSerial.clear(); }) << false
                            << prefix + "ctSerial should not be empty!";
    QTest::newRow("modification") << changed(valid, [](auto& s) { s.ctModificationNum = -1; }) << false
                                  << prefix + "ctModificationNum should not be negative!";
    QTest::newRow("foreign result unchecked") << changed(valid, [](auto& s) {
        s.results = {test(1, 0)};
        s.results[0].ctSequenceResultKey = 99;
    }) << false << "";
    QTest::newRow("foreign result") << changed(valid, [](auto& s) {
        s.recordKey = 5;
        s.results = {test(1, 0), test(2, 0)};
        s.results[0].recordKey = 6;
        s.results[0].ctSequenceResultKey = 99;
        s.results[1].phase = 7;
    }) << true << prefix + "resultSequenceKey should match that of sequence!";
    QTest::newRow("result's own rule")
        << changed(valid, [](auto& s) { s.results = {test(1, 0, TestSetup::VtVerification)}; })
                                       << false << "Invalid CtTestResult entry - testType should be that of a Ct test!";
    QTest::newRow("user before times") << changed(valid, [](auto& s) {
        s.userName.clear();
        s.endTime = start.addDays(-1);
    }) << false << prefix + "username should not be empty!";
    QTest::newRow("device serial") << changed(valid, [](auto& s) { s.deviceSerial.clear(); }) << false
                                   << prefix + "deviceSerialNumber should not be empty!";
    QTest::newRow("device model") << changed(valid, [](auto& s) { s.deviceModel.clear(); }) << false
                                  << prefix + "deviceModel should not be empty!";
    QTest::newRow("end before start") << changed(valid, [](auto& s) { s.endTime = start.addMSecs(-1); }) << false
                                      << prefix + "endTime should be later than startTime!";
}

void tst_CtSequenceResult::isValid()
{
    QFETCH(CtSequenceResult, sequence);
    QFETCH(bool, checkRecordKey);
    QFETCH(QString, message);
    DbRecordChecks::compareResult(sequence.isValid(checkRecordKey), message);
}

ORVANE_TEST_GUILESS_MAIN(tst_CtSequenceResult)
#include "tst_CtSequenceResult.moc"
