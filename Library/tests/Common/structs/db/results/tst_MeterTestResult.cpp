#include "Common/structs/db/results/MeterTestResult.h"
#include "helpers/TestRegistry.h"

#include "ResultChecks.h"

#include <QRegularExpression>
#include <QTest>

#include <cmath>

namespace {
const QStringList commonKeys = {"meterSequenceResultKey", "tag",           "weight",      "tolerance",
                                "wfgTargetName",          "measureType",   "meterMeasured", "percentError"};
const QStringList liveKeys = {"stabalizingTimeRemaining", "slewTimeRemaining", "slewWaitingForFirstPulse",
                              "waitingFor15MinInterval"};

WfgTarget target()
{
    WfgTarget target;
    target.recordKey = 71;
    target.rmsVa = 120;
    target.rmsIa = 2.5;
    target.phaseIa = -30;
    return target;
}

MetrologyResult metrology()
{
    MetrologyResult result;
    result.recordKey = 72;
    result.totalWh = 0.1 + 0.2;
    result.pulses = 14;
    return result;
}

// A result that meets every rule of its type.
MeterTestResult validResult(TestSetup::TestType type)
{
    MeterTestResult result;
    result.testType = type;
    result.tag = QStringLiteral("FL ACC");
    result.wfgTargetName = QStringLiteral("FL");
    return result;
}
}

class tst_MeterTestResult : public QObject
{
    Q_OBJECT

private slots:
    void keysByType_data();
    void keysByType();
    void fromSetup();
    void embeddedRecords();
    void otherTypesKeysIgnored();
    void hasMetrologyResults();
    void equalityOfUnknownType();
    void isValid_data();
    void isValid();
    void isValidWithService_data();
    void isValidWithService();
};

void tst_MeterTestResult::keysByType_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("rowKeys");
    QTest::addColumn<QStringList>("jsonOnly");
    QTest::newRow("unknown") << "Unknown" << QStringList() << QStringList();
    QTest::newRow("accuracy") << "MeterAccuracy" << QStringList{"targetPulses", "pulses"}
                              << QStringList(liveKeys.mid(0, 3));
    QTest::newRow("drive") << "MeterDrive" << QStringList{"targetSeconds", "seconds"} << QStringList();
    QTest::newRow("time run") << "MeterTimeRun" << QStringList{"targetSeconds", "seconds", "pulses"}
                              << QStringList(liveKeys.mid(0, 3));
    QTest::newRow("timed register") << "MeterTimedRegister" << QStringList{"targetSeconds", "seconds"}
                                    << QStringList();
    QTest::newRow("energy") << "MeterEnergyDelivery" << QStringList{"targetEnergyDeliver", "energyDelivered"}
                            << QStringList();
    QTest::newRow("demand") << "MeterDemand"
                            << QStringList{"targetIntervalSeconds", "targetSubIntervalSeconds", "syncToClock",
                                           "subIntervalSeconds", "intervalMeasured"}
                            << QStringList(liveKeys.mid(3));
    QTest::newRow("readings") << "MeterReadings"
                              << QStringList{"kWhrForward", "kWhrReverse", "kW", "kVarForward", "kVarReverse",
                                             "cKVar"}
                              << QStringList();
}

