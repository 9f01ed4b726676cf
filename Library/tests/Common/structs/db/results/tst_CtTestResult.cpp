#include "Common/structs/db/results/CtTestResult.h"
#include "helpers/TestRegistry.h"

#include "ResultChecks.h"

#include <QTest>

#include <cmath>

namespace {
const QStringList probeKeys = {"probeSerial", "probeModel", "probeSoftwareRev", "probeCalDate"};

CtBurdenAndRatioMeasurement point(double targetBurden, qint64 testKey = 0)
{
    CtBurdenAndRatioMeasurement m;
    m.ctTestResultKey = testKey;
    m.targetBurden = targetBurden;
    m.priCurrent = 400;
    m.secCurrent = 4.98;
    m.rcf = 1.004;
    return m;
}

CtTestResult ofType(TestSetup::TestType type)
{
    CtTestResult result;
    result.testType = type;
    return result;
}
}

class tst_CtTestResult : public QObject
{
    Q_OBJECT

private slots:
    void keysByType_data();
    void keysByType();
    void probeNeedsSerial();
    void demagnetizationReadingsStored();
    void rowDefaults();
    void measurementsOnlyForTheirTypes();
    void measurementByTargetBurden();
    void fromSetup();
    void equality();
    void isValid_data();
    void isValid();
};

void tst_CtTestResult::keysByType_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("jsonKeys");
    QTest::addColumn<QStringList>("rowKeys");
    QTest::newRow("admittance") << "CtAdmittance" << QStringList{"millisiemens"} << QStringList{"millisiemens"};
    QTest::newRow("ratio") << "CtRatio"
                           << QStringList{"accClassMultiplier", "probeWindings", "burdenAndRatioMeasurements"}
                           << QStringList{"accClassMultiplier", "probeWindings"};
    QTest::newRow("burden") << "CtBurden" << QStringList{"accClassMultiplier", "burdenAndRatioMeasurements"}
                            << QStringList{"accClassMultiplier"};
    QTest::newRow("ratio and burden")
        << "CtRatioAndBurden" << QStringList{"accClassMultiplier", "probeWindings", "burdenAndRatioMeasurements"}
        << QStringList{"accClassMultiplier", "probeWindings"};
    // The readings shown with a demagnetisation result are kept in the row too.
    QTest::newRow("demagnetization") << "CtDemagnetization" << QStringList{"measuredCurrent"}
                                     << QStringList{"measuredCurrent"};
    QTest::newRow("verification") << "CtVerification"
                                  << QStringList{"nameplateRatioPrimary", "nameplateRatioSecondary"}
                                  << QStringList{"nameplateRatioPrimary", "nameplateRatioSecondary"};
}

void tst_CtTestResult::keysByType()
{
    QFETCH(QString, type);
    QFETCH(QStringList, jsonKeys);
    QFETCH(QStringList, rowKeys);
    const QJsonObject named{{"probeSerial", "PRB-7"},
                            {"probeCalDate", "2022-02-03 04:05:06.007"},
                            {"phase", 2},
                            {"burdenAndRatioMeasurements",
                             QJsonArray{point(0.1, 5).toJsonObj(), point(0.5, 5).toJsonObj()}}};
    ResultChecks::checkTypeForms<CtTestResult>(
        type, QStringList{"ctSequenceResultKey", "phase"} + probeKeys + jsonKeys,
        QStringList{"ctSequenceResultKey"} + probeKeys + rowKeys, named,
        [](CtTestResult& read, const CtTestResult& original) {
            QCOMPARE(read.phase, quint8(0));
            QVERIFY(read.burdenAndRatioMeasurements.isEmpty());
            read.burdenAndRatioMeasurements = original.burdenAndRatioMeasurements;
        },
        {"phase"});
}

void tst_CtTestResult::probeNeedsSerial()
{
    CtTestResult result = ofType(TestSetup::CtAdmittance);
    result.probeModel = QStringLiteral("Clamp");
    result.probeCalDate = QDateTime(QDate(2020, 1, 1), QTime(0, 0), Qt::UTC);
    QVERIFY(!result.toJsonObj().contains("probeModel"));
    QVERIFY(!result.toKeyValues().contains("probeModel"));
    QVERIFY(CtTestResult(result.toJsonObj()).probeModel.isEmpty());
}

