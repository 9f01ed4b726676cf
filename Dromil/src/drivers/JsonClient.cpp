#include "drivers/JsonClient.h"

#include "workers/DromilMetaTypes.h"

#include <QHash>
#include <QPointer>

namespace {
const QString keyType = QStringLiteral("type");
const QString keyPortType = QStringLiteral("portType");
}

const QString JsonClient::dbPath = QStringLiteral("/home/root/Dromil/Dromil.db");

JsonClient::JsonClient(QTcpSocket* socket, std::shared_ptr<DromilClientRecords> records,
                       const JsonClientSettings& settings)
    : RecordsJsonClient(dbPath, socket, std::move(records), settings)
{
    // The records this connection's requests carry to the core's thread.
    DromilMetaTypes::registerAll();
    serveBoardBus();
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
    static const StatusViews views{
        {QStringLiteral("metrology"), [](const DromilStatus& s) { return s.metResultsFd.toJsonVal(); }},
        {QStringLiteral("metrologyFd"), [](const DromilStatus& s) { return s.metResultsFd.toJsonVal(); }},
        {QStringLiteral("metrologyTd"), [](const DromilStatus& s) { return s.metResultsTd.toJsonVal(); }},
        {QStringLiteral("activeSequence"), [](const DromilStatus& s) { return s.sequence.toJsonVal(); }},
        {QStringLiteral("sequenceResults"), [](const DromilStatus& s) { return s.evseSequenceResult.toJsonVal(); }},
    };
    return answerStatusView(views, jsonObj, uuid) || RecordsJsonClient::uniqueParseGetCommand(jsonObj, uuid);
}

bool JsonClient::uniqueParseSetCommand(const QJsonObject& jsonObj, const QString& uuid)
{
    static const QHash<QString, Handler> handlers{
        {QStringLiteral("evseCharger"), &JsonClient::setEvseCharger},
        {QStringLiteral("passFailEvsePortResult"), &JsonClient::passFailEvsePortResult},
    };
    return dispatch(handlers, jsonObj, uuid) || RecordsJsonClient::uniqueParseSetCommand(jsonObj, uuid);
}

bool JsonClient::uniqueParseElevatedCommand(const QJsonObject& jsonObj, const QString& uuid)
{
    static const QHash<QString, Handler> handlers{
        {QStringLiteral("gotoExternalCalMode"), &JsonClient::gotoExternalCalMode},
        {QStringLiteral("getCalibrationWithPort"), &JsonClient::calibrationWithPort},
        {QStringLiteral("gotoDornel7CalMode"), &JsonClient::gotoDornel7CalMode},
    };
    return dispatch(handlers, jsonObj, uuid) || RecordsJsonClient::uniqueParseElevatedCommand(jsonObj, uuid);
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

bool JsonClient::allowsDbSync(const DromilStatus& status)
{
    return status.operatingMode != DromilStatus::EV_MODE_SEQUENCE;
}

bool JsonClient::isIdle(const DromilStatus& status)
{
    return status.operatingMode == DromilStatus::EV_MODE_IDLE;
}

QString JsonClient::softwareName()
{
    return QStringLiteral("Dromil");
}

Version JsonClient::softwareRev(const Snapshot& records)
{
    return records.fixedConfig->softwareRev;
}
