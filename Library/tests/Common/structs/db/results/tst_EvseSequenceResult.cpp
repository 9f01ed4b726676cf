/*
 * Checks that an EVSE sequence record survives the trip through JSON and through a database row,
 * keeps its list of results in order, compares by content and names the first thing wrong with it.
 * Two helpers build the inputs: a diode result identified by index and iteration, and a sequence
 * that passes validation, which the cases copy and then spoil in one place. The row form leaves
 * the results out, so a caller has to put them back before a record read from a row is valid or
 * equal to its source.
 */
#include "Common/structs/db/results/EvseSequenceResult.h"
#include "helpers/TestRegistry.h"

#include "ResultChecks.h"

#include <QTest>

namespace {
// The 500 ms are deliberate: one millisecond less is 12:00:00.499, still the same second, so a
// comparison of whole seconds would miss the difference.
const QDateTime evseStart(QDate(2023, 9, 1), QTime(12, 0, 0, 500), Qt::UTC);

// The index and iteration pair identifies the result inside a sequence. A sequenceKey of 0 stands
// for a result not yet tied to a stored sequence.
EvseTestResult diode(qint32 index, qint32 iteration, qint64 sequenceKey = 0)
{
    EvseTestResult result;
    result.testType = TestSetup::EvseDiode;
    result.testIndex = index;
    result.testIteration = iteration;
    result.evseSequenceResultKey = sequenceKey;
    return result;
}

// Fills just what validation asks for without record keys. Start and end are the same instant,
// which is accepted, and the software revision and calibration date stay at their defaults because
// neither is required.
EvseSequenceResult validEvseSequence()
{
    EvseSequenceResult sequence;
    sequence.evseChargerSerial = QStringLiteral("C-1");
    sequence.evsePortName = QStringLiteral("Left");
    sequence.sequenceName = QStringLiteral("Annual");
    sequence.deviceSerial = QStringLiteral("D-1");
    sequence.deviceModel = QStringLiteral("Dromil");
    sequence.userName = QStringLiteral("tech");
    sequence.startTime = evseStart;
    sequence.endTime = evseStart;
    sequence.results = {diode(0, 0)};
    return sequence;
}
}

class tst_EvseSequenceResult : public QObject
{
    Q_OBJECT

private slots:
    void everyKey();
    void rowRoundTrip();
    void resultsSortedFromJson();
    void appendAndLookups();
    void equality();
    // QTest pairs this with isValid by the _data suffix and runs isValid once per row, so both
    // must be renamed together.
    void isValid_data();
    void isValid();
};

void tst_EvseSequenceResult::everyKey()
{
    // These keys get values in the form their fields store: a revision, dates with milliseconds
    // and a complete result object. The result carries sequence key 9 so that a lost key would
    // show.
    const QJsonObject named{{"deviceSoftwareRev", "1.2.3r"},
                            {"deviceCalDate", "2020-01-02 03:04:05.006"},
                            {"startTime", "2021-01-02 03:04:05.006"},
                            {"endTime", "2021-01-02 04:04:05.006"},
                            {"results", QJsonArray{diode(1, 0, 9).toJsonObj()}}};
    // The text is the JSON of a default record. Record keys are written as strings ("0"), numbers
    // such as gpsLatitude as numbers, and an unset revision as 0.0.0A. A new member has to be
    // added here with its default.
    DbRecordChecks::everyKeyRoundTripsAndCompares<EvseSequenceResult>(
        RecordChecks::joined(R"("recordKey":"0","insertedBy":"","insertedDateTime":"","dirty":false)",
                             R"("sequenceResultId":"","evseChargerKey":"0","evseChargerSerial":"",
                                "evseChargerModificationNum":0,"evsePortName":"","sequenceName":"","deviceSerial":"",
                                "deviceModel":"","deviceSoftwareRev":"0.0.0A","deviceCalDate":"","userName":"",
                                "startTime":"","endTime":"","sequenceReason":"","testReason":"","preTestNotes":"",
                                "postTestNotes":"","results":[],"testLocation":"","gpsLatitude":0,
                                "gpsLongitude":0)"),
        named, {"results"}, DbRecordChecks::RowColumnsOnly);
}

