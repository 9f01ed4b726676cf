#pragma once

#include "Common/structs/CallbackTypes.h"
#include "Common/structs/Network.h"
#include "Common/structs/db/MeterStation.h"
#include "Common/structs/db/WfgSetup.h"
#include "Linux/drivers/I_JsonClient.h"
#include "Projects/Kevaru/KevaruConfig_2_0_0.h"
#include "Projects/Kevaru/KevaruFixedConfig.h"
#include "Projects/Kevaru/KevaruPreferences1_0_1.h"
#include "Projects/Kevaru/KevaruStatus.h"

// The field tester's end of one JSON connection: its name and version, the
// queries answered from the latest status, configuration and preferences,
// and the requests that start pulse align, set the station and set the
// preferences. The copies are shared by every connection; the core
// publishes them from its own thread, so they are kept under one lock.
class JsonClient : public I_JsonClient
{
    Q_OBJECT

public:
    static const QString dbPath;

    explicit JsonClient(QTcpSocket* socket);

    static void publishStatus(const KevaruStatus& status);
    static void publishPreferences(const KevaruPreferences1_0_1& prefs);
    static void publishConfig(const KevaruConfig_2_0_0& config, const KevaruFixedConfig& fixedConfig);

    // The unit's own address on this connection, as the network record
    // the unit reports (DHCP off).
    const Network localNetwork;

signals:
    void startPulseAlignReq(QString setupName, WfgSetup setup, eLambda retLambda);
    void setStationReq(MeterStation station, eLambda retLambda);
    void setUserPreferencesReq(KevaruPreferences1_0_1 prefs, eLambda retLambda);

protected:
    bool uniqueParseRunCommand(const QJsonObject& jsonObj, const QString& uuid) override;
    bool uniqueParseGetCommand(const QJsonObject& jsonObj, const QString& uuid) override;
    bool uniqueParseSetCommand(const QJsonObject& jsonObj, const QString& uuid) override;
    bool canDbSync() override;
    bool isIdleMode() override;
    QString getSoftwareName() override;
    Version getSoftwareRev() override;

private:
    eLambda replyTo(const QString& uuid);
};
