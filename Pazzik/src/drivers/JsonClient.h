#pragma once

#include "Common/structs/CallbackTypes.h"
#include "Common/structs/db/Meter.h"
#include "Common/structs/db/WfgSetup.h"
#include "Linux/drivers/RecordsJsonClient.h"
#include "Projects/Pazzik/PazzikConfig.h"
#include "Projects/Pazzik/PazzikPreferences.h"
#include "structs/PazzikCallbackTypes.h"
#include "workers/PazzikClientRecords.h"

#include <QVector>

#include <memory>

// The meter test board's end of one JSON connection: its name and version,
// the record queries answered from the latest status, configuration and
// preferences (which every connection shares with the core), the special
// waveform files, and the board's own requests to the core and the bus
// worker, each answered through its callback.
class JsonClient : public RecordsJsonClient<PazzikClientRecords, JsonClient>
{
    Q_OBJECT

public:
    static const QString dbPath;
    static const QString specialWavesFolder;

    JsonClient(QTcpSocket* socket, std::shared_ptr<PazzikClientRecords> records,
               const JsonClientSettings& settings = JsonClientSettings());

    // What the library's client answers about this program.
    static QString softwareName();
    static Version softwareRev(const Snapshot& records);
    static bool allowsDbSync(const PazzikStatus& status);
    static bool isIdle(const PazzikStatus& status);

signals:
    void gotoDriveModeReq(QString wfgSetupName, WfgSetup cdefs, QString service, eLambda retLambda);
    void gotoPulseAlignModeReq(QString wfgSetupName, WfgSetup cdefs, QString service, eLambda retLambda);
    void gotoDisconnectModeReq(double current, bool enaBV, eLambda retLambda);
    void gotoPlcModeReq(qint32 voltage, double current, eLambda retLambda);
    void confirmMeterReadingsReq(double kWHrF, double kWhrR, double kW, double kVarHrF, double kVarHrR, double cKVar,
                                 eLambda retLambda);
    void setMeterInfoReq(QVector<Meter> meterList, QString service, eLambda retLambda);
    void setUserPreferencesReq(PazzikPreferences userPrefs, eLambda retLambda);
    void gotoWfgCalMode(eLambda retLambda);
    void setConfigurationReq(PazzikConfig config, eLambda retLambda);
    void ludran3RunLunuxCommandReq(QByteArray command, qint32 timeoutMs, ErrorIntStringLambda retLambda);
    // Module addresses are the bus worker's unsigned bytes.
    void setVrmRelay(quint8 addr, qint32 relay, bool nState, eLambda retLambda);
    void getVrmRelay(quint8 addr, qint32 relay, ErrorBoolLambda retLambda);
    void setVrmForm(quint8 addr, qint32 form, eLambda retLambda);
    void getAllVrmRelays(quint8 addr, ErrorStringBoolMapLambda retLambda);

protected:
    bool uniqueParseRunCommand(const QJsonObject& jsonObj, const QString& uuid) override;
    bool uniqueParseGetCommand(const QJsonObject& jsonObj, const QString& uuid) override;
    bool uniqueParseSetCommand(const QJsonObject& jsonObj, const QString& uuid) override;
    bool uniqueParseElevatedCommand(const QJsonObject& jsonObj, const QString& uuid) override;

private:
    static quint8 byteOf(const QJsonObject& jsonObj, const char* key);
    // Replies once the receiver answers; dropped when the connection is gone.
    template <typename... Args>
    using ExtraKeys = typename std::common_type<std::function<QJsonObject(const Args&...)>>::type;
    template <typename... Args>
    std::function<void(ErrorCodeString, Args...)> replyWith(const QString& uuid, ExtraKeys<Args...> extra,
                                                           bool extraOnFailure);
    bool parseModeRequest(const QJsonObject& jsonObj, const QString& uuid, bool pulseAlign);
    void parseLudran3Command(const QJsonObject& jsonObj, const QString& uuid);
    bool parseModuleCommand(const QString& type, const QJsonObject& jsonObj, const QString& uuid);
    void replyRaw(QJsonObject reply, const ErrorCodeString& result, const QString& uuid);
};
