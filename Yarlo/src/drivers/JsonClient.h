#pragma once

#include "Common/structs/db/Ct.h"
#include "Common/structs/db/Vt.h"
#include "Linux/drivers/RecordsJsonClient.h"
#include "Projects/Yarlo/YarloConfig.h"
#include "Projects/Yarlo/YarloFixedConfig.h"
#include "Projects/Yarlo/YarloPreferences.h"
#include "Projects/Yarlo/YarloStatus.h"
#include "drivers/SharedConsoleRecords.h"

#include <memory>

// The console's end of one JSON connection: its own modes, hold-and-measure,
// the transformer under test, preferences and configuration, and queries
// answered from one set of the core's records shared by every connection.
// The commands the console does not implement are reserved (code 2). All
// connections live on the one "Json Clients" thread.
class JsonClient : public RecordsJsonClient<SharedConsoleRecords, JsonClient>
{
    Q_OBJECT

public:
    static constexpr const char* databaseFile = "/home/root/Yarlo/Yarlo.db";

    // Answers from records, which every connection shares with the core.
    JsonClient(QTcpSocket* tcpSocket, std::shared_ptr<SharedConsoleRecords> records,
               const JsonClientSettings& settings = JsonClientSettings());

    // What the library's client answers about this program.
    static QString softwareName();
    static Version softwareRev(const Snapshot& records);
    static bool allowsDbSync(const YarloStatus& status);
    static bool isIdle(const YarloStatus& status);

signals:
    void gotoNormalModeReq(eLambda retLambda);
    void goto1ARefModeReq(eLambda retLambda);
    void gotoDemagModeReq(eLambda retLambda);
    void gotoRatioMisMatchModeReq(eLambda retLambda);
    void startHoldAndMeasureReq(qint32 seconds, eLambda retLambda);
    void stopHoldAndMeasureReq(eLambda retLambda);
    void setCtInfo(Ct ct, int ratioIndex, eLambda retLambda);
    void setVtInfo(Vt vt, int ratioIndex, eLambda retLambda);
    void setUserPreferencesReq(YarloPreferences prefs, eLambda retLambda);
    void gotoExternalCal1AModeReq(eLambda retLambda);
    void setConfigurationReq(YarloConfig config, eLambda retLambda);

protected:
    bool uniqueParseRunCommand(const QJsonObject& jsonObj, const QString& uuid) override;
    bool uniqueParseGetCommand(const QJsonObject& jsonObj, const QString& uuid) override;
    bool uniqueParseSetCommand(const QJsonObject& jsonObj, const QString& uuid) override;
    bool uniqueParseDBCommand(const QJsonObject& jsonObj, const QString& uuid) override;
    bool uniqueParseElevatedCommand(const QJsonObject& jsonObj, const QString& uuid) override;

private:
    void setTutInfo(const QJsonObject& jsonObj, const QString& uuid);
    // Answers a reserved command with code 2; false when the name is not one.
    bool refuseReserved(const QStringList& reserved, const QString& name, const QString& uuid);
};
