#include "drivers/JsonClient.h"

#include "workers/DromilMetaTypes.h"
#include "workers/SerialComm.h"

#include <QHash>
#include <QPointer>

namespace {
const QString keyType = QStringLiteral("type");
const QString keyPortType = QStringLiteral("portType");

using Snapshot = DromilClientRecords::Snapshot;
using RecordQuery = QJsonValue (*)(const Snapshot&);

// The get types that are views of the status, which clients poll at the
// status' own rate: one text per published status, shared by every reply.
const QHash<QString, DromilClientRecords::StatusView>& statusViews()
{
    static const QHash<QString, DromilClientRecords::StatusView> views{
        {QStringLiteral("systemStatus"), [](const DromilStatus& s) { return s.toJsonVal(); }},
        {QStringLiteral("metrology"), [](const DromilStatus& s) { return s.metResultsFd.toJsonVal(); }},
        {QStringLiteral("metrologyFd"), [](const DromilStatus& s) { return s.metResultsFd.toJsonVal(); }},
        {QStringLiteral("metrologyTd"), [](const DromilStatus& s) { return s.metResultsTd.toJsonVal(); }},
        {QStringLiteral("activeSequence"), [](const DromilStatus& s) { return s.sequence.toJsonVal(); }},
        {QStringLiteral("sequenceResults"), [](const DromilStatus& s) { return s.evseSequenceResult.toJsonVal(); }},
    };
    return views;
}

// The other get types answered from the latest records, with the key they answer under.
const QHash<QString, RecordQuery>& recordQueries()
{
    static const QHash<QString, RecordQuery> queries{
        {QStringLiteral("configuration"), [](const Snapshot& r) { return r.config->toJsonVal(); }},
        {QStringLiteral("fixedConfig"), [](const Snapshot& r) { return r.fixedConfig->toJsonVal(); }},
        {QStringLiteral("userPreferences"), [](const Snapshot& r) { return r.prefs->toJsonVal(); }},
    };
    return queries;
}

ErrorCodeString outOfRange(const QString& key, int low, int high)
{
    return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("\"%1\" must be %2 to %3").arg(key).arg(low).arg(high));
}
}

const QString JsonClient::dbPath = QStringLiteral("/home/root/Dromil/Dromil.db");

JsonClient::JsonClient(QTcpSocket* socket, std::shared_ptr<DromilClientRecords> records,
                       const JsonClientSettings& settings)
    : I_JsonClient(dbPath, socket, settings), records(std::move(records))
{
    // The records this connection's requests carry to the core's thread.
    static const bool registered = [] {
        DromilMetaTypes::registerAll();
        qRegisterMetaType<ErrorByteArrayLambda>("ErrorByteArrayLambda");
        qRegisterMetaType<PartNumber>("PartNumber");
        qRegisterMetaType<SerialNumber>("SerialNumber");
        qRegisterMetaType<EvseCharger>("EvseCharger");
        qRegisterMetaType<CompanyVehicleLibrary>("CompanyVehicleLibrary");
        qRegisterMetaType<PortType::PORT_TYPE>("PortType::PORT_TYPE");
        return true;
    }();
    Q_UNUSED(registered);
}

bool JsonClient::dispatch(const QHash<QString, Handler>& handlers, const QJsonObject& jsonObj, const QString& uuid)
{
    const Handler handler = handlers.value(jsonObj.value(keyType).toString());
    if (!handler)
        return false;
    (this->*handler)(jsonObj, uuid);
    return true;
}

bool JsonClient::refused(const ErrorCodeString& check, const QString& uuid)
{
    if (check.errorCode == 0)
        return false;
    respond(check, uuid);
    return true;
}

bool JsonClient::refusedAny(Check check, const QJsonObject& jsonObj, std::initializer_list<const char*> keys,
                            const QString& uuid)
{
    for (const char* key : keys) {
        if (refused(check(jsonObj, QLatin1String(key)), uuid))
            return true;
    }
    return false;
}

