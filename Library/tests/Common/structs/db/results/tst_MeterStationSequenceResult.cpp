/*
 * Checks the record that bundles a whole station visit: one meter sequence, three slots each for
 * CT and VT sequences, and a list of site scans. JSON carries all of these parts in full, while a
 * row holds just the keys and ids that link to the stored ones. An appended result is routed by
 * its type, and for transformers by phase, to the part it belongs to. Validation goes through the
 * station's own fields and into the parts that hold results.
 */
#include "Common/structs/db/results/MeterStationSequenceResult.h"
#include "helpers/TestRegistry.h"

#include "ResultChecks.h"

#include <QTest>

#include <cmath>
#include <stdexcept>

namespace {
// The last millisecond of a leap day in UTC, so a dropped millisecond or a shift of time zone
// would change the value read back.
const QDateTime start(QDate(2024, 2, 29), QTime(23, 59, 59, 999), Qt::UTC);

// All required fields are set but there are no results, so validation still refuses it with "Empty
// results". Tests that need a valid station add a site scan.
MeterStationSequenceResult validStation()
{
    MeterStationSequenceResult station;
    station.service = QStringLiteral("4-Wire, Wye");
    station.sequenceName = QStringLiteral("Station check");
    station.deviceSerial = QStringLiteral("K-1");
    station.deviceModel = QStringLiteral("Kevaru");
    station.userName = QStringLiteral("tech");
    station.startTime = start;
    station.endTime = start;
    return station;
}

SiteScanTestResult scan(qint32 index, qint32 iteration)
{
    SiteScanTestResult result;
    result.testType = TestSetup::SiteScanSimple;
    result.testIndex = index;
    result.testIteration = iteration;
    return result;
}

// Phases count from 0, so phase 1 belongs to slot 1. The iteration keeps its default of 0, which
// the lookups below rely on.
CtTestResult ctTest(qint32 index, quint8 phase)
{
    CtTestResult result;
    result.testType = TestSetup::CtVerification;
    result.testIndex = index;
    result.phase = phase;
    return result;
}
}

class tst_MeterStationSequenceResult : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void jsonRoundTrip();
    void transformerSlotsFromJson_data();
    void transformerSlotsFromJson();
    void siteScansSortedFromJson();
    void linkColumns();
    void rowWithoutLinks();
    void filing();
    void contains();
    void ctByPhase();
    void isValid_data();
    void isValid();
};

void tst_MeterStationSequenceResult::defaults()
{
    const QJsonObject json = MeterStationSequenceResult().toJsonObj();
    // Four keys shared by the database records, such as recordKey and dirty, plus 23 of the
    // station's own.
    QCOMPARE(json.keys().size(), 4 + 23);
    // The transformer arrays are written with three entries even when nothing has been filled in,
    // since the reader accepts no other length.
    QCOMPARE(json.value("ctSequenceResult").toArray().size(), 3);
    QCOMPARE(json.value("vtSequenceResult").toArray().at(2).toObject(), VtSequenceResult().toJsonObj());
    QCOMPARE(json.value("meterSequenceResult").toObject(), MeterSequenceResult().toJsonObj());
    QCOMPARE(json.value("deviceSoftwareRev").toString(), QStringLiteral("0.0.0A"));
    QCOMPARE(json.value("ssResults").toArray().size(), 0);
    QVERIFY(MeterStationSequenceResult(json) == MeterStationSequenceResult());
}

