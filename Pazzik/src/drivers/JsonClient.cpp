#include "drivers/JsonClient.h"

#include "workers/PazzikVersion.h"

const QString JsonClient::dbPath = QStringLiteral("/home/root/Pazzik/Pazzik.db");

JsonClient::JsonClient(QTcpSocket* socket, std::shared_ptr<PazzikClientRecords> clientRecords,
                       const JsonClientSettings& settings)
    : RecordsJsonClient(dbPath, socket, std::move(clientRecords), settings)
{
}

bool JsonClient::canDbSync()
{
    return isIdleMode();
}

bool JsonClient::isIdleMode()
{
    const auto status = records->get().status;
    return status && status->operatingMode == PazzikStatus::PZ_MODE_IDLE;
}

QString JsonClient::getSoftwareName()
{
    return QStringLiteral("Pazzik");
}

Version JsonClient::getSoftwareRev()
{
    return PazzikVersion::software();
}
