/*
 * Checks a meter test sequence: its JSON and row forms, the weighted average error with its pass
 * mark, appending and looking up results, and the validity rules. Compact entries are turned into
 * full results, which a sequence then holds in a vector. The order of that vector matters, because
 * iterations are grouped by their position and the as-found and as-left values come from the first
 * and last match. Assigning the vector directly leaves average and pass mark alone until
 * updateErrorRegPassed runs, while appendTestResult brings them up to date itself.
 */
#include "Common/structs/db/results/MeterSequenceResult.h"
#include "helpers/TestRegistry.h"

#include "ResultChecks.h"

#include <QTest>

#include <cmath>

namespace {
// One entry of a results table: index, iteration, type, percent error, test
// error, weight, load point.
struct Entry
{
    qint32 index;
    qint32 iteration;
    TestSetup::TestType type;
    double error;
    QString testError;
    double weight;
    QString loadPoint;
};

// Builds a result from one entry. The tag is made from the index, such as "T3" for 3, because
// validation refuses an empty tag. The load point goes into wfgTargetName, the field by which
// as-found and as-left values are looked up.
MeterTestResult resultOf(const Entry& entry)
{
    MeterTestResult result;
    result.testIndex = entry.index;
    result.testIteration = entry.iteration;
    result.testType = entry.type;
    result.percentError = entry.error;
    result.testError = entry.testError;
    result.weight = entry.weight;
    result.tag = QStringLiteral("T%1").arg(entry.index);
    result.wfgTargetName = entry.loadPoint;
    return result;
}

QVector<MeterTestResult> resultsOf(const QVector<Entry>& entries)
{
    QVector<MeterTestResult> results;
    for (const Entry& entry : entries)
        results.append(resultOf(entry));
    return results;
}

constexpr auto ACC = TestSetup::MeterAccuracy;
constexpr auto RUN = TestSetup::MeterTimeRun;
const QDateTime meterStart(QDate(2023, 4, 5), QTime(6, 7, 8, 9), Qt::UTC);

// Meets every rule without the key check.
MeterSequenceResult validMeterSequence()
{
    MeterSequenceResult sequence;
    sequence.sequenceName = QStringLiteral("Annual");
    sequence.service = QStringLiteral("4-Wire, Wye");
    sequence.socketSerial = QStringLiteral("S1");
    sequence.deviceSerial = QStringLiteral("D1");
    sequence.deviceModel = QStringLiteral("Pazzik");
    sequence.userName = QStringLiteral("tech");
    sequence.startTime = meterStart;
    sequence.endTime = meterStart;
    return sequence;
}
}

// The test data table carries this type through QMetaType, which needs the declaration. The macro
// specialises a Qt template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(QVector<Entry>)

class tst_MeterSequenceResult : public QObject
{
    Q_OBJECT

private slots:
    void everyKey();
    void rowRoundTrip();
    void resultsSortedFromJson();
    void overallError_data();
    void overallError();
    void emptyRunKeepsValues();
    void appendReplacesOrAppends();
    void lookups();
    void asFoundAndAsLeft_data();
    void asFoundAndAsLeft();
    void isValid_data();
    void isValid();
};

void tst_MeterSequenceResult::everyKey()
{
    MeterTestResult result = resultOf({1, 0, ACC, 0.25, QString(), 1, "FL"});
    // These keys get values in the form their fields expect: a version with its letter, times with
    // milliseconds, and a complete result object.
    const QJsonObject named{{"deviceSoftwareRev", "2.0.1r"},
                            {"deviceCalDate", "2020-01-02 03:04:05.006"},
                            {"startTime", "2021-01-02 03:04:05.006"},
                            {"endTime", "2021-01-02 04:04:05.006"},
                            {"results", QJsonArray{result.toJsonObj()}}};
    DbRecordChecks::everyKeyRoundTripsAndCompares<MeterSequenceResult>(
        RecordChecks::joined(R"("recordKey":"0","insertedBy":"","insertedDateTime":"","dirty":false)",
                             R"("sequenceResultId":"","meterKey":"0","meterSerial":"","meterModificationNum":0,
                                "service":"","sequenceName":"","socketSerial":"","deviceSerial":"","deviceModel":"",
                                "deviceSoftwareRev":"0.0.0A","deviceCalDate":"","userName":"","startTime":"",
                                "endTime":"","tolerance":0.5,"averageError":0,"passed":false,"sequenceReason":"",
                                "testReason":"","preTestNotes":"","postTestNotes":"","testLocation":"",
                                "results":[])"),
        named, {"results"}, DbRecordChecks::RowColumnsOnly);
}

