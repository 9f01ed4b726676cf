/*
 * Drives the power-line worker through charging sessions and compares its answers, the requests it
 * sent and the pauses it took with what is expected. A test scripts the charger's replies first,
 * then opens a session, then calls the slot under test and reads back what the charger kept. The
 * opening uses up the first two scripted steps, so a test's own steps follow from the third
 * request on. Where a slot would retry or hide a result, the test calls the controller underneath
 * on the worker's thread. Expected requests are reference frames compared byte for byte, so the
 * numbers passed to the slots belong to those frames.
 */
#include "drivers/exi/DinCodec.h"
#include "drivers/exi/Iso1Codec.h"
#include "drivers/exi/V2gtpHeader.h"
#include "helpers/TestRegistry.h"
#include "plc/helpers/PlcCommRig.h"

#include <QTest>

#include <array>

namespace {
using Step = VectorSecc::Step;

// These prefixes must equal the keys VectorSecc::load() builds from the file names, the part
// before the first dot and a slash: "iso15118-2.json" gives "iso15118-2/". A name that matches no
// key yields an empty frame, not an error.
const QString din = QStringLiteral("din70121/");
const QString iso = QStringLiteral("iso15118-2/");

// Volts, amperes and watts that open() hands to plcInit. They reach the charger in later requests,
// so a test that expects a certain vector must open with the limits that vector was made with.
struct Limits
{
    double voltage = 500;
    double current = 200;
    double power = 100000;
};

// The steps of a session up to its setup, in the protocol asked for.
QVector<Step> opening(bool useIso)
{
    // Both protocols begin with the same handshake request; the charger's reply alone decides
    // which one the session goes on in. Tests that count requests rely on there being exactly two
    // steps here.
    if (useIso)
        return {{"appHandshake/supportedAppProtocolReq_DIN_ISO", "appHandshake/supportedAppProtocolRes_MinorDeviation_ISO"},
                {iso + "SessionSetupReq", iso + "SessionSetupRes_OK_NewSessionEstablished"}};
    return {{"appHandshake/supportedAppProtocolReq_DIN_ISO", "appHandshake/supportedAppProtocolRes_OK_DIN"},
            {din + "SessionSetupReq", din + "SessionSetupRes_OK_NewSessionEstablished"}};
}

// An ISO answer our own encoder makes where no vector holds it: the
// session's identifier, a DC status with a valid isolation, then fill's.
template<class Fill>
QByteArray isoAnswer(Fill fill)
{
    Iso1EXIDocument document;
    initIso1EXIDocument(&document);
    document.V2G_Message_isUsed = true;
    // The sixteen hex digits give eight bytes, which is the length set in bytesLen below; the two
    // must change together.
    const QByteArray id = QByteArray::fromHex("a5c3e1f0b2d49687");
    std::copy(id.begin(), id.end(), document.V2G_Message.Header.SessionID.bytes);
    document.V2G_Message.Header.SessionID.bytesLen = 8;
    // Runs after the header is filled in and before encoding, so a caller sets only its own
    // response in the body.
    fill(document.V2G_Message.Body);
    std::array<uint8_t, 256> buffer{};
    // Encoding starts behind the room left for the transport header, because the payload's length
    // is known only afterwards. The final position counts that room too, hence the subtraction
    // below: with an 8-byte header, a position of 40 means a payload of 32.
    size_t position = V2gtpHeader::size;
    // An empty result means the encoding failed. VectorSecc takes an empty replyFrame as not set
    // and falls back to the step's reply vector, so a caller has to notice it.
    if (Iso1Codec::encode(document, buffer.data(), buffer.size(), &position) != 0)
        return QByteArray();
    V2gtpHeader header;
    header.payloadLength = uint32_t(position - V2gtpHeader::size);
    header.writeTo(buffer.data(), buffer.size());
    // The array is copied here; the buffer itself ends with this call.
    return QByteArray(reinterpret_cast<const char*>(buffer.data()), int(position));
}

// The isolation is set to valid, so that only the status and the processing state are left to
// decide the result.
QByteArray isoCableCheckAnswer(Iso1DC_EVSEStatusCode status, Iso1EVSEProcessing processing)
{
    return isoAnswer([&](Iso1BodyType& body) {
        body.CableCheckRes_isUsed = true;
        body.CableCheckRes.ResponseCode = Iso1ResponseCode::OK;
        body.CableCheckRes.DC_EVSEStatus.EVSEStatusCode = status;
        body.CableCheckRes.DC_EVSEStatus.EVSEIsolationStatus = Iso1IsolationLevel::Valid;
        body.CableCheckRes.DC_EVSEStatus.EVSEIsolationStatus_isUsed = true;
        body.CableCheckRes.EVSEProcessing = processing;
    });
}

// A malfunctioning charger at the target voltage that names no isolation.
QByteArray isoPreChargeMalfunction()
{
    return isoAnswer([](Iso1BodyType& body) {
        body.PreChargeRes_isUsed = true;
        body.PreChargeRes.ResponseCode = Iso1ResponseCode::OK;
        body.PreChargeRes.DC_EVSEStatus.EVSEStatusCode = Iso1DC_EVSEStatusCode::EVSE_Malfunction;
        body.PreChargeRes.EVSEPresentVoltage.Unit = Iso1UnitSymbol::V;
        body.PreChargeRes.EVSEPresentVoltage.Value = 400;
    });
}
}

