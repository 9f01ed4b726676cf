#pragma once

#include "Linux/drivers/RecordsJsonClient.h"
#include "workers/PazzikClientRecords.h"

#include <memory>

// The meter test board's end of one JSON connection: its name and version
// and the record queries answered from the latest status, configuration and
// preferences, which every connection shares with the core.
class JsonClient : public RecordsJsonClient<PazzikClientRecords>
{
    Q_OBJECT

public:
    static const QString dbPath;

    JsonClient(QTcpSocket* socket, std::shared_ptr<PazzikClientRecords> records,
               const JsonClientSettings& settings = JsonClientSettings());

protected:
    bool canDbSync() override;
    bool isIdleMode() override;
    QString getSoftwareName() override;
    Version getSoftwareRev() override;
};
