#include "JsonYarlo.h"

#include "Common/structs/staticStructs/YarloModel.h"

namespace {
const QString keySerials = QStringLiteral("serials");
const QString keySystemSerial = QStringLiteral("systemSerialNum");
const QString keyModuleSerial = QStringLiteral("moduleSerialNum");

QJsonObject request(const QString& command, const QString& key, const QString& value)
{
    return QJsonObject{{QStringLiteral("command"), command}, {key, value}};
}

QJsonObject run(const QString& mode)
{
    return request(QStringLiteral("run"), QStringLiteral("mode"), mode);
}

QJsonObject get(const QString& type)
{
    return request(QStringLiteral("get"), QStringLiteral("type"), type);
}

ErrorCodeString missingField(const QString& key)
{
    return ErrorCodeString(ERR_JSON_MISSING_FIELD, QStringLiteral("Missing response field: \"%1\"").arg(key));
}

QJsonObject tutInfo(const QString& key, const QJsonObject& record, int ratioIndex)
{
    QJsonObject message = request(QStringLiteral("set"), QStringLiteral("type"), QStringLiteral("TutInfo"));
    message.insert(QStringLiteral("ratioIndex"), ratioIndex);
    message.insert(key, record);
    return message;
}

// The model row named in an older module serial number: the longest of the
// related names that it contains.
bool modelFromModuleSerial(const QString& text, YarloModel& model)
{
    if (text.contains(YarloModel::model_Boralt_A1().model())) {
        if (text.contains(YarloModel::model_Boralt_A1_1().model()))
            model = YarloModel::model_Boralt_A1_1();
        else if (text.contains(YarloModel::model_Boralt_A1X().model()))
            model = YarloModel::model_Boralt_A1X();
        else
            model = YarloModel::model_Boralt_A1();
        return true;
    }
    if (text.contains(YarloModel::model_Boralt_E1().model())) {
        model = YarloModel::model_Boralt_E1();
        return true;
    }
    return false;
}
}

JsonYarlo::JsonYarlo(const QString& ip, QObject* parent) : JsonUnit(ip, parent) {}

JsonYarlo& JsonYarlo::operator=(JsonUnit& other)
{
    if (&other != this)
        JsonUnit::operator=(other);
    return *this;
}

ErrorCodeString JsonYarlo::gotoNormalModeReq()
{
    return blockingSendRecievePacket(run(QStringLiteral("normalMode")));
}

ErrorCodeString JsonYarlo::goto1ARefModeReq()
{
    return blockingSendRecievePacket(run(QStringLiteral("1ARefMode")));
}

ErrorCodeString JsonYarlo::gotoDemagModeReq()
{
    return blockingSendRecievePacket(run(QStringLiteral("demagMode")));
}

ErrorCodeString JsonYarlo::gotoRatioMisMatchModeReq()
{
    return blockingSendRecievePacket(run(QStringLiteral("ratioMisMatchMode")));
}

ErrorCodeString JsonYarlo::startHoldAndMeasure()
{
    return blockingSendRecievePacket(run(QStringLiteral("holdAndMeasure")));
}

ErrorCodeString JsonYarlo::stopHoldAndMeasure()
{
    return blockingSendRecievePacket(run(QStringLiteral("stopHoldAndMeasure")));
}

ErrorCodeString JsonYarlo::setConfiguration(const YarloConfig& config)
{
    QJsonObject message = request(QStringLiteral("elevated"), QStringLiteral("type"), QStringLiteral("setConfig"));
    message.insert(QStringLiteral("config"), config.toJsonObj());
    return blockingSendRecievePacket(message);
}

ErrorCodeString JsonYarlo::setUserPreferences(const YarloPreferences& prefs)
{
    QJsonObject message = request(QStringLiteral("set"), QStringLiteral("type"), QStringLiteral("userPreferences"));
    message.insert(QStringLiteral("userPreferences"), prefs.toJsonObj());
    return blockingSendRecievePacket(message);
}

template <typename R>
ErrorCodeString JsonYarlo::blockingGetRecord(const QString& type, const QString& key, R& record)
{
    QJsonObject reply;
    const ErrorCodeString err = blockingSendRecievePacket(get(type), &reply);
    if (err.errorCode == 0)
        record = R(QJsonValue(reply.value(key).toObject()));
    return err;
}

ErrorCodeString JsonYarlo::getConfig(YarloConfig& config)
{
    return blockingGetRecord(QStringLiteral("configuration"), QStringLiteral("configuration"), config);
}

ErrorCodeString JsonYarlo::getFixedConfig(YarloFixedConfig& fixedConfig)
{
    return blockingGetRecord(QStringLiteral("fixedConfig"), QStringLiteral("fixedConfig"), fixedConfig);
}

ErrorCodeString JsonYarlo::getUserPrefs(YarloPreferences& prefs)
{
    return blockingGetRecord(QStringLiteral("userPreferences"), QStringLiteral("userPreferences"), prefs);
}

ErrorCodeString JsonYarlo::getSystemStatus(YarloStatus& status)
{
    return blockingGetRecord(QStringLiteral("systemStatus"), QStringLiteral("systemStatus"), status);
}

