#pragma once

#include "Common/structs/MetCalibration_3_0_0.h"
#include "Common/structs/db/CompanyVehicleLibrary.h"
#include "Common/structs/db/EvseCharger.h"
#include "Common/structs/staticStructs/PortType.h"
#include "Linux/drivers/RecordsJsonClient.h"
#include "workers/DromilClientRecords.h"

#include <memory>

// The charger tester's end of one JSON connection: its own get, set,
// waitState and elevated types on top of the common ones, answered from the
// latest status, configuration and preferences (shared by every connection
// with the core) or handed to the core and the workers, whose callbacks
// reply on this connection's thread. A type whose receiver is not wired is
// refused, never left unanswered.
class JsonClient : public RecordsJsonClient<DromilClientRecords, JsonClient>
{
    Q_OBJECT

public:
    static const QString dbPath;

    JsonClient(QTcpSocket* socket, std::shared_ptr<DromilClientRecords> records,
               const JsonClientSettings& settings = JsonClientSettings());

    // What the library's client answers about this program.
    static QString softwareName();
    static Version softwareRev(const Snapshot& records);
    static bool allowsDbSync(const DromilStatus& status);
    static bool isIdle(const DromilStatus& status);

signals:
    void setUserPreferencesReq(DromilPreferences userPrefs, eLambda retLambda);
    void setEvseChargerReq(EvseCharger charger, QString portName, eLambda retLambda);
    void passFailEvsePortResultReq(int32_t index, int32_t iteration, double pricePerKWh, double energyWh, double sale,
                                   eLambda retLambda);
    void testResultPopupResponse(double unitPrice, double kwhDel, double totalSale, eLambda retLambda);
    void testVehiclePopupResponse(CompanyVehicleLibrary vehicle, eLambda retLambda);
    void gotoExternalCalModeReq(PortType::PORT_TYPE pType, eLambda retLambda);
    void gotoDornel7CalModeReq(eLambda retLambda);
    void setConfigurationReq(DromilConfig config, eLambda retLambda);
    void getCalibrationWithPort(PortType::PORT_TYPE pType, MetCalLambda retLambda);

protected:
    bool uniqueParseWaitStateCommand(const QJsonObject& jsonObj, const QString& uuid) override;
    bool uniqueParseGetCommand(const QJsonObject& jsonObj, const QString& uuid) override;
    bool uniqueParseSetCommand(const QJsonObject& jsonObj, const QString& uuid) override;
    bool uniqueParseElevatedCommand(const QJsonObject& jsonObj, const QString& uuid) override;

private:
    using Handler = void (JsonClient::*)(const QJsonObject&, const QString&);
    // Runs the handler of the type when the table has one.
    bool dispatch(const QHash<QString, Handler>& handlers, const QJsonObject& jsonObj, const QString& uuid);
    using Check = ErrorCodeString (*)(const QJsonObject&, const QString&);
    // The first failing check answered; true when one failed.
    bool refused(const ErrorCodeString& check, const QString& uuid);
    bool refusedAny(Check check, const QJsonObject& jsonObj, std::initializer_list<const char*> keys,
                    const QString& uuid);

    void testResultReply(const QJsonObject& jsonObj, const QString& uuid);
    void testVehicleReply(const QJsonObject& jsonObj, const QString& uuid);
    void setEvseCharger(const QJsonObject& jsonObj, const QString& uuid);
    void passFailEvsePortResult(const QJsonObject& jsonObj, const QString& uuid);
    void gotoExternalCalMode(const QJsonObject& jsonObj, const QString& uuid);
    void calibrationWithPort(const QJsonObject& jsonObj, const QString& uuid);
    void gotoDornel7CalMode(const QJsonObject& jsonObj, const QString& uuid);
};
