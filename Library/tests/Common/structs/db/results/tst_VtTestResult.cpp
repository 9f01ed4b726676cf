#include "Common/structs/db/results/VtTestResult.h"
#include "helpers/TestRegistry.h"

#include "ResultChecks.h"

#include <QTest>

namespace {
const QStringList vtCommonKeys = {"vtSequenceResultKey", "probeSerial",   "probeModel",
                                "probeSoftwareRev",    "probeCalDate", "accClassMultiplier"};

VtBurdenAndRatioMeasurement point(double targetBurden, qint64 testKey = 0)
{
    VtBurdenAndRatioMeasurement m;
    m.vtTestResultKey = testKey;
    m.targetBurden = targetBurden;
    m.priVoltage = 14400;
    m.secVoltage = 119.5;
    return m;
}

VtTestResult ofType(TestSetup::TestType type)
{
    VtTestResult result;
    result.testType = type;
    return result;
}
}

class tst_VtTestResult : public QObject
{
    Q_OBJECT

private slots:
    void keysByType_data();
    void keysByType();
    void typeDecidesWhatIsRead();
    void rowDefaults();
    void equality();
    void isValid_data();
    void isValid();
};

void tst_VtTestResult::keysByType_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("jsonKeys");
    QTest::addColumn<QStringList>("rowKeys");
    QTest::newRow("ratio and burden") << "VtRatioAndBurden" << QStringList{"burdenAndRatioMeasurements"}
                                      << QStringList();
    QTest::newRow("verification") << "VtVerification"
                                  << QStringList{"nameplateRatioPrimary", "nameplateRatioSecondary"}
                                  << QStringList{"nameplateRatioPrimary", "nameplateRatioSecondary"};
}

// The probe travels even without a serial.
void tst_VtTestResult::keysByType()
{
    QFETCH(QString, type);
    QFETCH(QStringList, jsonKeys);
    QFETCH(QStringList, rowKeys);
    const QJsonObject named{{"probeCalDate", "2022-02-03 04:05:06.007"},
                            {"probeSerial", ""},
                            {"burdenAndRatioMeasurements", QJsonArray{point(12.5, 3).toJsonObj()}}};
    ResultChecks::checkTypeForms<VtTestResult>(
        type, vtCommonKeys + QStringList{"phase"} + jsonKeys, vtCommonKeys + rowKeys, named,
        [](VtTestResult& read, const VtTestResult& original) {
            QVERIFY(read.burdenAndRatioMeasurements.isEmpty());
            read.burdenAndRatioMeasurements = original.burdenAndRatioMeasurements;
        },
        {"phase", "probeSerial"});
}

void tst_VtTestResult::typeDecidesWhatIsRead()
{
    const QJsonArray points{point(1).toJsonObj()};
    const VtTestResult verification(QJsonObject{{"testType", "VtVerification"},
                                                {"burdenAndRatioMeasurements", points}});
    QVERIFY(verification.burdenAndRatioMeasurements.isEmpty());
    const VtTestResult ratio(QJsonObject{{"testType", "VtRatioAndBurden"}, {"nameplateRatioPrimary", 7200},
                                         {"nameplateRatioSecondary", 60}, {"burdenAndRatioMeasurements", points}});
    QCOMPARE(ratio.nameplateRatioPrimary, 0);
    QCOMPARE(ratio.nameplateRatioSecondary, 120);
    QCOMPARE(ratio.burdenAndRatioMeasurements.size(), 1);
    const VtTestResult sorted(QJsonObject{{"testType", "VtRatioAndBurden"},
                                          {"burdenAndRatioMeasurements",
                                           QJsonArray{point(75).toJsonObj(), point(12.5).toJsonObj()}}});
    QCOMPARE(sorted.burdenAndRatioMeasurements.at(0).targetBurden, 12.5);
}

void tst_VtTestResult::rowDefaults()
{
    const VtTestResult read(KeyValues{{"testType", "VtVerification"}});
    QCOMPARE(read.accClassMultiplier, 0.0);
    QCOMPARE(read.nameplateRatioSecondary, 0);
    QCOMPARE(read.phase, quint8(0));
}

// Every member counts whatever the type; the phase never does.
void tst_VtTestResult::equality()
{
    VtTestResult a = ofType(TestSetup::CtRatio);
    VtTestResult b = a;
    QVERIFY(a == b);
    b.phase = 2;
    QVERIFY(a == b);
    b.nameplateRatioPrimary = 1;
    QVERIFY(a != b);
}

void tst_VtTestResult::isValid_data()
{
    QTest::addColumn<VtTestResult>("result");
    QTest::addColumn<bool>("checkRecordKey");
    QTest::addColumn<QString>("message");
    using DbRecordChecks::changed;
    const QString prefix = QStringLiteral("Invalid VtTestResult entry - ");
    const VtTestResult verification = ofType(TestSetup::VtVerification);
    const VtTestResult stored = changed(ofType(TestSetup::VtRatioAndBurden), [](auto& r) {
        r.recordKey = 20;
        r.vtSequenceResultKey = 21;
    });
    QTest::newRow("default") << VtTestResult() << false << "Unsupported test type!";
    QTest::newRow("any phase and multiplier") << changed(verification, [](auto& r) {
        r.phase = 9;
        r.accClassMultiplier = -3;
    }) << false << "";
    QTest::newRow("CT type") << ofType(TestSetup::CtRatio) << false << prefix + "testType should be that of a Vt test!";
    QTest::newRow("stored without points") << stored << true << "";
    QTest::newRow("sequence key") << changed(stored, [](auto& r) { r.vtSequenceResultKey = 0; }) << true
                                  << prefix + "ptKey should not be empty!";
    QTest::newRow("point of another result")
        << changed(stored, [](auto& r) { r.burdenAndRatioMeasurements = {point(1, 99)}; }) << true
        << prefix + "m.ptBurdenAndRatioTestResultKey and recordKey do not match";
    QTest::newRow("primary only") << changed(verification, [](auto& r) {
        r.nameplateRatioPrimary = -1;
        r.nameplateRatioSecondary = -1;
    }) << false << prefix + "nameplateRatioPrimary should not be less than 0!";
    QTest::newRow("nameplate before points") << changed(verification, [](auto& r) {
        r.nameplateRatioSecondary = -1;
        r.burdenAndRatioMeasurements = {point(-1)};
    }) << false << prefix + "nameplateRatioSecondary should not be less than 0!";
    QTest::newRow("ratio test ignores nameplate")
        << changed(ofType(TestSetup::VtRatioAndBurden), [](auto& r) { r.nameplateRatioPrimary = -1; }) << false << "";
    QTest::newRow("points of a verification") << changed(verification, [](auto& r) {
        r.burdenAndRatioMeasurements = {point(-1)};
    }) << false << "Invalid VtBurdenAndRatioMeasurement entry - targetBurden should not be negative!";
    QTest::newRow("test error exempts nothing") << changed(verification, [](auto& r) {
        r.testError = "Cancelled";
        r.nameplateRatioPrimary = -1;
    }) << false << prefix + "nameplateRatioPrimary should not be less than 0!";
}

void tst_VtTestResult::isValid()
{
    QFETCH(VtTestResult, result);
    QFETCH(bool, checkRecordKey);
    QFETCH(QString, message);
    DbRecordChecks::compareResult(result.isValid(checkRecordKey), message);
}

ORVANE_TEST_GUILESS_MAIN(tst_VtTestResult)
#include "tst_VtTestResult.moc"