// The power-line worker's slots on the simulated platform against the
// in-process SECC: retries and pauses on a virtual clock, the answers'
// checks, the values the requests carry.
class tst_PlcComm : public QObject
{
    Q_OBJECT

private slots:
    void stopSessionWithoutSessionSendsNothing();
    void slacStartsThroughTheWorker();
    void discoveryAfterAFailedOneBindsAgain();
    void stepsBeforeAHandshakeUseDin();
    // A slot ending in _data fills the table for the slot it is named after; Qt Test then runs
    // that slot once per row and does not run the _data slot as a test of its own.
    void vehicleLimitsAsSent_data();
    void vehicleLimitsAsSent();
    void preCharge_data();
    void preCharge();
    void cableCheckRetries_data();
    void cableCheckRetries();
    void cableCheckEmergencyShutdown_data();
    void cableCheckEmergencyShutdown();
    void sessionSetupAnswers_data();
    void sessionSetupAnswers();
    void startChargeOnAShutDownCharger();
    void stopChargeStillBusyTimesOut();
    void startChargeAnswersTheFirstDemand();
    void maintainChargeClampsTheStateOfCharge_data();
    void maintainChargeClampsTheStateOfCharge();
    void currentDemandAnswers_data();
    void currentDemandAnswers();
    void chargeParameterOngoingKeepsTheLimits();
    void serviceDiscoveryLearnsTheServiceId();
    void forceStopEndsEndlessAuthorization();

private:
    // init, discovery, handshake and session setup; empty when all passed.
    static QString open(PlcCommRig& rig, const Limits& limits = Limits());
};

// Missing vectors are reported first and in the same words as rig.missing, which OPEN_SESSION
// looks at again to tell a skip from a real failure.
QString tst_PlcComm::open(PlcCommRig& rig, const Limits& limits)
{
    if (!rig.missing.isEmpty())
        return rig.missing;
    if (!rig.started)
        return "the worker did not start";
    // A braced list is evaluated from left to right, so the four calls reach the worker in the
    // order the protocol needs. All four run even if an early one fails; the loop below then
    // returns the first failure, which is the one that explains the others.
    const QList<ErrorCodeString> answers{
        rig.ask([=](PlcComm& w, eLambda cb) {
            w.plcInit(limits.voltage, limits.current, limits.power, true, true, false, cb);
        }),
        rig.ask([](PlcComm& w, eLambda cb) { w.plcSeccDiscovery(cb); }),
        rig.ask([](PlcComm& w, eLambda cb) { w.plcProcessSupportedAppProtocol(cb); }),
        rig.ask([](PlcComm& w, eLambda cb) { w.plcProcessSessionSetup(cb); })};
    for (const ErrorCodeString& answer : answers) {
        if (answer.errorCode != 0)
            return answer.toString();
    }
    return QString();
}

