#include "Projects/Pazzik/PazzikConfig.h"
#include "Projects/Pazzik/PazzikFixedConfig.h"
#include "Projects/Pazzik/PazzikPreferences.h"
#include "Projects/Pazzik/PazzikStatus.h"
#include "Projects/Pazzik/PazzikTemperatures.h"
#include "helpers/DebianPython.h"
#include "helpers/JsonRoundTrip.h"
#include "helpers/TestRegistry.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

#include <cmath>


class tst_PazzikRecords : public QObject
{
    Q_OBJECT

private slots:
    void statusKeysByMode_data();
    void statusKeysByMode();
    void listeningStatusReadsBackIdle();
    void statusReading();
    void statusLoad_data();
    void statusLoad();
    void configRules_data();
    void configRules();
    void configReading();
    void preferenceRules_data();
    void preferenceRules();
    void preferencesReadReplacesWhole();
    void temperatureThresholds_data();
    void temperatureThresholds();
    void temperatureArrays();
    void fixedConfigReading();
    void roundTrips();
};

namespace {
QJsonObject recordJson(const char* text)
{
    return QJsonDocument::fromJson(text).object();
}

// The keys of a JSON text as an independent parser sees them, sorted.
QStringList pythonSortedKeys(const QJsonObject& object)
{
    QProcess python;
    python.start(debianPython(), {"-c", "import json,sys; print(' '.join(sorted(json.load(sys.stdin).keys())))"});
    python.write(QJsonDocument(object).toJson(QJsonDocument::Compact));
    python.closeWriteChannel();
    if (!python.waitForFinished(30000) || python.exitCode() != 0)
        return {QStringLiteral("python3 failed: ") + QString::fromLocal8Bit(python.readAllStandardError())};
    return QString::fromUtf8(python.readAllStandardOutput()).trimmed().split(' ', Qt::SkipEmptyParts);
}

const QStringList commonPazzikStatusKeys{
    "operatingMode",   "userInputState",     "userInputStateMsg", "boolReplyButtons",  "lastLoginDateTime",
    "currentDateTime", "unitTooHot",         "ethernet",          "ethernet2",         "numJClients",
    "temperatures",    "socketMeterStatus",  "remoteControlled",  "longitude",         "latitude",
    "flashDriveAvailable", "meterForm",      "meterInfos",        "activeService",     "activeWfgSetupName",
    "activeWfgSetup",  "avgChanResults",     "avgPowerResults",   "resultsSaved"};

QStringList sortedKeys(QStringList keys)
{
    keys.sort();
    return keys;
}

PazzikConfig configWith(const QStringList& sockets, int master, int socketless)
{
    PazzikConfig config;
    config.socketSerials = sockets;
    config.masterSocketIndex = master;
    config.numSocketlessVRMs = socketless;
    return config;
}
}

void tst_PazzikRecords::statusKeysByMode_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QStringList>("keys");
    using PS = PazzikStatus;
    QTest::newRow("listening") << int(PS::PZ_MODE_LISTENING)
                               << QStringList{"ethernet", "temperatures", "activeWfgSetup", "ludran3Err"};
    QTest::newRow("idle") << int(PS::PZ_MODE_IDLE) << commonPazzikStatusKeys;
    QTest::newRow("drive") << int(PS::PZ_MODE_DRIVE) << commonPazzikStatusKeys;
    QTest::newRow("pulse align") << int(PS::PZ_MODE_PULSE_ALIGN)
                                 << commonPazzikStatusKeys + QStringList{"pulseAlignModePulses"};
    QTest::newRow("sequence") << int(PS::PZ_MODE_SEQUENCE)
                              << commonPazzikStatusKeys
                                     + QStringList{"activeTestSetup", "activeTestResults", "numTestsInSequence"};
    QTest::newRow("disconnect") << int(PS::PZ_MODE_DISCONNECT)
                                << commonPazzikStatusKeys
                                       + QStringList{"disconnectModeCurrent", "disconnectModeBackVoltageEnabled"};
    QTest::newRow("plc") << int(PS::PZ_MODE_PLC) << commonPazzikStatusKeys + QStringList{"plcModeVoltage", "plcModeCurrent"};
    QTest::newRow("wfg calibration") << int(PS::PZ_MODE_WFG_CALIBRATION) << commonPazzikStatusKeys;
    QTest::newRow("mode 9 as idle") << 9 << commonPazzikStatusKeys;
}

