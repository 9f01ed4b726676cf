/*
 * Plays scripted charging sessions from protocol handshake to session stop and checks both ends of
 * the talk. A SeccDoubleRig is loaded with the expected requests and the answers to give, then a
 * PlcCommRig calls the worker's slots in protocol order and compares the error code or
 * ChargerStatus that comes back. Afterwards the requests the double recorded are counted, its
 * mismatches must be empty, and chosen requests are decoded to check their fields. The order of
 * slot calls must follow the order of script steps, and the indices into the recorded requests
 * depend on both.
 */
#include "drivers/exi/DinCodec.h"
#include "drivers/exi/Iso1Codec.h"
#include "drivers/exi/PhysicalValue.h"
#include "helpers/TestRegistry.h"
#include "plc/helpers/PlcCommRig.h"
#include "plc/helpers/SeccDoubleRig.h"

#include <QJsonArray>
#include <QTest>

namespace {
// A request the vectors do not hold, as the double captured it, decoded by
// our codec; the caller compares the fields with what the session sends.
template<class Document, class Codec>
bool decodeCaptured(const QJsonObject& seen, Document& document, Codec decode)
{
    // The capture is the whole V2G transfer frame, so decoding starts behind its 8-byte header.
    // The size passed on is that of the full frame, because position counts from the frame's
    // start. A missing "hex" value gives an empty frame, which fails the length test below, and
    // decode is then not called.
    const QByteArray frame = QByteArray::fromHex(seen.value("hex").toString().toLatin1());
    size_t position = 8;
    return frame.size() > 8
           && decode(reinterpret_cast<const uint8_t*>(frame.constData()), size_t(frame.size()), &position, &document)
                  == 0;
}

bool decodeDin(const QJsonObject& seen, DinExiDocument& document)
{
    return decodeCaptured(seen, document, &DinCodec::decode);
}

bool decodeIso(const QJsonObject& seen, Iso1EXIDocument& document)
{
    return decodeCaptured(seen, document, &Iso1Codec::decode);
}

// Uses the length carried in the id and not the array size of 8, so a four-byte id gives eight hex
// digits and any padding would show up in the comparison.
QByteArray sessionIdOf(const ExiBytes<8>& id)
{
    return QByteArray(reinterpret_cast<const char*>(id.bytes), id.bytesLen).toHex();
}
}

// Whole DIN 70121 and ISO 15118-2 sessions through the power-line worker's
// slots, on the real sockets, against the SECC double over a veth pair.
class tst_PlcSessionOverVeth : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void dinSession();
    void isoSession();
    void isoShortSessionIdEchoed();

private:
    // Runs the opening steps every session shares, through the slots.
    static void open(PlcCommRig& plc, bool din, bool iso);
};

void tst_PlcSessionOverVeth::initTestCase()
{
    SECC_DOUBLE_REQUIRED();
}

// The order matters: plcInit sets the limits and the protocols to offer, discovery finds the
// charger, and the handshake then needs that connection. On return the worker is ready for
// plcProcessSessionSetup.
void tst_PlcSessionOverVeth::open(PlcCommRig& plc, bool din, bool iso)
{
    QVERIFY(plc.started);
    // 500 V, 200 A and 100000 W are the vehicle's own limits; dinSession finds them again in the
    // current demand request. The din and iso flags decide which protocols the handshake offers,
    // so they must agree with the handshake request named in the script.
    QCOMPARE(plc.ask([=](PlcComm& w, eLambda cb) { w.plcInit(500, 200, 100000, din, iso, false, cb); }),
             ErrorCodeString());
    QCOMPARE(plc.ask([](PlcComm& w, eLambda cb) { w.plcSeccDiscovery(cb); }), ErrorCodeString());
    QCOMPARE(plc.ask([](PlcComm& w, eLambda cb) { w.plcProcessSupportedAppProtocol(cb); }), ErrorCodeString());
}

