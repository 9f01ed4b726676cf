/*
 * Talks to the field tester's JSON server through the JsonKevaru client over a real loopback
 * socket and compares what arrives with what the core holds. ConnectedTester starts a core and
 * logs a client in; ScriptedUnit takes its place where the answer itself has to be incomplete.
 * Typed client calls cover the normal round trips, while hand-built requests reach the checks on
 * missing keys, wrong types and ranges. A setting may reach the core only after its answer has
 * arrived, so such effects are awaited, not read at once.
 */
#include "helpers/KevaruCoreRun.h"
#include "helpers/TestRegistry.h"
#include "helpers/ScriptedUnit.h"

#include "Projects/Kevaru/JsonKevaru.h"
#include "sim/SimKevaruPhysics.h"

#include "drivers/CtBoardRelayController.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {
using S = KevaruStatus;

// The zero byte ends the message on the stream; compact JSON holds none itself, since control
// characters inside strings are escaped.
QByteArray frame(const QJsonObject& object)
{
    return QJsonDocument(object).toJson(QJsonDocument::Compact) + '\0';
}

// Success for every request, and no record in it.
QByteArray bareSuccess(const QJsonObject& request)
{
    // The request's uuid is sent back, so that the answer can be matched to its request.
    return frame(QJsonObject{{"uuid", request.value("uuid")}, {"errorCode", 0}, {"errorString", ""}});
}

// The field tester's core started as the program starts it, its JSON server
// on a loopback port of its own, and a client connected with elevated access.
struct ConnectedTester
{
    // broadcast: the core has ticked once, and so broadcast its status.
    explicit ConnectedTester(bool broadcast = true)
    {
        // The unit's files have to be seeded before the core starts, and the port can be asked for
        // only once the core exists.
        run.seedUnit();
        run.start(true, broadcast);
        if (broadcast)
            run.generatorReports(WfgSetup());
        client.setServerPort(run.core->jsonServerPort());
        QVERIFY(client.connectToHostWithSyncTimeout(3000));
        QCOMPARE(client.handshake().errorCode, 0);
        QCOMPARE(client.requestElevatedAccess().errorCode, 0);
    }
    // Declared before the client, so the client is destroyed first, while the core it is connected
    // to still exists.
    KevaruCoreRun run;
    JsonKevaru client{QStringLiteral("127.0.0.1")};
};

// What the field tester's own refused commands could have changed: the
// probes' ranges, the CT board's relays and the companion core's test
// channel.
struct UnitState
{
    // Takes a snapshot of the unit at this moment; a test makes one before a request and another
    // after it, and compares the two. The test channel is not part of it and is watched through
    // its signal instead.
    explicit UnitState(ConnectedTester& tester)
    {
        probeRanges = tester.run.status().probeRanges;
        const CtBoardRelayController relays;
        for (quint8 phase = 0; phase < 3; ++phase)
            relayStates << int(relays.getRelayStateOfPhase(phase));
    }
    bool operator==(const UnitState& other) const
    {
        return probeRanges == other.probeRanges && relayStates == other.relayStates;
    }

    // The type follows the status field, so the snapshot keeps compiling and comparing in full if
    // that field changes its shape.
    decltype(KevaruStatus::probeRanges) probeRanges{};
    QVector<int> relayStates;
};

// The keys come by value, so the caller's object stays as it is; an existing "command" or "type"
// in the copy would be replaced.
QJsonObject withKeys(const char* command, const char* type, QJsonObject keys)
{
    keys.insert("command", command);
    keys.insert("type", type);
    return keys;
}

QJsonArray silence()
{
    // 51 pairs of zeros: a complete harmonics list that plays nothing.
    QJsonArray harms;
    for (int k = 0; k < 51; ++k)
        harms.append(QJsonArray{0, 0});
    return harms;
}
}

// The remote client against the field tester's core and against a stand-in
// that answers without the records.
class tst_JsonKevaru : public QObject
{
    Q_OBJECT

private slots:
    void everyCallRoundTrips();
    void recordsAnswerBeforeAnyBroadcast();
    void polledRepliesFollowEveryResult();
    void seededStationFileIsAccepted();
    void passFailOutsideTheRangesIsRefused_data();
    void passFailOutsideTheRangesIsRefused();
    void promptAnswersReachTheCore_data();
    void promptAnswersReachTheCore();
    void staleProbeChecksumIsSentCorrected();
    void replyWithoutTheRecord();
    void unconnectedCallsLeaveTheirArguments();
    void refusedWithoutItsKeys_data();
    void refusedWithoutItsKeys();
    void cleanupTestCase();

private:
    // One unit for every refusal: each must leave it as it found it.
    std::unique_ptr<ConnectedTester> untouched;
};