// Each type writes, reads and compares its own members; the row holds the
// keys of the embedded records and none of the live progress.
void tst_MeterTestResult::keysByType()
{
    QFETCH(QString, type);
    QFETCH(QStringList, rowKeys);
    QFETCH(QStringList, jsonOnly);
    const QJsonObject named{{"measureType", "VAh"},
                            {"wfgTargetName", "PFL"},
                            {"wfgTarget", target().toJsonObj()},
                            {"metrologyResult", metrology().toJsonObj()}};
    ResultChecks::checkTypeForms<MeterTestResult>(
        type, commonKeys + rowKeys + jsonOnly + QStringList{"wfgTarget", "metrologyResult"},
        commonKeys + rowKeys + QStringList{"wfgTargetKey", "metrologyResultKey"}, named,
        [](MeterTestResult& read, const MeterTestResult& original) {
            // Only their keys came back.
            QCOMPARE(read.wfgTarget.recordKey, qint64(71));
            QCOMPARE(read.metrologyResult.recordKey, qint64(72));
            QVERIFY(read != original);
            read.wfgTarget = original.wfgTarget;
            read.metrologyResult = original.metrologyResult;
            read.stabalizingTimeRemaining = original.stabalizingTimeRemaining;
            read.slewTimeRemaining = original.slewTimeRemaining;
            read.slewWaitingForFirstPulse = original.slewWaitingForFirstPulse;
            read.waitingFor15MinInterval = original.waitingFor15MinInterval;
        });
}

void tst_MeterTestResult::fromSetup()
{
    TestSetup setup;
    setup.testIndex = 2;
    setup.testIterations = 3;
    setup.testType = TestSetup::MeterDemand;
    setup.mtTag = QStringLiteral("DMD");
    setup.mtWeight = 2;
    setup.mtTolerance = 0.2;
    setup.mtMeasureType = TestSetup::VARh;
    setup.mtTargetPulses = 9;
    setup.mtTargetSeconds = 8;
    setup.mtTargetEnergyDeliver = 7;
    setup.mtTargetIntervalSeconds = 600;
    setup.mtTargetSubIntervalSeconds = 60;
    setup.mtSyncToClock = true;
    setup.wfgSetupName = QStringLiteral("ADV");
    setup.wfgSetup.recordKey = 5;
    setup.wfgSetup.rmsIb = 3;
    const MeterTestResult result(setup);
    QCOMPARE(result.testIteration, 3);
    QCOMPARE(result.tag, setup.mtTag);
    QCOMPARE(result.weight, 2.0);
    QCOMPARE(result.tolerance, 0.2);
    QCOMPARE(result.measureType, TestSetup::VARh);
    QCOMPARE(result.targetPulses, 9);
    QCOMPARE(result.targetSeconds, 8.0);
    QCOMPARE(result.targetEnergyDeliver, 7.0);
    QCOMPARE(result.targetIntervalSeconds, 600.0);
    QCOMPARE(result.targetSubIntervalSeconds, 60.0);
    QVERIFY(result.syncToClock);
    QCOMPARE(result.wfgTargetName, setup.wfgSetupName);
    QCOMPARE(result.wfgTarget.rmsIb, 3.0);
    QCOMPARE(result.wfgTarget.recordKey, qint64(0));
    QCOMPARE(result.pulses, -1);
    QCOMPARE(result.meterSequenceResultKey, qint64(0));
}

void tst_MeterTestResult::embeddedRecords()
{
    MeterTestResult result(QJsonObject{{"metrologyResult", QJsonValue()}, {"wfgTarget", 3}});
    QVERIFY(result.metrologyResult == MetrologyResult());
    QVERIFY(result.wfgTarget == WfgTarget());
    QCOMPARE(MeterTestResult(KeyValues()).metrologyResult.recordKey, qint64(0));
}

void tst_MeterTestResult::otherTypesKeysIgnored()
{
    const MeterTestResult demand(QJsonObject{{"testType", "MeterDemand"}, {"targetPulses", 7},
                                             {"waitingFor15MinInterval", true}});
    QCOMPARE(demand.targetPulses, 1);
    QVERIFY(demand.waitingFor15MinInterval);
    QVERIFY(!MeterTestResult(demand.toKeyValues()).waitingFor15MinInterval);
    QCOMPARE(int(MeterTestResult(QJsonObject{{"measureType", "wh"}}).measureType), -1);
}

