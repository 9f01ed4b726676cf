#include "Common/structs/db/results/VtSequenceResult.h"
#include "helpers/TestRegistry.h"

#include "ResultChecks.h"

#include <QTest>

namespace {
const QDateTime vtStart(QDate(2022, 6, 7), QTime(8, 9, 10, 11), Qt::UTC);

VtTestResult test(qint32 index, qint32 iteration)
{
    VtTestResult result;
    result.testIndex = index;
    result.testIteration = iteration;
    result.testType = TestSetup::VtVerification;
    return result;
}

VtSequenceResult validVtSequence()
{
    VtSequenceResult sequence;
    sequence.sequenceName = QStringLiteral("VT check");
    sequence.sequenceResultId = QStringLiteral("VT-R1");
    sequence.vtKey = 7;
    sequence.vtSerial = QStringLiteral("VT-1");
    sequence.deviceSerial = QStringLiteral("K-1");
    sequence.deviceModel = QStringLiteral("Kevaru");
    sequence.userName = QStringLiteral("tech");
    sequence.startTime = vtStart;
    sequence.endTime = vtStart;
    return sequence;
}
}

class tst_VtSequenceResult : public QObject
{
    Q_OBJECT

private slots:
    void everyKey();
    void rowIgnoresResults();
    void resultsSortedFromJson();
    void appendAndLookups();
    void vtRefCompared();
    void isValid_data();
    void isValid();
};

void tst_VtSequenceResult::everyKey()
{
    const QJsonObject named{{"deviceSoftwareRev", "2.0.1r"},
                            {"deviceCalDate", "2020-01-02 03:04:05.006"},
                            {"startTime", "2021-01-02 03:04:05.006"},
                            {"endTime", "2021-01-02 04:04:05.006"},
                            {"results", QJsonArray{test(1, 0).toJsonObj()}}};
    DbRecordChecks::everyKeyRoundTripsAndCompares<VtSequenceResult>(
        RecordChecks::joined(R"("recordKey":"0","insertedBy":"","insertedDateTime":"","dirty":false)",
                             R"("sequenceResultId":"","vtKey":"0","vtSerial":"","vtModificationNum":0,
                                "vtPriNoml":200,"vtSecNoml":5,"sequenceName":"","deviceSerial":"","deviceModel":"",
                                "deviceSoftwareRev":"0.0.0A","deviceCalDate":"","userName":"","startTime":"",
                                "endTime":"","sequenceReason":"","testReason":"","preTestNotes":"",
                                "postTestNotes":"","testLocation":"","yrlTestSystemModel":"",
                                "yrlTestSystemSerial":"","yrlRefXfrmSerial":"","yrlRefXfrmModel":"",
                                "results":[])"),
        named, {"results"}, DbRecordChecks::RowColumnsOnly);
}

void tst_VtSequenceResult::rowIgnoresResults()
{
    VtSequenceResult sequence = validVtSequence();
    sequence.yrlRefXfrmModel = QStringLiteral("Ref model");
    sequence.yrlRefXfrmSerial = QStringLiteral("Ref serial");
    sequence.results = {test(1, 0)};
    KeyValues row = sequence.toKeyValues();
    row.insert("results", QString::fromUtf8(QJsonDocument(QJsonArray{test(1, 0).toJsonObj()}).toJson()));
    VtSequenceResult read(row);
    QVERIFY(read.results.isEmpty());
    QCOMPARE(read.yrlRefXfrmModel, sequence.yrlRefXfrmModel);
    read.results = sequence.results;
    QVERIFY(read == sequence);
}

void tst_VtSequenceResult::resultsSortedFromJson()
{
    VtSequenceResult sequence;
    sequence.results = {test(3, 0), test(1, 1), test(1, 0)};
    QCOMPARE(ResultChecks::pairsOf(VtSequenceResult(sequence.toJsonObj()).results),
             (QVector<QPair<qint32, qint32>>{{1, 0}, {1, 1}, {3, 0}}));
}

void tst_VtSequenceResult::appendAndLookups()
{
    VtSequenceResult sequence;
    sequence.appendTestResult(test(2, 0));
    sequence.appendTestResult(test(1, 0));
    VtTestResult redo = test(2, 0);
    redo.nameplateRatioPrimary = 14400;
    sequence.appendTestResult(redo);
    QCOMPARE(ResultChecks::pairsOf(sequence.results), (QVector<QPair<qint32, qint32>>{{2, 0}, {1, 0}}));
    QCOMPARE(sequence.getResult(2, 0).nameplateRatioPrimary, 14400);
    QVERIFY(sequence.containsTestResult(1, 0));
    redo.testError = QStringLiteral("x");
    sequence.appendTestResult(redo);
    QCOMPARE(sequence.getLastTestResult(TestSetup::VtVerification).testIndex, 1);
}

void tst_VtSequenceResult::vtRefCompared()
{
    VtSequenceResult a = validVtSequence();
    VtSequenceResult b = a;
    QVERIFY(a == b);
    b.vtRef.vtSerial = QStringLiteral("other");
    QVERIFY(a != b);
}

void tst_VtSequenceResult::isValid_data()
{
    QTest::addColumn<VtSequenceResult>("sequence");
    QTest::addColumn<bool>("checkRecordKey");
    QTest::addColumn<QString>("reason");
    using DbRecordChecks::changed;
    const VtSequenceResult valid = validVtSequence();
    QTest::newRow("valid") << valid << false << "";
    QTest::newRow("VT key") << changed(valid, [](auto& s) { s.vtKey = 0; }) << false << "vtKey should not be empty!";
    QTest::newRow("serial before modification") << changed(valid, [](auto& s) {
        s.vtSerial.clear();
        s.vtModificationNum = -1;
    }) << false << "vtSerial should not be empty!";
    QTest::newRow("modification") << changed(valid, [](auto& s) { s.vtModificationNum = -1; }) << false
                                  << "vtModificationNum should not be negative!";
    QTest::newRow("foreign result") << changed(valid, [](auto& s) {
        s.recordKey = 5;
        s.results = {test(1, 0)};
        s.results[0].recordKey = 6;
        s.results[0].vtSequenceResultKey = 99;
    }) << true << "resultSequenceKey should match that of sequence!";
    QTest::newRow("foreign result unchecked") << changed(valid, [](auto& s) {
        s.results = {test(1, 0)};
        s.results[0].vtSequenceResultKey = 99;
    }) << false << "";
    QTest::newRow("end before start") << changed(valid, [](auto& s) { s.endTime = vtStart.addMSecs(-1); }) << false
                                      << "endTime should be later than startTime!";
}

void tst_VtSequenceResult::isValid()
{
    QFETCH(VtSequenceResult, sequence);
    QFETCH(bool, checkRecordKey);
    QFETCH(QString, reason);
    DbRecordChecks::compareReason(sequence.isValid(checkRecordKey), "VtSequenceResult", reason);
}

ORVANE_TEST_GUILESS_MAIN(tst_VtSequenceResult)
#include "tst_VtSequenceResult.moc"
