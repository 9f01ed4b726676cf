#include "workers/DcSessionBench.h"
#include "plc/helpers/SeccDoubleRig.h"

#include "Linux/drivers/linuxDrivers/PlatformFactory.h"
#include "Sim/SimPlatformFactory.h"

#include "helpers/TestRegistry.h"

#include <QTest>

// CCS1 DC sessions end to end: the controller, the serial worker and the
// power-line worker wired as the core wires them, the GFCI board and the load
// box on the simulated line, the charger's DC output on VD, and a DIN 70121
// charger answering with the reference vectors over the simulated platform.
// The link itself (SLAC) is the SLAC tests' part: here it answers at once.
class tst_Ccs1DcSession : public QObject
{
    Q_OBJECT

private slots:
    void sessionChargesAndStopsToIdle_data();
    void sessionChargesAndStopsToIdle();
    void outputBelowThePreChargeTargetFails();
    void sessionAgainstThePythonDouble_data();
    void sessionAgainstThePythonDouble();
};

namespace {
#define VECTORS_REQUIRED(rig)                                                                            \
    do {                                                                                               \
        QVERIFY((rig).missing.isEmpty() || !ExiVectors::underCi());                                    \
        if (!(rig).missing.isEmpty())                                                                  \
            QSKIP(qPrintable((rig).missing));                                                          \
    } while (false)

// The current demands the double answers before the stop: enough for the
// Dornel5 to draw (from the fifth on).
constexpr int doubleDemands = 10;
}

void tst_Ccs1DcSession::sessionChargesAndStopsToIdle_data()
{
    QTest::addColumn<bool>("iso");
    QTest::addColumn<QString>("loadBox");

    QTest::newRow("DIN, Dornel7") << false << "Dornel7";
    QTest::newRow("DIN, Dornel5") << false << "Dornel5";
    QTest::newRow("ISO, Dornel7") << true << "Dornel7";
    QTest::newRow("ISO, Dornel5") << true << "Dornel5";
}

void tst_Ccs1DcSession::sessionChargesAndStopsToIdle()
{
    QFETCH(bool, iso);
    QFETCH(QString, loadBox);

    SimDromilScenario scenario = DcSessionBench::dcPilotCharger();
    scenario.dcVoltage = 400;
    scenario.peripheral = loadBox;
    DcSessionBench rig(scenario, iso);
    VECTORS_REQUIRED(rig);
    QVERIFY(rig.start(DcSessionBench::dcParam(iso)));
    rig.session.setBattPercent(55);
    QVERIFY(rig.stepUntilState(CCS::CCS1_DC_EVSE_CHARGING, 1500));
    rig.step();
    QVERIFY2(rig.session.errors().isEmpty(), qPrintable(rig.session.errors().value(0).toString()));
    QList<quint32> states = rig.session.statesPassed();
    QCOMPARE(states.first(), quint32(CCS::IDLE));
    QCOMPARE(states.last(), quint32(CCS::CCS1_DC_EVSE_CHARGING));
    QVERIFY(std::is_sorted(states.begin() + 1, states.end()));
    for (quint32 state = 18; state <= 39; ++state) {
        // The waits whose condition holds as they are entered last no tick.
        if (state != 19 && state != 20 && state != 31 && state != 33 && state != 36 && state != 37)
            QVERIFY2(states.contains(state), qPrintable(QString::number(state)));
    }
    QCOMPARE(rig.slacRuns, 1);

    const ChargerControllerStatus charging = rig.session.status();
    QCOMPARE(charging.protocolUsed, iso ? QStringLiteral("ISO 15118") : QStringLiteral("DIN 70121"));
    QVERIFY(charging.maxVoltageLimit >= 400);
    QCOMPARE(charging.actualTestCurrent, 50.0);
    QCOMPARE(charging.actualTestVoltage, 400.0);
    for (int i = 0; i < 20; ++i)
        rig.step();
    QVERIFY(rig.secc->asked().count(QStringLiteral("CurrentDemand")) >= 5);
    QCOMPARE(rig.session.status().ccmState, CCS::CCS1_DC_EVSE_CHARGING);

    QCOMPARE(rig.session.stopTest().errorCode, 0);
    QVERIFY(rig.stepUntilState(CCS::IDLE, 1500));
    states = rig.session.statesPassed();
    const QList<quint32> windDown = states.mid(states.indexOf(39));
    // The request states and the pause; the waits may end as they are entered.
    for (quint32 state : {39, 40, 42, 43, 45, 46, 48, 49, 50, 0})
        QVERIFY2(windDown.contains(state), qPrintable(QString::number(state)));
    QVERIFY(std::is_sorted(windDown.begin(), windDown.end() - 1));
    // Current demands and the keep-alive pre-charges repeat as long as they last.
    QStringList asked = rig.secc->asked();
    asked.removeAll(QStringLiteral("CurrentDemand"));
    asked.erase(std::unique(asked.begin(), asked.end()), asked.end());
    const QStringList payment = iso ? QStringList{"PaymentServiceSelection", "Authorization"}
                                    : QStringList{"ServicePaymentSelection", "ContractAuthentication"};
    const QStringList expected = QStringList{"handshake", "SessionSetup", "ServiceDiscovery"} + payment
                                 + QStringList{"ChargeParameterDiscovery", "CableCheck", "PreCharge",
                                               "PowerDeliveryStart", "PowerDeliveryStop", "WeldingDetection",
                                               "SessionStop"};
    QCOMPARE(asked, expected);
    QVERIFY(!rig.session.gfciRecord().gfciStatus.ccs1Locked);
}