// Opens the session the script's opening steps choose.
#define OPEN_SESSION(rig, ...)                                                               \
    do {                                                                                     \
        const QString openFailure = open(rig, ##__VA_ARGS__);                                \
        if (!rig.missing.isEmpty()) {                                                        \
            if (ExiVectors::underCi())                                                       \
                QFAIL(qPrintable(rig.missing));                                              \
            QSKIP(qPrintable(rig.missing));                                                  \
        }                                                                                    \
        QVERIFY2(openFailure.isEmpty(), qPrintable(openFailure));                            \
    } while (false)

void tst_PlcComm::stopSessionWithoutSessionSendsNothing()
{
    PlcCommRig rig;
    QVERIFY(rig.started);
    QCOMPARE(rig.ask([](PlcComm& w, eLambda cb) { w.plcInit(500, 200, 100000, true, true, false, cb); }),
             ErrorCodeString());
    // Neither discovery nor a handshake has run, so there is no session to end. Stopping and
    // closing must still answer with success, and the charger must have seen no request at all.
    QCOMPARE(rig.ask([](PlcComm& w, eLambda cb) { w.plcStopSession(cb); }), ErrorCodeString());
    QCOMPARE(rig.ask([](PlcComm& w, eLambda cb) { w.plcCloseSockets(cb); }), ErrorCodeString());
    QVERIFY(rig.secc->requests().isEmpty());
}

// The slot runs the SLAC start on the installed platform, whose interface
// list here has no "eth1" (the SLAC tests run the rest).
void tst_PlcComm::slacStartsThroughTheWorker()
{
    PlcCommRig rig;
    QCOMPARE(rig.ask([](PlcComm& w, eLambda cb) { w.plcStartSlac(cb); }),
             ErrorCodeString(2, "Network interface eth1 doesn't exist. Can't run HPGP communications."));
}

// An exit from error repeats the discovery on the same link: the first
// attempt's socket must not keep the SDP port from it.
void tst_PlcComm::discoveryAfterAFailedOneBindsAgain()
{
    PlcCommRig rig;
    // Missing vectors do not matter here: the discovery is answered with a datagram built into
    // VectorSecc, and no scripted frame is exchanged.
    QVERIFY(rig.started);
    QCOMPARE(rig.ask([](PlcComm& w, eLambda cb) { w.plcInit(500, 200, 100000, true, true, false, cb); }),
             ErrorCodeString());
    // accept() reads this flag at each connection attempt, so the discovery itself gets its answer
    // and only the TCP connection fails, until the retries are used up.
    rig.secc->refuseConnections = true;
    QCOMPARE(rig.ask([](PlcComm& w, eLambda cb) { w.plcSeccDiscovery(cb); }).errorString,
             QStringLiteral("TCP Connection to EVSE failed! Maximum retries reached!"));
    rig.secc->refuseConnections = false;
    // There is no plcInit in between, so the second discovery has to cope with whatever the first
    // one left behind.
    QCOMPARE(rig.ask([](PlcComm& w, eLambda cb) { w.plcSeccDiscovery(cb); }), ErrorCodeString());
}

void tst_PlcComm::stepsBeforeAHandshakeUseDin()
{
    PlcCommRig rig;
    // The script has no handshake step. A worker that sent one, or a session setup in the ISO
    // form, would be recorded as a mismatch, which the last check of this test would show.
    rig.secc->script({{din + "SessionSetupReq", din + "SessionSetupRes_OK_NewSessionEstablished"}});
    // OPEN_SESSION cannot be used, because open() includes the handshake. Its handling of missing
    // vectors is therefore repeated by hand: a failure under CI, a skip elsewhere.
    QVERIFY(rig.missing.isEmpty() || !ExiVectors::underCi());
    if (!rig.missing.isEmpty())
        QSKIP(qPrintable(rig.missing));
    QCOMPARE(rig.ask([](PlcComm& w, eLambda cb) { w.plcInit(500, 200, 100000, true, true, false, cb); }),
             ErrorCodeString());
    QCOMPARE(rig.ask([](PlcComm& w, eLambda cb) { w.plcSeccDiscovery(cb); }), ErrorCodeString());
    QCOMPARE(rig.ask([](PlcComm& w, eLambda cb) { w.plcProcessSessionSetup(cb); }), ErrorCodeString());
    QCOMPARE(rig.secc->firstMismatch(), -1);
}

void tst_PlcComm::vehicleLimitsAsSent_data()
{
    QTest::addColumn<bool>("useIso");
    QTest::addColumn<double>("voltage");
    QTest::addColumn<double>("current");
    QTest::addColumn<double>("power");
    QTest::addColumn<QString>("request");
    // The power goes out in whole thousands of watts and is cut, not rounded: 999 W becomes 0
    // although it is nearly 1, and 50000 W becomes 50. The current is cut in the same way in the
    // last row, 125.9 A to 125 and not 126.
    QTest::newRow("DIN 999 W as 0 x 10^3") << false << 920.0 << 500.0 << 999.0
                                           << din + "ChargeParameterDiscoveryReq_999W_920V";
    QTest::newRow("ISO 999 W as 0 x 10^3") << true << 920.0 << 500.0 << 999.0
                                           << iso + "ChargeParameterDiscoveryReq_999W_920V";
    QTest::newRow("ISO 50000 W as 50 x 10^3, 125.9 A as 125")
        << true << 500.0 << 125.9 << 50000.0 << iso + "ChargeParameterDiscoveryReq_50kW_125.9A";
}

void tst_PlcComm::vehicleLimitsAsSent()
{
    QFETCH(bool, useIso);
    QFETCH(double, voltage);
    QFETCH(double, current);
    QFETCH(double, power);
    QFETCH(QString, request);
    PlcCommRig rig;
    rig.secc->script(opening(useIso)
                     + QVector<Step>{{request, (useIso ? iso : din) + "ChargeParameterDiscoveryRes_OK"}});
    // The commas inside the braces split this into several macro arguments, which __VA_ARGS__ in
    // OPEN_SESSION joins again. The limits must go in here, as plcInit runs during the opening.
    OPEN_SESSION(rig, Limits{voltage, current, power});
    ChargerStatus status;
    QCOMPARE(rig.askStatus([](PlcComm& w, sLambda cb) { w.plcProcessChargeParameterDiscovery(cb); }, status),
             ErrorCodeString());
    // The charger compared each request on arrival; -1 says that the handshake and the session
    // setup matched as well as the request of this row.
    QCOMPARE(rig.secc->firstMismatch(), -1);
    // Value 50, Multiplier 1.
    QCOMPARE(status.origMaxLimitVoltage, 500.0);
}

void tst_PlcComm::preCharge_data()
{
    QTest::addColumn<bool>("useIso");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<ErrorCodeString>("result");
    // The target is 400 V. For DIN the rows mark the edge exactly: 380 V, 20 V short, is accepted
    // and 379 V is still adjusting. For ISO they only place it between 370 V and 385 V. The rows
    // with Multiplier -1 carry tenths of a volt, 3855 x 10^-1 being 385.5.
    QTest::newRow("DIN at 380 V") << false << "PreChargeRes_380V" << ErrorCodeString();
    QTest::newRow("DIN at 379 V") << false << "PreChargeRes_379V"
                                  << ErrorCodeString(7, "EVSE is still adjusting voltage!");
    QTest::newRow("DIN without isolation status") << false << "PreChargeRes_NoIsolationStatus"
                                                  << ErrorCodeString(7, "EVSE isolation status is not valid!");
    QTest::newRow("DIN at 385.5 V") << false << "PreChargeRes_385.5V_Multiplier-1" << ErrorCodeString();
    QTest::newRow("ISO at 385 V") << true << "PreChargeRes_385V" << ErrorCodeString();
    QTest::newRow("ISO at 370 V") << true << "PreChargeRes_370V"
                                  << ErrorCodeString(7, "EVSE is still adjusting voltage!");
    QTest::newRow("ISO at 385.5 V") << true << "PreChargeRes_385.5V_Multiplier-1" << ErrorCodeString();
    // ISO judges the status before the isolation (our encoder: no vector).
    QTest::newRow("ISO malfunction, no isolation status") << true << QString()
                                                          << ErrorCodeString(2, "Charger has malfunctioned!");
}

// Asked once, as the controller keeps the pre-charge going: a busy answer
// reaches the controller as code 7.
void tst_PlcComm::preCharge()
{
    QFETCH(bool, useIso);
    QFETCH(QString, answer);
    QFETCH(ErrorCodeString, result);
    const QString schema = useIso ? iso : din;
    PlcCommRig rig;
    // In the row with no answer this reply names no vector, so the frame set below is what gets
    // sent. Had the encoder failed, the charger would reply with nothing and the result would not
    // match.
    Step step{schema + "PreChargeReq", schema + answer};
    if (answer.isEmpty())
        step.replyFrame = isoPreChargeMalfunction();
    rig.secc->script(opening(useIso) + QVector<Step>{step});
    OPEN_SESSION(rig);
    // 400 and 0 are the values of the PreChargeReq vector; with others the mismatch check below
    // would fail even if the answer were judged correctly.
    QCOMPARE(rig.ask([](PlcComm& w, eLambda cb) { w.plcMaintainPreCharge(400, 0, cb); }), result);
    QCOMPARE(rig.secc->firstMismatch(), -1);
}

void tst_PlcComm::cableCheckRetries_data()
{
    QTest::addColumn<int>("busy");
    QTest::addColumn<QString>("last");
    QTest::addColumn<ErrorCodeString>("result");
    QTest::addColumn<int>("requests");
    // The step gives up after 400 attempts. 399 busy answers leave room for one more request that
    // succeeds; with 400 the last attempt is spent and code 2 replaces the busy code. An answer of
    // the wrong type is not a busy one, so it ends the step after a single request.
    QTest::newRow("399 busy, then finished") << 399 << "CableCheckRes_Finished" << ErrorCodeString() << 400;
    QTest::newRow("400 busy") << 400 << QString() << ErrorCodeString(2, "Timed out trying to cable check!") << 400;
    QTest::newRow("another failure at once") << 0 << "PreChargeRes_380V"
                                             << ErrorCodeString(2, "Wrong response type received!") << 1;
}

void tst_PlcComm::cableCheckRetries()
{
    QFETCH(int, busy);
    QFETCH(QString, last);
    QFETCH(ErrorCodeString, result);
    QFETCH(int, requests);
    PlcCommRig rig;
    QVector<Step> steps = opening(false);
    // A step with times 0 must not be added: VectorSecc removes a step only when a positive count
    // reaches zero, so a zero would answer for ever and the last answer would never be reached.
    if (busy > 0)
        steps.append({"", din + "CableCheckRes_Ongoing", busy});
    if (!last.isEmpty())
        steps.append({"", din + last});
    rig.secc->script(steps);
    OPEN_SESSION(rig);
    // Drops the pauses of the opening, so that the count below holds those of the cable check
    // alone.
    rig.clock->forget();
    QCOMPARE(rig.ask([](PlcComm& w, eLambda cb) { w.plcCableCheck(cb); }), result);
    // The opening's two requests come on top: 400 attempts make 402, and the failure at once makes
    // 3.
    QCOMPARE(rig.secc->requests().size(), 2 + requests);
    // Pauses lie between attempts, with none after the last: 400 requests take 399 pauses, one
    // request takes none. Only pauses of exactly this length are counted.
    QCOMPARE(rig.clock->countOf(PlcRetryLoop::pauseMs), requests - 1);
}

void tst_PlcComm::cableCheckEmergencyShutdown_data()
{
    QTest::addColumn<bool>("useIso");
    QTest::addColumn<ErrorCodeString>("result");
    // DIN looks at the processing state first.
    QTest::newRow("DIN") << false << ErrorCodeString(7, "EVSE is still processing cable check");
    // ISO looks at the charger's status first, so an emergency ends the step with code 2 even
    // while processing is reported as ongoing.
    QTest::newRow("ISO") << true << ErrorCodeString(2, "Charger has an emergency shutdown!");
}

void tst_PlcComm::cableCheckEmergencyShutdown()
{
    QFETCH(bool, useIso);
    QFETCH(ErrorCodeString, result);
    PlcCommRig rig;
    Step answer{"", din + "CableCheckRes_EmergencyShutdown_Ongoing"};
    if (useIso) {
        answer.replyFrame = isoCableCheckAnswer(Iso1DC_EVSEStatusCode::EVSE_EmergencyShutdown,
                                                Iso1EVSEProcessing::Ongoing);
        // Without this check a failed encoding would go unnoticed: the empty frame would make the
        // charger send the DIN vector named above into an ISO session.
        QVERIFY(!answer.replyFrame.isEmpty());
    }
    rig.secc->script(opening(useIso) + QVector<Step>{answer});
    OPEN_SESSION(rig);
    ErrorCodeString checked;
    // Calls the controller's step directly, because the slot would retry on code 7 and run past
    // the one scripted answer. The call blocks until the worker's thread has run it, so the local
    // variable may be captured by reference and read right after.
    rig.onWorker([&] { checked = rig.plc->controller().processCableCheck(); });
    QCOMPARE(checked, result);
}

void tst_PlcComm::sessionSetupAnswers_data()
{
    QTest::addColumn<QString>("answer");
    QTest::addColumn<QByteArray>("payload"); // in place of the answer's vector: bytes behind a valid header
    QTest::addColumn<ErrorCodeString>("result");
    QTest::newRow("new session") << "SessionSetupRes_OK_NewSessionEstablished" << QByteArray() << ErrorCodeString();
    QTest::newRow("with the time") << "SessionSetupRes_OK_DateTimeNow" << QByteArray() << ErrorCodeString();
    // This answer is refused although it is a kind of OK: only a new session counts, and the
    // worker must not consider itself in a session afterwards.
    QTest::newRow("old session joined") << "SessionSetupRes_OK_OldSessionJoined" << QByteArray()
                                        << ErrorCodeString(2, "Failed to get OK response!");
    // The codec's code, and a text the technician can read.
    QTest::newRow("not EXI") << QString() << QByteArray::fromHex("deadbeef")
                             << ErrorCodeString(EXI_BAD_HEADER,
                                                "Failed to decode the charger's response: it is no EXI message.");
    // The one byte passes as an EXI header with nothing behind it, so the decoder runs out of data
    // instead of rejecting the start as it does above.
    QTest::newRow("EXI cut short") << QString() << QByteArray::fromHex("80")
                                   << ErrorCodeString(EXI_END_OF_STREAM,
                                                      "Failed to decode the charger's response: it ends too early.");
}

void tst_PlcComm::sessionSetupAnswers()
{
    QFETCH(QString, answer);
    QFETCH(QByteArray, payload);
    QFETCH(ErrorCodeString, result);
    Step setup(din + "SessionSetupReq", din + answer);
    // The hex text holds seven of the header's eight bytes, up to the third byte of the payload
    // length; the size is appended as the eighth. Four bytes of payload give a length of 00 00 00
    // 04. This works for payloads below 256 bytes.
    if (!payload.isEmpty())
        setup.replyFrame = QByteArray::fromHex("01fe8001000000") + char(payload.size()) + payload;
    PlcCommRig rig;
    // The steps are run one by one instead of through OPEN_SESSION, which would end the test on
    // the very session setup failures that some rows expect.
    rig.secc->script({{"appHandshake/supportedAppProtocolReq_DIN_ISO", "appHandshake/supportedAppProtocolRes_OK_DIN"},
                      setup});
    QVERIFY(rig.started);
    if (!rig.missing.isEmpty())
        QSKIP(qPrintable(rig.missing));
    rig.ask([](PlcComm& w, eLambda cb) { w.plcInit(500, 200, 100000, true, true, false, cb); });
    QCOMPARE(rig.ask([](PlcComm& w, eLambda cb) { w.plcSeccDiscovery(cb); }), ErrorCodeString());
    QCOMPARE(rig.ask([](PlcComm& w, eLambda cb) { w.plcProcessSupportedAppProtocol(cb); }), ErrorCodeString());
    QCOMPARE(rig.ask([](PlcComm& w, eLambda cb) { w.plcProcessSessionSetup(cb); }), result);
    bool inSession = false;
    rig.onWorker([&] { inSession = rig.plc->controller().isInSession(); });
    // A refused or undecodable answer must leave no session behind, whatever the failure's code.
    QCOMPARE(inSession, result.errorCode == 0);
}

// Shut down is no busy charger: no second attempt, whatever its readiness.
void tst_PlcComm::startChargeOnAShutDownCharger()
{
    PlcCommRig rig;
    rig.secc->script(opening(false) + QVector<Step>{{"", din + "PowerDeliveryRes_OK_Shutdown"}});
    OPEN_SESSION(rig);
    ChargerStatus status;
    QCOMPARE(rig.askStatus([](PlcComm& w, sLambda cb) { w.plcStartCharge(400, 100, cb); }, status),
             ErrorCodeString(2, "Charger has shutdown!"));
    // Two requests of the opening and one power delivery. A retry, or a current demand sent after
    // it, would make it four.
    QCOMPARE(rig.secc->requests().size(), 3);
}

void tst_PlcComm::stopChargeStillBusyTimesOut()
{
    PlcCommRig rig;
    // Although the vector is named FAILED, the stop is asked again after this answer until the 400
    // attempts are used up. With the opening that makes the 402 requests checked below.
    rig.secc->script(opening(true) + QVector<Step>{{iso + "PowerDeliveryReq_Stop", iso + "PowerDeliveryRes_FAILED", 400}});
    OPEN_SESSION(rig);
    QCOMPARE(rig.ask([](PlcComm& w, eLambda cb) { w.plcStopCharge(cb); }),
             ErrorCodeString(2, "Timed out trying to stop charging!"));
    QCOMPARE(rig.secc->requests().size(), 402);
    QCOMPARE(rig.secc->firstMismatch(), -1);
}

void tst_PlcComm::startChargeAnswersTheFirstDemand()
{
    PlcCommRig rig;
    // A charger that is not ready gets the same start request again. Once it is ready, the slot
    // goes on to a first current demand by itself, and the result and status it hands back are
    // those of that demand's answer.
    rig.secc->script(opening(true) + QVector<Step>{{iso + "PowerDeliveryReq_Start", iso + "PowerDeliveryRes_OK_NotReady"},
                                                   {iso + "PowerDeliveryReq_Start", iso + "PowerDeliveryRes_OK_Ready"},
                                                   {"", iso + "CurrentDemandRes_Malfunction"}});
    OPEN_SESSION(rig);
    ChargerStatus status;
    QCOMPARE(rig.askStatus([](PlcComm& w, sLambda cb) { w.plcStartCharge(400, 100, cb); }, status),
             ErrorCodeString(2, "Charger has malfunctioned!"));
    // The limits of the answer are taken before its status is judged.
    QCOMPARE(status.liveMaxLimitVoltage, 500.0);
    QCOMPARE(status.liveMaxLimitPower, 50000.0);
    // The handshake's reply chose ISO, and the status names the protocol accordingly.
    QCOMPARE(status.appProtocol, QString("ISO 15118"));
    QCOMPARE(rig.secc->firstMismatch(), -1);
}

void tst_PlcComm::maintainChargeClampsTheStateOfCharge_data()
{
    QTest::addColumn<int>("percent");
    QTest::addColumn<int>("sent");
    // The state of charge is held between 20 and 80. The negative row shows that it is treated as
    // signed: -5 read as an unsigned byte would be 251 and would go out as 80.
    QTest::newRow("95 sends 80") << 95 << 80;
    QTest::newRow("5 sends 20") << 5 << 20;
    QTest::newRow("-5 sends 20") << -5 << 20;
    QTest::newRow("55 as it is") << 55 << 55;
}

void tst_PlcComm::maintainChargeClampsTheStateOfCharge()
{
    QFETCH(int, percent);
    QFETCH(int, sent);
    PlcCommRig rig;
    // At 80 the request is the vector's to the byte.
    rig.secc->script(opening(false) + QVector<Step>{{sent == 80 ? din + "CurrentDemandReq_5A_SOC80" : QString(),
                                                     din + "CurrentDemandRes_OK"}});
    // These limits, with the 410.6 and 5.5 passed below, belong to the vector used in the row that
    // sends 80. That vector is named for 5 A, so the 5.5 is cut to 5 in the request.
    OPEN_SESSION(rig, Limits{920, 125.9, 50000});
    ChargerStatus status;
    const int8_t percentSent = int8_t(percent);
    QCOMPARE(rig.askStatus([=](PlcComm& w, sLambda cb) { w.plcMaintainCharge(410.6, 5.5, percentSent, cb); }, status),
             ErrorCodeString());
    QCOMPARE(rig.secc->firstMismatch(), -1);
    // In the other rows the script accepts any request, so the mismatch check says nothing about
    // the value. It is read back from the frame that was sent.
    const QByteArray frame = rig.secc->requests().last().bytes;
    DinExiDocument document;
    // The frame begins with the transport header; decoding has to start behind it.
    size_t position = V2gtpHeader::size;
    QCOMPARE(DinCodec::decode(reinterpret_cast<const uint8_t*>(frame.constData()), size_t(frame.size()), &position,
                              &document),
             0);
    QCOMPARE(int(document.V2G_Message.Body.CurrentDemandReq.DC_EVStatus.EVRESSSOC), sent);
}

void tst_PlcComm::currentDemandAnswers_data()
{
    QTest::addColumn<bool>("useIso");
    QTest::addColumn<QString>("answer");
    QTest::addColumn<ErrorCodeString>("result");
    QTest::addColumn<double>("liveVoltage");
    // In the last column 1000.0 means that the limit from the discovery is kept, 500.0 that the
    // answer replaced it. The malfunction row expects 500.0 too: the limits are taken even when
    // the answer is then judged a failure.
    QTest::newRow("DIN limits replaced") << false << "CurrentDemandRes_OK" << ErrorCodeString() << 500.0;
    QTest::newRow("DIN maxima left out keep the last") << false << "CurrentDemandRes_NoMaxima_LimitAchieved"
                                                        << ErrorCodeString() << 1000.0;
    QTest::newRow("ISO maxima left out keep the last") << true << "CurrentDemandRes_NoMaxima_LimitAchieved"
                                                        << ErrorCodeString() << 1000.0;
    QTest::newRow("ISO malfunction") << true << "CurrentDemandRes_Malfunction"
                                     << ErrorCodeString(2, "Charger has malfunctioned!") << 500.0;
}

// The live limits start from a discovery at 1000 V.
void tst_PlcComm::currentDemandAnswers()
{
    QFETCH(bool, useIso);
    QFETCH(QString, answer);
    QFETCH(ErrorCodeString, result);
    QFETCH(double, liveVoltage);
    const QString schema = useIso ? iso : din;
    const QString discovered = useIso ? iso + "ChargeParameterDiscoveryRes_OK_2Tuples"
                                      : din + "ChargeParameterDiscoveryRes_OK_3Entries";
    PlcCommRig rig;
    rig.secc->script(opening(useIso) + QVector<Step>{{"", discovered}, {"", schema + answer}});
    OPEN_SESSION(rig);
    ChargerStatus status;
    QCOMPARE(rig.askStatus([](PlcComm& w, sLambda cb) { w.plcProcessChargeParameterDiscovery(cb); }, status),
             ErrorCodeString());
    // Saved now, because the next askStatus writes into the same status.
    const double discoveredVoltage = status.liveMaxLimitVoltage;
    QCOMPARE(rig.askStatus([](PlcComm& w, sLambda cb) { w.plcMaintainCharge(400, 100, 55, cb); }, status), result);
    // A kept limit is compared with the value the discovery really reported, not with the table's
    // 1000.0, which serves only as a marker here.
    QCOMPARE(status.liveMaxLimitVoltage, liveVoltage == 1000.0 ? discoveredVoltage : liveVoltage);
}

void tst_PlcComm::chargeParameterOngoingKeepsTheLimits()
{
    PlcCommRig rig;
    rig.secc->script(opening(false) + QVector<Step>{{din + "ChargeParameterDiscoveryReq", din + "ChargeParameterDiscoveryRes_Ongoing"}});
    OPEN_SESSION(rig);
    ErrorCodeString result;
    ChargerStatus status;
    // The step and the reading of the status run in one job on the worker's thread, so no other
    // request can come between them and the status is the one this exchange left.
    rig.onWorker([&] {
        result = rig.plc->controller().processChargeParameterDiscovery();
        status = rig.plc->controller().getChargerStatus();
    });
    QCOMPARE(result, ErrorCodeString(7, "Still processing!"));
    // A busy result does not wipe the limits: they can be read while the step still has to be
    // repeated, and the live maximum equals the original one.
    QCOMPARE(status.origMaxLimitVoltage, 1000.0);
    QCOMPARE(status.origMaxLimitCurrent, 350.0);
    QCOMPARE(status.origMinLimitCurrent, 0.5);
    QCOMPARE(status.liveMaxLimitVoltage, 1000.0);
}

void tst_PlcComm::serviceDiscoveryLearnsTheServiceId()
{
    PlcCommRig rig;
    rig.secc->script(opening(true) + QVector<Step>{{iso + "ServiceDiscoveryReq", iso + "ServiceDiscoveryRes_OK_ServiceID5"},
                                                   {"", iso + "PaymentServiceSelectionRes_FAILED_ServiceSelectionInvalid"}});
    OPEN_SESSION(rig);
    QCOMPARE(rig.ask([](PlcComm& w, eLambda cb) { w.plcProcessServiceDiscovery(cb); }), ErrorCodeString());
    // The charger refuses the selection, which does no harm to the test: the request has been sent
    // and kept by then, and its content is what is checked further down.
    QCOMPARE(rig.ask([](PlcComm& w, eLambda cb) { w.plcProcessServicePaymentSelection(cb); }),
             ErrorCodeString(2, "Failed to get OK response!"));
    // The vector's answer as our codec reads it, and the service chosen from it.
    const QByteArray answer = rig.secc->frame(iso + "ServiceDiscoveryRes_OK_ServiceID5");
    Iso1EXIDocument document;
    size_t position = V2gtpHeader::size;
    QCOMPARE(Iso1Codec::decode(reinterpret_cast<const uint8_t*>(answer.constData()), size_t(answer.size()), &position,
                               &document),
             0);
    // This refers into the document, which the second decode below overwrites, so the checks on
    // the service have to come before it.
    const Iso1ChargeServiceType& service = document.V2G_Message.Body.ServiceDiscoveryRes.ChargeService;
    // The codec's strings are arrays with a separate length, so the length bounds the copy and no
    // terminator is looked for.
    auto text = [](const auto& exiString) {
        QString s;
        for (size_t i = 0; i < exiString.charactersLen; ++i)
            s.append(QChar(exiString.characters[i]));
        return s;
    };
    QCOMPARE(int(service.ServiceID), 5);
    QCOMPARE(text(service.ServiceName), QString("DC_Charging"));
    QCOMPARE(text(service.ServiceScope), QString("public"));
    const QByteArray selection = rig.secc->requests().last().bytes;
    // The first decode moved the position on; it must be set back to the start of the payload for
    // the second frame.
    position = V2gtpHeader::size;
    QCOMPARE(Iso1Codec::decode(reinterpret_cast<const uint8_t*>(selection.constData()), size_t(selection.size()),
                               &position, &document),
             0);
    // The identifier the charger offered must come back in the selection; a fixed default would
    // show here as another number.
    QCOMPARE(int(document.V2G_Message.Body.PaymentServiceSelectionReq.SelectedServiceList.SelectedService.array[0].ServiceID),
             5);
}

void tst_PlcComm::forceStopEndsEndlessAuthorization()
{
    PlcCommRig rig;
    // A count of -1 never reaches zero, so this step stays in the script and answers each
    // authorisation request with ongoing.
    rig.secc->script(opening(true) + QVector<Step>{{iso + "AuthorizationReq", iso + "AuthorizationRes_Ongoing", -1}});
    OPEN_SESSION(rig);
    ErrorCodeString answer(-1, "no answer");
    bool answered = false;
    // Sent without waiting: no answer comes before the stop, and ask() would hold the test up for
    // its whole 30 seconds.
    rig.requester.request([&rig, &answer, &answered] {
        rig.plc->plcProcessContractAuthentication([&](ErrorCodeString result) {
            answer = result;
            answered = true;
        });
    });
    // Past the bounded steps' 400 attempts: authorisation has no limit.
    QTRY_VERIFY(rig.secc->requests().size() > 2 + PlcRetryLoop::maxAttempts + 10);
    // Called straight from the test's thread and not queued through the requester, since the
    // worker is still busy with the authorisation it is meant to end.
    rig.plc->plcForceStop();
    const int sentAtStop = rig.secc->requests().size();
    QTRY_VERIFY(answered);
    // Code 2 with this text has to replace the initial -1, so the stopped slot still answers its
    // caller and does not just fall silent.
    QCOMPARE(answer, ErrorCodeString(2, "Forced to cancel communication!"));
    // The exchange under way and at most the next one.
    QVERIFY(rig.secc->requests().size() <= sentAtStop + 2);
    // The repeated requests, well over 400 of them, must all equal the same vector.
    QCOMPARE(rig.secc->firstMismatch(), -1);
}

ORVANE_TEST_GUILESS_MAIN(tst_PlcComm)
#include "tst_PlcComm.moc"
