#pragma once

#include "Linux/drivers/I_JsonClient.h"

#include <QHash>
#include <QJsonObject>

#include <memory>

// A program's end of one JSON connection that answers the four record
// queries every program shares from its ClientRecords: "systemStatus" (one
// text per published status, shared by every reply), "configuration",
// "fixedConfig" and "userPreferences". A program derives it and adds its
// own queries and its name.
template <typename Records>
class RecordsJsonClient : public I_JsonClient
{
public:
    RecordsJsonClient(const QString& dbPath, QTcpSocket* socket, std::shared_ptr<Records> records,
                      const JsonClientSettings& settings)
        : I_JsonClient(dbPath, socket, settings), records(std::move(records))
    {
    }

protected:
    bool uniqueParseGetCommand(const QJsonObject& jsonObj, const QString& uuid) override
    {
        const QString type = jsonObj.value(QStringLiteral("type")).toString();
        // Polled by every client at the status' own rate: one text per status.
        if (type == QLatin1String("systemStatus")) {
            respondJsonText(type, records->statusText(type, [](const auto& s) { return s.toJsonVal(); }), uuid);
            return true;
        }
        using Snapshot = typename Records::Snapshot;
        using Answer = QJsonValue (*)(const Snapshot&);
        static const QHash<QString, Answer> answers{
            {QStringLiteral("configuration"), [](const Snapshot& r) { return r.config->toJsonVal(); }},
            {QStringLiteral("fixedConfig"), [](const Snapshot& r) { return r.fixedConfig->toJsonVal(); }},
            {QStringLiteral("userPreferences"), [](const Snapshot& r) { return r.prefs->toJsonVal(); }},
        };
        const Answer answer = answers.value(type);
        if (!answer)
            return false;
        respond(type, answer(records->get()), uuid);
        return true;
    }

    const std::shared_ptr<Records> records;
};