void tst_EvseSequenceResult::rowRoundTrip()
{
    EvseSequenceResult sequence = validEvseSequence();
    sequence.recordKey = 3;
    // Both coordinates need about 17 significant digits. The longitude is -0.30000000000000004,
    // and if the row shortened it to -0.3 it would read back as a different double.
    sequence.gpsLatitude = 45.123456789012345;
    sequence.gpsLongitude = -0.1 - 0.2;
    EvseSequenceResult read(sequence.toKeyValues());
    // The row holds no results, so a record read from it is refused until its list is loaded
    // separately.
    QVERIFY(read.results.isEmpty());
    DbRecordChecks::compareReason(read.isValid(false), "EvseSequenceResult", "There should be at least 1 result!");
    read.results = sequence.results;
    QVERIFY(read == sequence);
}

void tst_EvseSequenceResult::resultsSortedFromJson()
{
    EvseSequenceResult sequence;
    // Index 1 appears twice with its iterations reversed, so sorting by index alone, even with a
    // stable sort, would leave (1,2) before (1,1). Iteration has to be the second sort key.
    sequence.results = {diode(2, 1), diode(1, 2), diode(1, 1)};
    QCOMPARE(ResultChecks::pairsOf(EvseSequenceResult(sequence.toJsonObj()).results),
             (QVector<QPair<qint32, qint32>>{{1, 1}, {1, 2}, {2, 1}}));
}

void tst_EvseSequenceResult::appendAndLookups()
{
    EvseSequenceResult sequence;
    // A lookup that finds nothing does not fail: the position is -1 and getResult hands back a
    // result whose testType is -1, which callers must check for.
    QCOMPARE(sequence.getTestResultVectorIndex(0, 0), -1);
    QVERIFY(!sequence.containsTestResult(0, 0));
    QCOMPARE(int(sequence.getResult(0, 0).testType), -1);
    sequence.appendTestResult(diode(3, 0));
    sequence.appendTestResult(diode(1, 0));
    // A second result for (3,0) replaces the first in place, so the list keeps two entries and
    // (3,0) stays in front. Appending does not sort, unlike reading from JSON.
    EvseTestResult redo = diode(3, 0);
    redo.testStatus = QStringLiteral("Redone");
    sequence.appendTestResult(redo);
    QCOMPARE(ResultChecks::pairsOf(sequence.results), (QVector<QPair<qint32, qint32>>{{3, 0}, {1, 0}}));
    QCOMPARE(sequence.getResult(3, 0).testStatus, QStringLiteral("Redone"));
    // The number returned is the position in the vector, not the test index: test 1 was appended
    // second and so sits at position 1.
    QCOMPARE(sequence.getTestResultVectorIndex(1, 0), 1);
    QVERIFY(sequence.containsTestResult(1, 0));
}

void tst_EvseSequenceResult::equality()
{
    EvseSequenceResult a = validEvseSequence();
    a.results = {diode(1, 0), diode(2, 0)};
    EvseSequenceResult b = a;
    QVERIFY(a == b);
    b.deviceCalDate = evseStart;
    QVERIFY(a != b);
    b = a;
    // The order of the results counts in the comparison. A sequence held unsorted therefore
    // differs from the one read back from its own JSON, which is sorted.
    std::swap(b.results[0], b.results[1]);
    QVERIFY(a != b);
}

