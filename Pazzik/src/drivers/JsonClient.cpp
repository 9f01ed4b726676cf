#include "drivers/JsonClient.h"

#include "Common/structs/ErrorCodes.h"
#include "Linux/drivers/WaveformFileFolder.h"
#include "workers/PazzikVersion.h"

#include <QJsonArray>
#include <QPointer>

const QString JsonClient::dbPath = QStringLiteral("/home/root/Pazzik/Pazzik.db");
const QString JsonClient::specialWavesFolder = QStringLiteral("/home/root//Pazzik//special_waves/");

using S = PazzikStatus;

JsonClient::JsonClient(QTcpSocket* socket, std::shared_ptr<PazzikClientRecords> clientRecords,
                       const JsonClientSettings& settings)
    : RecordsJsonClient(dbPath, socket, std::move(clientRecords), settings)
{
}

ErrorCodeString JsonClient::check(const QJsonObject& jsonObj,
                                  std::initializer_list<std::pair<const char*, FieldCheck>> keys)
{
    for (const auto& key : keys) {
        const ErrorCodeString wrong = key.second(jsonObj, QLatin1String(key.first));
        if (wrong.errorCode != ERR_NONE)
            return wrong;
    }
    return ErrorCodeString();
}

// A bus address or command byte cut to 8 bits would reach another module
// or command than the one asked for.
ErrorCodeString JsonClient::checkBytes(const QJsonObject& jsonObj, std::initializer_list<const char*> keys)
{
    for (const char* key : keys) {
        const qint32 value = readInteger(jsonObj, QLatin1String(key));
        if (value < 0 || value > 255)
            return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Invalid %1").arg(QLatin1String(key)));
    }
    return ErrorCodeString();
}

quint8 JsonClient::byteOf(const QJsonObject& jsonObj, const char* key)
{
    return quint8(readInteger(jsonObj, QLatin1String(key)));
}

void JsonClient::replyRaw(QJsonObject reply, const ErrorCodeString& result, const QString& uuid)
{
    reply.insert(QStringLiteral("uuid"), uuid);
    reply.insert(QStringLiteral("errorCode"), result.errorCode);
    reply.insert(QStringLiteral("errorString"), result.errorString);
    respond(reply);
}

template <typename... Args>
std::function<void(ErrorCodeString, Args...)> JsonClient::replyWith(const QString& uuid, ExtraKeys<Args...> extra,
                                                                    bool extraOnFailure)
{
    QPointer<JsonClient> self(this);
    auto answered = std::make_shared<bool>(false);
    return [self, uuid, extra, extraOnFailure, answered](ErrorCodeString result, Args... values) {
        if (!self || *answered)
            return;
        *answered = true;
        const bool withExtra = extraOnFailure || result.errorCode == ERR_NONE;
        self->replyRaw(withExtra ? extra(values...) : QJsonObject(), result, uuid);
    };
}

// ---------------------------------------------------------------- waveforms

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
        QString text;
        if (wrong.errorCode == ERR_NONE)
            wrong = folder.read(jsonObj.value(QStringLiteral("waveformName")).toString(), &text);
        if (wrong.errorCode != ERR_NONE)
            respond(wrong, uuid);
        else
            respond(QStringLiteral("waveform"), text, uuid);
        return true;
    }
    if (type == QLatin1String("write")) {
        wrong = check(jsonObj, {{"waveformName", &isString}, {"waveform", &isString}});
        const QString name = jsonObj.value(QStringLiteral("waveformName")).toString();
        if (wrong.errorCode == ERR_NONE && !WaveformFileFolder::isPlainFileName(name))
            wrong = ErrorCodeString(ERR_BAD_DATA, name + QStringLiteral(" is not a waveform file name"));
        if (wrong.errorCode != ERR_NONE)
            respond(wrong, uuid);
        else if (!refusedWithoutReceiver(&JsonClient::saveWaveformFileReq, uuid))
            emit saveWaveformFileReq(name, jsonObj.value(QStringLiteral("waveform")).toString().toUtf8(),
                                     statusReply(uuid));
        return true;
    }
    respond(ErrorCodeString(ERR_JSON_UNKNWON_TYPE, QStringLiteral("Unknown type")), uuid);
    return true;
}

// ---------------------------------------------------------------- run