void tst_CtTestResult::demagnetizationReadingsStored()
{
    CtTestResult result = ofType(TestSetup::CtDemagnetization);
    result.measuredCurrent = {5.0, 2.5, 0.1 + 0.2, 1e-9, std::nan("")};
    const KeyValues row = result.toKeyValues();
    QVERIFY(CtTestResult(row) == result);
    QCOMPARE(CtTestResult(row).measuredCurrent.at(2), 0.1 + 0.2);
    // A row stored before the column existed.
    KeyValues older = row;
    older.remove("measuredCurrent");
    QVERIFY(CtTestResult(older).measuredCurrent.isEmpty());
}

// Missing numeric columns read 0, whatever the default.
void tst_CtTestResult::rowDefaults()
{
    const CtTestResult read(KeyValues{{"testType", "CtRatio"}, {"phase", "2"}});
    QCOMPARE(read.probeWindings, 0);
    QCOMPARE(read.accClassMultiplier, 0.0);
    QCOMPARE(read.phase, quint8(0));
    QVERIFY(!read.probeCalDate.isValid());
}

void tst_CtTestResult::measurementsOnlyForTheirTypes()
{
    const QJsonArray points{point(0.1).toJsonObj(), QJsonValue(7)};
    const CtTestResult verification(QJsonObject{{"testType", "CtVerification"},
                                                {"burdenAndRatioMeasurements", points}});
    QVERIFY(verification.burdenAndRatioMeasurements.isEmpty());
    const CtTestResult burden(QJsonObject{{"testType", "CtBurden"}, {"burdenAndRatioMeasurements", points}});
    QCOMPARE(burden.burdenAndRatioMeasurements.size(), 2);
    // Sorted by target burden, as the database layer reads them back.
    QVERIFY(burden.burdenAndRatioMeasurements.at(0) == CtBurdenAndRatioMeasurement());
    QCOMPARE(burden.burdenAndRatioMeasurements.at(1).targetBurden, 0.1);
}

void tst_CtTestResult::measurementByTargetBurden()
{
    CtTestResult result = ofType(TestSetup::CtBurden);
    QVERIFY(result.getMeasurementWithTargetBurdenAt(0.1) == CtBurdenAndRatioMeasurement());
    QVERIFY(result.getMeasurementWithTargetBurdenAt(0.1).yrlIsUsingMeasured);
    result.burdenAndRatioMeasurements = {point(0.1), point(0.5), point(0.1), point(2.0)};
    result.burdenAndRatioMeasurements[2].rcf = 9;
    QCOMPARE(result.getMeasurementWithTargetBurdenAt(0.1).rcf, 1.004);
    QCOMPARE(result.getMeasurementWithTargetBurdenAt(0.5).targetBurden, 0.5);
    // The last point, not the nearest.
    QCOMPARE(result.getMeasurementWithTargetBurdenAt(0.49).targetBurden, 2.0);
}

void tst_CtTestResult::fromSetup()
{
    TestSetup setup;
    setup.testIndex = 3;
    setup.testType = TestSetup::CtRatio;
    setup.phase = 0x105;
    const CtTestResult result(setup);
    QCOMPARE(result.phase, quint8(5));
    QCOMPARE(result.testIteration, 1);
    QCOMPARE(result.probeWindings, 1);
    QCOMPARE(result.nameplateRatioSecondary, 5);
}

void tst_CtTestResult::equality()
{
    CtTestResult a = ofType(TestSetup::CtVerification);
    CtTestResult b = a;
    b.phase = 2;
    b.millisiemens = 3;
    QVERIFY(a == b);
    b.nameplateRatioPrimary = 400;
    QVERIFY(a != b);

    CtTestResult other = ofType(TestSetup::VtVerification);
    QVERIFY(!(other == other));
    QVERIFY(!(CtTestResult() == CtTestResult()));

    CtTestResult demag = ofType(TestSetup::CtDemagnetization);
    demag.measuredCurrent = {1, std::nan("")};
    QVERIFY(CtTestResult(demag) == demag);
}