void tst_MeterTestResult::hasMetrologyResults()
{
    const QVector<TestSetup::TestType> with = {TestSetup::MeterAccuracy, TestSetup::MeterTimeRun,
                                               TestSetup::MeterTimedRegister, TestSetup::MeterEnergyDelivery,
                                               TestSetup::MeterDemand};
    for (int type = -1; type <= 21; ++type) {
        MeterTestResult result;
        result.testType = TestSetup::TestType(type);
        QCOMPARE(result.hasMetrologyResults(), with.contains(result.testType));
    }
}

void tst_MeterTestResult::equalityOfUnknownType()
{
    MeterTestResult result;
    QVERIFY(result == MeterTestResult());
    result.testType = TestSetup::CtRatio;
    QTest::ignoreMessage(QtWarningMsg,
                         QRegularExpression("This should never happen! Invalid test type for MeterTestResult : "
                                            "CtRatio$"));
    QVERIFY(!(result == result));
}

void tst_MeterTestResult::isValid_data()
{
    QTest::addColumn<MeterTestResult>("result");
    QTest::addColumn<bool>("checkRecordKey");
    QTest::addColumn<QString>("message");
    using DbRecordChecks::changed;
    const MeterTestResult accuracy = validResult(TestSetup::MeterAccuracy);
    const QString prefix = QStringLiteral("Invalid MeterTestResult entry - ");
    const double nan = std::nan("");
    QTest::newRow("valid") << accuracy << false << "";
    QTest::newRow("default") << MeterTestResult() << false << "Unsupported test type!";
    QTest::newRow("CT type") << changed(accuracy, [](auto& r) { r.testType = TestSetup::CtRatio; }) << false
                             << prefix + "testType should be that of a Meter test!";
    QTest::newRow("sequence key") << changed(accuracy, [](auto& r) { r.recordKey = 1; }) << true
                                  << prefix + "meterTestSequenceResultKey should not be empty!";
    QTest::newRow("target key") << changed(accuracy, [](auto& r) {
        r.recordKey = 1;
        r.meterSequenceResultKey = 2;
    }) << true << "Invalid WfgTarget entry - RecordKey should not be empty!";
    QTest::newRow("metrology key") << changed(accuracy, [](auto& r) {
        r.recordKey = 1;
        r.meterSequenceResultKey = 2;
        r.wfgTarget.recordKey = 3;
    }) << true << "Invalid MetrologyResult entry - RecordKey should not be empty!";
    QTest::newRow("tag") << changed(accuracy, [](auto& r) { r.tag.clear(); }) << false
                         << prefix + "tag cannot be empty!";
    QTest::newRow("load point case") << changed(accuracy, [](auto& r) { r.wfgTargetName = "fl"; }) << false
                                     << prefix + "Unsupported wfgTargetName!";
    QTest::newRow("weight") << changed(accuracy, [](auto& r) { r.weight = -0.1; }) << false
                            << prefix + "Cannot have a negative weight!";
    QTest::newRow("weight NaN") << changed(accuracy, [=](auto& r) { r.weight = nan; }) << false
                                << prefix + "Cannot have a negative weight!";
    QTest::newRow("tolerance") << changed(accuracy, [](auto& r) { r.tolerance = -1; }) << false
                               << prefix + "Cannot have a negative tolerance!";
    QTest::newRow("measure type") << changed(accuracy, [](auto& r) { r.measureType = TestSetup::MeasureTypeUnknown; })
                                  << false << prefix + "Invalid measureType!";
    QTest::newRow("drive takes any measure type")
        << changed(validResult(TestSetup::MeterDrive), [](auto& r) { r.measureType = TestSetup::MeasureTypeUnknown; })
        << false << "";
    QTest::newRow("passed outside tolerance") << changed(accuracy, [](auto& r) {
        r.passed = true;
        r.percentError = -0.6;
    }) << false << prefix + "Invalid passed!";
    QTest::newRow("passed with error not a number") << changed(accuracy, [=](auto& r) {
        r.passed = true;
        r.percentError = nan;
    }) << false << prefix + "Invalid passed!";
    QTest::newRow("test error skips the rest") << changed(accuracy, [](auto& r) {
        r.passed = true;
        r.percentError = -0.6;
        r.targetPulses = 0;
        r.testError = "Aborted";
    }) << false << "";
    QTest::newRow("failed inside tolerance") << changed(accuracy, [](auto& r) { r.percentError = 0.1; }) << false
                                             << "";
    QTest::newRow("target pulses") << changed(accuracy, [](auto& r) { r.targetPulses = 0; }) << false
                                   << prefix + "targePulses should be at least 1!";
    QTest::newRow("no pulse yet") << changed(accuracy, [](auto& r) { r.pulses = -1; }) << false << "";
    QTest::newRow("pulses") << changed(accuracy, [](auto& r) { r.pulses = -2; }) << false
                            << prefix + "pulses should not be < -1!";
    QTest::newRow("drive seconds")
        << changed(validResult(TestSetup::MeterDrive), [](auto& r) { r.targetSeconds = 0.5; })
                                   << false << prefix + "targetSeconds should be at least 1!";
    QTest::newRow("register seconds")
        << changed(validResult(TestSetup::MeterTimedRegister), [=](auto& r) { r.seconds = nan; }) << false
        << prefix + "seconds should not be negative!";
    QTest::newRow("time run target")
        << changed(validResult(TestSetup::MeterTimeRun), [](auto& r) { r.targetSeconds = 0; }) << false
        << prefix + "targetSeconds should at least be 1!";
    QTest::newRow("time run pulses") << changed(validResult(TestSetup::MeterTimeRun), [](auto& r) { r.pulses = -3; })
                                     << false << prefix + "pulses should not be < -1!";
    QTest::newRow("energy") << changed(validResult(TestSetup::MeterEnergyDelivery),
                                       [](auto& r) { r.targetEnergyDeliver = -1; })
                            << false << prefix + "targetEnergyDeliver should not be negative!";
    QTest::newRow("demand interval")
        << changed(validResult(TestSetup::MeterDemand), [](auto& r) { r.targetIntervalSeconds = 0; }) << false
        << prefix + "targetIntervalSeconds should at least be 1!";
    QTest::newRow("demand sub-interval")
        << changed(validResult(TestSetup::MeterDemand), [](auto& r) { r.targetSubIntervalSeconds = 0; }) << false
        << prefix + "targetSubIntervalSeconds should at least be 1!";
    QTest::newRow("demand measured")
        << changed(validResult(TestSetup::MeterDemand), [](auto& r) { r.subIntervalSeconds = -1; }) << false
        << prefix + "subIntervalSeconds should not be negative!";
    QTest::newRow("readings") << validResult(TestSetup::MeterReadings) << false << "";
}