void tst_MeterStationSequenceResult::jsonRoundTrip()
{
    MeterStationSequenceResult station = validStation();
    station.recordKey = 3;
    station.meterStationKey = 4;
    // One third has no exact decimal form, so the equality below also checks that JSON keeps
    // doubles exactly.
    station.gpsLatitude = 1.0 / 3.0;
    station.deviceSoftwareRev = Version(4, 1, 10, 'r');
    // Different slots are filled for CT and VT, so mixing up positions or the two arrays would
    // break the equality.
    station.ctSequenceResult[1].ctSerial = QStringLiteral("CT-B");
    station.ctSequenceResult[1].results = {ctTest(1, 1)};
    station.vtSequenceResult[2].vtSerial = QStringLiteral("VT-C");
    station.meterSequenceResult.meterSerial = QStringLiteral("M-1");
    station.ssResults = {scan(5, 0)};
    const MeterStationSequenceResult read(station.toJsonObj());
    QVERIFY(read == station);
    // Clearing one serial in the last VT slot must make the stations differ, which shows that the
    // comparison reaches into the slots.
    MeterStationSequenceResult changed = read;
    changed.vtSequenceResult[2].vtSerial.clear();
    QVERIFY(changed != station);
}

void tst_MeterStationSequenceResult::transformerSlotsFromJson_data()
{
    QTest::addColumn<int>("entries");
    QTest::addColumn<bool>("taken");
    // An array is taken only if it has exactly three entries. With two or four, the three slots
    // stay at their defaults instead of being filled in part.
    QTest::newRow("two entries") << 2 << false;
    QTest::newRow("three entries") << 3 << true;
    QTest::newRow("four entries") << 4 << false;
}

void tst_MeterStationSequenceResult::transformerSlotsFromJson()
{
    QFETCH(int, entries);
    QFETCH(bool, taken);
    QJsonArray cts;
    QJsonArray vts;
    for (int i = 0; i < entries; ++i) {
        CtSequenceResult ct;
        // Numbered serials, "CT-0" and onwards, show that entry i ends up in slot i.
        ct.ctSerial = QStringLiteral("CT-%1").arg(i);
        cts.append(ct.toJsonObj());
        VtSequenceResult vt;
        vt.vtSerial = QStringLiteral("VT-%1").arg(i);
        vts.append(vt.toJsonObj());
    }
    const MeterStationSequenceResult read(QJsonObject{{"ctSequenceResult", cts}, {"vtSequenceResult", vts}});
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(read.ctSequenceResult[i].ctSerial, taken ? QStringLiteral("CT-%1").arg(i) : QString());
        QCOMPARE(read.vtSequenceResult[i].vtSerial, taken ? QStringLiteral("VT-%1").arg(i) : QString());
    }
}

void tst_MeterStationSequenceResult::siteScansSortedFromJson()
{
    MeterStationSequenceResult station;
    // Reading sorts the scans by index, then iteration; appending, tested in filing, leaves them
    // in order of arrival.
    station.ssResults = {scan(5, 0), scan(1, 1), scan(1, 0)};
    QCOMPARE(ResultChecks::pairsOf(MeterStationSequenceResult(station.toJsonObj()).ssResults),
             (QVector<QPair<qint32, qint32>>{{1, 0}, {1, 1}, {5, 0}}));
}