// The row holds no results; with them attached the record reads back whole,
// doubles exactly.
void tst_MeterSequenceResult::rowRoundTrip()
{
    MeterSequenceResult sequence = validMeterSequence();
    sequence.recordKey = 5;
    // The key needs more than 32 bits, so narrowing it anywhere on the way to the row and back
    // would show.
    sequence.meterKey = 1LL << 40;
    sequence.deviceSoftwareRev = Version(2, 0, 1, 'r');
    // 0.1 + 0.2 is 0.30000000000000004 as a double, and -1/3 has no short decimal form either.
    // Writing them with too few digits would break the exact comparison below.
    sequence.tolerance = 0.1 + 0.2;
    sequence.averageError = -1.0 / 3.0;
    sequence.results = resultsOf({{1, 0, ACC, 0.1, QString(), 1, "FL"}});
    MeterSequenceResult read(sequence.toKeyValues());
    QVERIFY(read.results.isEmpty());
    QCOMPARE(read.averageError, -1.0 / 3.0);
    // The row carries no results, so they are put back by hand before the whole records are
    // compared.
    read.results = sequence.results;
    QVERIFY(read == sequence);
    // An empty row gives 0, not the 0.5 of a default record, because a missing column reads as
    // empty text.
    QCOMPARE(MeterSequenceResult(KeyValues()).tolerance, 0.0);
}

void tst_MeterSequenceResult::resultsSortedFromJson()
{
    MeterSequenceResult sequence;
    // Stored as (2,0), (1,1), (1,0) and expected back ordered by index, then by iteration.
    sequence.results =
        resultsOf({{2, 0, ACC, 0, {}, 1, "FL"}, {1, 1, ACC, 0, {}, 1, "FL"}, {1, 0, ACC, 0, {}, 1, "FL"}});
    // All the errors are 0, so a recomputed average would be 0. The 9 can only survive if reading
    // leaves the stored value alone.
    sequence.averageError = 9;
    const MeterSequenceResult read(sequence.toJsonObj());
    QCOMPARE(ResultChecks::pairsOf(read.results), (QVector<QPair<qint32, qint32>>{{1, 0}, {1, 1}, {2, 0}}));
    // Taken as stored, not recomputed.
    QCOMPARE(read.averageError, 9.0);
}

