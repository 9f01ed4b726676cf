#pragma once

#include "Linux/drivers/I_HttpClient.h"
#include "Projects/Yarlo/YarloConfig.h"
#include "Projects/Yarlo/YarloFixedConfig.h"
#include "Projects/Yarlo/YarloPreferences.h"
#include "Projects/Yarlo/YarloStatus.h"
#include "drivers/SharedConsoleRecords.h"

#include <memory>

// One connection of the console's diagnostics web server: an index, a
// self-refreshing page per record with the live fragments it fetches, the
// burden board's result page and a utility screen whose parameters command
// the burden board. Only GET is served. Every connection answers from one set
// of the core's records; all live on the "Http Clients" thread.
class HttpClient : public I_HttpClient
{
    Q_OBJECT

public:
    // Answers from records, which every connection shares with the core.
    HttpClient(QTcpSocket* tcpSocket, std::shared_ptr<SharedConsoleRecords> records,
               int deleteDelayMs = DefaultDeleteDelayMs);

    // Applies one utility-screen parameter: emits its request, or refuses a
    // value that is not a whole number in the field's range and emits nothing.
    ErrorCodeString processCommand(const QString& name, const QString& value);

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

private:
    const std::shared_ptr<SharedConsoleRecords> records;
};