void tst_PlcSessionOverVeth::dinSession()
{
    const QString din = "din70121/";
    SeccDoubleRig rig;
    // Steps are consumed in order. An empty request name leaves that request uncompared, for those
    // decoded by hand at the end of the test, and a third argument repeats the step. The handshake
    // offers both protocols and the charger picks DIN.
    const QString reason = rig.start(SeccDoubleRig::script("ok", QJsonArray{
                      SeccDoubleRig::step("appHandshake/supportedAppProtocolReq_DIN_ISO",
                                  "appHandshake/supportedAppProtocolRes_OK_DIN"),
                      SeccDoubleRig::step(din + "SessionSetupReq", din + "SessionSetupRes_OK_NewSessionEstablished"),
                      SeccDoubleRig::step("", din + "ServiceDiscoveryRes_OK"),
                      SeccDoubleRig::step(din + "ServicePaymentSelectionReq", din + "ServicePaymentSelectionRes_OK"),
                      SeccDoubleRig::step(din + "ContractAuthenticationReq", din + "ContractAuthenticationRes_Ongoing", 2),
                      SeccDoubleRig::step(din + "ContractAuthenticationReq", din + "ContractAuthenticationRes_Finished"),
                      SeccDoubleRig::step(din + "ChargeParameterDiscoveryReq", din + "ChargeParameterDiscoveryRes_OK"),
                      SeccDoubleRig::step("", din + "CableCheckRes_Finished"),
                      SeccDoubleRig::step(din + "PreChargeReq", din + "PreChargeRes_379V"),
                      SeccDoubleRig::step(din + "PreChargeReq", din + "PreChargeRes_380V"),
                      SeccDoubleRig::step("", din + "PowerDeliveryRes_OK_Ready"),
                      SeccDoubleRig::step("", din + "CurrentDemandRes_OK"),
                      SeccDoubleRig::step(din + "CurrentDemandReq", din + "CurrentDemandRes_OK"),
                      SeccDoubleRig::step(din + "PowerDeliveryReq_Stop", din + "PowerDeliveryRes_OK_Shutdown"),
                      SeccDoubleRig::step(din + "WeldingDetectionReq", din + "WeldingDetectionRes_OK"),
                      SeccDoubleRig::step(din + "SessionStopReq", din + "SessionStopRes_FAILED"),
                  }));
    // start() returns the reason for a failure, so an empty string means the double is running.
    // This is checked before the worker tries to find it.
    QVERIFY2(reason.isEmpty(), qPrintable(reason));
    PlcCommRig plc(PlcCommRig::Real);
    open(plc, true, true);
    ChargerStatus status;
    QCOMPARE(plc.ask([](PlcComm& w, eLambda cb) { w.plcProcessSessionSetup(cb); }), ErrorCodeString());
    QCOMPARE(plc.ask([](PlcComm& w, eLambda cb) { w.plcProcessServiceDiscovery(cb); }), ErrorCodeString());
    QCOMPARE(plc.ask([](PlcComm& w, eLambda cb) { w.plcProcessServicePaymentSelection(cb); }), ErrorCodeString());
    // One slot call covers the whole polling: two Ongoing answers and one Finished make three
    // requests, numbers 4 to 6 counted from zero.
    QCOMPARE(plc.ask([](PlcComm& w, eLambda cb) { w.plcProcessContractAuthentication(cb); }), ErrorCodeString());
    QCOMPARE(plc.askStatus([](PlcComm& w, sLambda cb) { w.plcProcessChargeParameterDiscovery(cb); }, status),
             ErrorCodeString());
    QCOMPARE(status.appProtocol, QString("DIN 70121"));
    QCOMPARE(status.origMaxLimitVoltage, 500.0);
    QCOMPARE(status.origMaxLimitCurrent, 200.0);
    QCOMPARE(status.origMaxLimitPower, 50000.0);
    QCOMPARE(status.origMinLimitVoltage, 150.0);
    QCOMPARE(status.liveMaxLimitVoltage, 500.0);
    QCOMPARE(plc.ask([](PlcComm& w, eLambda cb) { w.plcCableCheck(cb); }), ErrorCodeString());
    // The two scripted answers sit on either side of the accepted gap to the 400 V target: 379 V
    // is 21 V short and causes another request, 380 V is 20 V short and ends the pre-charge.
    QCOMPARE(plc.ask([](PlcComm& w, eLambda cb) { w.plcPreCharge(400, 0, cb); }), ErrorCodeString());
    QCOMPARE(plc.askStatus([](PlcComm& w, sLambda cb) { w.plcStartCharge(400, 100, cb); }, status), ErrorCodeString());
    QCOMPARE(plc.askStatus([](PlcComm& w, sLambda cb) { w.plcMaintainCharge(400, 100, 55, cb); }, status),
             ErrorCodeString());
    QCOMPARE(status.liveMaxLimitPower, 50000.0);
    QCOMPARE(plc.ask([](PlcComm& w, eLambda cb) { w.plcStopCharge(cb); }), ErrorCodeString());
    QCOMPARE(plc.ask([](PlcComm& w, eLambda cb) { w.plcWeldingDetection(cb); }), ErrorCodeString());
    // The scripted FAILED answer must reach the caller as an error, and the checks below show that
    // the session then still counts as open.
    QCOMPARE(plc.ask([](PlcComm& w, eLambda cb) { w.plcStopSession(cb); }),
             ErrorCodeString(2, "Failed to get OK response!"));
    // Starts as the opposite of the expected value, so the check cannot pass unless the lambda has
    // run and read the controller.
    bool inSession = false;
    plc.onWorker([&] { inSession = plc.plc->controller().isInSession(); });
    QVERIFY(inSession);
    QCOMPARE(plc.ask([](PlcComm& w, eLambda cb) { w.plcCloseSockets(cb); }), ErrorCodeString());
    QVERIFY(!rig.event("closed").isEmpty());

    const QList<QJsonObject> requests = rig.eventsNamed("request");
    // The 16 script steps give 17 requests because the first authorization step is answered twice.
    // A retry too many or too few in any slot changes this number.
    QCOMPARE(requests.size(), 17);
    QVERIFY2(rig.mismatches().isEmpty(), qPrintable(rig.mismatches().join('\n')));

    // The requests no vector holds, read back with our codec.
    DinExiDocument document;
    // Counted from zero: handshake 0, session setup 1, service discovery 2. The id checked next is
    // the one the charger gave in its setup answer, which the worker has to repeat in the header.
    QVERIFY(decodeDin(requests[2], document));
    QCOMPARE(sessionIdOf(document.V2G_Message.Header.SessionID), QByteArray("3f9a01c4e2b75d60"));
    // This and the later references point into the one document that every decode below writes to,
    // so their fields have to be read before the next decodeDin.
    const DinServiceDiscoveryReqType& discovery = document.V2G_Message.Body.ServiceDiscoveryReq;
    QVERIFY(document.V2G_Message.Body.ServiceDiscoveryReq_isUsed);
    QVERIFY(discovery.ServiceCategory_isUsed && discovery.ServiceCategory == DinServiceCategoryType::EVCharging);
    QVERIFY(!discovery.ServiceScope_isUsed);

    // Index 8 follows payment selection at 3, the three authorization requests at 4 to 6 and
    // charge parameters at 7. Changing a repeat count in the script shifts this index and the
    // later ones.
    QVERIFY(decodeDin(requests[8], document));
    QVERIFY(document.V2G_Message.Body.CableCheckReq_isUsed);
    const DinDC_EVStatusType& cable = document.V2G_Message.Body.CableCheckReq.DC_EVStatus;
    QVERIFY(cable.EVReady && cable.EVErrorCode == DinDC_EVErrorCodeType::NO_ERROR && cable.EVRESSSOC == 20);
    QVERIFY(!cable.EVCabinConditioning_isUsed && !cable.EVRESSConditioning_isUsed);

    // Cable check at 8 and the two pre-charge requests at 9 and 10 put the start of power delivery
    // at 11.
    QVERIFY(decodeDin(requests[11], document));
    QVERIFY(document.V2G_Message.Body.PowerDeliveryReq_isUsed);
    const DinPowerDeliveryReqType& start = document.V2G_Message.Body.PowerDeliveryReq;
    QVERIFY(start.ReadyToChargeState && !start.ChargingProfile_isUsed && start.DC_EVPowerDeliveryParameter_isUsed);
    const DinDC_EVPowerDeliveryParameterType& delivery = start.DC_EVPowerDeliveryParameter;
    QVERIFY(delivery.DC_EVStatus.EVReady && delivery.DC_EVStatus.EVRESSSOC == 20);
    QVERIFY(delivery.BulkChargingComplete_isUsed && !delivery.BulkChargingComplete && !delivery.ChargingComplete);

    QVERIFY(decodeDin(requests[12], document));
    QVERIFY(document.V2G_Message.Body.CurrentDemandReq_isUsed);
    const DinCurrentDemandReqType& demand = document.V2G_Message.Body.CurrentDemandReq;
    // This is the first of two current demands. It still reports a charge level of 20, not the 55
    // passed to plcMaintainCharge.
    QCOMPARE(int(demand.DC_EVStatus.EVRESSSOC), 20);
    QVERIFY(demand.DC_EVStatus.EVReady);
    QCOMPARE(PhysicalValue::toDouble(demand.EVTargetVoltage), 400.0);
    QCOMPARE(PhysicalValue::toDouble(demand.EVTargetCurrent), 100.0);
    QCOMPARE(PhysicalValue::toDouble(demand.EVMaximumVoltageLimit), 500.0);
    QCOMPARE(PhysicalValue::toDouble(demand.EVMaximumCurrentLimit), 200.0);
    // 100 with multiplier 3 is 100 × 10³ = 100000 W, the limit given to plcInit. The plain number
    // would not fit the signed 16-bit Value, so both parts are checked.
    QCOMPARE(int(demand.EVMaximumPowerLimit.Value), 100);
    QCOMPARE(int(demand.EVMaximumPowerLimit.Multiplier), 3);
    QVERIFY(demand.EVMaximumVoltageLimit_isUsed && demand.EVMaximumCurrentLimit_isUsed
            && demand.EVMaximumPowerLimit_isUsed);
    QVERIFY(!demand.ChargingComplete && !demand.BulkChargingComplete_isUsed);
    QVERIFY(!demand.RemainingTimeToFullSoC_isUsed && !demand.RemainingTimeToBulkSoC_isUsed);
}

