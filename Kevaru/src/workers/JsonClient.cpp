/*
 * Parses the field tester's own JSON commands and turns them into signals, status answers or
 * direct writes to the probe memory and relays. Each uniqueParse method returns true once it has
 * dealt with the command, even if the answer was a refusal, and false, or the base class's
 * verdict, when the command is not its own. A command refused for its fields is answered under its
 * uuid and emits nothing. Signals that carry statusReply leave the answer to whoever receives
 * them.
 */
#include "workers/JsonClient.h"

#include "Linux/drivers/JsonRequestKeys.h"
#include "drivers/CtBoardRelayController.h"
#include "drivers/ProbeEeprom.h"
#include "workers/KevaruVersion.h"

#include <QJsonArray>

const QString JsonClient::dbPath = QStringLiteral("/home/root/Kevaru/Kevaru.db");
const QString JsonClient::specialWavesFolder = QStringLiteral("/home/root//Kevaru//special_waves/");

JsonClient::JsonClient(QTcpSocket* socket, std::shared_ptr<KevaruClientRecords> records,
                       const JsonClientSettings& settings)
    : RecordsJsonClient(dbPath, socket, std::move(records), settings)
{
    serveWaveformFolder(specialWavesFolder);
}

bool JsonClient::uniqueParseRunCommand(const QJsonObject& jsonObj, const QString& uuid)
{
    if (jsonObj.value(QStringLiteral("mode")).toString() != QLatin1String("pulseAlignMode"))
        return false;
    // The second check runs only if the first passed, so the reply names the first field found
    // wrong.
    ErrorCodeString wrong = isString(jsonObj, QStringLiteral("wfgSetupName"));
    if (wrong.errorCode == ERR_NONE)
        wrong = isObject(jsonObj, QStringLiteral("waveformSetup"));
    if (wrong.errorCode != ERR_NONE) {
        respond(wrong, uuid);
        return true;
    }
    emit startPulseAlignReq(jsonObj.value(QStringLiteral("wfgSetupName")).toString(),
                            WfgSetup(jsonObj.value(QStringLiteral("waveformSetup"))), statusReply(uuid));
    return true;
}

// The prompts only the field tester opens; each answer is taken under two
// names, as the base's are ("multiOption" and "multiOptionReply").
bool JsonClient::uniqueParseWaitStateCommand(const QJsonObject& jsonObj, const QString& uuid)
{
    QString type = jsonObj.value(QStringLiteral("type")).toString();
    // Both spellings reduce to one: "multiOptionReply" loses its last five letters and becomes
    // "multiOption".
    if (type.endsWith(QLatin1String("Reply")))
        type.chop(5);
    if (type == QLatin1String("multiOption")) {
        const ErrorCodeString wrong = isInteger(jsonObj, QStringLiteral("response"));
        if (wrong.errorCode != ERR_NONE)
            respond(wrong, uuid);
        else if (!refusedWithoutReceiver(&JsonClient::multiOptionResponse, uuid))
            emit multiOptionResponse(jsonObj.value(QStringLiteral("response")).toInt(), statusReply(uuid));
        return true;
    }
    if (type != QLatin1String("ratioVerification"))
        return false;
    // All four are type-checked first, since toInt and toBool would quietly turn a missing or
    // mistyped value into 0 or false.
    const ErrorCodeString wrong = checkKeys(jsonObj, {{"reply", &isInteger}, {"primary", &isInteger},
                                                  {"secondary", &isInteger}, {"copyToAll", &isBool}});
    if (wrong.errorCode != ERR_NONE) {
        respond(wrong, uuid);
        return true;
    }
    // Checked before the emit because a signal with nothing connected does nothing, and the client
    // would get no reply.
    if (refusedWithoutReceiver(&JsonClient::ratioVerificationResponse, uuid))
        return true;
    emit ratioVerificationResponse(jsonObj.value(QStringLiteral("reply")).toInt(),
                                   jsonObj.value(QStringLiteral("primary")).toInt(),
                                   jsonObj.value(QStringLiteral("secondary")).toInt(),
                                   jsonObj.value(QStringLiteral("copyToAll")).toBool(), statusReply(uuid));
    return true;
}