void tst_PazzikRecords::statusKeysByMode()
{
    QFETCH(int, mode);
    QFETCH(QStringList, keys);
    PazzikStatus status;
    status.operatingMode = PazzikStatus::PZ_OPERATING_MODE(mode);
    QCOMPARE(pythonSortedKeys(status.toJsonObj()), sortedKeys(keys));
    if (mode == 9)
        QCOMPARE(status.toJsonObj().value("operatingMode").toString(), QString("idle"));
}

void tst_PazzikRecords::listeningStatusReadsBackIdle()
{
    PazzikStatus status;
    status.operatingMode = PazzikStatus::PZ_MODE_LISTENING;
    status.ludran3Err = ErrorCodeString(215, "Json response is not null terminating");
    status.temperatures.wfg[1] = 41.5;
    const QJsonObject json = status.toJsonObj();
    QCOMPARE(json.value("ludran3Err").toString(), QString("215: Json response is not null terminating"));

    const PazzikStatus read(json);
    QCOMPARE(read.operatingMode, PazzikStatus::PZ_MODE_IDLE);
    QCOMPARE(read.ludran3Err, status.ludran3Err);
    QCOMPARE(read.temperatures, status.temperatures);
}

void tst_PazzikRecords::statusReading()
{
    const PazzikStatus defaults;
    QCOMPARE(defaults.meterForm, quint8(9));
    QCOMPARE(defaults.activeService, QString("2-Wire, 1 Ph"));
    QVERIFY(defaults.resultsSaved);

    QCOMPARE(PazzikStatus(recordJson(R"({"operatingMode": "nonsense"})")).operatingMode, PazzikStatus::PZ_MODE_IDLE);
    QCOMPARE(PazzikStatus(recordJson(R"({"operatingMode": 3})")).operatingMode, PazzikStatus::PZ_MODE_IDLE);
    QCOMPARE(PazzikStatus(recordJson(R"({"operatingMode": "plc"})")).operatingMode, PazzikStatus::PZ_MODE_PLC);
    QCOMPARE(PazzikStatus(recordJson(R"({"ludran3Err": "no code"})")).ludran3Err, ErrorCodeString());

    const PazzikStatus oneButton(recordJson(R"({"boolReplyButtons": ["Yes"]})"));
    QCOMPARE(oneButton.boolReplyButtons.toQVector(), QVector<QString>(2));
    const PazzikStatus mixed(recordJson(R"({"boolReplyButtons": ["Yes", 1]})"));
    QCOMPARE(mixed.boolReplyButtons.toQVector(), (QVector<QString>{"Yes", ""}));

    PazzikStatus hidden = defaults;
    hidden.sequence.sequenceName = "S1";
    QVERIFY(hidden != defaults);
    QVERIFY(!hidden.toJsonObj().contains("sequence"));

    PazzikStatus outOfTable;
    outOfTable.operatingMode = PazzikStatus::PZ_OPERATING_MODE(9);
    QCOMPARE(outOfTable.getOperatingModePrettyPrint(), QString());
    QVERIFY(!outOfTable.isVoltageOn());
    QVERIFY(!outOfTable.isLoadOn());
}

void tst_PazzikRecords::statusLoad_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<double>("rmsIc");
    QTest::addColumn<double>("plcCurrent");
    QTest::addColumn<bool>("voltageOn");
    QTest::addColumn<bool>("loadOn");
    using PS = PazzikStatus;
    QTest::newRow("drive, phase C current") << int(PS::PZ_MODE_DRIVE) << 0.5 << 0.0 << true << true;
    QTest::newRow("drive, no current") << int(PS::PZ_MODE_DRIVE) << 0.0 << 0.0 << true << false;
    QTest::newRow("plc ignores the setup") << int(PS::PZ_MODE_PLC) << 0.5 << 0.0 << true << false;
    QTest::newRow("plc current") << int(PS::PZ_MODE_PLC) << 0.0 << 2.5 << true << true;
    QTest::newRow("listening") << int(PS::PZ_MODE_LISTENING) << 0.5 << 2.5 << false << false;
    QTest::newRow("idle") << int(PS::PZ_MODE_IDLE) << 0.5 << 2.5 << false << false;
}

void tst_PazzikRecords::statusLoad()
{
    QFETCH(int, mode);
    QFETCH(double, rmsIc);
    QFETCH(double, plcCurrent);
    QFETCH(bool, voltageOn);
    QFETCH(bool, loadOn);
    PazzikStatus status;
    status.operatingMode = PazzikStatus::PZ_OPERATING_MODE(mode);
    status.activeWfgSetup.rmsIc = rmsIc;
    status.plcModeCurrent = plcCurrent;
    QCOMPARE(status.isVoltageOn(), voltageOn);
    QCOMPARE(status.isLoadOn(), loadOn);
}