void tst_MeterStationSequenceResult::linkColumns()
{
    MeterStationSequenceResult station = validStation();
    station.meterSequenceResult.recordKey = 10;
    // The quote mark has to reach the row as it is, without any escaping.
    station.meterSequenceResult.sequenceResultId = QStringLiteral("M'1");
    station.ctSequenceResult[0].recordKey = 11;
    station.ctSequenceResult[0].sequenceResultId = QStringLiteral("CA");
    // This slot has an id but its recordKey is 0. The key decides whether a link is written, so
    // neither of its columns may appear, not even the id.
    station.ctSequenceResult[1].sequenceResultId = QStringLiteral("never stored");
    station.ctSequenceResult[2].recordKey = 13;
    // Slots 0, 1 and 2 map to the column endings A, B and C, so this key is expected in
    // vtSequenceResultKeyB.
    station.vtSequenceResult[1].recordKey = 14;
    const KeyValues row = station.toKeyValues();
    QCOMPARE(row.value("meterSequenceResultKey"), QStringLiteral("10"));
    QCOMPARE(row.value("meterSequenceResultId"), QStringLiteral("M'1"));
    QCOMPARE(row.value("ctSequenceResultKeyA"), QStringLiteral("11"));
    QCOMPARE(row.value("ctSequenceResultIdA"), QStringLiteral("CA"));
    QVERIFY(!row.contains("ctSequenceResultKeyB"));
    QVERIFY(!row.contains("ctSequenceResultIdB"));
    QCOMPARE(row.value("ctSequenceResultKeyC"), QStringLiteral("13"));
    QCOMPARE(row.value("vtSequenceResultKeyB"), QStringLiteral("14"));
    QVERIFY(!row.contains("vtSequenceResultKeyA"));
    // The parts themselves stay out of the row under their JSON names; just their link columns go
    // in.
    QVERIFY(!row.contains("ssResults"));
    QVERIFY(!row.contains("ctSequenceResult"));

    // Reading the row fills in the keys and ids of the linked parts, so their remaining content
    // has to come from elsewhere.
    const MeterStationSequenceResult read(row);
    QCOMPARE(read.ctSequenceResult[2].recordKey, qint64(13));
    QCOMPARE(read.vtSequenceResult[1].recordKey, qint64(14));
    QCOMPARE(read.meterSequenceResult.sequenceResultId, QStringLiteral("M'1"));
    QCOMPARE(read.service, station.service);
    QCOMPARE(read.endTime, station.endTime);
}

void tst_MeterStationSequenceResult::rowWithoutLinks()
{
    // Without link columns the parts keep key 0 and an empty id, the same state that makes
    // toKeyValues leave a link out.
    const MeterStationSequenceResult read(KeyValues{{"meterStationId", "S-1"}});
    QCOMPARE(read.meterStationId, QStringLiteral("S-1"));
    QCOMPARE(read.meterSequenceResult.recordKey, qint64(0));
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(read.ctSequenceResult[i].recordKey, qint64(0));
        QVERIFY(read.vtSequenceResult[i].sequenceResultId.isEmpty());
    }
    QVERIFY(read.ssResults.isEmpty());
}

// Each kind goes to its place, a transformer to the slot of its phase modulo 3.
void tst_MeterStationSequenceResult::filing()
{
    MeterStationSequenceResult station;
    MeterTestResult meter;
    meter.testType = TestSetup::MeterAccuracy;
    // 0.2 lies within the default tolerance of 0.5, so passed turns true if the meter sequence
    // updates itself when the station files a result into it.
    meter.percentError = 0.2;
    station.appendTestResult(GenTestResult(meter));
    QCOMPARE(station.meterSequenceResult.results.size(), 1);
    QVERIFY(station.meterSequenceResult.passed);

    // Phase 4 goes to slot 1, as 4 % 3 = 1, and slot 0 must stay empty.
    station.appendTestResult(GenTestResult(ctTest(2, 4)));
    QCOMPARE(station.ctSequenceResult[1].results.size(), 1);
    QVERIFY(station.ctSequenceResult[0].results.isEmpty());

    GenTestResult vt(TestSetup::VtVerification);
    // phase() hands out a reference, so the phase is set by assigning to the call.
    vt.phase() = 2;
    station.appendTestResult(vt);
    QCOMPARE(station.vtSequenceResult[2].results.size(), 1);

    station.appendTestResult(GenTestResult(scan(4, 0)));
    station.appendTestResult(GenTestResult(scan(1, 0)));
    // The same index and iteration as the first scan, so it replaces that one in place. Two scans
    // remain, still as (4,0), (1,0), and the value of 240 tells the new one from the old.
    SiteScanTestResult redo = scan(4, 0);
    redo.metrologyResult.rmsVa = 240;
    station.appendTestResult(GenTestResult(redo));
    QCOMPARE(ResultChecks::pairsOf(station.ssResults), (QVector<QPair<qint32, qint32>>{{4, 0}, {1, 0}}));
    QCOMPARE(station.ssResults.at(0).metrologyResult.rmsVa, 240.0);

    // A charger result has no place in a station.
    const MeterStationSequenceResult before = station;
    // The result is dropped without an error, so the caller gets no sign of it. Comparing with the
    // copy taken before shows that no part has changed.
    MeterTestResult charger;
    charger.testType = TestSetup::EvseGfci;
    station.appendTestResult(GenTestResult(charger));
    QVERIFY(station == before);
}