void tst_MeterSequenceResult::overallError_data()
{
    QTest::addColumn<QVector<Entry>>("entries");
    QTest::addColumn<double>("tolerance");
    QTest::addColumn<double>("averageError");
    QTest::addColumn<bool>("passed");
    const QString err = QStringLiteral("Meter did not pulse");
    // The entry with an error text is left out: (0.2 + 0.4) / 2 = 0.3. Counting it would give 5.6
    // / 3, about 1.87, and fail the sequence.
    QTest::newRow("mean of error-free iterations")
        << QVector<Entry>{{3, 0, ACC, 0.2, {}, 2, "FL"}, {3, 1, ACC, 0.4, {}, 2, "FL"}, {3, 2, ACC, 5.0, err, 2, "FL"}}
        << 0.5 << 0.3 << true;
    // (0.4 * 1 + -0.2 * 3) / (1 + 3) = -0.05. Signs are kept, so errors in opposite directions
    // offset each other.
    QTest::newRow("weighted tests") << QVector<Entry>{{1, 0, ACC, 0.4, {}, 1, "FL"}, {2, 0, RUN, -0.2, {}, 3, "LL"}}
                                    << 0.5 << -0.05 << true;
    // Test 1 averages 1.0 and takes weight 5 from its second iteration, so the result is (1.0 * 5
    // + 0 * 5) / 10 = 0.5. With the weight of the first iteration it would be 1 / 6, about 0.17.
    QTest::newRow("weight of the last iteration")
        << QVector<Entry>{{1, 0, ACC, 1.0, {}, 1, "FL"}, {1, 1, ACC, 1.0, {}, 5, "FL"}, {2, 0, ACC, 0, {}, 5, "FL"}}
        << 0.5 << 0.5 << true;
    // Nothing could be judged: no pass.
    QTest::newRow("every test in error")
        << QVector<Entry>{{1, 0, ACC, 0.1, err, 1, "FL"}, {2, 0, ACC, 0.2, err, 1, "LL"}} << 0.5 << 0.0 << false;
    // Neither type counts towards the average, so the errors of 9 vanish and, with nothing
    // counted, the sequence does not pass.
    QTest::newRow("only drives and readings")
        << QVector<Entry>{{1, 0, TestSetup::MeterDrive, 9, {}, 1, "FL"},
                          {2, 0, TestSetup::MeterReadings, 9, {}, 1, "FL"}}
        << 0.5 << 0.0 << false;
    // A test starts at its iteration 0. The lone iteration 1 is skipped, leaving 0.1 from test 2.
    QTest::newRow("iteration 1 without iteration 0")
        << QVector<Entry>{{1, 1, ACC, 9, {}, 1, "FL"}, {2, 0, ACC, 0.1, {}, 1, "FL"}} << 0.5 << 0.1 << true;
    // The last entry belongs to test 1 by index but does not directly follow it, so its 9 is not
    // counted: (0.2 + 0.4) / 2 = 0.3.
    QTest::newRow("iteration cut off by another test")
        << QVector<Entry>{{1, 0, ACC, 0.2, {}, 1, "FL"}, {2, 0, ACC, 0.4, {}, 1, "FL"}, {1, 1, ACC, 9, {}, 1, "FL"}}
        << 0.5 << 0.3 << true;
    // The drive's 50 is ignored and does not stop the demand test after it from counting.
    QTest::newRow("drive between counted tests")
        << QVector<Entry>{{1, 0, TestSetup::MeterDrive, 50, {}, 1, "FL"},
                          {2, 0, TestSetup::MeterDemand, -0.3, {}, 1, "FL"}}
        << 0.5 << -0.3 << true;
    // The limit is inclusive and applies to the size of the error: -0.5 passes at a tolerance of
    // 0.5, and 0.5000001 in the next row does not.
    QTest::newRow("exactly at tolerance") << QVector<Entry>{{1, 0, ACC, -0.5, {}, 1, "FL"}} << 0.5 << -0.5 << true;
    QTest::newRow("just outside") << QVector<Entry>{{1, 0, ACC, 0.5000001, {}, 1, "FL"}} << 0.5 << 0.5000001 << false;
    // The weights add up to 0, so the average is 0 instead of the outcome of 0 / 0, and 0 lies
    // within the tolerance.
    QTest::newRow("zero weights") << QVector<Entry>{{1, 0, ACC, 3, {}, 0, "FL"}} << 0.5 << 0.0 << true;
    // The NaN carries through to the average. It must count as failed, since it cannot be shown to
    // lie within the tolerance.
    QTest::newRow("error not a number") << QVector<Entry>{{1, 0, ACC, std::nan(""), {}, 1, "FL"}} << 0.5
                                        << std::nan("") << false;
}