void tst_PazzikRecords::configRules_data()
{
    QTest::addColumn<PazzikConfig>("config");
    QTest::addColumn<QString>("error");
    const QStringList three{"S1", "S2", "S3"};
    const QStringList four{"S1", "S2", "S3", "S4"};
    QTest::newRow("default") << PazzikConfig() << QString();
    QTest::newRow("3 sockets + 1 socketless") << configWith(three, 2, 1) << QString();
    QTest::newRow("3 sockets + 2 socketless") << configWith(three, 2, 2) << "Cannnot have more than 4 VRMs";
    QTest::newRow("4 sockets, index 3") << configWith(four, 3, 0) << "Cannot have more than 3 sockets";
    QTest::newRow("4 sockets, index 4") << configWith(four, 4, 0) << "masterSocketIndex out of bounds";
    QTest::newRow("no sockets, index 7") << configWith({}, 7, 0) << QString();
    QTest::newRow("negative index") << configWith({}, -1, 0) << "masterSocketIndex cannot be negative";
    QTest::newRow("5 socketless") << configWith({}, 0, 5) << "Cannnot have more than 4 VRMs";

    PazzikConfig synth;
    synth.synthType = PazzikConfig::PZ_SYNTHESIZER_TYPES(4);
    QTest::newRow("synth type 4") << synth << "Invalid synth type";

    PazzikConfig product;
    product.mainBoardPN = PartNumber("846-0100-0001-AAAA");
    QTest::newRow("other product, any main PN") << product << QString();
    product.sysProduct = "Fexo17";
    QTest::newRow("Fexo17, wrong main PN") << product << "Invalid main board PN";
    product.mainBoardPN = PartNumber("846-0546-0001-AAAA");
    product.ludran3BoardPN = PartNumber("846-0019-0001-AAAA");
    QTest::newRow("Fexo17, other generator PN") << product << "Invalid Ludran3 board PN";
    product.ludran3BoardPN = PartNumber("846-0547-0001-AAAA");
    QTest::newRow("Fexo17, its generator PN") << product << QString();
    product.sysProduct = "Other";
    QTest::newRow("other product, Fexo17 generator PN") << product << "Invalid Ludran3 board PN";

    PazzikConfig limits;
    limits.nSampleLimitMultiplier = 0;
    QTest::newRow("multiplier 0") << limits << "nSampleLimitMultiplier should be greater than zero.";
    limits.nSampleLimitMultiplier = 1;
    limits.stdDevLimit = 0;
    QTest::newRow("std dev 0") << limits << QString();
    limits.stdDevLimit = -0.1;
    QTest::newRow("std dev -0.1") << limits << "stdDevLimit should be greater than or equal to zero.";
}

void tst_PazzikRecords::configRules()
{
    QFETCH(PazzikConfig, config);
    QFETCH(QString, error);
    const ErrorCodeString result = config.isValid();
    QCOMPARE(result.errorString, error);
    QCOMPARE(result.errorCode, error.isEmpty() ? 0 : qint32(ERR_BAD_DATA));
}

void tst_PazzikRecords::configReading()
{
    QCOMPARE(PazzikConfig(recordJson(R"({"synthType": "ThreePhaseUnit"})")).synthType, PazzikConfig::ThreePhaseUnit);
    QCOMPARE(PazzikConfig(recordJson(R"({"synthType": "Nonsense"})")).synthType, PazzikConfig::NoSynthesizer);
    QCOMPARE(PazzikConfig(recordJson(R"({"synthType": 3})")).synthType, PazzikConfig::NoSynthesizer);
    QCOMPARE(PazzikConfig(recordJson(R"({"rev": 1})")).rev, Version(0, 0, 0, 'A'));
    const PazzikConfig five(recordJson(R"({"frontEndSNs": ["A", "B", "C", "D", "E"]})"));
    QCOMPARE(five.frontEndSNs, PazzikConfig().frontEndSNs);
    QCOMPARE(PazzikConfig(recordJson(R"({"socketSerials": ["A", 2]})")).socketSerials, (QStringList{"A", ""}));

    PazzikConfig stamped;
    stamped.insertedBy = "someone";
    stamped.insertedDateTime = QDateTime::currentDateTimeUtc();
    QVERIFY(stamped == PazzikConfig());
    QVERIFY(PazzikConfig().toJsonObj().value("synthType") == QJsonValue("NoSynthesizer"));
    QCOMPARE(PazzikConfig().toJsonObj().size(), 38);
}