void JsonYarlo::asyncGetSystemStatus(int timeoutMs, const ErrorYarloStatusLambda& resLambda)
{
    asyncSendRecieveGetData<YarloStatus>(get(QStringLiteral("systemStatus")), QStringLiteral("systemStatus"),
                                         timeoutMs, resLambda);
}

void JsonYarlo::asyncGetConfig(int timeoutMs, const ErrorYarloConfigLambda& resLambda)
{
    asyncSendRecieveGetData<YarloConfig>(get(QStringLiteral("configuration")), QStringLiteral("configuration"),
                                         timeoutMs, resLambda);
}

void JsonYarlo::asyncGetFixedConfig(int timeoutMs, const ErrorYarloFixedConfigLambda& resLambda)
{
    asyncSendRecieveGetData<YarloFixedConfig>(get(QStringLiteral("fixedConfig")), QStringLiteral("fixedConfig"),
                                              timeoutMs, resLambda);
}

void JsonYarlo::asyncGetPrefs(int timeoutMs, const ErrorYarloPrefsLambda& resLambda)
{
    asyncSendRecieveGetData<YarloPreferences>(get(QStringLiteral("userPreferences")),
                                              QStringLiteral("userPreferences"), timeoutMs, resLambda);
}

template <typename R>
void JsonYarlo::asyncSerials(int timeoutMs, const std::function<void(ErrorCodeString, R)>& resLambda,
                             const std::function<ErrorCodeString(const QJsonObject& serials, R& record)>& build)
{
    ErrorJsonLambda onReply;
    if (resLambda) {
        onReply = [resLambda, build](const ErrorCodeString& err, const QJsonObject& reply) {
            R record;
            if (err.errorCode != 0)
                return resLambda(err, record);
            if (!reply.contains(keySerials))
                return resLambda(missingField(keySerials), R());
            const ErrorCodeString built = build(reply.value(keySerials).toObject(), record);
            resLambda(built.errorCode != 0 ? built : err, record);
        };
    }
    asyncSendRecievePacket(get(keySerials), timeoutMs, onReply);
}

void JsonYarlo::asyncGetSerials(int timeoutMs, const ErrorYarloConfigLambda& resLambda)
{
    asyncSerials<YarloConfig>(timeoutMs, resLambda, [](const QJsonObject& serials, YarloConfig& config) {
        config.mainBoardSN = SerialNumber(serials.value(QStringLiteral("mainBoardSerialNum")));
        config.mainBoardPN = PartNumber(serials.value(QStringLiteral("mainBoardPartNum")));
        config.relayBoardSN = SerialNumber(serials.value(QStringLiteral("relayBoardSerialNum")));
        config.relayBoardPN = PartNumber(serials.value(QStringLiteral("relayBoardPartNum")));
        for (int i = 0; i < YarloConfig::numFrontEnds; ++i) {
            config.frontEndSN[i] = SerialNumber(serials.value(QStringLiteral("frontEndSerialNum%1").arg(i)));
            config.frontEndPN[i] = PartNumber(serials.value(QStringLiteral("frontEndBoardPartNum%1").arg(i)));
        }
        return ErrorCodeString();
    });
}

void JsonYarlo::asyncGetSerialsForFixedConfig(int timeoutMs, const ErrorYarloFixedConfigLambda& resLambda)
{
    asyncSerials<YarloFixedConfig>(timeoutMs, resLambda,
                                   [](const QJsonObject& serials, YarloFixedConfig& fixedConfig) {
                                       fixedConfig.deviceSerial = serials.value(keySystemSerial).toString();
                                       return ErrorCodeString();
                                   });
}

void JsonYarlo::asyncGetConfigOldForFixedConfig(int timeoutMs, const ErrorYarloFixedConfigLambda& resLambda)
{
    asyncSerials<YarloFixedConfig>(timeoutMs, resLambda,
                                   [](const QJsonObject& serials, YarloFixedConfig& fixedConfig) {
                                       for (const QString& key : {keySystemSerial, keyModuleSerial}) {
                                           if (!serials.contains(key))
                                               return missingField(key);
                                       }
                                       const QJsonValue system = serials.value(keySystemSerial);
                                       if (system.isString())
                                           fixedConfig.deviceSerial = system.toString();
                                       if (!modelFromModuleSerial(serials.value(keyModuleSerial).toString(),
                                                                  fixedConfig.model))
                                           return ErrorCodeString(ERR_UNKNOWN, QStringLiteral("Unknown Device"));
                                       return ErrorCodeString();
                                   });
}

void JsonYarlo::asyncSetCtInfo(const Ct& ct, int ratioIndex, int timeoutMs, const eLambda& resLambda)
{
    asyncSendRecieveErrorOnly(tutInfo(QStringLiteral("ct"), ct.toJsonObj(), ratioIndex), timeoutMs, resLambda);
}

void JsonYarlo::asyncSetVtInfo(const Vt& vt, int ratioIndex, int timeoutMs, const eLambda& resLambda)
{
    asyncSendRecieveErrorOnly(tutInfo(QStringLiteral("vt"), vt.toJsonObj(), ratioIndex), timeoutMs, resLambda);
}