void tst_MeterSequenceResult::overallError()
{
    QFETCH(QVector<Entry>, entries);
    QFETCH(double, tolerance);
    QFETCH(double, averageError);
    QFETCH(bool, passed);
    MeterSequenceResult sequence;
    sequence.tolerance = tolerance;
    // Starts as the opposite of the expected value, so the last check fails if the update does not
    // write the flag.
    sequence.passed = !passed;
    sequence.results = resultsOf(entries);
    sequence.updateErrorRegPassed();
    // NaN equals nothing, itself included, so it needs its own test. The other averages get a
    // small margin because sums such as 0.2 + 0.4 are not exact in binary.
    if (std::isnan(averageError))
        QVERIFY(std::isnan(sequence.averageError));
    else
        QVERIFY(std::fabs(sequence.averageError - averageError) < 1e-12);
    QCOMPARE(sequence.passed, passed);
}

void tst_MeterSequenceResult::emptyRunKeepsValues()
{
    MeterSequenceResult sequence;
    sequence.updateErrorRegPassed();
    QCOMPARE(sequence.averageError, 0.0);
    QVERIFY(!sequence.passed);
    // An average of 2 is beyond the default tolerance of 0.5, so passed would turn false if the
    // update judged a sequence without results.
    sequence.averageError = 2;
    sequence.passed = true;
    sequence.updateErrorRegPassed();
    QCOMPARE(sequence.averageError, 2.0);
    QVERIFY(sequence.passed);
}

void tst_MeterSequenceResult::appendReplacesOrAppends()
{
    MeterSequenceResult sequence;
    // Appending keeps the order of arrival, here (2,0) before (1,0), unlike reading from JSON,
    // which sorts. The average is updated at once to (0.4 + 0.2) / 2 = 0.3.
    sequence.appendTestResult(resultOf({2, 0, ACC, 0.4, {}, 1, "FL"}));
    sequence.appendTestResult(resultOf({1, 0, ACC, 0.2, {}, 1, "FL"}));
    QCOMPARE(ResultChecks::pairsOf(sequence.results), (QVector<QPair<qint32, qint32>>{{2, 0}, {1, 0}}));
    QVERIFY(std::fabs(sequence.averageError - 0.3) < 1e-12);
    QVERIFY(sequence.passed);

    // Same index and iteration as the first result, so it takes over that place instead of adding
    // a third entry. The average becomes (1.4 + 0.2) / 2 = 0.8, beyond 0.5, and the pass mark is
    // withdrawn.
    MeterTestResult redo = resultOf({2, 0, ACC, 1.4, {}, 1, "LL"});
    redo.recordKey = 77;
    sequence.appendTestResult(redo);
    QCOMPARE(sequence.results.size(), 2);
    QVERIFY(sequence.results.at(0) == redo);
    QVERIFY(std::fabs(sequence.averageError - 0.8) < 1e-12);
    QVERIFY(!sequence.passed);
}

void tst_MeterSequenceResult::lookups()
{
    MeterSequenceResult sequence;
    QCOMPARE(sequence.getTestResultVectorIndex(0, 0), -1);
    QVERIFY(!sequence.containsTestResult(0, 0));
    // A lookup without a match returns a default result, recognisable by its type of -1, so
    // callers that need certainty should ask containsTestResult first.
    QCOMPARE(int(sequence.getResult(0, 0).testType), -1);
    QVERIFY(!sequence.hasMeterReadingsTest());
    sequence.results = resultsOf({{1, 0, ACC, 0.1, {}, 1, "FL"}, {1, 1, TestSetup::MeterReadings, 0, {}, 1, "FL"}});
    QCOMPARE(sequence.getTestResultVectorIndex(1, 1), 1);
    QVERIFY(sequence.containsTestResult(1, 0));
    // With the arguments swapped this would find (1,0), which exists, so it guards the order of
    // index and iteration.
    QVERIFY(!sequence.containsTestResult(0, 1));
    QCOMPARE(sequence.getResult(1, 0).percentError, 0.1);
    QVERIFY(sequence.hasMeterReadingsTest());
}