void tst_CtTestResult::isValid_data()
{
    QTest::addColumn<CtTestResult>("result");
    QTest::addColumn<bool>("checkRecordKey");
    QTest::addColumn<QString>("message");
    using DbRecordChecks::changed;
    const QString prefix = QStringLiteral("Invalid CtTestResult entry - ");
    const CtTestResult ratio = ofType(TestSetup::CtRatio);
    const CtTestResult stored = changed(ratio, [](auto& r) {
        r.recordKey = 10;
        r.ctSequenceResultKey = 11;
        r.burdenAndRatioMeasurements = {point(0.1, 10)};
        r.burdenAndRatioMeasurements[0].recordKey = 12;
    });
    QTest::newRow("default") << CtTestResult() << false << "Unsupported test type!";
    QTest::newRow("phase before type") << changed(CtTestResult(), [](auto& r) {
        r.testType = TestSetup::MeterDrive;
        r.phase = 3;
    }) << false << prefix + "Invalid phase";
    QTest::newRow("phase 2") << changed(ratio, [](auto& r) { r.phase = 2; }) << false << "";
    QTest::newRow("meter type") << ofType(TestSetup::MeterDrive) << false
                                << prefix + "testType should be that of a Ct test!";
    QTest::newRow("stored") << stored << true << "";
    QTest::newRow("sequence key") << changed(stored, [](auto& r) { r.ctSequenceResultKey = 0; }) << true
                                  << prefix + "ctKey should not be empty!";
    QTest::newRow("point of another result")
        << changed(stored, [](auto& r) { r.burdenAndRatioMeasurements[0].ctTestResultKey = 0; }) << true
        << prefix + "m.ctBurdenAndRatioTestResultKey and recordKey do not match";
    QTest::newRow("point's own rule") << changed(ratio, [](auto& r) { r.burdenAndRatioMeasurements = {point(-1)}; })
                                      << false
                                      << "Invalid CtBurdenAndRatioMeasurement entry - targetBurden should not be "
                                         "negative!";
    QTest::newRow("admittance") << changed(ofType(TestSetup::CtAdmittance), [](auto& r) { r.millisiemens = -1; })
                                << false << prefix + "millisiemens should not be negative!";
    QTest::newRow("admittance not a number")
        << changed(ofType(TestSetup::CtAdmittance), [](auto& r) { r.millisiemens = std::nan(""); }) << false
        << prefix + "millisiemens should not be negative!";
    QTest::newRow("test error skips value rules") << changed(ofType(TestSetup::CtAdmittance), [](auto& r) {
        r.millisiemens = -1;
        r.testError = "Probe lost";
    }) << false << "";
    QTest::newRow("multiplier") << changed(ofType(TestSetup::CtBurden), [](auto& r) { r.accClassMultiplier = 0.5; })
                                << false << prefix + "ccClassMultiplier should not be less than 1!";
    QTest::newRow("windings of a ratio test") << changed(ratio, [](auto& r) { r.probeWindings = 0; }) << false
                                              << prefix + "probeWinding should not be less than 1!";
    QTest::newRow("windings of a burden test")
        << changed(ofType(TestSetup::CtBurden), [](auto& r) { r.probeWindings = 0; }) << false << "";
    QTest::newRow("primary before secondary")
        << changed(ofType(TestSetup::CtVerification), [](auto& r) {
               r.nameplateRatioPrimary = -1;
               r.nameplateRatioSecondary = -1;
           })
        << false << prefix + "nameplateRatioPrimary should not be less than 0!";
    QTest::newRow("secondary") << changed(ofType(TestSetup::CtVerification),
                                          [](auto& r) { r.nameplateRatioSecondary = -5; })
                               << false << prefix + "nameplateRatioSecondary should not be less than 0!";
    QTest::newRow("demagnetization") << ofType(TestSetup::CtDemagnetization) << false << "";
}

void tst_CtTestResult::isValid()
{
    QFETCH(CtTestResult, result);
    QFETCH(bool, checkRecordKey);
    QFETCH(QString, message);
    DbRecordChecks::compareResult(result.isValid(checkRecordKey), message);
}

ORVANE_TEST_GUILESS_MAIN(tst_CtTestResult)
#include "tst_CtTestResult.moc"
