/*
 * Routes each JSON command by its "mode" or "type" text, either emitting a Qt signal that carries
 * statusReply(uuid) as its callback or answering at once through respond. An override returns true
 * when the command has been taken and false when its name is unknown here and in the base class.
 * Get, set and elevated commands share their names with RecordsJsonClient, and the reserved names
 * of get and set are tried last.
 */
#include "JsonClient.h"

#include "workers/YarloMetaTypes.h"

#include <QHash>
#include <QHostAddress>
#include <QTcpSocket>

namespace {
const QString keyMode = QStringLiteral("mode");
const QString keyType = QStringLiteral("type");
const QString keyRatioIndex = QStringLiteral("ratioIndex");

// Looked up only after the implemented modes have failed to match, so a name that also stands in
// modeRequests() is run and not refused.
const QStringList kReservedRunModes = {QStringLiteral("sequence"), QStringLiteral("sequenceMode"),
                                       QStringLiteral("cancelSequence"), QStringLiteral("skipTest"),
                                       QStringLiteral("redoTest")};
const QStringList kReservedGetTypes = {QStringLiteral("database")};
const QStringList kReservedSetTypes = {QStringLiteral("database"), QStringLiteral("saveTestResults")};

ErrorCodeString reserved()
{
    return ErrorCodeString(ERR_CUSTOM_MSG, QStringLiteral("Reserved command for future implementation"));
}

using ModeRequest = void (JsonClient::*)(eLambda);

// Built on the first call and returned by reference, so the iterators from constFind and cend in
// uniqueParseRunCommand belong to the same hash. Only signals whose sole argument is the reply fit
// the table; hold-and-measure also needs its seconds and is handled apart.
const QHash<QString, ModeRequest>& modeRequests()
{
    static const QHash<QString, ModeRequest> requests{
        {QStringLiteral("normalMode"), &JsonClient::gotoNormalModeReq},
        {QStringLiteral("1ARefMode"), &JsonClient::goto1ARefModeReq},
        {QStringLiteral("demagMode"), &JsonClient::gotoDemagModeReq},
        {QStringLiteral("ratioMisMatchMode"), &JsonClient::gotoRatioMisMatchModeReq},
        {QStringLiteral("stopHoldAndMeasure"), &JsonClient::stopHoldAndMeasureReq},
    };
    return requests;
}
}

// The records parameter hides the base class member of that name and has been moved from when the
// body runs, so the body must not use it.
JsonClient::JsonClient(QTcpSocket* tcpSocket, std::shared_ptr<SharedConsoleRecords> records,
                       const JsonClientSettings& settings)
    : RecordsJsonClient(QString::fromLatin1(databaseFile), tcpSocket, std::move(records), settings)
{
    // The records this connection's requests carry to the core's thread.
    YarloMetaTypes::registerAll();
}

bool JsonClient::refuseReserved(const QStringList& reservedNames, const QString& name, const QString& uuid)
{
    // The match is exact and case-sensitive. A missing or non-string key reaches this point as an
    // empty name, which none of the lists holds.
    if (!reservedNames.contains(name))
        return false;
    respond(reserved(), uuid);
    return true;
}

bool JsonClient::uniqueParseRunCommand(const QJsonObject& jsonObj, const QString& uuid)
{
    const QString mode = jsonObj.value(keyMode).toString();
    const auto request = modeRequests().constFind(mode);
    if (request != modeRequests().cend()) {
        emit(this->*request.value())(statusReply(uuid));
        return true;
    }
    if (mode == QLatin1String("holdAndMeasure")) {
        // The duration comes from the preferences in force when the command arrives, not from the
        // command itself. The snapshot returned by get() stays alive until the emit has finished.
        emit startHoldAndMeasureReq(records->get().prefs->holdAndMeasureSeconds, statusReply(uuid));
        return true;
    }
    return refuseReserved(kReservedRunModes, mode, uuid);
}

bool JsonClient::uniqueParseGetCommand(const QJsonObject& jsonObj, const QString& uuid)
{
    // The base class goes first, and || stops at the first taker, so a reserved name is refused
    // only when the base has not taken the command.
    return RecordsJsonClient::uniqueParseGetCommand(jsonObj, uuid)
           || refuseReserved(kReservedGetTypes, jsonObj.value(keyType).toString(), uuid);
}

bool JsonClient::uniqueParseSetCommand(const QJsonObject& jsonObj, const QString& uuid)
{
    const QString type = jsonObj.value(keyType).toString();
    if (type == QLatin1String("TutInfo")) {
        setTutInfo(jsonObj, uuid);
        return true;
    }
    return RecordsJsonClient::uniqueParseSetCommand(jsonObj, uuid) || refuseReserved(kReservedSetTypes, type, uuid);
}

// The first key found decides: with both "ct" and "vt" present only "ct" is used, and a "ct" that
// is not an object is refused without trying "vt". For example, "ratioIndex" 2 with a "vt" object
// emits setVtInfo with index 2.
void JsonClient::setTutInfo(const QJsonObject& jsonObj, const QString& uuid)
{
    // Without a "ratioIndex" key, -1 goes to the signal as the sign that no ratio was named.
    int ratioIndex = -1;
    if (jsonObj.contains(keyRatioIndex)) {
        const ErrorCodeString check = isInteger(jsonObj, keyRatioIndex);
        if (check.errorCode != 0)
            return respond(check, uuid);
        ratioIndex = readInteger(jsonObj, keyRatioIndex);
    }
    for (const QString& key : {QStringLiteral("ct"), QStringLiteral("vt")}) {
        if (!jsonObj.contains(key))
            continue;
        const ErrorCodeString check = isObject(jsonObj, key);
        if (check.errorCode != 0)
            return respond(check, uuid);
        if (key == QLatin1String("ct"))
            emit setCtInfo(Ct(jsonObj.value(key)), ratioIndex, statusReply(uuid));
        else
            emit setVtInfo(Vt(jsonObj.value(key)), ratioIndex, statusReply(uuid));
        return;
    }
    respond(ErrorCodeString(ERR_BAD_DATA, QStringLiteral("TUTInfo should either have a 'ct' or 'vt' key")), uuid);
}

bool JsonClient::uniqueParseDBCommand(const QJsonObject&, const QString& uuid)
{
    respond(reserved(), uuid);
    return true;
}

bool JsonClient::uniqueParseElevatedCommand(const QJsonObject& jsonObj, const QString& uuid)
{
    const QString type = jsonObj.value(keyType).toString();
    if (type == QLatin1String("externalCal1AMode")) {
        emit gotoExternalCal1AModeReq(statusReply(uuid));
        return true;
    }
    return RecordsJsonClient::uniqueParseElevatedCommand(jsonObj, uuid);
}

bool JsonClient::allowsDbSync(const YarloStatus& status)
{
    return status.operatingMode == YarloStatus::YRL_MODE_NORMAL;
}

// Stricter than allowsDbSync: normal mode with a hold-and-measure under way permits a sync but is
// not idle.
bool JsonClient::isIdle(const YarloStatus& status)
{
    return status.operatingMode == YarloStatus::YRL_MODE_NORMAL
           && status.holdAndMeasureMode == YarloStatus::YRL_HAM_IDLE;
}

QString JsonClient::softwareName()
{
    return QStringLiteral("Yarlo");
}

Version JsonClient::softwareRev(const Snapshot& records)
{
    return records.fixedConfig->softwareRev;
}
