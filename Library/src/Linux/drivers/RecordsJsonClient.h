#pragma once

#include "Linux/drivers/I_JsonClient.h"

#include <QHash>
#include <QJsonObject>

#include <memory>

// A program's end of one JSON connection that answers the record requests
// every program shares from its ClientRecords: "systemStatus" (one text per
// published status, shared by every reply), "configuration", "fixedConfig"
// and "userPreferences", and the setting of the preferences ("set") and of
// the configuration ("elevated" "setConfig"). A program derives its Client
// from it, declares the two request signals
//     void setUserPreferencesReq(Prefs prefs, eLambda retLambda);
//     void setConfigurationReq(Config config, eLambda retLambda);
// and the program's own answers about itself
//     static QString softwareName();
//     static Version softwareRev(const Snapshot& records);
//     static bool allowsDbSync(const Status& status); // before a status: allowed
//     static bool isIdle(const Status& status);       // before a status: not idle
// and adds its own rows in the hooks, handing the requests it does not know
// on to this class.
template <typename Records, typename Client>
class RecordsJsonClient : public I_JsonClient
{
public:
    RecordsJsonClient(const QString& dbPath, QTcpSocket* socket, std::shared_ptr<Records> records,
                      const JsonClientSettings& settings)
        : I_JsonClient(dbPath, socket, settings), records(std::move(records))
    {
    }

protected:
    using Snapshot = typename Records::Snapshot;
    using StatusView = typename Records::StatusView;
    using StatusViews = QHash<QString, StatusView>;

    // Views of the status that clients poll at the status' own rate: one
    // text per published status, shared by every reply. True when the type
    // is one of them and has been answered.
    bool answerStatusView(const StatusViews& views, const QJsonObject& jsonObj, const QString& uuid)
    {
        const QString type = jsonObj.value(QStringLiteral("type")).toString();
        const StatusView view = views.value(type);
        if (!view)
            return false;
        respondJsonText(type, records->statusText(type, view), uuid);
        return true;
    }

    bool uniqueParseGetCommand(const QJsonObject& jsonObj, const QString& uuid) override
    {
        static const StatusViews status{
            {QStringLiteral("systemStatus"), [](const typename Records::StatusType& s) { return s.toJsonVal(); }},
        };
        if (answerStatusView(status, jsonObj, uuid))
            return true;
        using Answer = QJsonValue (*)(const Snapshot&);
        static const QHash<QString, Answer> answers{
            {QStringLiteral("configuration"), [](const Snapshot& r) { return r.config->toJsonVal(); }},
            {QStringLiteral("fixedConfig"), [](const Snapshot& r) { return r.fixedConfig->toJsonVal(); }},
            {QStringLiteral("userPreferences"), [](const Snapshot& r) { return r.prefs->toJsonVal(); }},
        };
        const QString type = jsonObj.value(QStringLiteral("type")).toString();
        const Answer answer = answers.value(type);
        if (!answer)
            return false;
        respond(type, answer(records->get()), uuid);
        return true;
    }

    bool uniqueParseSetCommand(const QJsonObject& jsonObj, const QString& uuid) override
    {
        if (jsonObj.value(QStringLiteral("type")).toString() != QLatin1String("userPreferences"))
            return false;
        forwardRecord<typename Records::PrefsType>(QStringLiteral("userPreferences"), &Client::setUserPreferencesReq,
                                                   jsonObj, uuid);
        return true;
    }

    bool uniqueParseElevatedCommand(const QJsonObject& jsonObj, const QString& uuid) override
    {
        if (jsonObj.value(QStringLiteral("type")).toString() != QLatin1String("setConfig"))
            return false;
        forwardRecord<typename Records::ConfigType>(QStringLiteral("config"), &Client::setConfigurationReq, jsonObj,
                                                    uuid);
        return true;
    }

    bool canDbSync() override
    {
        const auto status = records->get().status;
        return !status || Client::allowsDbSync(*status);
    }

    bool isIdleMode() override
    {
        const auto status = records->get().status;
        return status && Client::isIdle(*status);
    }

    QString getSoftwareName() override { return Client::softwareName(); }
    Version getSoftwareRev() override { return Client::softwareRev(records->get()); }

    const std::shared_ptr<Records> records;

private:
    // The record under key, checked to be an object, to the program's
    // request signal, whose receiver replies.
    template <typename Record>
    void forwardRecord(const QString& key, void (Client::*signal)(Record, eLambda), const QJsonObject& jsonObj,
                       const QString& uuid)
    {
        const ErrorCodeString check = isObject(jsonObj, key);
        if (check.errorCode != 0)
            return respond(check, uuid);
        if (refusedWithoutReceiver(signal, uuid))
            return;
        emit(static_cast<Client*>(this)->*signal)(Record(jsonObj.value(key)), statusReply(uuid));
    }
};