// Calls the getters first, then the setters, on one connection. The getters are compared with the
// core's own records, the setters with what the core or its status shows afterwards.
void tst_JsonKevaru::everyCallRoundTrips()
{
    ConnectedTester tester;
    JsonKevaru& client = tester.client;
    KevaruCoreRun& run = tester.run;

    KevaruStatus status;
    QCOMPARE(client.getSystemStatus(status).errorCode, 0);
    QCOMPARE(status.operatingMode, S::ZV_MODE_IDLE);
    KevaruConfig_2_0_0 config;
    QCOMPARE(client.getConfig(config).errorCode, 0);
    QCOMPARE(config, run.core->configuration());
    KevaruFixedConfig fixed;
    // A leftover value put in on purpose: the reply carries empty build fields, and the check
    // below passes only if they overwrite it.
    fixed.buildDate = QStringLiteral("stale");
    QCOMPARE(client.getFixedConfig(fixed).errorCode, 0);
    QVERIFY(fixed.buildDate.isEmpty() && fixed.buildTime.isEmpty());
    QCOMPARE(fixed.deviceSerial, run.core->fixedConfiguration().deviceSerial);
    KevaruPreferences1_0_1 prefs;
    QCOMPARE(client.getUserPrefs(prefs).errorCode, 0);
    QCOMPARE(prefs, run.core->preferences());
    MeterStationSequenceResult results;
    QCOMPARE(client.getSequenceResultsFromStatus(results).errorCode, 0);

    // The change makes the new value differ from the stored one, so the wait below cannot succeed
    // on the old preference.
    prefs.delayBetweenTests = prefs.delayBetweenTests + 3;
    QCOMPARE(client.setUserPreferences(prefs).errorCode, 0);
    // The answer can come before the core has taken the preference over, hence a wait instead of a
    // plain compare.
    QTRY_COMPARE(run.core->preferences().delayBetweenTests, prefs.delayBetweenTests);
    QCOMPARE(client.setConfiguration(config).errorCode, 0);
    // Entered on the spot: never stored.
    MeterStation station = SimKevaruSeed::station(SimKevaruScenario());
    // The seeded station carries record keys; they are set to 0 throughout, the CT ratio's key
    // included, to make it a station that no database knows.
    station.recordKey = 0;
    station.meterStationId = QStringLiteral("REMOTE");
    station.site.recordKey = 0;
    station.meter.recordKey = 0;
    for (Ct& ct : station.ct) {
        ct.recordKey = 0;
        ct.ctRatios[0].ctKey = 0;
    }
    const ErrorCodeString set = client.setStation(station);
    QVERIFY2(set.errorCode == 0, qPrintable(set.toString()));
    QTRY_COMPARE(run.status().stationInfo.meterStationId, station.meterStationId);

    // Phase A is driven from the load box and then put back to 0, so the relays are at rest before
    // the calls that follow.
    QCOMPARE(client.setRelayState(CtBoardFpga::RLY_STATE_DRIVE_FROM_LOADBOX, 0, 0, false).errorCode, 0);
    QCOMPARE(client.setRelayState(0, 0, 0, false).errorCode, 0);
    QCOMPARE(client.metrologySetProbeRangeCalibration(0, 1).errorCode, 0);
    ProbeCalStruct_1_1_1 probe;
    const ErrorCodeString read = client.metrologyGetProbeCalibration(0, probe);
    QCOMPARE(read.errorCode, 0);
    QCOMPARE(probe.getModel(), run.status().probes[0].getModel());
    // Kept for last, because it takes the unit out of the idle mode in which the other calls are
    // made.
    QCOMPARE(client.startWfgCalibration().errorCode, 0);
    QTRY_COMPARE(run.status().operatingMode, S::ZV_MODE_WFG_CALIBRATION);
}

