/*
 * Runs SequenceResultSaving::save against a store made of lambdas, so keys, failures and the order
 * of saves are under the test's control and no database is needed. SavingRig holds the status that
 * save changes in place, and records the serial of each meter and result handed to the store. The
 * tests then compare those records with the keys left in the status, after a success, a repeat and
 * two kinds of failure.
 */
#include "workers/SequenceResultSaving.h"

#include "Common/structs/ErrorCodes.h"
#include "helpers/TestRegistry.h"

#include <QTest>

namespace sequenceResultSavingTest {
// Three sockets, the first two with a meter serial and a result of one run;
// the store hands out keys from 100 up and fails where the test says.
struct SavingRig
{
    // The store's lambdas capture this rig's address, so a rig must stay where it was built and
    // not be copied. The failure switches are read at the moment of each save and can be set after
    // construction.
    SavingRig()
    {
        status.meterInfos.resize(3);
        status.meterSequenceResults.resize(3);
        status.resultsSaved = false;
        for (int i = 0; i < 3; ++i) {
            MeterTestResult run;
            run.testIndex = 0;
            run.testIteration = 0;
            status.meterSequenceResults[i].results << run;
        }
        status.meterInfos[0].meterSerial = QStringLiteral("SER-A");
        status.meterInfos[1].meterSerial = QStringLiteral("SER-B");
        // A key other than 0 marks a meter that is already stored, so SER-B should be linked by 7
        // and not saved again.
        status.meterInfos[1].recordKey = 7;
        // Returns the present value and then counts up: the first key is 100, the next 101.
        store.newKey = [this] { return nextKey++; };
        store.saveMeter = [this](const Meter& meter) {
            meterSaves << meter.meterSerial;
            return failMeter ? ErrorCodeString(ERR_DB_MODIFIER, QStringLiteral("disk full")) : ErrorCodeString();
        };
        store.saveSequenceResult = [this](const MeterSequenceResult& result) {
            resultSaves << result.meterSerial;
            return result.meterSerial == failFor ? ErrorCodeString(ERR_DB_MODIFIER, QStringLiteral("disk full"))
                                                 : ErrorCodeString();
        };
    }
    ErrorCodeString save() { return SequenceResultSaving::save(status, 3, QStringLiteral("tech"), when, store); }

    PazzikStatus status;
    SequenceResultSaving::Store store;
    QDateTime when = QDateTime(QDate(2026, 3, 2), QTime(10, 0));
    qint64 nextKey = 100;
    QStringList meterSaves;
    QStringList resultSaves;
    bool failMeter = false;
    QString failFor;
};
} // namespace sequenceResultSavingTest
using namespace sequenceResultSavingTest;

class tst_SequenceResultSaving : public QObject
{
    Q_OBJECT

private slots:
    void keysLinksAndStamps();
    void failedResultKeepsSavedFalse();
    void failedMeterStopsTheSave();
};

// Saves twice. The first pass gives keys and links: the new meter gets 100, its result points to
// 100, and the records below the result carry matching keys. The second pass must find those keys
// and reuse them.
void tst_SequenceResultSaving::keysLinksAndStamps()
{
    SavingRig rig;
    QCOMPARE(rig.save().errorCode, 0);
    QVERIFY(rig.status.resultsSaved);
    // SER-B is missing because of its key 7, yet its result is saved in the next check.
    QCOMPARE(rig.meterSaves, QStringList{QStringLiteral("SER-A")});
    QCOMPARE(rig.resultSaves, (QStringList{QStringLiteral("SER-A"), QStringLiteral("SER-B")}));
    const Meter& meter = rig.status.meterInfos.at(0);
    const MeterSequenceResult& r = rig.status.meterSequenceResults.at(0);
    QCOMPARE(meter.recordKey, qint64(100));
    QCOMPARE(meter.insertedBy, QStringLiteral("tech"));
    QCOMPARE(r.meterKey, qint64(100));
    QCOMPARE(r.sequenceResultId, QString::number(r.recordKey));
    const MeterTestResult& test = r.results.first();
    QCOMPARE(test.meterSequenceResultKey, r.recordKey);
    QCOMPARE(test.metrologyResult.recordKey, test.recordKey);
    QCOMPARE(test.wfgTarget.recordKey, test.recordKey);
    QCOMPARE(test.wfgTarget.insertedDateTime, rig.when);
    QCOMPARE(rig.status.meterSequenceResults.at(1).meterKey, qint64(7));
    // The socket without serial stays unsaved.
    QCOMPARE(rig.status.meterSequenceResults.at(2).recordKey, qint64(0));

    // The copy is the yardstick for the repeat: no meter is saved again, and no result key or
    // stamp may differ.
    const PazzikStatus first = rig.status;
    rig.meterSaves.clear();
    QCOMPARE(rig.save().errorCode, 0);
    QVERIFY(rig.meterSaves.isEmpty());
    QCOMPARE(rig.status.meterSequenceResults, first.meterSequenceResults);
}

// The other socket is still saved; the failed one keeps no keys, and the
// results do not count as saved.
void tst_SequenceResultSaving::failedResultKeepsSavedFalse()
{
    SavingRig rig;
    rig.failFor = QStringLiteral("SER-A");
    const ErrorCodeString failed = rig.save();
    QCOMPARE(failed.errorString, QStringLiteral("disk full"));
    QVERIFY(!rig.status.resultsSaved);
    QCOMPARE(rig.status.meterSequenceResults.at(0).recordKey, qint64(0));
    QVERIFY(rig.status.meterSequenceResults.at(1).recordKey != 0);
}

// The meter comes before its result, since the result needs its key. When that first save fails,
// no result reaches the store, not even the one for SER-B, and the meter's key stays 0 so it still
// counts as unsaved.
void tst_SequenceResultSaving::failedMeterStopsTheSave()
{
    SavingRig rig;
    rig.failMeter = true;
    QCOMPARE(rig.save().errorString, QStringLiteral("disk full"));
    QVERIFY(rig.resultSaves.isEmpty());
    QVERIFY(!rig.status.resultsSaved);
    QCOMPARE(rig.status.meterInfos.at(0).recordKey, qint64(0));
}

ORVANE_TEST_GUILESS_MAIN(tst_SequenceResultSaving)
#include "tst_SequenceResultSaving.moc"
