#include "Projects/Kevaru/JsonKevaru.h"

JsonKevaru::JsonKevaru(const QString& ip, QObject* parent) : JsonUnit(ip, parent)
{
}

JsonKevaru& JsonKevaru::operator=(JsonUnit& other)
{
    if (&other != this)
        JsonUnit::operator=(other);
    return *this;
}

QJsonObject JsonKevaru::typed(const QString& command, const QString& type)
{
    return QJsonObject{{QStringLiteral("command"), command}, {QStringLiteral("type"), type}};
}

QJsonObject JsonKevaru::getRequest(const QString& type)
{
    return typed(QStringLiteral("get"), type);
}

ErrorCodeString JsonKevaru::getSystemStatus(KevaruStatus& status)
{
    return readRecord(getRequest(QStringLiteral("systemStatus")), QStringLiteral("systemStatus"), status);
}

ErrorCodeString JsonKevaru::getSequenceResultsFromStatus(MeterStationSequenceResult& results)
{
    return readRecord(getRequest(QStringLiteral("sequenceResults")), QStringLiteral("sequenceResults"), results);
}

ErrorCodeString JsonKevaru::getConfig(KevaruConfig_2_0_0& config)
{
    return readRecord(getRequest(QStringLiteral("configuration")), QStringLiteral("configuration"), config);
}

ErrorCodeString JsonKevaru::getFixedConfig(KevaruFixedConfig& fixedConfig)
{
    const ErrorCodeString result =
        readRecord(getRequest(QStringLiteral("fixedConfig")), QStringLiteral("fixedConfig"), fixedConfig);
    if (result.errorCode == ERR_NONE) {
        // The JSON form carries no build stamp.
        fixedConfig.buildDate.clear();
        fixedConfig.buildTime.clear();
    }
    return result;
}

ErrorCodeString JsonKevaru::getUserPrefs(KevaruPreferences1_0_1& prefs)
{
    return readRecord(getRequest(QStringLiteral("userPreferences")), QStringLiteral("userPreferences"), prefs);
}

ErrorCodeString JsonKevaru::setConfiguration(const KevaruConfig_2_0_0& config)
{
    QJsonObject request = typed(QStringLiteral("elevated"), QStringLiteral("setConfig"));
    request.insert(QStringLiteral("config"), config.toJsonVal());
    return blockingSendRecievePacket(request, nullptr, callTimeoutMs);
}

ErrorCodeString JsonKevaru::setUserPreferences(const KevaruPreferences1_0_1& prefs)
{
    QJsonObject request = typed(QStringLiteral("set"), QStringLiteral("userPreferences"));
    request.insert(QStringLiteral("userPreferences"), prefs.toJsonVal());
    return blockingSendRecievePacket(request, nullptr, callTimeoutMs);
}

ErrorCodeString JsonKevaru::setStation(const MeterStation& station)
{
    QJsonObject request = typed(QStringLiteral("set"), QStringLiteral("station"));
    request.insert(QStringLiteral("station"), station.toJsonObj());
    return blockingSendRecievePacket(request, nullptr, callTimeoutMs);
}

ErrorCodeString JsonKevaru::setRelayState(quint8 phaseA, quint8 phaseB, quint8 phaseC, bool burdenRelay)
{
    QJsonObject request = typed(QStringLiteral("elevated"), QStringLiteral("setRelayState"));
    request.insert(QStringLiteral("phaseA"), int(phaseA));
    request.insert(QStringLiteral("phaseB"), int(phaseB));
    request.insert(QStringLiteral("phaseC"), int(phaseC));
    request.insert(QStringLiteral("burdenRelay"), burdenRelay);
    return blockingSendRecievePacket(request, nullptr, callTimeoutMs);
}

ErrorCodeString JsonKevaru::metrologyGetProbeCalibration(quint8 phase, ProbeCalStruct_1_1_1& calibration)
{
    QJsonObject request = typed(QStringLiteral("elevated"), QStringLiteral("getProbeCalibration"));
    request.insert(QStringLiteral("phase"), int(phase));
    return readRecord(request, QStringLiteral("calibration"), calibration);
}

ErrorCodeString JsonKevaru::startWfgCalibration()
{
    return blockingSendRecievePacket(typed(QStringLiteral("elevated"), QStringLiteral("startWfgCalibration")), nullptr,
                                     callTimeoutMs);
}

ErrorCodeString JsonKevaru::metrologySetProbeCalibration(quint8 phase, ProbeCalStruct_1_1_1 calibration)
{
    calibration.updateCRC16();
    QJsonObject request = typed(QStringLiteral("elevated"), QStringLiteral("setProbeCalibration"));
    request.insert(QStringLiteral("phase"), int(phase));
    request.insert(QStringLiteral("calibration"), calibration.toJsonObj());
    return blockingSendRecievePacket(request, nullptr, callTimeoutMs);
}

ErrorCodeString JsonKevaru::metrologySetProbeRangeCalibration(quint8 phase, quint8 probeRange)
{
    QJsonObject request = typed(QStringLiteral("set"), QStringLiteral("setProbeRangeCalibration"));
    request.insert(QStringLiteral("phase"), int(phase));
    request.insert(QStringLiteral("probeRange"), int(probeRange));
    return blockingSendRecievePacket(request, nullptr, callTimeoutMs);
}

void JsonKevaru::asyncGetSystemStatus(int timeoutMs, const ErrorKevaruStatusLambda& resLambda)
{
    asyncRecord<KevaruStatus>(QStringLiteral("systemStatus"), timeoutMs, resLambda);
}

void JsonKevaru::asyncGetConfig(int timeoutMs, const ErrorKevaruConfigLambda& resLambda)
{
    asyncRecord<KevaruConfig_2_0_0>(QStringLiteral("configuration"), timeoutMs, resLambda);
}

void JsonKevaru::asyncGetFixedConfig(int timeoutMs, const ErrorKevaruFixedConfigLambda& resLambda)
{
    asyncRecord<KevaruFixedConfig>(QStringLiteral("fixedConfig"), timeoutMs, resLambda);
}

void JsonKevaru::asyncGetPrefs(int timeoutMs, const ErrorKevaruPrefsLambda& resLambda)
{
    asyncRecord<KevaruPreferences1_0_1>(QStringLiteral("userPreferences"), timeoutMs, resLambda);
}