bool JsonClient::uniqueParseGetCommand(const QJsonObject& jsonObj, const QString& uuid)
{
    // Built once and shared by later calls; the lambdas hold no state and read the status they are
    // handed, so answers stay current.
    static const StatusViews views{
        {QStringLiteral("metrology"), [](const KevaruStatus& s) { return s.metResultsFd.toJsonVal(); }},
        {QStringLiteral("activeSequence"), [](const KevaruStatus& s) { return s.sequence.toJsonVal(); }},
        {QStringLiteral("sequenceResults"), [](const KevaruStatus& s) { return s.stationSequenceResults.toJsonVal(); }},
    };
    // The base is asked only when no view here matches, so a name in this table takes precedence
    // over the same name there.
    return answerStatusView(views, jsonObj, uuid) || RecordsJsonClient::uniqueParseGetCommand(jsonObj, uuid);
}

bool JsonClient::uniqueParseSetCommand(const QJsonObject& jsonObj, const QString& uuid)
{
    const QString type = jsonObj.value(QStringLiteral("type")).toString();
    if (type == QLatin1String("station")) {
        const ErrorCodeString wrong = isObject(jsonObj, QStringLiteral("station"));
        if (wrong.errorCode != ERR_NONE)
            respond(wrong, uuid);
        else
            emit setStationReq(MeterStation(jsonObj.value(QStringLiteral("station"))), statusReply(uuid));
        return true;
    }
    if (type == QLatin1String("passFailAdmittanceTestResultReq"))
        return passFailRequest(jsonObj, uuid, true);
    if (type == QLatin1String("passFailBurdenRatioTestResultReq"))
        return passFailRequest(jsonObj, uuid, false);
    if (type == QLatin1String("setProbeRangeCalibration")) {
        // Three probe inputs; a phase or range cut to 8 bits would name another.
        JsonRequestKeys keys(jsonObj);
        const qint32 phase = keys.integer(QStringLiteral("phase"), 0, 2);
        const qint32 range = keys.integer(QStringLiteral("probeRange"), 0, 255);
        // Both reads are judged together here, before either value is cut to quint8; phase 3 or
        // range 256 is refused.
        if (keys.refused()) {
            respond(keys.refusal(), uuid);
            return true;
        }
        // This signal numbers the probe inputs from 6: phase 0 becomes 6 and phase 2 becomes 8. It
        // carries no reply callback, so the answer below confirms that the request was accepted,
        // not that the range was applied.
        emit setPhaseProbeRange(quint8(6 + phase), quint8(range));
        respond(ErrorCodeString(), uuid);
        return true;
    }
    return RecordsJsonClient::uniqueParseSetCommand(jsonObj, uuid);
}