void tst_PlcSessionOverVeth::isoSession()
{
    const QString iso = "iso15118-2/";
    SeccDoubleRig rig;
    // Here the worker offers ISO alone and the charger accepts with a minor version deviation,
    // which must count as agreement. FAILED answers are placed at payment selection, at the first
    // stop request and throughout welding detection, to show how differently the slots treat them.
    const QString reason = rig.start(SeccDoubleRig::script("ok", QJsonArray{
                      SeccDoubleRig::step("appHandshake/supportedAppProtocolReq_ISO_only",
                                  "appHandshake/supportedAppProtocolRes_MinorDeviation_ISO"),
                      SeccDoubleRig::step(iso + "SessionSetupReq", iso + "SessionSetupRes_OK_NewSessionEstablished"),
                      SeccDoubleRig::step(iso + "ServiceDiscoveryReq", iso + "ServiceDiscoveryRes_OK"),
                      SeccDoubleRig::step(iso + "PaymentServiceSelectionReq",
                                  iso + "PaymentServiceSelectionRes_FAILED_ServiceSelectionInvalid"),
                      SeccDoubleRig::step(iso + "AuthorizationReq", iso + "AuthorizationRes_Ongoing", 3),
                      SeccDoubleRig::step(iso + "AuthorizationReq", iso + "AuthorizationRes_Finished"),
                      SeccDoubleRig::step(iso + "ChargeParameterDiscoveryReq", iso + "ChargeParameterDiscoveryRes_OK"),
                      SeccDoubleRig::step(iso + "CableCheckReq", iso + "CableCheckRes_Ongoing"),
                      SeccDoubleRig::step(iso + "CableCheckReq", iso + "CableCheckRes_Finished"),
                      SeccDoubleRig::step(iso + "PreChargeReq", iso + "PreChargeRes_370V"),
                      SeccDoubleRig::step(iso + "PreChargeReq", iso + "PreChargeRes_385V"),
                      SeccDoubleRig::step(iso + "PowerDeliveryReq_Start", iso + "PowerDeliveryRes_OK_Ready"),
                      SeccDoubleRig::step("", iso + "CurrentDemandRes_OK"),
                      SeccDoubleRig::step(iso + "CurrentDemandReq", iso + "CurrentDemandRes_OK"),
                      SeccDoubleRig::step(iso + "PowerDeliveryReq_Stop", iso + "PowerDeliveryRes_FAILED"),
                      SeccDoubleRig::step(iso + "PowerDeliveryReq_Stop", iso + "PowerDeliveryRes_OK_Shutdown"),
                      SeccDoubleRig::step(iso + "WeldingDetectionReq", iso + "WeldingDetectionRes_FAILED", 400),
                      SeccDoubleRig::step(iso + "SessionStopReq", iso + "SessionStopRes_OK"),
                  }));
    QVERIFY2(reason.isEmpty(), qPrintable(reason));
    PlcCommRig plc(PlcCommRig::Real);
    open(plc, false, true);
    ChargerStatus status;
    QCOMPARE(plc.ask([](PlcComm& w, eLambda cb) { w.plcProcessSessionSetup(cb); }), ErrorCodeString());
    QCOMPARE(plc.ask([](PlcComm& w, eLambda cb) { w.plcProcessServiceDiscovery(cb); }), ErrorCodeString());
    // The refusal is reported to the caller, but the worker stays usable: the next slot carries on
    // with authorization in the same session.
    QCOMPARE(plc.ask([](PlcComm& w, eLambda cb) { w.plcProcessServicePaymentSelection(cb); }),
             ErrorCodeString(2, "Failed to get OK response!"));
    QCOMPARE(plc.ask([](PlcComm& w, eLambda cb) { w.plcProcessContractAuthentication(cb); }), ErrorCodeString());
    QCOMPARE(plc.askStatus([](PlcComm& w, sLambda cb) { w.plcProcessChargeParameterDiscovery(cb); }, status),
             ErrorCodeString());
    QCOMPARE(status.appProtocol, QString("ISO 15118"));
    QCOMPARE(status.origMaxLimitVoltage, 500.0);
    QCOMPARE(status.origMaxLimitPower, 50000.0);
    // The Ongoing answer is handled inside the slot, which asks again and returns after Finished,
    // so two requests belong to this call.
    QCOMPARE(plc.ask([](PlcComm& w, eLambda cb) { w.plcCableCheck(cb); }), ErrorCodeString());
    // 370 V is 30 V below the target and is asked again; 385 V is 15 V below and ends the
    // pre-charge.
    QCOMPARE(plc.ask([](PlcComm& w, eLambda cb) { w.plcPreCharge(400, 0, cb); }), ErrorCodeString());
    QCOMPARE(plc.askStatus([](PlcComm& w, sLambda cb) { w.plcStartCharge(400, 100, cb); }, status), ErrorCodeString());
    QCOMPARE(plc.askStatus([](PlcComm& w, sLambda cb) { w.plcMaintainCharge(400, 100, 55, cb); }, status),
             ErrorCodeString());
    QCOMPARE(status.liveMaxLimitCurrent, 200.0);
    // The first stop request is answered FAILED and the second OK. The slot repeats the request by
    // itself and reports success, unlike payment selection, where one FAILED is already the
    // result.
    QCOMPARE(plc.ask([](PlcComm& w, eLambda cb) { w.plcStopCharge(cb); }), ErrorCodeString());
    // A charger still welding-checking after 400 attempts is a time-out, not a success.
    QCOMPARE(plc.ask([](PlcComm& w, eLambda cb) { w.plcWeldingDetection(cb); }),
             ErrorCodeString(2, "Timed out trying to detect welding!"));
    // The welding time-out does not block the regular end: the stop request still goes out, and
    // its OK answer closes the session, as the flag below confirms.
    QCOMPARE(plc.ask([](PlcComm& w, eLambda cb) { w.plcStopSession(cb); }), ErrorCodeString());
    // Starts at true for the same reason as in dinSession: the expected value is now false, so an
    // unread flag would fail the check.
    bool inSession = true;
    plc.onWorker([&] { inSession = plc.plc->controller().isInSession(); });
    QVERIFY(!inSession);

    const QList<QJsonObject> requests = rig.eventsNamed("request");
    // 400 welding requests plus 19 others: handshake, setup, discovery, payment, four
    // authorizations, charge parameters, two cable checks, two pre-charges, power start, two
    // current demands, two power stops and session stop.
    QCOMPARE(requests.size(), 419);
    QVERIFY2(rig.mismatches().isEmpty(), qPrintable(rig.mismatches().join('\n')));
    Iso1EXIDocument document;
    // The four authorizations take 4 to 7, charge parameters 8, cable check 9 and 10, pre-charge
    // 11 and 12, and power start 13, so the first current demand is number 14.
    QVERIFY(decodeIso(requests[14], document));
    QVERIFY(document.V2G_Message.Body.CurrentDemandReq_isUsed);
    const Iso1CurrentDemandReqType& demand = document.V2G_Message.Body.CurrentDemandReq;
    QCOMPARE(int(demand.DC_EVStatus.EVRESSSOC), 20);
    QCOMPARE(int(demand.EVTargetVoltage.Value), 400);
    QCOMPARE(int(demand.EVTargetCurrent.Value), 100);
    // The ISO request sends BulkChargingComplete as an explicit false, whereas the DIN current
    // demand leaves the field out.
    QVERIFY(demand.BulkChargingComplete_isUsed && !demand.BulkChargingComplete && !demand.ChargingComplete);
    QCOMPARE(sessionIdOf(document.V2G_Message.Header.SessionID), QByteArray("a5c3e1f0b2d49687"));
}