bool JsonClient::uniqueParseWaitStateCommand(const QJsonObject& jsonObj, const QString& uuid)
{
    static const QHash<QString, Handler> handlers{
        {QStringLiteral("testResult"), &JsonClient::testResultReply},
        {QStringLiteral("testResultReply"), &JsonClient::testResultReply},
        {QStringLiteral("testVehicle"), &JsonClient::testVehicleReply},
        {QStringLiteral("testVehicleReply"), &JsonClient::testVehicleReply},
    };
    return dispatch(handlers, jsonObj, uuid);
}

bool JsonClient::uniqueParseGetCommand(const QJsonObject& jsonObj, const QString& uuid)
{
    const QString type = jsonObj.value(keyType).toString();
    const DromilClientRecords::StatusView view = statusViews().value(type);
    if (view) {
        respondJsonText(type, records->statusText(type, view), uuid);
        return true;
    }
    const RecordQuery query = recordQueries().value(type);
    if (!query)
        return false;
    respond(type, query(records->get()), uuid);
    return true;
}

bool JsonClient::uniqueParseSetCommand(const QJsonObject& jsonObj, const QString& uuid)
{
    static const QHash<QString, Handler> handlers{
        {QStringLiteral("evseCharger"), &JsonClient::setEvseCharger},
        {QStringLiteral("userPreferences"), &JsonClient::setUserPreferences},
        {QStringLiteral("passFailEvsePortResult"), &JsonClient::passFailEvsePortResult},
    };
    return dispatch(handlers, jsonObj, uuid);
}

bool JsonClient::uniqueParseElevatedCommand(const QJsonObject& jsonObj, const QString& uuid)
{
    static const QHash<QString, Handler> handlers{
        {QStringLiteral("gotoExternalCalMode"), &JsonClient::gotoExternalCalMode},
        {QStringLiteral("getCalibrationWithPort"), &JsonClient::calibrationWithPort},
        {QStringLiteral("gotoDornel7CalMode"), &JsonClient::gotoDornel7CalMode},
        {QStringLiteral("setConfig"), &JsonClient::setConfig},
        {QStringLiteral("setMcDeviceSerialPartNum"), &JsonClient::setMcDeviceSerialPartNum},
        {QStringLiteral("customSerialBpp"), &JsonClient::customSerialBpp},
        {QStringLiteral("setAdcConfigurationManually"), &JsonClient::setAdcConfigurationManually},
        {QStringLiteral("setManualPulse"), &JsonClient::setManualPulse},
    };
    return dispatch(handlers, jsonObj, uuid);
}

void JsonClient::testResultReply(const QJsonObject& jsonObj, const QString& uuid)
{
    if (refusedAny(isDouble, jsonObj, {"unitPrice", "kwhDel", "totalSale"}, uuid)
        || refusedWithoutReceiver(&JsonClient::testResultPopupResponse, uuid))
        return;
    emit testResultPopupResponse(jsonObj.value("unitPrice").toDouble(), jsonObj.value("kwhDel").toDouble(),
                                 jsonObj.value("totalSale").toDouble(), statusReply(uuid));
}

void JsonClient::testVehicleReply(const QJsonObject& jsonObj, const QString& uuid)
{
    if (refused(isObject(jsonObj, "vehicle"), uuid) || refusedWithoutReceiver(&JsonClient::testVehiclePopupResponse, uuid))
        return;
    emit testVehiclePopupResponse(CompanyVehicleLibrary(jsonObj.value("vehicle")), statusReply(uuid));
}

void JsonClient::setEvseCharger(const QJsonObject& jsonObj, const QString& uuid)
{
    if (refused(isObject(jsonObj, "charger"), uuid) || refused(isString(jsonObj, "portName"), uuid)
        || refusedWithoutReceiver(&JsonClient::setEvseChargerReq, uuid))
        return;
    emit setEvseChargerReq(EvseCharger(jsonObj.value("charger")), jsonObj.value("portName").toString(),
                           statusReply(uuid));
}

