#pragma once

#include "Linux/drivers/I_HttpClient.h"
#include "Projects/Yarlo/YarloConfig.h"
#include "Projects/Yarlo/YarloFixedConfig.h"
#include "Projects/Yarlo/YarloPreferences.h"
#include "Projects/Yarlo/YarloStatus.h"
#include "drivers/SharedConsoleRecords.h"

// One connection of the console's diagnostics web server: an index, a
// self-refreshing page per record with the live fragments it fetches, the
// burden board's result page and a utility screen whose parameters command
// the burden board. Only GET is served. Every connection answers from one set
// of the core's records; all live on the "Http Clients" thread.
class HttpClient : public I_HttpClient
{
    Q_OBJECT

public:
    explicit HttpClient(QTcpSocket* tcpSocket, int deleteDelayMs = DefaultDeleteDelayMs);

    // The unit's own address on this connection.
    quint32 localIpv4() const { return getHostIp().toInt(); }

    // Applies one utility-screen parameter: emits its request, or refuses a
    // value that is not a whole number in the field's range and emits nothing.
    ErrorCodeString processCommand(const QString& name, const QString& value);

    // The records every connection answers from, as the core last broadcast
    // them; the updates may come from any thread.
    static SharedConsoleRecords& shared();
    static void systemStatusUpdated(const YarloStatus& nStatus);
    static void userPrefUpdated(const YarloPreferences& nPrefs);
    static void configUpdated(const YarloConfig& nConfig, const YarloFixedConfig& nFixedConfig);

signals:
    void activeBurdenDisableAL6RlyReq(bool value);
    void activeBurdenSetTargetBurdenIndexReq(quint8 index);
    void activeBurdenSetInductorIndexReq(quint16 index);
    void activeBurdenSetResistorIndexReq(quint32 index);
    void activeBurdenStartInductorCalTestReq();
    void activeBurdenStartResistorCalTestReq();
    void activeBurdenGetResultsReq();

protected:
    void processGetMethod(const QString& path, const QUrlQuery& query, QTextStream& response) override;
    bool isMethodSupported(const QString& method) const override;
};
