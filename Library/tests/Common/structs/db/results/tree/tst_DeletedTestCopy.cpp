// The copy a deletion writes of a stored sequence result.

#include "Common/structs/db/results/tree/DeletedTestCopy.h"
#include "helpers/ReportFixtures.h"
#include "helpers/TestRegistry.h"

#include <QSet>
#include <QTest>

// Builds one full run from fixtures, has DeletedTestCopy copy it under keys drawn from a counter,
// and checks the copy row by row. The record's own validity check runs on the original and on the
// copy, and a shared set of seen keys then shows that rows of different kinds don't get the same
// key. A second copy, made after one CT serial is cleared, covers runs without a serial.
class tst_DeletedTestCopy : public QObject
{
    Q_OBJECT

private slots:
    void copyRekeysEveryRow();

private:
    ResultTreeBuilder keys;
};

// Every row of the copy under a key of its own with its links following,
// runs without a serial too; so the copy passes the record checks.
void tst_DeletedTestCopy::copyRekeysEveryRow()
{
    const MeterStation where = ReportFixtures::station(keys, QStringLiteral("CP-1"));
    MeterStationSequenceResult original = ReportFixtures::fullRun(keys, where);
    VtTestResult& vtTest = original.vtSequenceResult[0].results[0];
    // These points come from a separately built VT test and still carry that test's key, so the
    // loop below links them to the test that now holds them.
    vtTest.burdenAndRatioMeasurements =
        keys.vtTest(vtTest.vtSequenceResultKey, 10, TestSetup::VtVerification, 0).burdenAndRatioMeasurements;
    for (VtBurdenAndRatioMeasurement& point : vtTest.burdenAndRatioMeasurements)
        point.vtTestResultKey = vtTest.recordKey;
    // With a valid original, an error reported for the copy comes from the copying and not from
    // the fixture.
    QCOMPARE(original.isValid(true), ErrorCodeString());

    // The first key handed out is 1000001, so a key above 1000000 counts as new as long as the
    // fixture's keys stay at or below that number.
    qint64 next = 1000000;
    const QDateTime when(QDate(2026, 12, 17), QTime(9, 0), Qt::LocalTime);
    const MeterStationSequenceResult copy =
        DeletedTestCopy(QStringLiteral("tech"), when, [&next] { return ++next; }).make(original, 9, 0);
    QCOMPARE(copy.isValid(true), ErrorCodeString());
    QCOMPARE(copy.sequenceResultId, original.sequenceResultId);
    QCOMPARE(copy.insertedBy, QStringLiteral("tech"));
    QCOMPARE(copy.insertedDateTime, when);

    QSet<qint64> fresh;
    // Records each key it is asked about, so it must be called once per row: 1000001 passes the
    // first time and fails the second.
    const auto isNew = [&fresh](qint64 key) {
        const bool unseen = key > 1000000 && !fresh.contains(key);
        fresh.insert(key);
        return unseen;
    };
    QVERIFY(isNew(copy.recordKey));
    QVERIFY(isNew(copy.meterSequenceResult.recordKey));
    for (const MeterTestResult& test : copy.meterSequenceResult.results) {
        QVERIFY(isNew(test.recordKey) && isNew(test.wfgTarget.recordKey) && isNew(test.metrologyResult.recordKey));
        QVERIFY(!test.dirty);
    }
    for (int phase = 0; phase < 3; ++phase) {
        QVERIFY(isNew(copy.ctSequenceResult[phase].recordKey));
        for (const CtTestResult& test : copy.ctSequenceResult[phase].results) {
            QVERIFY(isNew(test.recordKey));
            // The 9 is the one passed to make: a CT test at index 9 must come out dirty, the
            // others not.
            QCOMPARE(test.dirty, test.testIndex == 9);
            for (const CtBurdenAndRatioMeasurement& point : test.burdenAndRatioMeasurements)
                QVERIFY(isNew(point.recordKey) && point.ctTestResultKey == test.recordKey);
        }
    }
    const VtTestResult& vtCopy = copy.vtSequenceResult[0].results.first();
    QVERIFY(isNew(copy.vtSequenceResult[0].recordKey) && isNew(vtCopy.recordKey));
    for (const VtBurdenAndRatioMeasurement& point : vtCopy.burdenAndRatioMeasurements)
        QVERIFY(isNew(point.recordKey) && point.vtTestResultKey == vtCopy.recordKey);
    for (const SiteScanTestResult& scan : copy.ssResults) {
        QVERIFY(isNew(scan.recordKey) && scan.meterStationSequenceResultKey == copy.recordKey);
        for (const SiteScanChanResult& channel : scan.chanResults)
            QVERIFY(isNew(channel.recordKey) && channel.siteScanTestResultKey == scan.recordKey);
    }

    // A run without a serial is not written again under the original's keys.
    original.ctSequenceResult[1].ctSerial.clear();
    // Draws on the same counter, so these keys continue after those of the first copy.
    const MeterStationSequenceResult noSerial =
        DeletedTestCopy(QStringLiteral("tech"), when, [&next] { return ++next; }).make(original, 9, 0);
    const CtSequenceResult& runB = noSerial.ctSequenceResult[1];
    QVERIFY(runB.recordKey > 1000000);
    for (const CtTestResult& test : runB.results)
        QVERIFY(test.recordKey > 1000000 && test.ctSequenceResultKey == runB.recordKey);
}

ORVANE_TEST_MAIN(tst_DeletedTestCopy)
#include "tst_DeletedTestCopy.moc"