void JsonClient::setUserPreferences(const QJsonObject& jsonObj, const QString& uuid)
{
    if (refused(isObject(jsonObj, "userPreferences"), uuid)
        || refusedWithoutReceiver(&JsonClient::setUserPreferencesReq, uuid))
        return;
    emit setUserPreferencesReq(DromilPreferences(jsonObj.value("userPreferences")), statusReply(uuid));
}

void JsonClient::passFailEvsePortResult(const QJsonObject& jsonObj, const QString& uuid)
{
    if (refusedAny(isInteger, jsonObj, {"index", "iteration"}, uuid)
        || refusedAny(isDouble, jsonObj, {"pricePerKWh", "energyWh", "sale"}, uuid)
        || refusedWithoutReceiver(&JsonClient::passFailEvsePortResultReq, uuid))
        return;
    emit passFailEvsePortResultReq(readInteger(jsonObj, "index"), readInteger(jsonObj, "iteration"),
                                   jsonObj.value("pricePerKWh").toDouble(), jsonObj.value("energyWh").toDouble(),
                                   jsonObj.value("sale").toDouble(), statusReply(uuid));
}

void JsonClient::gotoExternalCalMode(const QJsonObject& jsonObj, const QString& uuid)
{
    if (refused(isString(jsonObj, keyPortType), uuid) || refusedWithoutReceiver(&JsonClient::gotoExternalCalModeReq, uuid))
        return;
    emit gotoExternalCalModeReq(PortType::fromQString(jsonObj.value(keyPortType).toString()), statusReply(uuid));
}

void JsonClient::calibrationWithPort(const QJsonObject& jsonObj, const QString& uuid)
{
    if (refused(isString(jsonObj, keyPortType), uuid) || refusedWithoutReceiver(&JsonClient::getCalibrationWithPort, uuid))
        return;
    const QPointer<JsonClient> self(this);
    emit getCalibrationWithPort(PortType::fromQString(jsonObj.value(keyPortType).toString()),
                                [self, uuid](const MetCalibration_3_0_0& calibration) {
                                    if (self)
                                        self->respond(QStringLiteral("calibration"), calibration.toJsonObj(), uuid);
                                });
}

void JsonClient::gotoDornel7CalMode(const QJsonObject&, const QString& uuid)
{
    if (refusedWithoutReceiver(&JsonClient::gotoDornel7CalModeReq, uuid))
        return;
    emit gotoDornel7CalModeReq(statusReply(uuid));
}

void JsonClient::setConfig(const QJsonObject& jsonObj, const QString& uuid)
{
    if (refused(isObject(jsonObj, "config"), uuid) || refusedWithoutReceiver(&JsonClient::setConfigurationReq, uuid))
        return;
    emit setConfigurationReq(DromilConfig(jsonObj.value("config")), statusReply(uuid));
}

void JsonClient::setMcDeviceSerialPartNum(const QJsonObject& jsonObj, const QString& uuid)
{
    if (refused(isInteger(jsonObj, "addr"), uuid) || refusedAny(isString, jsonObj, {"partNum", "serialNum"}, uuid))
        return;
    const qint32 addr = readInteger(jsonObj, "addr");
    // An address beyond a byte would reach another board once cut to 8 bits.
    if (refused(addr < 0 || addr > 255 ? outOfRange("addr", 0, 255) : ErrorCodeString(), uuid)
        || refusedWithoutReceiver(&JsonClient::setMcDeviceSerialPartNumberReq, uuid))
        return;
    emit setMcDeviceSerialPartNumberReq(uint8_t(addr), PartNumber(jsonObj.value("partNum").toString()),
                                        SerialNumber(jsonObj.value("serialNum").toString()), statusReply(uuid));
}

