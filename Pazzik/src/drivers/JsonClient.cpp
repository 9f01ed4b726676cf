#include "drivers/JsonClient.h"

#include "workers/PazzikVersion.h"

#include <QHash>

const QString JsonClient::dbPath = QStringLiteral("/home/root/Pazzik/Pazzik.db");

JsonClient::JsonClient(QTcpSocket* socket, std::shared_ptr<PazzikClientRecords> records,
                       const JsonClientSettings& settings)
    : I_JsonClient(dbPath, socket, settings), records(std::move(records))
{
}

bool JsonClient::uniqueParseGetCommand(const QJsonObject& jsonObj, const QString& uuid)
{
    const QString type = jsonObj.value(QStringLiteral("type")).toString();
    // Polled by every client at the status' own rate: one text per status.
    if (type == QLatin1String("systemStatus")) {
        respondJsonText(type, records->statusText(type, [](const PazzikStatus& s) { return s.toJsonVal(); }), uuid);
        return true;
    }
    using R = PazzikClientRecords::Snapshot;
    using Answer = QJsonValue (*)(const R&);
    static const QHash<QString, Answer> answers{
        {QStringLiteral("configuration"), [](const R& r) { return r.config->toJsonVal(); }},
        {QStringLiteral("fixedConfig"), [](const R& r) { return r.fixedConfig->toJsonVal(); }},
        {QStringLiteral("userPreferences"), [](const R& r) { return r.prefs->toJsonVal(); }},
    };
    const Answer answer = answers.value(type);
    if (!answer)
        return false;
    respond(type, answer(records->get()), uuid);
    return true;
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