void tst_JsonKevaru::recordsAnswerBeforeAnyBroadcast()
{
    ConnectedTester tester(false);
    // Confirms the premise: no status has gone out yet, so the answers below cannot come from a
    // broadcast one.
    QVERIFY(tester.run.probe.statuses.isEmpty());
    KevaruConfig_2_0_0 config;
    QCOMPARE(tester.client.getConfig(config).errorCode, 0);
    QCOMPARE(config, tester.run.core->configuration());
    KevaruPreferences1_0_1 prefs;
    QCOMPARE(tester.client.getUserPrefs(prefs).errorCode, 0);
    QCOMPARE(prefs, tester.run.core->preferences());
    KevaruFixedConfig fixed;
    QCOMPARE(tester.client.getFixedConfig(fixed).errorCode, 0);
    QCOMPARE(fixed.deviceSerial, tester.run.core->fixedConfiguration().deviceSerial);
    KevaruStatus status;
    // The 9 is there to be overwritten; a reply that left the argument alone would fail the check
    // for 0.
    status.numOfJClients = 9;
    QCOMPARE(tester.client.getSystemStatus(status).errorCode, 0);
    QCOMPARE(status.numOfJClients, 0);
}

// The unit may keep the text of a reply for as long as the result stays the same. Three different
// results, each asked for twice, show both that the kept text is right and that a new result
// replaces it.
void tst_JsonKevaru::polledRepliesFollowEveryResult()
{
    ConnectedTester tester;
    KevaruCoreRun& run = tester.run;
    const QJsonObject metrology{{"command", "get"}, {"type", "metrology"}};
    const QJsonObject systemStatus{{"command", "get"}, {"type", "systemStatus"}};
    for (const double volts : {120.0, 119.25, 240.5}) {
        MetFdResults result = KevaruCoreRun::site(volts, 2.5);
        // The third point is a tenth of the voltage, such as 11.925 for 119.25, which has no exact
        // binary form and so tests the digits written to the text.
        result.chanInst[0].dataPoints = {volts, -volts, 0.1 * volts};
        result.chanAvg[0].rmsFund = volts;
        run.feed(result);
        // Asked twice: the second answer comes from the text kept for this result.
        for (int ask = 0; ask < 2; ++ask) {
            QJsonObject reply;
            QCOMPARE(tester.client.blockingSendRecievePacket(metrology, &reply).errorCode, 0);
            // QJsonObject gives its keys in sorted order, so the expected list must be
            // alphabetical; an additional key in the reply would fail here.
            QCOMPARE(reply.keys(), (QStringList{"errorCode", "errorString", "metrology", "uuid"}));
            // Compares the whole record with the JSON of the core's own status, not just the few
            // fields the test has filled.
            QCOMPARE(reply.value("metrology"), run.status().metResultsFd.toJsonVal());
            QCOMPARE(reply.value("metrology")["chanInst"][0]["dataPoints"][2].toDouble(), 0.1 * volts);
            QCOMPARE(tester.client.blockingSendRecievePacket(systemStatus, &reply).errorCode, 0);
            QCOMPARE(reply.value("systemStatus")["avgChanResults"][0]["rmsFund"].toDouble(), volts);
        }
    }
}

// The station file has to be usable as a request as it stands, so the client's typed setStation,
// which would go through a MeterStation, is passed by.
void tst_JsonKevaru::seededStationFileIsAccepted()
{
    ConnectedTester tester;
    QFile file(tester.run.fixture.root.path(SimKevaruSeed::stationFile));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonObject station = QJsonDocument::fromJson(file.readAll()).object();
    // Makes sure the file was read and parsed; a failed parse would give an empty object and an
    // empty id.
    QCOMPARE(station.value("meterStationId").toString(), QStringLiteral("SIM-STATION"));
    // Sent as the file holds it, not as the client library would rebuild it.
    const ErrorCodeString set =
        tester.client.blockingSendRecievePacket(QJsonObject{{"command", "set"}, {"type", "station"}, {"station", station}});
    QVERIFY2(set.errorCode == 0, qPrintable(set.toString()));
    QTRY_COMPARE(tester.run.status().stationInfo.meterStationId, QStringLiteral("SIM-STATION"));
}