void tst_Ccs1DcSession::outputBelowThePreChargeTargetFails()
{
    SimDromilScenario scenario = DcSessionBench::dcPilotCharger();
    scenario.dcVoltage = 0.89 * 400;
    DcSessionBench rig(scenario);
    VECTORS_REQUIRED(rig);
    QVERIFY(rig.start(DcSessionBench::dcParam()));
    QVERIFY(rig.stepUntilState(CCS::CCS1_DC_EVSE_WAIT_PRECHARGE_VOLTAGE, 1500));
    QVERIFY(rig.stepUntilState(CCS::TESTING_ERROR, 400));
    QCOMPARE(rig.session.status().lastKnownError.toString(), QStringLiteral("2: Failed to reach target pre-charge voltage"));
    // The first pre-charge request, then eight re-requests.
    QCOMPARE(rig.secc->asked().count(QStringLiteral("PreCharge")), 9);
}

void tst_Ccs1DcSession::sessionAgainstThePythonDouble_data()
{
    QTest::addColumn<bool>("iso");
    QTest::addColumn<QJsonArray>("steps");
    QTest::addColumn<double>("preChargeVolts"); // what the pre-charge answer says

    const int demands = doubleDemands;
    const QString din = QStringLiteral("din70121/");
    QTest::newRow("DIN") << false << QJsonArray{
        SeccDoubleRig::step("appHandshake/supportedAppProtocolReq_DIN_ISO", "appHandshake/supportedAppProtocolRes_OK_DIN"),
        SeccDoubleRig::step(din + "SessionSetupReq", din + "SessionSetupRes_OK_NewSessionEstablished"),
        SeccDoubleRig::step("", din + "ServiceDiscoveryRes_OK"),
        SeccDoubleRig::step(din + "ServicePaymentSelectionReq", din + "ServicePaymentSelectionRes_OK"),
        SeccDoubleRig::step(din + "ContractAuthenticationReq", din + "ContractAuthenticationRes_Finished"),
        SeccDoubleRig::step(din + "ChargeParameterDiscoveryReq", din + "ChargeParameterDiscoveryRes_OK"),
        SeccDoubleRig::step("", din + "CableCheckRes_Finished"),
        // The pre-charge and the one keep-alive while the Dornel5 gets ready.
        SeccDoubleRig::step(din + "PreChargeReq", din + "PreChargeRes_380V", 2),
        SeccDoubleRig::step("", din + "PowerDeliveryRes_OK_Ready"),
        // The start of charge's own first demand, then the controller's.
        SeccDoubleRig::step("", din + "CurrentDemandRes_OK"),
        SeccDoubleRig::step(din + "CurrentDemandReq", din + "CurrentDemandRes_OK", demands),
        SeccDoubleRig::step(din + "PowerDeliveryReq_Stop", din + "PowerDeliveryRes_OK_Shutdown"),
        SeccDoubleRig::step(din + "WeldingDetectionReq", din + "WeldingDetectionRes_OK"),
        SeccDoubleRig::step(din + "SessionStopReq", din + "SessionStopRes_FAILED"),
    } << 380.0;

    QString missing;
    const QJsonArray isoVectors = ExiVectors::load(QStringLiteral("iso15118-2.json"), &missing);
    // The answers the vectors hold only as failed, made OK by our codec.
    QHash<QString, QByteArray> madeOk;
    for (const QJsonValue& vector : isoVectors) {
        const QString name = vector.toObject().value("name").toString();
        if (name == QLatin1String("PaymentServiceSelectionRes_FAILED_ServiceSelectionInvalid")
            || name == QLatin1String("WeldingDetectionRes_FAILED"))
            KindVectorSecc::okIsoAnswer(QByteArray::fromHex(vector.toObject().value("v2gtp").toString().toLatin1()),
                                        madeOk[name.section('_', 0, 0)]);
    }
    const QString iso = QStringLiteral("iso15118-2/");
    QTest::newRow("ISO") << true << QJsonArray{
        SeccDoubleRig::step("appHandshake/supportedAppProtocolReq_ISO_only", "appHandshake/supportedAppProtocolRes_MinorDeviation_ISO"),
        SeccDoubleRig::step(iso + "SessionSetupReq", iso + "SessionSetupRes_OK_NewSessionEstablished"),
        SeccDoubleRig::step(iso + "ServiceDiscoveryReq", iso + "ServiceDiscoveryRes_OK"),
        SeccDoubleRig::stepWithBytes(iso + "PaymentServiceSelectionReq", madeOk.value("PaymentServiceSelectionRes"), 1,
                                     "PaymentServiceSelectionRes"),
        SeccDoubleRig::step(iso + "AuthorizationReq", iso + "AuthorizationRes_Finished"),
        SeccDoubleRig::step(iso + "ChargeParameterDiscoveryReq", iso + "ChargeParameterDiscoveryRes_OK"),
        SeccDoubleRig::step(iso + "CableCheckReq", iso + "CableCheckRes_Finished"),
        SeccDoubleRig::step(iso + "PreChargeReq", iso + "PreChargeRes_385V", 2),
        SeccDoubleRig::step(iso + "PowerDeliveryReq_Start", iso + "PowerDeliveryRes_OK_Ready"),
        SeccDoubleRig::step("", iso + "CurrentDemandRes_OK"),
        SeccDoubleRig::step(iso + "CurrentDemandReq", iso + "CurrentDemandRes_OK", demands),
        SeccDoubleRig::step(iso + "PowerDeliveryReq_Stop", iso + "PowerDeliveryRes_OK_Shutdown"),
        SeccDoubleRig::stepWithBytes(iso + "WeldingDetectionReq", madeOk.value("WeldingDetectionRes"), 1,
                                     "WeldingDetectionRes"),
        SeccDoubleRig::step(iso + "SessionStopReq", iso + "SessionStopRes_OK"),
    } << 385.0;
}