void tst_MeterStationSequenceResult::contains()
{
    MeterStationSequenceResult station;
    station.ctSequenceResult[1].results = {ctTest(7, 1)};
    station.ssResults = {scan(9, 0)};
    // Lookups reduce the phase as filing does: 4 % 3 = 1 finds the test in slot 1, while phase 0
    // looks in the empty slot 0.
    QVERIFY(station.containsTestResult(7, 0, 4));
    QVERIFY(station.containsTestResult(7, 0, 1));
    QVERIFY(!station.containsTestResult(7, 0, 0));
    // Site scans belong to no phase, so this one is found although the CT and VT slots for phase 2
    // are empty.
    QVERIFY(station.containsTestResult(9, 0, 2));
    QVERIFY(!station.containsTestResult(9, 1, 2));
}

void tst_MeterStationSequenceResult::ctByPhase()
{
    MeterStationSequenceResult station;
    station.ctSequenceResult[2].ctSerial = QStringLiteral("CT-C");
    QCOMPARE(station.getCtSequenceResultByPhase(PHASE_C).ctSerial, QStringLiteral("CT-C"));
    // Here the phase is not reduced modulo 3: a value that names no single slot raises an
    // exception, so callers must pass one definite phase.
    QVERIFY_EXCEPTION_THROWN(station.getCtSequenceResultByPhase(PHASE_ALL), std::out_of_range);
}

