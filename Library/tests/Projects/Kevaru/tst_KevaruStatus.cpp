#include "Projects/Kevaru/KevaruStatus.h"
#include "helpers/TestRegistry.h"

#include <QJsonArray>
#include <QTest>

using S = KevaruStatus;

class tst_KevaruStatus : public QObject
{
    Q_OBJECT

private slots:
    void keysByModeAndWaitState_data();
    void keysByModeAndWaitState();
    void reading_data();
    void reading();
    void roundTrip();
    void equalityLeavesOutLocalFields();
    void names_data();
    void names();
    void waitStateNames_data();
    void waitStateNames();
    void singleProbeCtTest_data();
    void singleProbeCtTest();
};

void tst_KevaruStatus::keysByModeAndWaitState_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("wait");
    QTest::addColumn<QStringList>("present");
    QTest::addColumn<QStringList>("absent");
    const QStringList modeKeys{"activeWfgSetupName", "activeWfgSetup", "activeTestSetup", "activeTestResult",
                               "pulseAlignModePulses"};
    QTest::newRow("default") << int(S::ZV_MODE_IDLE) << int(S::ZV_WAIT_NONE)
                             << QStringList{"operatingMode", "userInputState", "resultsSaved", "probes"}
                             << (modeKeys + QStringList{"userInputStateMsg", "boolReplyButtons", "probeRanges",
                                                        "sequence", "metResultsFd", "multiOptionReplyButtons"});
    QTest::newRow("yes/no") << int(S::ZV_MODE_IDLE) << int(S::ZV_WAIT_FOR_BOOL_REPLY)
                            << QStringList{"boolReplyButtons", "userInputStateMsg"} << modeKeys;
    QTest::newRow("info") << int(S::ZV_MODE_IDLE) << int(S::ZV_WAIT_INFO_MSG) << QStringList{"userInputStateMsg"}
                          << QStringList{"boolReplyButtons"};
    QTest::newRow("option choice") << int(S::ZV_MODE_IDLE) << int(S::ZV_WAIT_FOR_MULTI_OPTION_REPLY)
                                   << QStringList{"userInputStateMsg", "multiOptionReplyButtons"}
                                   << QStringList{"boolReplyButtons"};
    QTest::newRow("CT ratio verification") << int(S::ZV_MODE_IDLE) << int(S::ZV_WAIT_FOR_CT_RATIO_VRFY_REPLY)
                                           << QStringList{"userInputStateMsg"}
                                           << QStringList{"boolReplyButtons", "multiOptionReplyButtons"};
    QTest::newRow("VT ratio verification") << int(S::ZV_MODE_IDLE) << int(S::ZV_WAIT_FOR_VT_RATIO_VRFY_REPLY)
                                           << QStringList{"userInputStateMsg"}
                                           << QStringList{"boolReplyButtons", "multiOptionReplyButtons"};
    QTest::newRow("pulse align") << int(S::ZV_MODE_PULSE_ALIGN) << int(S::ZV_WAIT_NONE)
                                 << QStringList{"activeWfgSetupName", "activeWfgSetup", "pulseAlignModePulses"}
                                 << QStringList{"activeTestSetup", "activeTestResult"};
    QTest::newRow("sequence") << int(S::ZV_MODE_SEQUENCE) << int(S::ZV_WAIT_NONE)
                              << QStringList{"activeWfgSetupName", "activeWfgSetup", "activeTestSetup",
                                             "activeTestResult"}
                              << QStringList{"pulseAlignModePulses"};
}

void tst_KevaruStatus::keysByModeAndWaitState()
{
    QFETCH(int, mode);
    QFETCH(int, wait);
    QFETCH(QStringList, present);
    QFETCH(QStringList, absent);
    S status;
    status.operatingMode = S::ZV_OPERATING_MODE(mode);
    status.userInputState = S::ZV_USER_WAIT_STATE(wait);
    const QJsonObject object = status.toJsonObj();
    for (const QString& key : present)
        QVERIFY2(object.contains(key), qPrintable(key));
    for (const QString& key : absent)
        QVERIFY2(!object.contains(key), qPrintable(key));
    if (mode == S::ZV_MODE_IDLE && wait == S::ZV_WAIT_NONE) {
        QCOMPARE(object.value("operatingMode").toString(), QString("idle"));
        QCOMPARE(object.value("userInputState").toString(), QString("none"));
        QCOMPARE(object.value("resultsSaved").toBool(), true);
    }
    if (wait == S::ZV_WAIT_FOR_BOOL_REPLY)
        QCOMPARE(object.value("boolReplyButtons").toArray().size(), 2);
    if (wait == S::ZV_WAIT_FOR_MULTI_OPTION_REPLY)
        QCOMPARE(object.value("multiOptionReplyButtons").toArray().size(), 3);
}