void tst_PazzikRecords::preferenceRules_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("error");
    QTest::newRow("default") << QString() << QString() << 0 << QString();
    QTest::newRow("empty user") << "userName" << "" << 4 << "Username can only contain letters and numbers";
    QTest::newRow("one letter") << "userName" << "A" << 4 << "Username should be at least 2 chars";
    QTest::newRow("two letters") << "userName" << "AB" << 0 << QString();
    QTest::newRow("letters space digit") << "userName" << "Ab 7" << 0 << QString();
    QTest::newRow("underscore") << "userName" << "Ab_c" << 4 << "Username can only contain letters and numbers";
    QTest::newRow("trailing line feed") << "userName" << "Ab\n" << 4 << "Username can only contain letters and numbers";
    QTest::newRow("rev first") << "rev" << "1.0.1r" << 4 << "Rev is invalid";
    QTest::newRow("label repeated") << "nomMeterSN" << "Loc. Code" << 10004 << "Nomenclature values are not unique";
    QTest::newRow("label differs in case") << "nomMeterSN" << "loc. code" << 0 << QString();
}

void tst_PazzikRecords::preferenceRules()
{
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(int, code);
    QFETCH(QString, error);
    QJsonObject json = PazzikPreferences().toJsonObj();
    if (!field.isEmpty())
        json.insert(field, value);
    if (field == "rev")
        json.insert("userName", "");
    const ErrorCodeString result = PazzikPreferences(json).isValid();
    QCOMPARE(result.errorCode, code);
    QCOMPARE(result.errorString, error);
}

void tst_PazzikRecords::preferencesReadReplacesWhole()
{
    PazzikPreferences changed;
    changed.userName = "Someone";
    changed = PazzikPreferences(recordJson(R"({"beeperSound": false})"));
    QVERIFY(!changed.beeperSound);
    QCOMPARE(changed.userName, QString("ORVANE"));
    QCOMPARE(changed.nomMeterSN, QString("Meter SN"));

    PazzikPreferences stamped;
    stamped.insertedDateTime = QDateTime::currentDateTimeUtc();
    QVERIFY(stamped == PazzikPreferences());
}

void tst_PazzikRecords::temperatureThresholds_data()
{
    QTest::addColumn<QString>("member");
    QTest::addColumn<int>("index"); // -1 for a single reading
    QTest::addColumn<double>("reading");
    QTest::addColumn<double>("threshold");
    QTest::addColumn<bool>("tooHot");
    QTest::addColumn<bool>("coolEnough");
    QTest::newRow("default") << QString() << -1 << 0.0 << 50.0 << false << true;
    QTest::newRow("wfg[2] at the cut-off") << "wfg" << 2 << 70.0 << 70.0 << false << false;
    QTest::newRow("wfg[2] above the cut-off") << "wfg" << 2 << 70.01 << 70.0 << true << false;
    QTest::newRow("terminal[4] at 55") << "terminal" << 4 << 55.0 << 50.0 << true << false;
    QTest::newRow("wfgSom at 49.9") << "wfgSom" << -1 << 49.9 << 50.0 << false << true;
    QTest::newRow("wfgSom at the restore") << "wfgSom" << -1 << 50.0 << 50.0 << false << false;
    QTest::newRow("NaN") << "adcCt" << 1 << std::nan("") << 50.0 << false << false;
    QTest::newRow("adc[5] above the cut-off") << "adc" << 5 << 70.5 << 70.0 << true << false;
    QTest::newRow("mbSom above the cut-off") << "mbSom" << -1 << 70.5 << 70.0 << true << false;
    QTest::newRow("wfgIsoXmfr above the cut-off") << "wfgIsoXmfr" << -1 << 70.5 << 70.0 << true << false;
}

void tst_PazzikRecords::temperatureThresholds()
{
    QFETCH(QString, member);
    QFETCH(int, index);
    QFETCH(double, reading);
    QFETCH(double, threshold);
    QFETCH(bool, tooHot);
    QFETCH(bool, coolEnough);
    PazzikTemperatures temperatures;
    if (member == "wfg")
        temperatures.wfg[index] = reading;
    else if (member == "terminal")
        temperatures.terminal[index] = reading;
    else if (member == "adcCt")
        temperatures.adcCt[index] = reading;
    else if (member == "wfgSom")
        temperatures.wfgSom = reading;
    else if (member == "adc")
        temperatures.adc[index] = reading;
    else if (member == "mbSom")
        temperatures.mbSom = reading;
    else if (member == "wfgIsoXmfr")
        temperatures.wfgIsoXmfr = reading;
    QCOMPARE(temperatures.isTooHot(threshold), tooHot);
    QCOMPARE(temperatures.isCoolEnough(threshold), coolEnough);
}

