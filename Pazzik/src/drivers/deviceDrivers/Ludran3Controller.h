#pragma once

#include "Common/structs/MetFdResults.h"
#include "Common/structs/MetTdResults.h"
#include "Common/structs/Network.h"
#include "Common/structs/Version.h"
#include "Common/structs/WfgCalibration_1_0_0.h"
#include "Common/structs/db/WfgSetup.h"
#include "drivers/deviceDrivers/PazzikSerialClient.h"
#include "Projects/Pazzik/AmpXfrmState.h"
#include "Projects/Pazzik/PazzikFixedConfig.h"
#include "Projects/Pazzik/PazzikStatus.h"

#include <QByteArray>
#include <QJsonObject>
#include <QString>

// A station's client of its generator unit on the serial bus (address 170):
// identity, a tunnel to the unit's JSON server, shell commands, network,
// file upload, generator power and calibration, waveform files and metrology
// feedback. Each operation is one acknowledged exchange (the tunnel and the
// upload one per chunk); outputs are written only on success.
class Ludran3Controller : public PazzikSerialClient
{
    Q_OBJECT

public:
    static constexpr int chunkSize = 1024;
    // What the unit takes to turn a request round before its answer starts.
    static constexpr qint32 turnaroundMs = 30;

    explicit Ludran3Controller(QObject* parent = nullptr);

    ErrorCodeString echo(const QByteArray& data);
    ErrorCodeString comCheck();
    ErrorCodeString getSwName(QString& swName);
    ErrorCodeString getSwVersion(Version& swRev);
    ErrorCodeString processJsonMsg(const QJsonObject& jsonMsg, QJsonObject& jsonResponse);
    // retString null: the reply is the 4-byte status alone.
    ErrorCodeString runLinuxCommand(const QByteArray& command, qint32& retVal, QString* retString, qint32 timeoutMs);
    ErrorCodeString setNetwork(const Network& net);
    ErrorCodeString getNetwork(Network& net);
    ErrorCodeString getFixedConfig(PazzikFixedConfig& fixedConfig);
    ErrorCodeString getSystemStatus(PazzikStatus& sysStatus);
    ErrorCodeString clearSystemStatusErrors();
    ErrorCodeString uploadFile(const QString& fileName, const QByteArray& data);
    ErrorCodeString WfgPowerOn(const WfgSetup& nCdefs, const AmpXfrmState& ampXfrmState, bool errDetect,
                               bool applyRmsCorrections, bool applyPhaseCorrections, bool enableLineLock);
    ErrorCodeString WfgBrownOut(qint32 cyclesPeriod, qint32 cyclesBrownout);
    ErrorCodeString WfgPowerOff(bool force);
    ErrorCodeString WfgSetCalibration(const WfgCalibration_1_0_0& wfgCal, bool saveToFile);
    ErrorCodeString WfgGetCalibration(WfgCalibration_1_0_0& wfgCal);
    ErrorCodeString WfgSaveWaveformFile(const QString& fileName, const QByteArray& data);
    ErrorCodeString WfgGetWaveformFileHash(const QString& fileName, QByteArray& hashData);
    ErrorCodeString WfgMetTdData(const MetTdResults& data);
    ErrorCodeString WfgMetFdData(const MetFdResults& data);
    ErrorCodeString comCheckOld();
    ErrorCodeString getSwVersionOld(Version& swRev);

    // Three line times of the data at the port's baud, and the unit's turnaround.
    qint32 echoTimeout(int bytes) const;

protected:
    // The JSON object a query returns; a reply that is not one is refused.
    ErrorCodeString getJsonObject(quint8 cmd0, qint32 timeout, QJsonObject& object);
    template<typename R>
    ErrorCodeString getJsonRecord(quint8 cmd0, qint32 timeout, R& record)
    {
        QJsonObject object;
        const ErrorCodeString result = getJsonObject(cmd0, timeout, object);
        if (result.errorCode == 0)
            record = R(QJsonValue(object));
        return result;
    }

private:
    ErrorCodeString sendJson(quint8 cmd0, const QJsonObject& body);
};