void tst_MeterStationSequenceResult::isValid_data()
{
    QTest::addColumn<MeterStationSequenceResult>("station");
    QTest::addColumn<bool>("checkRecordKey");
    QTest::addColumn<QString>("message");
    using DbRecordChecks::changed;
    const QString prefix = QStringLiteral("Invalid MeterStationSequenceResult entry - ");
    const QString gps = QStringLiteral("Invalid GPS value! Latitude value should be between -90 and 90, Longitude "
                                       "value should be between -180 and 180");
    const MeterStationSequenceResult valid = changed(validStation(), [](auto& s) { s.ssResults = {scan(1, 0)}; });
    // Adds what the key check asks for. The scan's meterStationSequenceResultKey must equal the
    // station's recordKey, both 60.
    const MeterStationSequenceResult stored = changed(valid, [](auto& s) {
        s.recordKey = 60;
        s.sequenceResultId = "S-R";
        s.meterStationKey = 61;
        s.meterStationId = "S-1";
        s.ssResults[0].recordKey = 62;
        s.ssResults[0].meterStationSequenceResultKey = 60;
        s.ssResults[0].metrologyResult.recordKey = 63;
    });
    QTest::newRow("valid") << valid << false << "";
    QTest::newRow("stored") << stored << true << "";
    // The message ends with the offending service, which is empty here. This record has no results
    // either, so the service is tested before that rule.
    QTest::newRow("default") << MeterStationSequenceResult() << false << prefix + "Invalid service ";
    QTest::newRow("no results at all") << validStation() << false << "Empty results";
    QTest::newRow("station key") << changed(stored, [](auto& s) { s.meterStationKey = 0; }) << true
                                 << prefix + "meterStationKey should not be 0!";
    QTest::newRow("station id") << changed(stored, [](auto& s) { s.meterStationId.clear(); }) << true
                                << prefix + "meterStationId should not be empty!";
    QTest::newRow("modification") << changed(stored, [](auto& s) { s.meterStationModificationNum = -1; }) << true
                                  << prefix + "meterStationModificationNum should not be negative!";
    // A transformer part without results is not validated. Its sequence name is empty as well,
    // which would be refused if the part held a result.
    QTest::newRow("empty parts unchecked") << changed(valid, [](auto& s) { s.ctSequenceResult[1].ctKey = 0; }) << false
                                           << "";
    // A single result is enough to have the meter part validated, and its message comes up with
    // its own prefix.
    QTest::newRow("meter part") << changed(valid, [](auto& s) {
        MeterTestResult meter;
        meter.testType = TestSetup::MeterDrive;
        s.meterSequenceResult.results = {meter};
    }) << false << "Invalid MeterSequenceResult entry - sequenceName should not be empty!";
    // Both parts are invalid, and the VT message wins: the check goes phase by phase, so slot 0 is
    // finished for CT and VT before slot 1 begins.
    QTest::newRow("VT of phase A before CT of phase B") << changed(valid, [](auto& s) {
        s.ctSequenceResult[1].results = {ctTest(1, 1)};
        s.vtSequenceResult[0].results = {VtTestResult()};
    }) << false << "Invalid VtSequenceResult entry - sequenceName should not be empty!";
    QTest::newRow("series-parallel service") << changed(valid, [](auto& s) { s.service = "SP 4-Wire, Wye"; }) << false
                                             << prefix + "Invalid service SP 4-Wire, Wye";
    QTest::newRow("old service name") << changed(valid, [](auto& s) { s.service = "Single 240V"; }) << false
                                      << prefix + "Invalid service Single 240V";
    // A station may be universal, whereas a meter sequence refuses that service.
    QTest::newRow("universal") << changed(valid, [](auto& s) { s.service = "Universal"; }) << false << "";
    QTest::newRow("sequence name") << changed(valid, [](auto& s) { s.sequenceName.clear(); }) << false
                                   << prefix + "sequenceName should not be empty!";
    QTest::newRow("device serial") << changed(valid, [](auto& s) { s.deviceSerial.clear(); }) << false
                                   << prefix + "deviceSerialNumber should not be empty!";
    QTest::newRow("end before start") << changed(valid, [](auto& s) { s.endTime = start.addMSecs(-1); }) << false
                                      << prefix + "endTime should be later than startTiime!";
    // The limits themselves are allowed: 90 and -180 pass, and 90.0001 in the next row does not.
    QTest::newRow("GPS corners") << changed(valid, [](auto& s) {
        s.gpsLatitude = 90;
        s.gpsLongitude = -180;
    }) << false << "";
    QTest::newRow("GPS beyond") << changed(valid, [](auto& s) { s.gpsLatitude = 90.0001; }) << false << prefix + gps;
    // Comparisons with NaN are false, so it is refused only if the rule asks for a value inside
    // the range, not for one outside it.
    QTest::newRow("GPS not a number") << changed(valid, [](auto& s) { s.gpsLongitude = std::nan(""); }) << false
                                      << prefix + gps;
    QTest::newRow("site scan of another station")
        << changed(stored, [](auto& s) { s.ssResults[0].meterStationSequenceResultKey = 1; }) << true
        << prefix + "ssRes.meterStationSequenceKey and record key do not match!";
    // The same mismatch passes with the key check off, when a new station has no key to compare
    // with yet.
    QTest::newRow("site scan unchecked")
        << changed(valid, [](auto& s) { s.ssResults[0].meterStationSequenceResultKey = 1; })
                                         << false << "";
    // The scan's own rules apply even without the key check, and its message is passed on
    // unchanged.
    QTest::newRow("site scan's own rule")
        << changed(valid, [](auto& s) { s.ssResults[0].testType = TestSetup::CtRatio; })
                                          << false
                                          << "Invalid SiteScanTestResult entry - testType should either be "
                                             "'SiteScanPlus' or 'SiteScanSimple'!";
}

void tst_MeterStationSequenceResult::isValid()
{
    QFETCH(MeterStationSequenceResult, station);
    QFETCH(bool, checkRecordKey);
    QFETCH(QString, message);
    DbRecordChecks::compareResult(station.isValid(checkRecordKey), message);
}

ORVANE_TEST_GUILESS_MAIN(tst_MeterStationSequenceResult)
#include "tst_MeterStationSequenceResult.moc"