void tst_KevaruStatus::reading_data()
{
    QTest::addColumn<QJsonValue>("json");
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("pulses");
    QTest::addColumn<QString>("setupName");
    QTest::addColumn<QString>("message");
    QTest::newRow("pulses outside pulse align") << QJsonValue(QJsonObject{{"operatingMode", "sequence"},
                                                                          {"pulseAlignModePulses", 7}})
                                                << int(S::ZV_MODE_SEQUENCE) << 0 << QString() << QString();
    QTest::newRow("pulses in pulse align") << QJsonValue(QJsonObject{{"operatingMode", "pulseAlign"},
                                                                     {"pulseAlignModePulses", 7}})
                                           << int(S::ZV_MODE_PULSE_ALIGN) << 7 << QString() << QString();
    QTest::newRow("setup name in any mode") << QJsonValue(QJsonObject{{"activeWfgSetupName", "Full load"}})
                                            << int(S::ZV_MODE_IDLE) << 0 << QString("Full load") << QString();
    QTest::newRow("mode as number") << QJsonValue(QJsonObject{{"operatingMode", 3}}) << int(S::ZV_MODE_IDLE) << 0
                                    << QString() << QString();
    QTest::newRow("message without wait state")
        << QJsonValue(QJsonObject{{"userInputStateMsg", "hello"}}) << int(S::ZV_MODE_IDLE) << 0 << QString()
        << QString();
    QTest::newRow("message in a delay") << QJsonValue(QJsonObject{{"userInputState", "delay"},
                                                                  {"userInputStateMsg", "hello"}})
                                        << int(S::ZV_MODE_IDLE) << 0 << QString() << QString("hello");
    QTest::newRow("message in a ratio verification")
        << QJsonValue(QJsonObject{{"userInputState", "waitForVtRatioVrfy"}, {"userInputStateMsg", "Enter VT #2"}})
        << int(S::ZV_MODE_IDLE) << 0 << QString() << QString("Enter VT #2");
    QTest::newRow("not an object") << QJsonValue(42) << int(S::ZV_MODE_IDLE) << 0 << QString() << QString();
}

void tst_KevaruStatus::reading()
{
    QFETCH(QJsonValue, json);
    QFETCH(int, mode);
    QFETCH(int, pulses);
    QFETCH(QString, setupName);
    QFETCH(QString, message);
    const S status(json);
    QCOMPARE(int(status.operatingMode), mode);
    QCOMPARE(status.pulseAlignModePulses, pulses);
    QCOMPARE(status.activeWfgSetupName, setupName);
    QCOMPARE(status.userInputStateMsg, message);
}

void tst_KevaruStatus::roundTrip()
{
    S status;
    status.operatingMode = S::ZV_MODE_PULSE_ALIGN;
    status.userInputState = S::ZV_WAIT_FOR_BOOL_REPLY;
    status.userInputStateMsg = QStringLiteral("Go on?");
    status.boolReplyButtons = JArray<QString, 2>(std::array<QString, 2>{"NO", "YES"});
    status.pulseAlignModePulses = 12;
    status.numOfJClients = 2;
    status.temperatures.adc0 = 31.5;
    status.probes[1].setModel(QStringLiteral("R57-1946"));
    for (ProbeCalStruct_1_1_1& probe : status.probes) {
        probe.setCalDate(QDateTime(QDate(2024, 2, 3), QTime(4, 5), Qt::UTC));
        probe.updateCRC16();
    }
    status.avgChanResults.resize(10);
    status.avgChanResults[3].acRms = 2.5;
    const S back(status.toJsonObj());
    QCOMPARE(back, status);

    // Two probes are no probe array: three default records.
    QJsonObject object = status.toJsonObj();
    object.insert("probes", QJsonArray{status.probes[1].toJsonObj(), status.probes[1].toJsonObj()});
    const S twoProbes(object);
    for (int p = 0; p < 3; ++p)
        QVERIFY(twoProbes.probes[p].getModel().isEmpty());
}