void tst_MeterSequenceResult::asFoundAndAsLeft_data()
{
    QTest::addColumn<QVector<Entry>>("entries");
    QTest::addColumn<QString>("loadPoint");
    QTest::addColumn<QString>("asFound");
    QTest::addColumn<QString>("asLeft");
    // For "FL", tests 1 and 5 remain as candidates: test 3 has an error text and test 4 is a
    // drive. As found is then the first error, 0.31, and as left the last, -0.12. The demand test
    // at "PF" is not used either, so that load point gives empty text.
    const QVector<Entry> run = {{1, 0, ACC, 0.31, {}, 1, "FL"},
                                {2, 0, ACC, 0.1234567, {}, 1, "LL"},
                                {3, 0, ACC, 7, "Aborted", 1, "FL"},
                                {4, 0, TestSetup::MeterDrive, 8, {}, 1, "FL"},
                                {5, 0, RUN, -0.12, {}, 1, "FL"},
                                {6, 0, TestSetup::MeterDemand, 9, {}, 1, "PF"}};
    QTest::newRow("full load") << run << "FL" << "0.31" << "-0.12";
    // 0.1234567 is shortened to six significant digits. As the one test at "LL", it is both first
    // and last.
    QTest::newRow("six digits") << run << "LL" << "0.123457" << "0.123457";
    QTest::newRow("only a demand test") << run << "PF" << "" << "";
    QTest::newRow("letter case") << run << "fl" << "" << "";
}

void tst_MeterSequenceResult::asFoundAndAsLeft()
{
    QFETCH(QVector<Entry>, entries);
    QFETCH(QString, loadPoint);
    QFETCH(QString, asFound);
    QFETCH(QString, asLeft);
    MeterSequenceResult sequence;
    sequence.results = resultsOf(entries);
    QCOMPARE(sequence.getAsFoundValue(loadPoint), asFound);
    QCOMPARE(sequence.getAsLeftValue(loadPoint), asLeft);
    // The two shorthand getters take no load point and must agree with the general ones for "FL".
    if (loadPoint == QLatin1String("FL")) {
        QCOMPARE(sequence.getAF_FL(), asFound);
        QCOMPARE(sequence.getAL_FL(), asLeft);
    }
}