// The same session against secc_double.py over the veth pair, the vehicle's
// values those of the vectors, so that the double checks every request the
// vectors hold byte for byte. The bench's output follows the answers the
// double reports, so VD and ID are those the vectors' answers carry.
void tst_Ccs1DcSession::sessionAgainstThePythonDouble()
{
    QFETCH(bool, iso);
    QFETCH(QJsonArray, steps);
    QFETCH(double, preChargeVolts);

    bool mustFail = false;
    const QString reason = SeccDoubleRig::skipReason(&mustFail);
    if (mustFail)
        QFAIL(qPrintable(reason));
    if (!reason.isEmpty())
        QSKIP(qPrintable(reason));

    const int demands = doubleDemands;
    SeccDoubleRig secc;
    const QString started = secc.start(SeccDoubleRig::script("ok", steps));
    QVERIFY2(started.isEmpty(), qPrintable(started));

    // A DC charger whose output nothing but the double's answers moves,
    // quick enough to stand where an answer puts it by the next tick.
    SimDromilScenario scenario;
    scenario.dcCharger = true;
    scenario.preChargeSlew = 5000;
    scenario.peripheral = QStringLiteral("Dornel5"); // the vectors' 100 A is beyond the Dornel7's DC range
    scenario.dcOfferAmps = 200;
    DcSessionBench rig(scenario, false, DcSessionBench::OverTheNetwork);
    rig.followTheDouble([&secc] { return secc.newEvents(); });
    const auto vd = [&rig] { return rig.session.measured(SimDromilBench::VD); };
    const auto id = [&rig] { return rig.session.measured(SimDromilBench::ID); };
    ChargeParameter param = DcSessionBench::dcParam(iso);
    param.withIso15118_2 = true; // the DIN handshake vector offers both
    param.targetCurrent = 100;
    QVERIFY(rig.start(param));
    rig.session.setBattPercent(55);

    // Pre-charged to the answer's voltage (not the vehicle's 400 V target), no current yet.
    QVERIFY(rig.stepUntil([&] { return vd() == preChargeVolts; }, 1500));
    QVERIFY(rig.session.status().ccmState < CCS::CCS1_DC_EVSE_CHARGING);
    QCOMPARE(id(), 0.0);
    QVERIFY(rig.stepUntilState(CCS::CCS1_DC_EVSE_CHARGING, 1500));
    // One current demand a tick, each answered before the next tick.
    for (int i = 0; i < demands; ++i)
        rig.step();
    QCOMPARE(rig.session.status().ccmState, CCS::CCS1_DC_EVSE_CHARGING);
    QCOMPARE(rig.session.status().protocolUsed, iso ? QStringLiteral("ISO 15118") : QStringLiteral("DIN 70121"));
    QCOMPARE(rig.session.status().maxCurrentLimit, 200.0);
    // The demand answers' present 399 V and 99.5 A, though the box draws 100 A.
    QCOMPARE(vd(), 399.0);
    QCOMPARE(id(), 99.5);

    QCOMPARE(rig.session.stopTest().errorCode, 0);
    // Stopped, the output falls from where it stood, carrying no current.
    QVERIFY(rig.stepUntil([&] { return vd() < 399; }, 1500));
    QVERIFY(vd() > 0);
    QCOMPARE(id(), 0.0);
    QVERIFY(rig.stepUntilState(CCS::IDLE, 1500));
    QVERIFY(rig.stepUntil([&] { return vd() == 0; }, 100));
    QVERIFY(rig.session.errors().isEmpty());
    const bool closed = !secc.event("closed").isEmpty();
    QVERIFY2(secc.mismatches().isEmpty(), qPrintable(secc.mismatches().join('\n')));
    QCOMPARE(secc.eventsNamed("request").size(), 14 + demands);
    QVERIFY(closed);
}

ORVANE_TEST_GUILESS_MAIN(tst_Ccs1DcSession)
#include "tst_Ccs1DcSession.moc"