void tst_EvseSequenceResult::isValid_data()
{
    QTest::addColumn<EvseSequenceResult>("sequence");
    QTest::addColumn<bool>("checkRecordKey");
    QTest::addColumn<QString>("reason");
    using DbRecordChecks::changed;
    const EvseSequenceResult valid = validEvseSequence();
    // A record as it looks once saved. The result points back to its sequence:
    // evseSequenceResultKey 50 equals the sequence's recordKey 50. The cases that check record
    // keys start from this one.
    const EvseSequenceResult stored = changed(valid, [](auto& s) {
        s.recordKey = 50;
        s.sequenceResultId = "E-1";
        s.evseChargerKey = 51;
        s.results = {diode(0, 0, 50)};
        // This has to come after the list is replaced, or the key would be lost with the old
        // result.
        s.results[0].recordKey = 52;
    });
    QTest::newRow("valid") << valid << false << "";
    QTest::newRow("stored") << stored << true << "";
    // Key 7 does not match the sequence's recordKey, yet passes because record keys are not
    // checked here. The same key fails further down on the stored record.
    QTest::newRow("keys unchecked") << changed(valid, [](auto& s) { s.results[0].evseSequenceResultKey = 7; }) << false
                                    << "";
    QTest::newRow("id") << changed(stored, [](auto& s) { s.sequenceResultId.clear(); }) << true
                        << "sequenceResultId should not be empty!";
    QTest::newRow("charger key") << changed(stored, [](auto& s) { s.evseChargerKey = 0; }) << true
                                 << "evseChargerkey should not be empty!";
    QTest::newRow("no results") << changed(valid, [](auto& s) { s.results.clear(); }) << false
                                << "There should be at least 1 result!";
    QTest::newRow("result of another sequence")
        << changed(stored, [](auto& s) { s.results[0].evseSequenceResultKey = 7; }) << true
        << "res.evseSequenceResultKey and recordKey should match!";
    QTest::newRow("serial") << changed(valid, [](auto& s) { s.evseChargerSerial.clear(); }) << false
                            << "chargerSerial should not be empty!";
    QTest::newRow("modification") << changed(valid, [](auto& s) { s.evseChargerModificationNum = -1; }) << false
                                  << "chargerModificationNum should not be less than 0!";
    QTest::newRow("port") << changed(valid, [](auto& s) { s.evsePortName.clear(); }) << false
                          << "Port name should not be empty!";
    QTest::newRow("sequence name") << changed(valid, [](auto& s) { s.sequenceName.clear(); }) << false
                                   << "Sequence name should not be empty!";
    QTest::newRow("device serial") << changed(valid, [](auto& s) { s.deviceSerial.clear(); }) << false
                                   << "Device serial number should not be empty!";
    QTest::newRow("device model") << changed(valid, [](auto& s) { s.deviceModel.clear(); }) << false
                                  << "Device model should not be empty!";
    QTest::newRow("user") << changed(valid, [](auto& s) { s.userName.clear(); }) << false
                          << "User name should not be empty!";
    // Equal times pass in the valid case, so the limit lies exactly between 0 and -1 ms.
    QTest::newRow("end a millisecond early") << changed(valid, [](auto& s) { s.endTime = evseStart.addMSecs(-1); })
                                             << false << "endTime should be later than startTime!";
    const QString gps = QStringLiteral("Invalid GPS value! Latitude value should be between -90 and 90, Longitude "
                                       "value should be between -180 and 180");
    // The limits belong to the valid range: -90 and 180 pass, while 90.0001 in the next row is
    // refused.
    QTest::newRow("corners") << changed(valid, [](auto& s) {
        s.gpsLatitude = -90;
        s.gpsLongitude = 180;
    }) << false << "";
    QTest::newRow("latitude beyond") << changed(valid, [](auto& s) { s.gpsLatitude = 90.0001; }) << false << gps;
}

void tst_EvseSequenceResult::isValid()
{
    QFETCH(EvseSequenceResult, sequence);
    QFETCH(bool, checkRecordKey);
    QFETCH(QString, reason);
    // An empty reason means the record is expected to be valid.
    DbRecordChecks::compareReason(sequence.isValid(checkRecordKey), "EvseSequenceResult", reason);
}

// The test class is declared in this source file, so the generated moc code has to be included
// below for Q_OBJECT to link.
ORVANE_TEST_GUILESS_MAIN(tst_EvseSequenceResult)
#include "tst_EvseSequenceResult.moc"
