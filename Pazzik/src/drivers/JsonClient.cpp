#include "drivers/JsonClient.h"

#include "Common/structs/ErrorCodes.h"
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
    serveWaveformFolder(specialWavesFolder);
    serveBoardBus();
    acceptAnyReplyLength();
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

// ---------------------------------------------------------------- run

bool JsonClient::uniqueParseRunCommand(const QJsonObject& jsonObj, const QString& uuid)
{
    const QString mode = jsonObj.value(QStringLiteral("mode")).toString();
    if (mode == S::opModeValMap().value(S::PZ_MODE_PULSE_ALIGN))
        return parseModeRequest(jsonObj, uuid, true);
    if (mode == S::opModeValMap().value(S::PZ_MODE_DRIVE))
        return parseModeRequest(jsonObj, uuid, false);
    if (mode == QLatin1String("disconnectMode")) {
        const ErrorCodeString wrong = checkKeys(jsonObj, {{"current", &isDouble}, {"enaBV", &isBool}});
        if (wrong.errorCode != ERR_NONE)
            respond(wrong, uuid);
        else
            emit gotoDisconnectModeReq(jsonObj.value(QStringLiteral("current")).toDouble(),
                                       jsonObj.value(QStringLiteral("enaBV")).toBool(), statusReply(uuid));
        return true;
    }
    if (mode == QLatin1String("plcMode")) {
        const ErrorCodeString wrong = checkKeys(jsonObj, {{"voltage", &isInteger}, {"current", &isDouble}});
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
        checkKeys(jsonObj, {{"wfgSetupName", &isString}, {"waveformSetup", &isObject}, {"service", &isString}});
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
    static const StatusViews views{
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
    return answerStatusView(views, jsonObj, uuid) || RecordsJsonClient::uniqueParseGetCommand(jsonObj, uuid);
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
        const ErrorCodeString wrong = checkKeys(jsonObj, {{"meterInfo", &isArray}, {"service", &isString}});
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
    if (type == QLatin1String("meterReadings")) {
        const ErrorCodeString wrong = checkKeys(jsonObj, {{"kWHrF", &isDouble}, {"kWhrR", &isDouble}, {"kW", &isDouble},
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
    return RecordsJsonClient::uniqueParseSetCommand(jsonObj, uuid);
}

// ---------------------------------------------------------------- elevated

bool JsonClient::uniqueParseElevatedCommand(const QJsonObject& jsonObj, const QString& uuid)
{
    const QString type = jsonObj.value(QStringLiteral("type")).toString();
    if (type == QLatin1String("wfgCalMode")) {
        emit gotoWfgCalMode(statusReply(uuid));
        return true;
    }
    if (type == QLatin1String("runLudran3LunuxCommand")) {
        parseLudran3Command(jsonObj, uuid);
        return true;
    }
    return parseModuleCommand(type, jsonObj, uuid) || RecordsJsonClient::uniqueParseElevatedCommand(jsonObj, uuid);
}

void JsonClient::parseLudran3Command(const QJsonObject& jsonObj, const QString& uuid)
{
    const ErrorCodeString wrong = checkKeys(jsonObj, {{"linuxCommand", &isString}, {"timeout", &isInteger}});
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

bool JsonClient::parseModuleCommand(const QString& type, const QJsonObject& jsonObj, const QString& uuid)
{
    const auto checked = [&](std::initializer_list<KeyCheck> keys) {
        ErrorCodeString wrong = checkKeys(jsonObj, keys);
        if (wrong.errorCode == ERR_NONE)
            wrong = checkBytes(jsonObj, {"addr"});
        if (wrong.errorCode != ERR_NONE)
            respond(wrong, uuid);
        return wrong.errorCode == ERR_NONE;
    };
    const quint8 addr = byteOf(jsonObj, "addr");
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

bool JsonClient::allowsDbSync(const PazzikStatus& status)
{
    return status.operatingMode != S::PZ_MODE_SEQUENCE;
}

bool JsonClient::isIdle(const PazzikStatus& status)
{
    return status.operatingMode == S::PZ_MODE_IDLE;
}

QString JsonClient::softwareName()
{
    return QStringLiteral("Pazzik");
}

Version JsonClient::softwareRev(const Snapshot&)
{
    return PazzikVersion::software();
}