// Index and iteration are sent as plain integers, so these rows check the ranges before anything
// is narrowed. Phases run from 0 to 2.
void tst_JsonKevaru::passFailOutsideTheRangesIsRefused_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<int>("iteration");
    QTest::addColumn<int>("phase");
    QTest::addColumn<QString>("text");
    const QString admittance = QStringLiteral("passFailAdmittanceTestResultReq");
    const QString burden = QStringLiteral("passFailBurdenRatioTestResultReq");
    // Cut to 8 bits, phase 256 and iteration 256 would name phase A and
    // iteration 0.
    QTest::newRow("admittance phase 256") << admittance << 0 << 256 << "Invalid phase";
    QTest::newRow("admittance iteration 256") << admittance << 256 << 0 << "Invalid iteration";
    QTest::newRow("burden phase -1") << burden << 0 << -1 << "Invalid phase";
    QTest::newRow("burden phase 3") << burden << 0 << 3 << "Invalid phase";
    // The counterpart to the refusals: phase 2 passes the range check, and the request fails only
    // later, because a fresh unit has no such result.
    QTest::newRow("burden known phase, no result") << burden << 0 << 2 << "Unknown record key!";
}

void tst_JsonKevaru::passFailOutsideTheRangesIsRefused()
{
    QFETCH(QString, type);
    QFETCH(int, iteration);
    QFETCH(int, phase);
    QFETCH(QString, text);
    ConnectedTester tester;
    QJsonObject request{{"command", "set"}, {"type", type}, {"index", 0}, {"iteration", iteration}, {"phase", phase},
                        {"passed", false}, {"accClassMultiplier", 2.0}};
    const ErrorCodeString answer = tester.client.blockingSendRecievePacket(request);
    // The code is the same for all rows, so only the text tells a range refusal from an unknown
    // record.
    QCOMPARE(answer.errorCode, int(ERR_BAD_DATA));
    QCOMPARE(answer.errorString, text);
}

void tst_JsonKevaru::promptAnswersReachTheCore_data()
{
    QTest::addColumn<QJsonObject>("request");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    const QString optionRefused = QStringLiteral("Not expecting a non-integer response");
    const QString ratioRefused = QStringLiteral("Expected response is incompatible with Ratio verification");
    // A complete request; the variants below copy it and change one thing each, so a refusal can
    // be traced to that one change.
    const QJsonObject ratio{{"command", "waitState"}, {"type", "ratioVerification"}, {"reply", 1},
                            {"primary", 200}, {"secondary", 5}, {"copyToAll", true}};
    // Both type names must lead to the same handling, which the rows show by expecting the same
    // code and text.
    QJsonObject ratioReply = ratio;
    ratioReply["type"] = "ratioVerificationReply";
    QJsonObject noCopy = ratio;
    noCopy.remove("copyToAll");
    QJsonObject textPrimary = ratio;
    textPrimary["primary"] = "200";
    // No option or ratio prompt is open: the core itself refuses.
    QTest::newRow("option") << QJsonObject{{"command", "waitState"}, {"type", "multiOption"}, {"response", 2}}
                            << int(ERR_UNEXPECTED_RESPONSE) << optionRefused;
    QTest::newRow("option, reply name")
        << QJsonObject{{"command", "waitState"}, {"type", "multiOptionReply"}, {"response", 0}}
        << int(ERR_UNEXPECTED_RESPONSE) << optionRefused;
    QTest::newRow("ratio") << ratio << int(ERR_UNEXPECTED_RESPONSE) << ratioRefused;
    QTest::newRow("ratio, reply name") << ratioReply << int(ERR_UNEXPECTED_RESPONSE) << ratioRefused;
    // Refused before the core hears of it.
    QTest::newRow("ratio without copyToAll") << noCopy << 305 << "Missing field: \"copyToAll\"";
    QTest::newRow("ratio primary as text") << textPrimary << 306
                                           << "Wrong field type: \"primary\" must be an integer";
    // 4294967298 is 2^32 + 2: cut to 32 bits it would turn into 2, the valid-looking response of
    // the first row.
    QTest::newRow("option beyond 32 bits")
        << QJsonObject{{"command", "waitState"}, {"type", "multiOption"}, {"response", 4294967298.0}} << 306
        << "Wrong field type: \"response\" must be an integer";
}

void tst_JsonKevaru::promptAnswersReachTheCore()
{
    QFETCH(QJsonObject, request);
    QFETCH(int, code);
    QFETCH(QString, text);
    ConnectedTester tester;
    const ErrorCodeString answer = tester.client.blockingSendRecievePacket(request);
    QCOMPARE(answer.errorCode, code);
    QCOMPARE(answer.errorString, text);
}

