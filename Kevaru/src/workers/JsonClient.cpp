#include "workers/JsonClient.h"

#include "Common/drivers/RootPath.h"
#include "Linux/drivers/WaveformFileFolder.h"
#include "drivers/CtBoardRelayController.h"
#include "drivers/ProbeEeprom.h"
#include "workers/KevaruVersion.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>

#include <QPointer>
#include <QHostAddress>
#include <QTcpSocket>

const QString JsonClient::dbPath = QStringLiteral("/home/root/Kevaru/Kevaru.db");
const QString JsonClient::specialWavesFolder = QStringLiteral("/home/root//Kevaru//special_waves/");

JsonClient::JsonClient(QTcpSocket* socket, std::shared_ptr<KevaruClientRecords> records,
                       const JsonClientSettings& settings)
    : I_JsonClient(dbPath, socket, settings), records(std::move(records))
{
}

eLambda JsonClient::replyTo(const QString& uuid)
{
    QPointer<JsonClient> self(this);
    return [self, uuid](const ErrorCodeString& result) {
        if (self)
            self->respond(result, uuid);
    };
}

bool JsonClient::uniqueParseRunCommand(const QJsonObject& jsonObj, const QString& uuid)
{
    if (jsonObj.value(QStringLiteral("mode")).toString() != QLatin1String("pulseAlignMode"))
        return false;
    ErrorCodeString wrong = isString(jsonObj, QStringLiteral("wfgSetupName"));
    if (wrong.errorCode == ERR_NONE)
        wrong = isObject(jsonObj, QStringLiteral("waveformSetup"));
    if (wrong.errorCode != ERR_NONE) {
        respond(wrong, uuid);
        return true;
    }
    emit startPulseAlignReq(jsonObj.value(QStringLiteral("wfgSetupName")).toString(),
                            WfgSetup(jsonObj.value(QStringLiteral("waveformSetup"))), replyTo(uuid));
    return true;
}

// The prompts only the field tester opens; each answer is taken under two
// names, as the base's are ("multiOption" and "multiOptionReply").
bool JsonClient::uniqueParseWaitStateCommand(const QJsonObject& jsonObj, const QString& uuid)
{
    QString type = jsonObj.value(QStringLiteral("type")).toString();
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
    const ErrorCodeString wrong = check(jsonObj, {{"reply", &isInteger}, {"primary", &isInteger},
                                                  {"secondary", &isInteger}, {"copyToAll", &isBool}});
    if (wrong.errorCode != ERR_NONE) {
        respond(wrong, uuid);
        return true;
    }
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
    const QString type = jsonObj.value(QStringLiteral("type")).toString();
    // Polled by every client at the status' own rate: one text per status.
    using StatusView = QJsonValue (*)(const KevaruStatus&);
    static const QHash<QString, StatusView> polled{
        {QStringLiteral("systemStatus"), [](const KevaruStatus& s) { return s.toJsonVal(); }},
        {QStringLiteral("metrology"), [](const KevaruStatus& s) { return s.metResultsFd.toJsonVal(); }},
    };
    const StatusView view = polled.value(type);
    if (view) {
        respondJsonText(type, records->statusText(type, view), uuid);
        return true;
    }
    using Answer = QJsonValue (*)(const KevaruClientRecords::Snapshot&);
    using R = KevaruClientRecords::Snapshot;
    static const QHash<QString, Answer> answers{
        {QStringLiteral("activeSequence"), [](const R& r) { return r.status->sequence.toJsonVal(); }},
        {QStringLiteral("sequenceResults"), [](const R& r) { return r.status->stationSequenceResults.toJsonVal(); }},
        {QStringLiteral("configuration"), [](const R& r) { return r.config->toJsonVal(); }},
        {QStringLiteral("fixedConfig"), [](const R& r) { return r.fixedConfig->toJsonVal(); }},
        {QStringLiteral("userPreferences"), [](const R& r) { return r.prefs->toJsonVal(); }},
    };
    const Answer answer = answers.value(type);
    if (!answer)
        return false;
    respond(type, answer(records->get()), uuid);
    return true;
}

bool JsonClient::uniqueParseSetCommand(const QJsonObject& jsonObj, const QString& uuid)
{
    const QString type = jsonObj.value(QStringLiteral("type")).toString();
    if (type == QLatin1String("station")) {
        const ErrorCodeString wrong = isObject(jsonObj, QStringLiteral("station"));
        if (wrong.errorCode != ERR_NONE)
            respond(wrong, uuid);
        else
            emit setStationReq(MeterStation(jsonObj.value(QStringLiteral("station"))), replyTo(uuid));
        return true;
    }
    if (type == QLatin1String("passFailAdmittanceTestResultReq"))
        return passFailRequest(jsonObj, uuid, true);
    if (type == QLatin1String("passFailBurdenRatioTestResultReq"))
        return passFailRequest(jsonObj, uuid, false);
    if (type == QLatin1String("setProbeRangeCalibration")) {
        const ErrorCodeString wrong = check(jsonObj, {{"phase", &isInteger}, {"probeRange", &isInteger}});
        if (wrong.errorCode != ERR_NONE) {
            respond(wrong, uuid);
            return true;
        }
        const qint64 phase = qint64(jsonObj.value(QStringLiteral("phase")).toDouble());
        emit setPhaseProbeRange(quint8(6 + phase),
                                quint8(qint64(jsonObj.value(QStringLiteral("probeRange")).toDouble())));
        respond(ErrorCodeString(), uuid);
        return true;
    }
    if (type == QLatin1String("userPreferences")) {
        const ErrorCodeString wrong = isObject(jsonObj, QStringLiteral("userPreferences"));
        if (wrong.errorCode != ERR_NONE)
            respond(wrong, uuid);
        else
            emit setUserPreferencesReq(KevaruPreferences1_0_1(jsonObj.value(QStringLiteral("userPreferences"))),
                                       replyTo(uuid));
        return true;
    }
    return false;
}