bool JsonClient::uniqueParseRunCommand(const QJsonObject& jsonObj, const QString& uuid)
{
    const QString mode = jsonObj.value(QStringLiteral("mode")).toString();
    if (mode == S::opModeValMap().value(S::PZ_MODE_PULSE_ALIGN))
        return parseModeRequest(jsonObj, uuid, true);
    if (mode == S::opModeValMap().value(S::PZ_MODE_DRIVE))
        return parseModeRequest(jsonObj, uuid, false);
    if (mode == QLatin1String("disconnectMode")) {
        const ErrorCodeString wrong = check(jsonObj, {{"current", &isDouble}, {"enaBV", &isBool}});
        if (wrong.errorCode != ERR_NONE)
            respond(wrong, uuid);
        else
            emit gotoDisconnectModeReq(jsonObj.value(QStringLiteral("current")).toDouble(),
                                       jsonObj.value(QStringLiteral("enaBV")).toBool(), statusReply(uuid));
        return true;
    }
    if (mode == QLatin1String("plcMode")) {
        const ErrorCodeString wrong = check(jsonObj, {{"voltage", &isInteger}, {"current", &isDouble}});
        if (wrong.errorCode != ERR_NONE)
            respond(wrong, uuid);
        else
            emit gotoPlcModeReq(readInteger(jsonObj, QStringLiteral("voltage")),
                                jsonObj.value(QStringLiteral("current")).toDouble(), statusReply(uuid));
        return true;
    }
    return false;
}

bool JsonClient::parseModeRequest(const QJsonObject& jsonObj, const QString& uuid, bool pulseAlign)
{
    const ErrorCodeString wrong =
        check(jsonObj, {{"wfgSetupName", &isString}, {"waveformSetup", &isObject}, {"service", &isString}});
    if (wrong.errorCode != ERR_NONE) {
        respond(wrong, uuid);
        return true;
    }
    const QString name = jsonObj.value(QStringLiteral("wfgSetupName")).toString();
    const WfgSetup setup(jsonObj.value(QStringLiteral("waveformSetup")));
    const QString service = jsonObj.value(QStringLiteral("service")).toString();
    if (pulseAlign)
        emit gotoPulseAlignModeReq(name, setup, service, statusReply(uuid));
    else
        emit gotoDriveModeReq(name, setup, service, statusReply(uuid));
    return true;
}

// ---------------------------------------------------------------- get

bool JsonClient::uniqueParseGetCommand(const QJsonObject& jsonObj, const QString& uuid)
{
    const QString type = jsonObj.value(QStringLiteral("type")).toString();
    using StatusView = QJsonValue (*)(const PazzikStatus&);
    // Polled at the status' own rate: one text per status.
    static const QHash<QString, StatusView> polled{
        {QStringLiteral("metrologyFd"), [](const PazzikStatus& s) { return s.metResultsFd.toJsonVal(); }},
        {QStringLiteral("metrologyTd"), [](const PazzikStatus& s) { return s.metResultsTd.toJsonVal(); }},
        {QStringLiteral("activeSequence"), [](const PazzikStatus& s) { return s.sequence.toJsonVal(); }},
        {QStringLiteral("sequenceResults"),
         [](const PazzikStatus& s) {
             QJsonArray results;
             for (const MeterSequenceResult& result : s.meterSequenceResults)
                 results.append(result.toJsonVal());
             return QJsonValue(results);
         }},
    };
    const StatusView view = polled.value(type);
    if (!view)
        return RecordsJsonClient::uniqueParseGetCommand(jsonObj, uuid);
    respondJsonText(type, records->statusText(type, view), uuid);
    return true;
}

// ---------------------------------------------------------------- set