void JsonClient::customSerialBpp(const QJsonObject& jsonObj, const QString& uuid)
{
    if (refusedAny(isInteger, jsonObj, {"addr", "cmd0", "cmd1"}, uuid) || refused(isString(jsonObj, "payload"), uuid)
        || refusedAny(isInteger, jsonObj, {"expectedLenReturnBody", "timeout"}, uuid))
        return;
    // Every number comes from the client: each is bounded before it is used,
    // and a byte value beyond 8 bits is refused rather than cut.
    ErrorCodeString bounds;
    for (const char* key : {"addr", "cmd0", "cmd1"}) {
        const qint32 value = readInteger(jsonObj, key);
        if (bounds.errorCode == 0 && (value < 0 || value > 255))
            bounds = outOfRange(key, 0, 255);
    }
    const qint32 expected = readInteger(jsonObj, "expectedLenReturnBody");
    const qint32 timeout = readInteger(jsonObj, "timeout");
    const QString encoded = jsonObj.value("payload").toString();
    // Base64 is four characters for three bytes: a longer text cannot hold a body within the limit.
    const bool tooLong = encoded.size() > (maxCustomBodyBytes + 2) / 3 * 4;
    const QByteArray::FromBase64Result payload =
        tooLong ? QByteArray::FromBase64Result() : QByteArray::fromBase64Encoding(encoded.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (bounds.errorCode == 0 && (expected < 0 || expected > maxCustomBodyBytes))
        bounds = outOfRange("expectedLenReturnBody", 0, maxCustomBodyBytes);
    if (bounds.errorCode == 0 && (timeout < 1 || timeout > maxCustomTimeoutMs))
        bounds = outOfRange("timeout", 1, maxCustomTimeoutMs);
    if (bounds.errorCode == 0 && (tooLong || !payload || payload.decoded.size() > maxCustomBodyBytes))
        bounds = ErrorCodeString(ERR_BAD_DATA, QStringLiteral("\"payload\" must be Base64 of at most %1 bytes")
                                                   .arg(maxCustomBodyBytes));
    if (bounds.errorCode != 0)
        return respondPacket(bounds, QByteArray(), uuid);
    if (refusedWithoutReceiver(&JsonClient::customSerialBppPacketReq, uuid))
        return;
    const QPointer<JsonClient> self(this);
    emit customSerialBppPacketReq(uint8_t(readInteger(jsonObj, "addr")), uint8_t(readInteger(jsonObj, "cmd0")),
                                  uint8_t(readInteger(jsonObj, "cmd1")), payload.decoded, expected, timeout,
                                  [self, uuid](const ErrorCodeString& err, const QByteArray& body) {
                                      if (self)
                                          self->respondPacket(err, body, uuid);
                                  });
}

void JsonClient::respondPacket(const ErrorCodeString& err, const QByteArray& body, const QString& uuid)
{
    respond(QJsonObject{{QStringLiteral("uuid"), uuid},
                        {QStringLiteral("errorCode"), err.errorCode},
                        {QStringLiteral("errorString"), err.errorString},
                        {QStringLiteral("response"), QString::fromLatin1(body.toBase64())}});
}

void JsonClient::setAdcConfigurationManually(const QJsonObject& jsonObj, const QString& uuid)
{
    if (refusedWithoutReceiver(&JsonClient::manuallyConfigureAdcs, uuid))
        return;
    // Not checked here: the engine judges the values.
    emit manuallyConfigureAdcs(uint8_t(readInteger(jsonObj, "fclkDiv")), uint8_t(readInteger(jsonObj, "powMode")),
                               uint8_t(readInteger(jsonObj, "mclkDiv")), uint8_t(readInteger(jsonObj, "decRate")),
                               statusReply(uuid));
}

void JsonClient::setManualPulse(const QJsonObject& jsonObj, const QString& uuid)
{
    if (refused(isBool(jsonObj, "enabled"), uuid) || refusedWithoutReceiver(&JsonClient::setManaulPulse, uuid))
        return;
    emit setManaulPulse(jsonObj.value("enabled").toBool(), statusReply(uuid));
}

bool JsonClient::canDbSync()
{
    const auto status = records->get().status;
    return !status || status->operatingMode != DromilStatus::EV_MODE_SEQUENCE;
}

bool JsonClient::isIdleMode()
{
    const auto status = records->get().status;
    return status && status->operatingMode == DromilStatus::EV_MODE_IDLE;
}

QString JsonClient::getSoftwareName()
{
    return QStringLiteral("Dromil");
}

Version JsonClient::getSoftwareRev()
{
    return records->get().fixedConfig->softwareRev;
}
