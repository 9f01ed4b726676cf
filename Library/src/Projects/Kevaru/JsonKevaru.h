#pragma once

#include "Common/drivers/JsonUnit.h"
#include "Common/structs/db/MeterStation.h"
#include "Common/structs/db/results/MeterStationSequenceResult.h"
#include "Common/structs/mcStructs/ProbeCalStruct_1_1.h"
#include "Projects/Kevaru/KevaruConfig_2_0_0.h"
#include "Projects/Kevaru/KevaruFixedConfig.h"
#include "Projects/Kevaru/KevaruPreferences1_0_1.h"
#include "Projects/Kevaru/KevaruStatus.h"

#include <functional>

// A program's typed access to a field tester's own JSON commands: its status,
// configuration, fixed configuration, preferences and sequence results, its
// station, relays, probe calibrations and generator calibration. Connecting,
// the handshake and elevating access are JsonUnit's. A call that reads a
// record overwrites its argument only when the tester answered success.
class JsonKevaru : public JsonUnit
{
    Q_OBJECT

public:
    using ErrorKevaruStatusLambda = std::function<void(ErrorCodeString, KevaruStatus)>;
    using ErrorKevaruConfigLambda = std::function<void(ErrorCodeString, KevaruConfig_2_0_0)>;
    using ErrorKevaruFixedConfigLambda = std::function<void(ErrorCodeString, KevaruFixedConfig)>;
    using ErrorKevaruPrefsLambda = std::function<void(ErrorCodeString, KevaruPreferences1_0_1)>;

    static constexpr int callTimeoutMs = 3000;

    explicit JsonKevaru(const QString& ip, QObject* parent = nullptr);
    JsonKevaru& operator=(JsonUnit& other);

    ErrorCodeString getSystemStatus(KevaruStatus& status);
    ErrorCodeString getSequenceResultsFromStatus(MeterStationSequenceResult& results);
    ErrorCodeString getConfig(KevaruConfig_2_0_0& config);
    ErrorCodeString getFixedConfig(KevaruFixedConfig& fixedConfig);
    ErrorCodeString getUserPrefs(KevaruPreferences1_0_1& prefs);
    ErrorCodeString setConfiguration(const KevaruConfig_2_0_0& config);
    ErrorCodeString setUserPreferences(const KevaruPreferences1_0_1& prefs);
    ErrorCodeString setStation(const MeterStation& station);
    ErrorCodeString setRelayState(quint8 phaseA, quint8 phaseB, quint8 phaseC, bool burdenRelay);
    ErrorCodeString metrologyGetProbeCalibration(quint8 phase, ProbeCalStruct_1_1_1& calibration);
    ErrorCodeString startWfgCalibration();
    ErrorCodeString metrologySetProbeCalibration(quint8 phase, ProbeCalStruct_1_1_1 calibration);
    ErrorCodeString metrologySetProbeRangeCalibration(quint8 phase, quint8 probeRange);

    void asyncGetSystemStatus(int timeoutMs, const ErrorKevaruStatusLambda& resLambda);
    void asyncGetConfig(int timeoutMs, const ErrorKevaruConfigLambda& resLambda);
    void asyncGetFixedConfig(int timeoutMs, const ErrorKevaruFixedConfigLambda& resLambda);
    void asyncGetPrefs(int timeoutMs, const ErrorKevaruPrefsLambda& resLambda);

private:
    // Reads the reply's key into out on success: an absent key reads as an
    // empty object, the record's defaults.
    template<typename T>
    ErrorCodeString readRecord(const QJsonObject& request, const QString& key, T& out)
    {
        QJsonObject reply;
        const ErrorCodeString result = blockingSendRecievePacket(request, &reply, callTimeoutMs);
        if (result.errorCode == ERR_NONE)
            out = T(reply.contains(key) ? reply.value(key) : QJsonValue(QJsonObject()));
        return result;
    }
    template<typename T>
    void asyncRecord(const QString& type, int timeoutMs, const std::function<void(ErrorCodeString, T)>& resLambda)
    {
        ErrorJsonLambda onReply;
        if (resLambda) {
            onReply = [type, resLambda](const ErrorCodeString& err, const QJsonObject& reply) {
                if (err.errorCode != ERR_NONE)
                    return resLambda(err, T());
                if (!reply.contains(type))
                    return resLambda(ErrorCodeString(ERR_JSON_MISSING_FIELD,
                                                     QStringLiteral("Missing response field: \"%1\"").arg(type)),
                                     T());
                resLambda(err, T(reply.value(type)));
            };
        }
        asyncSendRecievePacket(getRequest(type), timeoutMs, onReply);
    }
    static QJsonObject getRequest(const QString& type);
    static QJsonObject typed(const QString& command, const QString& type);
};