bool JsonClient::uniqueParseSetCommand(const QJsonObject& jsonObj, const QString& uuid)
{
    const QString type = jsonObj.value(QStringLiteral("type")).toString();
    if (type == QLatin1String("saveTestResults")) {
        // Results are saved by the sequence itself, never on request.
        respond(ErrorCodeString(ERR_JSON_UNKNWON_TYPE, QStringLiteral("Unknown type")), uuid);
        return true;
    }
    if (type == QLatin1String("meterInfo")) {
        const ErrorCodeString wrong = check(jsonObj, {{"meterInfo", &isArray}, {"service", &isString}});
        if (wrong.errorCode != ERR_NONE) {
            respond(wrong, uuid);
            return true;
        }
        QVector<Meter> meters;
        for (const QJsonValue& meter : jsonObj.value(QStringLiteral("meterInfo")).toArray())
            meters << Meter(meter);
        emit setMeterInfoReq(meters, jsonObj.value(QStringLiteral("service")).toString(), statusReply(uuid));
        return true;
    }
    if (type == QLatin1String("userPreferences")) {
        const ErrorCodeString wrong = isObject(jsonObj, QStringLiteral("userPreferences"));
        if (wrong.errorCode != ERR_NONE)
            respond(wrong, uuid);
        else
            emit setUserPreferencesReq(PazzikPreferences(jsonObj.value(QStringLiteral("userPreferences"))),
                                       statusReply(uuid));
        return true;
    }
    if (type == QLatin1String("meterReadings")) {
        const ErrorCodeString wrong = check(jsonObj, {{"kWHrF", &isDouble}, {"kWhrR", &isDouble}, {"kW", &isDouble},
                                                      {"kVarHrF", &isDouble}, {"kVarHrR", &isDouble},
                                                      {"cKVar", &isDouble}});
        if (wrong.errorCode != ERR_NONE) {
            respond(wrong, uuid);
            return true;
        }
        if (refusedWithoutReceiver(&JsonClient::confirmMeterReadingsReq, uuid))
            return true;
        const auto value = [&](const char* key) { return jsonObj.value(QLatin1String(key)).toDouble(); };
        emit confirmMeterReadingsReq(value("kWHrF"), value("kWhrR"), value("kW"), value("kVarHrF"), value("kVarHrR"),
                                     value("cKVar"), statusReply(uuid));
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- elevated

bool JsonClient::uniqueParseElevatedCommand(const QJsonObject& jsonObj, const QString& uuid)
{
    const QString type = jsonObj.value(QStringLiteral("type")).toString();
    if (type == QLatin1String("wfgCalMode")) {
        emit gotoWfgCalMode(statusReply(uuid));
        return true;
    }
    if (type == QLatin1String("setConfig")) {
        const ErrorCodeString wrong = isObject(jsonObj, QStringLiteral("config"));
        if (wrong.errorCode != ERR_NONE)
            respond(wrong, uuid);
        else
            emit setConfigurationReq(PazzikConfig(jsonObj.value(QStringLiteral("config"))), statusReply(uuid));
        return true;
    }
    if (type == QLatin1String("runLudran3LunuxCommand")) {
        parseLudran3Command(jsonObj, uuid);
        return true;
    }
    if (type == QLatin1String("customSerialBpp")) {
        parseCustomSerialBpp(jsonObj, uuid);
        return true;
    }
    return parseModuleCommand(type, jsonObj, uuid);
}

void JsonClient::parseLudran3Command(const QJsonObject& jsonObj, const QString& uuid)
{
    const ErrorCodeString wrong = check(jsonObj, {{"linuxCommand", &isString}, {"timeout", &isInteger}});
    if (wrong.errorCode != ERR_NONE)
        return respond(wrong, uuid);
    if (refusedWithoutReceiver(&JsonClient::ludran3RunLunuxCommandReq, uuid))
        return;
    emit ludran3RunLunuxCommandReq(
        jsonObj.value(QStringLiteral("linuxCommand")).toString().toUtf8(), readInteger(jsonObj, QStringLiteral("timeout")),
        replyWith<qint32, QString>(
            uuid,
            [](const qint32& exitStatus, const QString& output) {
                return QJsonObject{{QStringLiteral("retVal"), exitStatus}, {QStringLiteral("retString"), output}};
            },
            false));
}

void JsonClient::parseCustomSerialBpp(const QJsonObject& jsonObj, const QString& uuid)
{
    ErrorCodeString wrong = check(jsonObj, {{"addr", &isInteger}, {"cmd0", &isInteger}, {"cmd1", &isInteger},
                                            {"payload", &isString}, {"expectedLenReturnBody", &isInteger},
                                            {"timeout", &isInteger}});
    if (wrong.errorCode == ERR_NONE)
        wrong = checkBytes(jsonObj, {"addr", "cmd0", "cmd1"});
    if (wrong.errorCode != ERR_NONE)
        return respond(wrong, uuid);
    if (refusedWithoutReceiver(&JsonClient::customSerialBppPacketReq, uuid))
        return;
    const QByteArray payload = QByteArray::fromBase64(jsonObj.value(QStringLiteral("payload")).toString().toLatin1());
    emit customSerialBppPacketReq(
        byteOf(jsonObj, "addr"), byteOf(jsonObj, "cmd0"), byteOf(jsonObj, "cmd1"), payload,
        readInteger(jsonObj, QStringLiteral("expectedLenReturnBody")), readInteger(jsonObj, QStringLiteral("timeout")),
        replyWith<QByteArray>(
            uuid,
            [](const QByteArray& body) {
                return QJsonObject{{QStringLiteral("response"), QString::fromLatin1(body.toBase64())}};
            },
            true));
}

bool JsonClient::parseModuleCommand(const QString& type, const QJsonObject& jsonObj, const QString& uuid)
{
    const auto checked = [&](std::initializer_list<std::pair<const char*, FieldCheck>> keys) {
        ErrorCodeString wrong = check(jsonObj, keys);
        if (wrong.errorCode == ERR_NONE)
            wrong = checkBytes(jsonObj, {"addr"});
        if (wrong.errorCode != ERR_NONE)
            respond(wrong, uuid);
        return wrong.errorCode == ERR_NONE;
    };
    const quint8 addr = byteOf(jsonObj, "addr");
    if (type == QLatin1String("setMcDeviceSerialPartNum")) {
        if (checked({{"addr", &isInteger}, {"partNum", &isString}, {"serialNum", &isString}})
            && !refusedWithoutReceiver(&JsonClient::setMcDeviceSerialPartNumberReq, uuid))
            emit setMcDeviceSerialPartNumberReq(addr, PartNumber(jsonObj.value(QStringLiteral("partNum")).toString()),
                                                SerialNumber(jsonObj.value(QStringLiteral("serialNum")).toString()),
                                                statusReply(uuid));
        return true;
    }
    if (type == QLatin1String("setVrmRelay")) {
        if (checked({{"addr", &isInteger}, {"relay", &isInteger}, {"state", &isBool}})
            && !refusedWithoutReceiver(&JsonClient::setVrmRelay, uuid))
            emit setVrmRelay(addr, readInteger(jsonObj, QStringLiteral("relay")),
                             jsonObj.value(QStringLiteral("state")).toBool(), statusReply(uuid));
        return true;
    }
    if (type == QLatin1String("getVrmRelay")) {
        if (checked({{"addr", &isInteger}, {"relay", &isInteger}})
            && !refusedWithoutReceiver(&JsonClient::getVrmRelay, uuid))
            emit getVrmRelay(addr, readInteger(jsonObj, QStringLiteral("relay")),
                             replyWith<bool>(
                                 uuid, [](const bool& state) { return QJsonObject{{QStringLiteral("state"), state}}; },
                                 false));
        return true;
    }
    if (type == QLatin1String("setVrmForm")) {
        if (checked({{"addr", &isInteger}, {"form", &isInteger}})
            && !refusedWithoutReceiver(&JsonClient::setVrmForm, uuid))
            emit setVrmForm(addr, readInteger(jsonObj, QStringLiteral("form")), statusReply(uuid));
        return true;
    }
    if (type == QLatin1String("getAllVrmRelays")) {
        if (checked({{"addr", &isInteger}}) && !refusedWithoutReceiver(&JsonClient::getAllVrmRelays, uuid))
            emit getAllVrmRelays(addr, replyWith<QMap<QString, bool>>(
                                           uuid,
                                           [](const QMap<QString, bool>& relays) {
                                               QJsonObject object;
                                               for (auto it = relays.begin(); it != relays.end(); ++it)
                                                   object.insert(it.key(), it.value());
                                               return QJsonObject{{QStringLiteral("relays"), object}};
                                           },
                                           false));
        return true;
    }
    return false;
}

// ---------------------------------------------------------------- answers to the base

bool JsonClient::canDbSync()
{
    const auto status = records->get().status;
    return !status || status->operatingMode != S::PZ_MODE_SEQUENCE;
}

bool JsonClient::isIdleMode()
{
    const auto status = records->get().status;
    return status && status->operatingMode == S::PZ_MODE_IDLE;
}

QString JsonClient::getSoftwareName()
{
    return QStringLiteral("Pazzik");
}

Version JsonClient::getSoftwareRev()
{
    return PazzikVersion::software();
}