// A session id may be shorter than eight bytes, and the charger must get back exactly what it
// assigned. Both protocols are offered this time and the charger picks ISO.
void tst_PlcSessionOverVeth::isoShortSessionIdEchoed()
{
    const QString iso = "iso15118-2/";
    SeccDoubleRig rig;
    // The discovery request is left uncompared: the vector matched in isoSession belongs to a
    // session with an eight-byte id and cannot equal a request carrying four bytes.
    const QString reason = rig.start(SeccDoubleRig::script("ok", QJsonArray{
                      SeccDoubleRig::step("appHandshake/supportedAppProtocolReq_DIN_ISO",
                                  "appHandshake/supportedAppProtocolRes_MinorDeviation_ISO"),
                      SeccDoubleRig::step(iso + "SessionSetupReq", iso + "SessionSetupRes_OK_SessionID4"),
                      SeccDoubleRig::step("", iso + "ServiceDiscoveryRes_OK"),
                  }));
    QVERIFY2(reason.isEmpty(), qPrintable(reason));
    PlcCommRig plc(PlcCommRig::Real);
    open(plc, true, true);
    QCOMPARE(plc.ask([](PlcComm& w, eLambda cb) { w.plcProcessSessionSetup(cb); }), ErrorCodeString());
    QCOMPARE(plc.ask([](PlcComm& w, eLambda cb) { w.plcProcessServiceDiscovery(cb); }), ErrorCodeString());
    const QList<QJsonObject> requests = rig.eventsNamed("request");
    QCOMPARE(requests.size(), 3);
    Iso1EXIDocument document;
    // Request 2 is the first one sent after the setup answer, hence the first that can carry the
    // assigned id.
    QVERIFY(decodeIso(requests[2], document));
    // The four bytes the charger gave, not padded to eight.
    QCOMPARE(sessionIdOf(document.V2G_Message.Header.SessionID), QByteArray("deadbeef"));
    QVERIFY(document.V2G_Message.Body.ServiceDiscoveryReq_isUsed);
}

ORVANE_TEST_GUILESS_MAIN(tst_PlcSessionOverVeth)
#include "tst_PlcSessionOverVeth.moc"
