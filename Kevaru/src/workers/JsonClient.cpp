#include "workers/JsonClient.h"

#include "workers/KevaruVersion.h"

#include <QMutex>
#include <QMutexLocker>
#include <QPointer>
#include <QHostAddress>
#include <QTcpSocket>

namespace {
struct Copies
{
    QMutex mutex;
    KevaruStatus status;
    KevaruPreferences1_0_1 prefs;
    KevaruConfig_2_0_0 config;
    KevaruFixedConfig fixedConfig;
};

Copies& copies()
{
    static Copies shared;
    return shared;
}

template<typename T>
T read(const T Copies::*member)
{
    QMutexLocker locker(&copies().mutex);
    return copies().*member;
}
}

const QString JsonClient::dbPath = QStringLiteral("/home/root/Kevaru/Kevaru.db");

JsonClient::JsonClient(QTcpSocket* socket)
    : I_JsonClient(dbPath, socket), localNetwork(socket->localAddress().toIPv4Address(), false)
{
}

void JsonClient::publishStatus(const KevaruStatus& status)
{
    QMutexLocker locker(&copies().mutex);
    copies().status = status;
}

void JsonClient::publishPreferences(const KevaruPreferences1_0_1& prefs)
{
    QMutexLocker locker(&copies().mutex);
    copies().prefs = prefs;
}

void JsonClient::publishConfig(const KevaruConfig_2_0_0& config, const KevaruFixedConfig& fixedConfig)
{
    QMutexLocker locker(&copies().mutex);
    copies().config = config;
    copies().fixedConfig = fixedConfig;
}

eLambda JsonClient::replyTo(const QString& uuid)
{
    QPointer<JsonClient> self(this);
    return [self, uuid](const ErrorCodeString& result) {
        if (self)
            self->respond(result, uuid);
    };
}

bool JsonClient::uniqueParseRunCommand(const QJsonObject& jsonObj, const QString& uuid)
{
    if (jsonObj.value(QStringLiteral("mode")).toString() != QLatin1String("pulseAlignMode"))
        return false;
    ErrorCodeString wrong = isString(jsonObj, QStringLiteral("wfgSetupName"));
    if (wrong.errorCode == ERR_NONE)
        wrong = isObject(jsonObj, QStringLiteral("waveformSetup"));
    if (wrong.errorCode != ERR_NONE) {
        respond(wrong, uuid);
        return true;
    }
    emit startPulseAlignReq(jsonObj.value(QStringLiteral("wfgSetupName")).toString(),
                            WfgSetup(jsonObj.value(QStringLiteral("waveformSetup"))), replyTo(uuid));
    return true;
}

bool JsonClient::uniqueParseGetCommand(const QJsonObject& jsonObj, const QString& uuid)
{
    const QString type = jsonObj.value(QStringLiteral("type")).toString();
    using Answer = QJsonValue (*)();
    static const QHash<QString, Answer> answers{
        {QStringLiteral("systemStatus"), [] { return read(&Copies::status).toJsonVal(); }},
        {QStringLiteral("metrology"), [] { return read(&Copies::status).metResultsFd.toJsonVal(); }},
        {QStringLiteral("activeSequence"), [] { return read(&Copies::status).sequence.toJsonVal(); }},
        {QStringLiteral("sequenceResults"), [] { return read(&Copies::status).stationSequenceResults.toJsonVal(); }},
        {QStringLiteral("configuration"), [] { return read(&Copies::config).toJsonVal(); }},
        {QStringLiteral("fixedConfig"), [] { return read(&Copies::fixedConfig).toJsonVal(); }},
        {QStringLiteral("userPreferences"), [] { return read(&Copies::prefs).toJsonVal(); }},
    };
    const Answer answer = answers.value(type);
    if (!answer)
        return false;
    respond(type, answer(), uuid);
    return true;
}

bool JsonClient::uniqueParseSetCommand(const QJsonObject& jsonObj, const QString& uuid)
{
    const QString type = jsonObj.value(QStringLiteral("type")).toString();
    if (type == QLatin1String("station")) {
        const ErrorCodeString wrong = isObject(jsonObj, QStringLiteral("station"));
        if (wrong.errorCode != ERR_NONE)
            respond(wrong, uuid);
        else
            emit setStationReq(MeterStation(jsonObj.value(QStringLiteral("station"))), replyTo(uuid));
        return true;
    }
    if (type == QLatin1String("userPreferences")) {
        const ErrorCodeString wrong = isObject(jsonObj, QStringLiteral("userPreferences"));
        if (wrong.errorCode != ERR_NONE)
            respond(wrong, uuid);
        else
            emit setUserPreferencesReq(KevaruPreferences1_0_1(jsonObj.value(QStringLiteral("userPreferences"))),
                                       replyTo(uuid));
        return true;
    }
    return false;
}

bool JsonClient::canDbSync()
{
    return read(&Copies::status).operatingMode != KevaruStatus::ZV_MODE_SEQUENCE;
}

bool JsonClient::isIdleMode()
{
    return read(&Copies::status).operatingMode == KevaruStatus::ZV_MODE_IDLE;
}

QString JsonClient::getSoftwareName()
{
    return QStringLiteral("Kevaru");
}

Version JsonClient::getSoftwareRev()
{
    return KevaruVersion::software();
}