void tst_MeterSequenceResult::isValid_data()
{
    QTest::addColumn<MeterSequenceResult>("sequence");
    QTest::addColumn<bool>("checkRecordKey");
    QTest::addColumn<QString>("message");
    using DbRecordChecks::changed;
    const QString prefix = QStringLiteral("Invalid MeterSequenceResult entry - ");
    const MeterSequenceResult valid = validMeterSequence();
    // A record that also passes with the key check on. The result's meterSequenceResultKey has to
    // equal the sequence's own recordKey, both 40, and the parts nested in the result carry keys
    // as well.
    const MeterSequenceResult stored = changed(valid, [](auto& s) {
        s.recordKey = 40;
        s.meterKey = 41;
        s.sequenceResultId = "R-1";
        s.meterSerial = "M-1";
        MeterTestResult result = resultOf({1, 0, ACC, 0.1, {}, 1, "FL"});
        result.recordKey = 42;
        result.meterSequenceResultKey = 40;
        result.wfgTarget.recordKey = 43;
        result.metrologyResult.recordKey = 44;
        s.results = {result};
    });
    QTest::newRow("valid") << valid << false << "";
    QTest::newRow("stored") << stored << true << "";
    // Record key, meter key, id and serial are all unset here, so the message shows that the
    // record key is tested first.
    QTest::newRow("record key first") << changed(valid, [](auto& s) { s.meterKey = 0; }) << true
                                      << prefix + "RecordKey should not be empty!";
    QTest::newRow("meter key") << changed(stored, [](auto& s) { s.meterKey = 0; }) << true
                               << prefix + "meterKey should not be empty!";
    QTest::newRow("id") << changed(stored, [](auto& s) { s.sequenceResultId.clear(); }) << true
                        << prefix + "sequenceResultId should not be empty!";
    QTest::newRow("serial") << changed(stored, [](auto& s) { s.meterSerial.clear(); }) << true
                            << prefix + "meterSerial should not be empty!";
    QTest::newRow("modification") << changed(stored, [](auto& s) { s.meterModificationNum = -1; }) << true
                                  << prefix + "meterModificationNum should not be negative!";
    // The same -1 that was refused in the previous row passes here, because this rule belongs to
    // the key check.
    QTest::newRow("keys unchecked") << changed(valid, [](auto& s) { s.meterModificationNum = -1; }) << false << "";
    QTest::newRow("sequence name") << changed(valid, [](auto& s) { s.sequenceName.clear(); }) << false
                                   << prefix + "sequenceName should not be empty!";
    QTest::newRow("universal") << changed(valid, [](auto& s) { s.service = "Universal"; }) << false
                               << prefix + "service cannot be universal!";
    QTest::newRow("unknown service") << changed(valid, [](auto& s) { s.service = "Nowhere"; }) << false
                                     << prefix + "service is not valid!";
    QTest::newRow("old name") << changed(valid, [](auto& s) { s.service = "SP 120 A C"; }) << false << "";
    // The message keeps the MeterTestResult prefix: a fault in a nested result is handed up
    // unchanged.
    QTest::newRow("result's own rule") << changed(stored, [](auto& s) { s.results[0].tag.clear(); }) << true
                                       << "Invalid MeterTestResult entry - tag cannot be empty!";
    QTest::newRow("result of another sequence")
        << changed(stored, [](auto& s) { s.results[0].meterSequenceResultKey = 9; }) << true
        << prefix + "resultSequenceKey should match that of sequence!";
    QTest::newRow("socket") << changed(valid, [](auto& s) { s.socketSerial.clear(); }) << false
                            << prefix + "socketSerialNum should not be empty!";
    QTest::newRow("device serial") << changed(valid, [](auto& s) { s.deviceSerial.clear(); }) << false
                                   << prefix + "deviceSerialNumber should not be empty!";
    QTest::newRow("device model") << changed(valid, [](auto& s) { s.deviceModel.clear(); }) << false
                                  << prefix + "deviceModel should not be empty!";
    QTest::newRow("user") << changed(valid, [](auto& s) { s.userName.clear(); }) << false
                          << prefix + "username should not be empty!";
    // One millisecond before the start is enough to be refused.
    QTest::newRow("end before start") << changed(valid, [](auto& s) { s.endTime = meterStart.addMSecs(-1); }) << false
                                      << prefix + "endTime should be later than startTime!";
    QTest::newRow("tolerance") << changed(valid, [](auto& s) { s.tolerance = -0.1; }) << false
                               << prefix + "Cannot have a negative tolerance!";
    // A plain test for tolerance < 0 is false for NaN, so the rule has to be written in a way that
    // refuses it too.
    QTest::newRow("tolerance not a number") << changed(valid, [](auto& s) { s.tolerance = std::nan(""); }) << false
                                            << prefix + "Cannot have a negative tolerance!";
    // An average outside the tolerance is no fault in itself. It clashes only with passed being
    // true, as the next row shows with the same -0.7.
    QTest::newRow("failed outside tolerance") << changed(valid, [](auto& s) { s.averageError = -0.7; }) << false
                                              << "";
    QTest::newRow("passed outside tolerance") << changed(valid, [](auto& s) {
        s.averageError = -0.7;
        s.passed = true;
    }) << false << prefix + "Invalid passed!";
    // NaN is not within any tolerance, so it cannot go together with a pass.
    QTest::newRow("passed without a number") << changed(valid, [](auto& s) {
        s.averageError = std::nan("");
        s.passed = true;
    }) << false << prefix + "Invalid passed!";
}

void tst_MeterSequenceResult::isValid()
{
    QFETCH(MeterSequenceResult, sequence);
    QFETCH(bool, checkRecordKey);
    QFETCH(QString, message);
    DbRecordChecks::compareResult(sequence.isValid(checkRecordKey), message);
}

ORVANE_TEST_GUILESS_MAIN(tst_MeterSequenceResult)
#include "tst_MeterSequenceResult.moc"