ErrorCodeString JsonClient::check(
    const QJsonObject& jsonObj,
    std::initializer_list<std::pair<const char*, ErrorCodeString (*)(const QJsonObject&, const QString&)>> keys)
{
    for (const auto& key : keys) {
        const ErrorCodeString wrong = key.second(jsonObj, QLatin1String(key.first));
        if (wrong.errorCode != ERR_NONE)
            return wrong;
    }
    return ErrorCodeString();
}

namespace {
using S = KevaruStatus;
}

bool JsonClient::uniqueParsePacket(const QJsonObject& jsonObj, const QString& uuid)
{
    if (jsonObj.value(QStringLiteral("command")).toString() != QLatin1String("waveforms"))
        return false;
    return parseWaveformsCommand(jsonObj, uuid);
}

bool JsonClient::parseWaveformsCommand(const QJsonObject& jsonObj, const QString& uuid)
{
    ErrorCodeString wrong = isString(jsonObj, QStringLiteral("type"));
    if (wrong.errorCode != ERR_NONE) {
        respond(wrong, uuid);
        return true;
    }
    const QString type = jsonObj.value(QStringLiteral("type")).toString();
    const WaveformFileFolder folder(specialWavesFolder);
    if (type == QLatin1String("getNames")) {
        respond(QStringLiteral("fileNames"), QJsonArray::fromStringList(folder.names()), uuid);
        return true;
    }
    if (type == QLatin1String("read")) {
        wrong = isString(jsonObj, QStringLiteral("waveformName"));
        if (wrong.errorCode != ERR_NONE) {
            respond(wrong, uuid);
            return true;
        }
        QString text;
        const ErrorCodeString read = folder.read(jsonObj.value(QStringLiteral("waveformName")).toString(), &text);
        if (read.errorCode != ERR_NONE)
            respond(read, uuid);
        else
            respond(QStringLiteral("waveform"), text, uuid);
        return true;
    }
    if (type == QLatin1String("write")) {
        wrong = check(jsonObj, {{"waveformName", &isString}, {"waveform", &isString}});
        if (wrong.errorCode != ERR_NONE) {
            respond(wrong, uuid);
            return true;
        }
        const QString name = jsonObj.value(QStringLiteral("waveformName")).toString();
        if (!WaveformFileFolder::isPlainFileName(name)) {
            respond(WaveformFileFolder::absent(name), uuid);
            return true;
        }
        emit saveWaveformFileReq(name, jsonObj.value(QStringLiteral("waveform")).toString().toUtf8(), replyTo(uuid));
        return true;
    }
    respond(ErrorCodeString(ERR_JSON_UNKNWON_TYPE, QStringLiteral("Unknown type")), uuid);
    return true;
}

bool JsonClient::passFailRequest(const QJsonObject& jsonObj, const QString& uuid, bool admittance)
{
    const ErrorCodeString wrong =
        admittance ? check(jsonObj, {{"index", &isInteger}, {"iteration", &isInteger}, {"phase", &isInteger},
                                     {"passed", &isBool}})
                   : check(jsonObj, {{"index", &isInteger}, {"iteration", &isInteger}, {"phase", &isInteger},
                                     {"accClassMultiplier", &isDouble}});
    if (wrong.errorCode != ERR_NONE) {
        respond(wrong, uuid);
        return true;
    }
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
                                             jsonObj.value(QStringLiteral("passed")).toBool(), replyTo(uuid));
    else
        emit passFailBurdenRatioTestResultReq(qint32(index), qint32(iteration), quint8(phase),
                                              jsonObj.value(QStringLiteral("accClassMultiplier")).toDouble(),
                                              replyTo(uuid));
    return true;
}