// The client works out the checksum anew before it sends a probe calibration, so a caller may edit
// a record without updating it.
void tst_JsonKevaru::staleProbeChecksumIsSentCorrected()
{
    ScriptedUnit unit(&bareSuccess);
    JsonKevaru client(QStringLiteral("127.0.0.1"));
    client.setServerPort(unit.port());
    QVERIFY(client.connectToHostWithSyncTimeout(3000));
    ProbeCalStruct_1_1_1 probe = SimKevaruPhysics::probeRecord(SimKevaruScenario().probes[0]);
    // The cast lets 65535 wrap to 0, so the sum differs from the right one whatever it was.
    probe.checksum = quint16(probe.checksum + 1);
    QCOMPARE(client.metrologySetProbeCalibration(2, probe).errorCode, 0);
    // The latest request is the calibration, whatever the client has sent while connecting.
    const QJsonObject sent = unit.requests().last();
    QCOMPARE(sent.value("type").toString(), QStringLiteral("setProbeCalibration"));
    QCOMPARE(sent.value("phase").toInt(), 2);
    const ProbeCalStruct_1_1_1 received(sent.value("calibration"));
    QVERIFY(received.isChecksumValid());
    // The local record is corrected only now, after sending, to give the sum the unit should have
    // received.
    probe.updateCRC16();
    QCOMPARE(received.checksum, probe.checksum);
}

// A success without its record is treated differently by the two kinds of call: the blocking one
// reports success and fills its argument as from an empty object, the asynchronous one reports
// error 305 and hands over a default configuration.
void tst_JsonKevaru::replyWithoutTheRecord()
{
    ScriptedUnit unit(&bareSuccess);
    JsonKevaru client(QStringLiteral("127.0.0.1"));
    client.setServerPort(unit.port());
    QVERIFY(client.connectToHostWithSyncTimeout(3000));
    KevaruConfig_2_0_0 config;
    config.defaultFrequency = 50;
    QCOMPARE(client.getConfig(config).errorCode, 0);
    QCOMPARE(config, KevaruConfig_2_0_0(QJsonValue(QJsonObject())));
    bool called = false;
    ErrorCodeString asyncAnswer;
    // The lambda refers to locals of this test, so it has to run before the test returns; the wait
    // below lasts up to five seconds, longer than the 3000 ms given to the call.
    client.asyncGetConfig(3000, [&](const ErrorCodeString& e, const KevaruConfig_2_0_0& c) {
        called = true;
        asyncAnswer = e;
        QCOMPARE(c, KevaruConfig_2_0_0());
    });
    QTRY_VERIFY(called);
    QCOMPARE(asyncAnswer.errorCode, 305);
    QCOMPARE(asyncAnswer.errorString, QStringLiteral("Missing response field: \"configuration\""));
}

// Without a connection each call answers 502 and must not touch its argument, so a caller keeps
// the last good record. The odd values are set beforehand to make a reset to defaults visible.
void tst_JsonKevaru::unconnectedCallsLeaveTheirArguments()
{
    JsonKevaru client(QStringLiteral("127.0.0.1"));
    KevaruConfig_2_0_0 config;
    config.defaultFrequency = 50;
    const KevaruConfig_2_0_0 before = config;
    QCOMPARE(client.getConfig(config).errorCode, 502);
    QCOMPARE(config, before);
    KevaruStatus status;
    status.numOfJClients = 7;
    QCOMPARE(client.getSystemStatus(status).errorCode, 502);
    QCOMPARE(status.numOfJClients, 7);
    ProbeCalStruct_1_1_1 probe;
    probe.setModel(QStringLiteral("kept"));
    QCOMPARE(client.metrologyGetProbeCalibration(0, probe).errorCode, 502);
    QCOMPARE(probe.getModel(), QStringLiteral("kept"));
    QCOMPARE(client.setRelayState(0, 0, 0, false).errorCode, 502);
}