void tst_KevaruStatus::equalityLeavesOutLocalFields()
{
    S a;
    S b = a;
    b.probeRanges[0] = 2;
    b.multiOptionReplyButtons[0] = QStringLiteral("CANCEL");
    b.sequence.sequenceName = QStringLiteral("other");
    b.metResultsFd.acquiring = true;
    b.metResultsTd.acquiring = true;
    QCOMPARE(a, b);
    b.pulseAlignModePulses = 1;
    QVERIFY(a != b);
}

void tst_KevaruStatus::names_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("warns");
    QTest::newRow("exact") << "admittanceCalibration" << int(S::ZV_MODE_ADM_CALIBRATION) << false;
    QTest::newRow("case differs") << "Sequence" << int(S::ZV_MODE_IDLE) << true;
    QTest::newRow("unknown") << "" << int(S::ZV_MODE_IDLE) << true;
}

void tst_KevaruStatus::names()
{
    QFETCH(QString, name);
    QFETCH(int, mode);
    QFETCH(bool, warns);
    if (warns)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("stringToOperatingMode"));
    QCOMPARE(int(S::stringToOperatingMode(name)), mode);
    QCOMPARE(S::waitStateToString(S::ZV_WAIT_FOR_STRING_REPLY), QString("waitForString"));
}

void tst_KevaruStatus::waitStateNames_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("name");
    const QStringList names{"none",          "delay",      "paused",        "infoMsg",
                            "errorMsg",      "waitForBool", "waitForInt",   "waitForDouble",
                            "waitForString", "waitForMultiOption", "waitForCtRatioVrfy", "waitForVtRatioVrfy"};
    for (int state = S::ZV_WAIT_NONE; state <= S::ZV_WAIT_FOR_VT_RATIO_VRFY_REPLY; ++state)
        QTest::newRow(qPrintable(names.at(state))) << state << names.at(state);
}

// Every state travels under its own name and reads back as itself, with its
// message and, for the option choice, its three buttons.
void tst_KevaruStatus::waitStateNames()
{
    QFETCH(int, state);
    QFETCH(QString, name);
    S status;
    status.userInputState = S::ZV_USER_WAIT_STATE(state);
    status.userInputStateMsg = state == S::ZV_WAIT_NONE ? QString() : QStringLiteral("Choose");
    status.multiOptionReplyButtons = JArray<QString, 3>(std::array<QString, 3>{"CANCEL", "TRY AGAIN", "CONTINUE"});
    const QJsonObject object = status.toJsonObj();
    QCOMPARE(object.value("userInputState").toString(), name);
    const S back(object);
    QCOMPARE(int(back.userInputState), state);
    QCOMPARE(back.userInputStateMsg, status.userInputStateMsg);
    if (state == S::ZV_WAIT_FOR_MULTI_OPTION_REPLY)
        QCOMPARE(back.multiOptionReplyButtons, status.multiOptionReplyButtons);
}

void tst_KevaruStatus::singleProbeCtTest_data()
{
    QTest::addColumn<int>("testType");
    QTest::addColumn<bool>("calibratedA");
    QTest::addColumn<QString>("modelB");
    QTest::addColumn<bool>("single");
    QTest::newRow("CT test, probe A only") << int(TestSetup::CtBurden) << true << QString() << true;
    QTest::newRow("meter test") << int(TestSetup::MeterAccuracy) << true << QString() << false;
    QTest::newRow("probe A not calibrated") << int(TestSetup::CtBurden) << false << QString() << false;
    QTest::newRow("probe on B") << int(TestSetup::CtBurden) << true << QString("R57-1946") << false;
}

void tst_KevaruStatus::singleProbeCtTest()
{
    QFETCH(int, testType);
    QFETCH(bool, calibratedA);
    QFETCH(QString, modelB);
    QFETCH(bool, single);
    S status;
    status.activeTestResult = GenTestResult(TestSetup::TestType(testType));
    status.probes[0].setModel(QStringLiteral("R57-1946"));
    status.probes[0].calibrated = calibratedA;
    status.probes[1].setModel(modelB);
    QCOMPARE(status.ctTestWithSingleProbe(), single);
}

ORVANE_TEST_GUILESS_MAIN(tst_KevaruStatus)
#include "tst_KevaruStatus.moc"