void tst_MeterTestResult::isValid()
{
    QFETCH(MeterTestResult, result);
    QFETCH(bool, checkRecordKey);
    QFETCH(QString, message);
    DbRecordChecks::compareResult(result.isValid(checkRecordKey), message);
}

void tst_MeterTestResult::isValidWithService_data()
{
    QTest::addColumn<QString>("service");
    QTest::addColumn<QString>("tag");
    QTest::addColumn<QString>("message");
    QTest::newRow("old name") << "SP 120 A C" << "FL" << "";
    QTest::newRow("service row") << "4-Wire, Wye" << "FL" << "";
    QTest::newRow("unknown service") << "Nowhere" << "FL" << "Invalid MeterTestResult entry - Unknown service";
    QTest::newRow("own rules first") << "Nowhere" << "" << "Invalid MeterTestResult entry - tag cannot be empty!";
}

void tst_MeterTestResult::isValidWithService()
{
    QFETCH(QString, service);
    QFETCH(QString, tag);
    QFETCH(QString, message);
    MeterTestResult result = validResult(TestSetup::MeterAccuracy);
    result.tag = tag;
    DbRecordChecks::compareResult(result.isValid(false, service), message);
}

ORVANE_TEST_GUILESS_MAIN(tst_MeterTestResult)
#include "tst_MeterTestResult.moc"