// The rows cover three commands. Code 305 is a missing key, 306 a key of the wrong type and 4 a
// value outside its range; the helpers build the texts that go with the first two.
void tst_JsonKevaru::refusedWithoutItsKeys_data()
{
    QTest::addColumn<QJsonObject>("request");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("text");
    const auto missing = [](const char* key) { return QStringLiteral("Missing field: \"%1\"").arg(key); };
    const auto integer = [](const char* key) {
        return QStringLiteral("Wrong field type: \"%1\" must be an integer").arg(key);
    };
    const auto range = [](QJsonObject keys) { return withKeys("set", "setProbeRangeCalibration", keys); };
    const auto relays = [](QJsonObject keys) { return withKeys("elevated", "setRelayState", keys); };
    const auto channel = [](QJsonObject keys) {
        // The harmonics are filled in for every row, so that only the key the row is about can
        // cause the refusal.
        keys.insert("harms", silence());
        return withKeys("elevated", "setM4SimChannel", keys);
    };

    QTest::newRow("probe range without range") << range({{"phase", 1}}) << 305 << missing("probeRange");
    QTest::newRow("probe range, phase as text") << range({{"phase", "1"}, {"probeRange", 1}}) << 306
                                                << integer("phase");
    // Channel 6 + phase: phase 3 would name channel 9, -6 channel 0.
    QTest::newRow("probe range, phase 3") << range({{"phase", 3}, {"probeRange", 1}}) << 4 << "Invalid phase";
    QTest::newRow("probe range, phase -6") << range({{"phase", -6}, {"probeRange", 1}}) << 4 << "Invalid phase";
    // Cut to 8 bits, 257 would be range 1.
    QTest::newRow("probe range 257") << range({{"phase", 1}, {"probeRange", 257}}) << 4 << "Invalid probeRange";

    // With no keys at all the answer names phaseA, the first one looked for.
    QTest::newRow("relays without keys") << relays({}) << 305 << missing("phaseA");
    // State 3 for phase A is valid on its own, so a unit that moved relays while still reading
    // keys would be caught by the comparison of relay states.
    QTest::newRow("relays without the burden relay")
        << relays({{"phaseA", 3}, {"phaseB", 0}, {"phaseC", 0}}) << 305 << missing("burdenRelay");
    QTest::newRow("relays, phase B as text")
        << relays({{"phaseA", 0}, {"phaseB", "3"}, {"phaseC", 0}, {"burdenRelay", false}}) << 306 << integer("phaseB");
    // Only 0, 3, 4 and 6 are states the relays are stepped between.
    QTest::newRow("relays, state 1") << relays({{"phaseA", 1}, {"phaseB", 0}, {"phaseC", 0}, {"burdenRelay", false}})
                                     << 4 << "Invalid phaseA";
    QTest::newRow("relays, state 259 (3 in 8 bits)")
        << relays({{"phaseA", 0}, {"phaseB", 0}, {"phaseC", 259}, {"burdenRelay", false}}) << 4 << "Invalid phaseC";

    QTest::newRow("test channel without channel") << channel({{"phase", 0}, {"noiseLevel", 0}}) << 305
                                                  << missing("chan");
    QTest::newRow("test channel without noise") << channel({{"chan", 2}, {"phase", 0}}) << 305 << missing("noiseLevel");
    // This phase has to be a number, not an integer as in the other two commands, hence the
    // different text.
    QTest::newRow("test channel, phase as text")
        << channel({{"chan", 2}, {"phase", "0"}, {"noiseLevel", 0}}) << 306
        << "Wrong field type: \"phase\" must be a number";
    // Cut to 8 bits, 258 would play on channel 2.
    QTest::newRow("test channel 258") << channel({{"chan", 258}, {"phase", 0}, {"noiseLevel", 0}}) << 4
                                      << "Invalid chan";
}

void tst_JsonKevaru::refusedWithoutItsKeys()
{
    QFETCH(QJsonObject, request);
    QFETCH(int, code);
    QFETCH(QString, text);
    // Made by the first row and kept for the rest, so a change left behind by one request stays in
    // the unit and is not wiped by a fresh start.
    if (!untouched)
        untouched = std::make_unique<ConnectedTester>();
    // A new spy for each row, connected before the request, so the count starts at 0 and misses
    // nothing.
    QSignalSpy testChannel(untouched->run.core, &KevaruCore::simChannelRequested);
    const UnitState before(*untouched);
    const ErrorCodeString answer = untouched->client.blockingSendRecievePacket(request);
    QCOMPARE(answer.errorCode, code);
    QCOMPARE(answer.errorString, text);
    // The error alone is not enough: the unit must also be just as it was before the request.
    QVERIFY(UnitState(*untouched) == before);
    QCOMPARE(testChannel.count(), 0);
}

void tst_JsonKevaru::cleanupTestCase()
{
    // Runs after the last test function and closes the client and core there, not in the
    // destructor of the test object; without a unit it does nothing.
    untouched.reset();
}

ORVANE_TEST_MAIN(tst_JsonKevaru)
#include "tst_JsonKevaru.moc"