// Shared by both pass/fail commands, which differ in one field: the admittance verdict is given as
// passed, the burden and ratio one as a multiplier of the accuracy class. The result is always
// true, since the caller has already matched the type.
bool JsonClient::passFailRequest(const QJsonObject& jsonObj, const QString& uuid, bool admittance)
{
    const ErrorCodeString wrong =
        admittance ? checkKeys(jsonObj, {{"index", &isInteger}, {"iteration", &isInteger}, {"phase", &isInteger},
                                     {"passed", &isBool}})
                   : checkKeys(jsonObj, {{"index", &isInteger}, {"iteration", &isInteger}, {"phase", &isInteger},
                                     {"accClassMultiplier", &isDouble}});
    if (wrong.errorCode != ERR_NONE) {
        respond(wrong, uuid);
        return true;
    }
    // Read through double into 64 bits so that an oversized number survives to the range checks.
    // toInt would return 0 for a value such as 5000000000, and as a phase that would pass for
    // phase A.
    const qint64 index = qint64(jsonObj.value(QStringLiteral("index")).toDouble());
    const qint64 iteration = qint64(jsonObj.value(QStringLiteral("iteration")).toDouble());
    const qint64 phase = qint64(jsonObj.value(QStringLiteral("phase")).toDouble());
    // Cut to 8 bits, 256 would name phase A's or iteration 0's result.
    if (phase < 0 || phase > 2) {
        respond(ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Invalid phase")), uuid);
        return true;
    }
    if (iteration < 0 || iteration > 255) {
        respond(ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Invalid iteration")), uuid);
        return true;
    }
    if (admittance)
        emit passFailAdmittanceTestResultReq(qint32(index), qint32(iteration), quint8(phase),
                                             jsonObj.value(QStringLiteral("passed")).toBool(), statusReply(uuid));
    else
        emit passFailBurdenRatioTestResultReq(qint32(index), qint32(iteration), quint8(phase),
                                              jsonObj.value(QStringLiteral("accClassMultiplier")).toDouble(),
                                              statusReply(uuid));
    return true;
}

// The calibration starts only emit a request. The set commands hand over to helpers that answer on
// each of their paths, so true is returned here whatever the outcome.
bool JsonClient::uniqueParseElevatedCommand(const QJsonObject& jsonObj, const QString& uuid)
{
    const QString type = jsonObj.value(QStringLiteral("type")).toString();
    // Pairs the reply with the true that marks the command as handled, so a refusal can be sent
    // and returned in one statement.
    const auto reply = [&](const ErrorCodeString& wrong) {
        respond(wrong, uuid);
        return true;
    };
    if (type == QLatin1String("startWfgCalibration")) {
        emit startWfgCalibrationReq(statusReply(uuid));
        return true;
    }
    if (type == QLatin1String("startBurdenCalibration")) {
        emit startBurdenCalibrationReq(statusReply(uuid));
        return true;
    }
    if (type == QLatin1String("startAdmittanceCalibration")) {
        emit startAdmittanceCalibrationReq(statusReply(uuid));
        return true;
    }
    if (type == QLatin1String("getProbeCalibration")) {
        const ErrorCodeString wrong = isInteger(jsonObj, QStringLiteral("phase"));
        if (wrong.errorCode != ERR_NONE)
            return reply(wrong);
        const qint64 phase = qint64(jsonObj.value(QStringLiteral("phase")).toDouble());
        if (phase < 0 || phase > 2)
            return reply(ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Invalid phase")));
        respond(QStringLiteral("calibration"), records->get().status->probes[int(phase)].toJsonVal(), uuid);
        return true;
    }
    if (type == QLatin1String("setProbeCalibration")) {
        setProbeCalibration(jsonObj, uuid);
        return true;
    }
    if (type == QLatin1String("setM4SimChannel")) {
        setM4SimChannel(jsonObj, uuid);
        return true;
    }
    if (type == QLatin1String("setRelayState")) {
        setRelayState(jsonObj, uuid);
        return true;
    }
    return RecordsJsonClient::uniqueParseElevatedCommand(jsonObj, uuid);
}

// Builds the record from the JSON, brings it up to date, checks it and writes it to the probe's
// own memory before announcing it. A failure at any stage is answered and stops there, so a record
// that fails the check is not written.
void JsonClient::setProbeCalibration(const QJsonObject& jsonObj, const QString& uuid)
{
    const ErrorCodeString wrong = checkKeys(jsonObj, {{"phase", &isInteger}, {"calibration", &isObject}});
    if (wrong.errorCode != ERR_NONE)
        return respond(wrong, uuid);
    const qint64 phase = qint64(jsonObj.value(QStringLiteral("phase")).toDouble());
    if (phase < 0 || phase > 2)
        return respond(ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Invalid phase")), uuid);
    ProbeCalStruct_1_1_1 record(jsonObj.value(QStringLiteral("calibration")));
    // Both updates come before the validity check, so the verdict falls on the record in the form
    // that is written, not on what the client sent.
    record.updateCRC16();
    record.updateFromPrevRev();
    if (!record.isStructValid())
        return respond(ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Invalid probe calibration struct")), uuid);
    // Each phase's memory sits two addresses after the one before: phase 2 is at probeAddress + 4.
    ProbeEeprom memory(probeBus, quint8(probeAddress + 2 * phase));
    const ErrorCodeString written = memory.writMemory(record);
    if (written.errorCode != ERR_NONE)
        return respond(written, uuid);
    // Emitted only after the write reported no error, so listeners are not given a calibration
    // that the probe failed to take.
    emit newProbeConnections(quint8(6 + phase), record);
    respond(ErrorCodeString(), uuid);
}

void JsonClient::setRelayState(const QJsonObject& jsonObj, const QString& uuid)
{
    // Relays are moved by command only in idle, where no sequence is relying on their position.
    if (records->get().status->operatingMode != KevaruStatus::ZV_MODE_IDLE)
        return respond(ErrorCodeString(ERR_BUSY, QStringLiteral("Device is busy")), uuid);
    // Only the four states the relay sequencer knows how to step between:
    // any other code would be written to the relays as it came.
    using B = CtBoardFpga;
    JsonRequestKeys keys(jsonObj);
    const auto state = [&keys](const QString& key) {
        return B::RELAY_STATE(keys.oneOf(key, {B::RLY_STATE_CUSTOMER_LOAD, B::RLY_STATE_DRIVE_FROM_LOADBOX,
                                               B::RLY_STATE_TRANSITION, B::RLY_STATE_BURDEN_TEST}));
    };
    const B::RELAY_STATE phaseA = state(QStringLiteral("phaseA"));
    const B::RELAY_STATE phaseB = state(QStringLiteral("phaseB"));
    const B::RELAY_STATE phaseC = state(QStringLiteral("phaseC"));
    const bool burdenRelay = keys.boolean(QStringLiteral("burdenRelay"));
    // The three states and the flag are all read first and refused together, so no relay moves on
    // a partly valid command.
    if (keys.refused())
        return respond(keys.refusal(), uuid);
    CtBoardRelayController relays;
    respond(relays.enterRelayState(phaseA, phaseB, phaseC, burdenRelay), uuid);
}

void JsonClient::setM4SimChannel(const QJsonObject& jsonObj, const QString& uuid)
{
    const ErrorCodeString wrong = isArray(jsonObj, QStringLiteral("harms"));
    if (wrong.errorCode != ERR_NONE)
        return respond(wrong, uuid);
    // Without its channel the waveform would replace channel 0's input.
    JsonRequestKeys keys(jsonObj);
    const qint32 chan = keys.integer(QStringLiteral("chan"), 0, 255);
    const double phase = keys.number(QStringLiteral("phase"));
    const qint32 noiseLevel = keys.integer(QStringLiteral("noiseLevel"));
    if (keys.refused())
        return respond(keys.refusal(), uuid);
    const QJsonArray list = jsonObj.value(QStringLiteral("harms")).toArray();
    MetHarmonics harms;
    // Cleared first because a list of any other length is not copied, and the harmonics then stay
    // at zero.
    harms.fill(Complex());
    if (list.size() == int(harms.size())) {
        for (int k = 0; k < list.size(); ++k)
            harms[k] = Complex(list.at(k));
    }
    emit setSimChannel(quint8(chan), phase, harms, noiseLevel);
    respond(ErrorCodeString(), uuid);
}

// Only a running sequence bars a sync; power save and the other modes allow it.
bool JsonClient::allowsDbSync(const KevaruStatus& status)
{
    return status.operatingMode != KevaruStatus::ZV_MODE_SEQUENCE;
}

bool JsonClient::isIdle(const KevaruStatus& status)
{
    return status.operatingMode == KevaruStatus::ZV_MODE_IDLE;
}

QString JsonClient::softwareName()
{
    return QStringLiteral("Kevaru");
}

// The revision is the program's own, so the snapshot goes unused.
Version JsonClient::softwareRev(const Snapshot&)
{
    return KevaruVersion::software();
}
