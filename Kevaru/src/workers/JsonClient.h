#pragma once

#include "Common/structs/CallbackTypes.h"
#include "Common/structs/MetHarmonics.h"
#include "Common/structs/mcStructs/ProbeCalStruct_1_1.h"
#include "Common/structs/Network.h"
#include "Common/structs/db/MeterStation.h"
#include "Common/structs/db/WfgSetup.h"
#include "Linux/drivers/RecordsJsonClient.h"
#include "Projects/Kevaru/KevaruConfig_2_0_0.h"
#include "Projects/Kevaru/KevaruFixedConfig.h"
#include "Projects/Kevaru/KevaruPreferences1_0_1.h"
#include "Projects/Kevaru/KevaruStatus.h"
#include "workers/KevaruClientRecords.h"

#include <memory>

// The field tester's end of one JSON connection: its name and version, the
// queries answered from the latest status, configuration and preferences,
// and its own requests: pulse align, the station, the admittance and burden
// results, its calibrations, probes, relays and the companion core's test
// channel. The records are shared by every connection; the core publishes
// them from its own thread.
class JsonClient : public RecordsJsonClient<KevaruClientRecords, JsonClient>
{
    Q_OBJECT

public:
    static const QString dbPath;

    // Answers from records, which every connection shares with the core.
    JsonClient(QTcpSocket* socket, std::shared_ptr<KevaruClientRecords> records,
               const JsonClientSettings& settings = JsonClientSettings());

    static const QString specialWavesFolder;
    // The probe memories' bus and the first memory's address (phase A).
    static constexpr quint8 probeBus = 2;
    static constexpr quint8 probeAddress = 0x50;

    // What the library's client answers about this program.
    static QString softwareName();
    static Version softwareRev(const Snapshot& records);
    static bool allowsDbSync(const KevaruStatus& status);
    static bool isIdle(const KevaruStatus& status);

signals:
    void startPulseAlignReq(QString setupName, WfgSetup setup, eLambda retLambda);
    void setStationReq(MeterStation station, eLambda retLambda);
    void setUserPreferencesReq(KevaruPreferences1_0_1 prefs, eLambda retLambda);
    void passFailAdmittanceTestResultReq(qint32 index, qint32 iteration, quint8 phase, bool passed,
                                         eLambda retLambda);
    void passFailBurdenRatioTestResultReq(qint32 index, qint32 iteration, quint8 phase, double accClassMultiplier,
                                          eLambda retLambda);
    void startWfgCalibrationReq(eLambda retLambda);
    void startBurdenCalibrationReq(eLambda retLambda);
    void startAdmittanceCalibrationReq(eLambda retLambda);
    void setConfigurationReq(KevaruConfig_2_0_0 config, eLambda retLambda);
    void newProbeConnections(quint8 chan, ProbeCalStruct_1_1_1 probe);
    void setPhaseProbeRange(quint8 chan, quint8 range);
    void setSimChannel(quint8 chan, double phase, MetHarmonics harms, qint32 noiseLevel);
    // The answers to the option and ratio verification prompts.
    void multiOptionResponse(qint32 option, eLambda retLambda);
    void ratioVerificationResponse(qint32 reply, qint32 primary, qint32 secondary, bool copyToAll, eLambda retLambda);

protected:
    bool uniqueParseElevatedCommand(const QJsonObject& jsonObj, const QString& uuid) override;
    bool uniqueParseRunCommand(const QJsonObject& jsonObj, const QString& uuid) override;
    bool uniqueParseWaitStateCommand(const QJsonObject& jsonObj, const QString& uuid) override;
    bool uniqueParseGetCommand(const QJsonObject& jsonObj, const QString& uuid) override;
    bool uniqueParseSetCommand(const QJsonObject& jsonObj, const QString& uuid) override;

private:
    bool passFailRequest(const QJsonObject& jsonObj, const QString& uuid, bool admittance);
    void setProbeCalibration(const QJsonObject& jsonObj, const QString& uuid);
    void setRelayState(const QJsonObject& jsonObj, const QString& uuid);
    void setM4SimChannel(const QJsonObject& jsonObj, const QString& uuid);
};