void tst_PazzikRecords::temperatureArrays()
{
    const PazzikTemperatures five(recordJson(R"({"adc": [1, 2, 3, 4, 5]})"));
    QCOMPARE(five.adc.toQVector(), QVector<double>(6, 0.0));
    QCOMPARE(five.adcCt.toQVector(), QVector<double>(3, -273.15));
    QCOMPARE(five.terminal.toQVector(), QVector<double>(5, -300.0));
    const PazzikTemperatures withText(recordJson(R"({"terminal": [1, 2, "x", 4, 5]})"));
    QCOMPARE(withText.terminal.toQVector(), (QVector<double>{1, 2, 0, 4, 5}));
}

void tst_PazzikRecords::fixedConfigReading()
{
    const PazzikFixedConfig defaults;
    QCOMPARE(defaults.thermalCutoff, 70.0);
    QCOMPARE(defaults.thermalRestore, 50.0);
    QVERIFY(!defaults.hasLudran3Board && !defaults.hasXfrmBoard && defaults.applicableMeterForms.isEmpty());

    const PazzikFixedConfig cutoff(recordJson(R"({"thermalCutoff": 65})"));
    PazzikFixedConfig expected;
    expected.thermalCutoff = 65.0;
    QVERIFY(cutoff == expected);

    QVERIFY(PazzikFixedConfig(recordJson(R"({"applicableMeterForms": "9S"})")).applicableMeterForms.isEmpty());
    QVERIFY(PazzikFixedConfig(recordJson(R"({"xfrmMcDeviceInfo": 3})")).xfrmMcDeviceInfo == SerialMcDeviceInfo());
    QCOMPARE(PazzikFixedConfig(recordJson(R"({"mainBoardFpgaRev": "2.0.0P"})")).mainBoardFpgaRev, Version(2, 0, 0, 'P'));
    QCOMPARE(PazzikFixedConfig(recordJson(R"({"mainBoardFpgaRev": "2.0P"})")).mainBoardFpgaRev, Version(0, 0, 0, 'A'));

    PazzikFixedConfig built;
    built.buildTime = "12:00:00";
    QVERIFY(built != defaults);
    QCOMPARE(defaults.toJsonObj().size(), 31);
}

void tst_PazzikRecords::roundTrips()
{
    PazzikStatus status;
    status.operatingMode = PazzikStatus::PZ_MODE_SEQUENCE;
    status.userInputState = PazzikStatus::PZ_WAIT_FOR_BOOL_REPLY;
    status.boolReplyButtons = JArray<QString, 2>(std::array<QString, 2>{"No", "Yes"});
    status.socketMeterStatus = {MTR_INSERTED, MTR_BYPASS};
    status.numTestsInSequence = 4;
    status.temperatures.wfg[2] = 70.01;
    // Whole milliseconds: the date-time form carries no finer time.
    status.lastLoginDateTime = QDateTime::fromMSecsSinceEpoch(1700000000123);
    status.currentDateTime = status.lastLoginDateTime;
    QCOMPARE(jsonRoundTripMismatch(status), QString());

    PazzikConfig config = configWith({"S1", "S2"}, 1, 2);
    config.synthType = PazzikConfig::SeriesParallelUnit;
    config.frontEndPNs[5] = PartNumber("846-0019-0001-AAAA");
    QCOMPARE(jsonRoundTripMismatch(config), QString());

    PazzikFixedConfig fixed;
    fixed.mainBoardFpgaRev = Version(2, 0, 0, 'P');
    fixed.applicablePlcForms = {5, 9};
    fixed.vrmMcDeviceInfos.append(SerialMcDeviceInfo());
    fixed.auxSource = auxXformSourceAuto;
    QCOMPARE(jsonRoundTripMismatch(fixed), QString());

    PazzikPreferences preferences;
    preferences.locationCode = "L1";
    preferences.calDueNotifyDays = 7;
    QCOMPARE(jsonRoundTripMismatch(preferences), QString());

    PazzikTemperatures temperatures;
    temperatures.terminal[0] = 31.25;
    QCOMPARE(jsonRoundTripMismatch(temperatures), QString());
}

ORVANE_TEST_GUILESS_MAIN(tst_PazzikRecords)
#include "tst_PazzikRecords.moc"