bool JsonClient::uniqueParseElevatedCommand(const QJsonObject& jsonObj, const QString& uuid)
{
    const QString type = jsonObj.value(QStringLiteral("type")).toString();
    const auto reply = [&](const ErrorCodeString& wrong) {
        respond(wrong, uuid);
        return true;
    };
    if (type == QLatin1String("setConfig")) {
        const ErrorCodeString wrong = isObject(jsonObj, QStringLiteral("config"));
        if (wrong.errorCode != ERR_NONE)
            return reply(wrong);
        emit setConfigurationReq(KevaruConfig_2_0_0(jsonObj.value(QStringLiteral("config"))), replyTo(uuid));
        return true;
    }
    if (type == QLatin1String("startWfgCalibration")) {
        emit startWfgCalibrationReq(replyTo(uuid));
        return true;
    }
    if (type == QLatin1String("startBurdenCalibration")) {
        emit startBurdenCalibrationReq(replyTo(uuid));
        return true;
    }
    if (type == QLatin1String("startAdmittanceCalibration")) {
        emit startAdmittanceCalibrationReq(replyTo(uuid));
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
    if (type == QLatin1String("setAdcConfigurationManually")) {
        const auto byte = [&](const char* key) { return quint8(qint64(jsonObj.value(QLatin1String(key)).toDouble())); };
        emit manuallyConfigureAdcs(byte("fclkDiv"), byte("powMode"), byte("mclkDiv"), byte("decRate"), replyTo(uuid));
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
    if (type == QLatin1String("setManualPulse")) {
        const ErrorCodeString wrong = isBool(jsonObj, QStringLiteral("enabled"));
        if (wrong.errorCode != ERR_NONE)
            return reply(wrong);
        if (refusedWithoutReceiver(&JsonClient::setManaulPulse, uuid))
            return true;
        emit setManaulPulse(jsonObj.value(QStringLiteral("enabled")).toBool(), replyTo(uuid));
        return true;
    }
    return false;
}

void JsonClient::setProbeCalibration(const QJsonObject& jsonObj, const QString& uuid)
{
    const ErrorCodeString wrong = check(jsonObj, {{"phase", &isInteger}, {"calibration", &isObject}});
    if (wrong.errorCode != ERR_NONE)
        return respond(wrong, uuid);
    const qint64 phase = qint64(jsonObj.value(QStringLiteral("phase")).toDouble());
    if (phase < 0 || phase > 2)
        return respond(ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Invalid phase")), uuid);
    ProbeCalStruct_1_1_1 record(jsonObj.value(QStringLiteral("calibration")));
    record.updateCRC16();
    record.updateFromPrevRev();
    if (!record.isStructValid())
        return respond(ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Invalid probe calibration struct")), uuid);
    ProbeEeprom memory(probeBus, quint8(probeAddress + 2 * phase));
    const ErrorCodeString written = memory.writMemory(record);
    if (written.errorCode != ERR_NONE)
        return respond(written, uuid);
    emit newProbeConnections(quint8(6 + phase), record);
    respond(ErrorCodeString(), uuid);
}

void JsonClient::setRelayState(const QJsonObject& jsonObj, const QString& uuid)
{
    if (records->get().status->operatingMode != S::ZV_MODE_IDLE)
        return respond(ErrorCodeString(ERR_BUSY, QStringLiteral("Device is busy")), uuid);
    const ErrorCodeString wrong = check(
        jsonObj, {{"phaseA", &isInteger}, {"phaseB", &isInteger}, {"phaseC", &isInteger}, {"burdenRelay", &isBool}});
    if (wrong.errorCode != ERR_NONE)
        return respond(wrong, uuid);
    const auto state = [&](const char* key) {
        return CtBoardFpga::RELAY_STATE(quint8(qint64(jsonObj.value(QLatin1String(key)).toDouble())));
    };
    CtBoardRelayController relays;
    respond(relays.enterRelayState(state("phaseA"), state("phaseB"), state("phaseC"),
                                   jsonObj.value(QStringLiteral("burdenRelay")).toBool()),
            uuid);
}

void JsonClient::setM4SimChannel(const QJsonObject& jsonObj, const QString& uuid)
{
    const ErrorCodeString wrong = isArray(jsonObj, QStringLiteral("harms"));
    if (wrong.errorCode != ERR_NONE)
        return respond(wrong, uuid);
    const QJsonArray list = jsonObj.value(QStringLiteral("harms")).toArray();
    MetHarmonics harms;
    harms.fill(Complex());
    if (list.size() == int(harms.size())) {
        for (int k = 0; k < list.size(); ++k)
            harms[k] = Complex(list.at(k));
    }
    emit setSimChannel(quint8(qint64(jsonObj.value(QStringLiteral("chan")).toDouble())),
                       jsonObj.value(QStringLiteral("phase")).toDouble(), harms,
                       qint32(jsonObj.value(QStringLiteral("noiseLevel")).toInt()));
    respond(ErrorCodeString(), uuid);
}

bool JsonClient::canDbSync()
{
    return records->get().status->operatingMode != KevaruStatus::ZV_MODE_SEQUENCE;
}

bool JsonClient::isIdleMode()
{
    return records->get().status->operatingMode == KevaruStatus::ZV_MODE_IDLE;
}

QString JsonClient::getSoftwareName()
{
    return QStringLiteral("Kevaru");
}

Version JsonClient::getSoftwareRev()
{
    return KevaruVersion::software();
}
