#pragma once

#include "structs/PazzikCallbackTypes.h"
#include "workers/Ludran3FrameReceiver.h"
#include "workers/Ludran3Upload.h"

#include "Common/drivers/I_Clock.h"
#include "Common/drivers/SteadyClock.h"
#include "Common/drivers/ThreadedWorker.h"
#include "Common/structs/MetFdResults.h"
#include "Common/structs/MetTdResults.h"
#include "Common/structs/Network.h"
#include "Common/structs/WfgCalibration_1_0_0.h"
#include "Common/structs/db/WfgSetup.h"
#include "Linux/drivers/linuxDrivers/GPIO.h"
#include "Linux/workers/I_WfgEngine.h"
#include "Projects/Pazzik/PazzikConfig.h"
#include "Projects/Pazzik/PazzikFixedConfig.h"
#include "Projects/Pazzik/PazzikStatus.h"

#include <QByteArray>
#include <QPointer>

#include <memory>

class QTcpSocket;
class SerialPort;

// A generator unit's ("Ludran3") end of its station's serial link
// ("/dev/ttymxc0", 115200 baud, transmit enable on GPIO 42): it answers the
// frames for 170 (and executes, silently, those for 254), forwards generator
// requests to the unit's engine and core with the answer deferred until they
// reply, tunnels JSON text to the unit's own JSON server, runs shell
// commands through the command runner, stores uploaded files under the path
// root and reports its network, fixed configuration and status from the
// core's broadcasts. Everything runs in its own thread ("Ludran3 Serial").
class Ludran3SerialServer : public ThreadedWorker
{
    Q_OBJECT

public:
    static constexpr const char* portName = "/dev/ttymxc0";
    static constexpr qint32 baud = 115200;
    static constexpr qint32 txEnableGpio = 42;
    static constexpr quint16 defaultJsonPort = 1235;
    static constexpr int chunkBytes = 1024;
    static const QString specialWavesFolder;

    // jsonPort: the unit's own JSON server, where tunnelled text goes.
    static Ludran3SerialServer* getInstance(quint16 jsonPort = defaultJsonPort);

    // jsonPort: the unit's own JSON server on 127.0.0.1.
    explicit Ludran3SerialServer(std::shared_ptr<I_Clock> clock = SteadyClock::shared(),
                                 quint16 jsonPort = defaultJsonPort);
    ~Ludran3SerialServer() override;

    // The acknowledgement body of a result: the code (32-bit little-endian),
    // then the text for an error.
    static QByteArray ackBody(const ErrorCodeString& result);
    // Keccak-256 of a waveform file (not SHA3-256: the padding byte is 0x01).
    static ErrorCodeString waveformFileHash(const QString& name, QByteArray& digest);

    // Bytes from the station, as the port gives them: each frame they
    // complete is answered and carried out.
    void receive(const QByteArray& bytes);

public slots:
    void statusUpdated(const PazzikStatus& nStatus);
    void configUpdated(const PazzikConfig& nConfig, const PazzikFixedConfig& nFixedConfig);
    void readBuffer();
    void readJsonBuffer();

signals:
    void llssError(const ErrorCodeString& err);
    void setNetworkInfo(const Network& mNet, const Network& sNet, const eLambda& retLambda);
    void wfgPowerOnReq(const WfgSetup& nCdefs, const AmpXfrmState& ampXfrmState, bool errDetect,
                       bool applyRmsCorrections, bool applyPhaseCorrections, bool enableLineLock,
                       const eLambda& retLambda);
    void wfgBrownoutReq(qint32 cyclesPeriod, qint32 cyclesBrownout, const eLambda& retLambda);
    void wfgPowerOffReq(bool force, const eLambda& retLambda);
    void wfgSetCalibrationReq(const WfgCalibration_1_0_0& nCal, bool saveToFile, const eLambda& retLambda);
    void wfgSaveWaveformFileReq(const QString& fileName, const QByteArray& data, const eLambda& retLambda);
    void wfgGetCalibrationReq(const WfgCalLambda& retLambda);
    void wfgNewMetTdDataReq(const MetTdResults& results);
    void wfgNewMetFdDataReq(const MetFdResults& results);

protected:
    void _initialize() override;

private:
    void parsePacket(quint8 address, quint8 cmd0, quint8 cmd1, const QByteArray& body);
    // Each gives false when the command is not one of its group.
    bool parseUnitCommand(quint8 address, quint8 cmd0, quint8 cmd1, const QByteArray& body);
    bool parseGeneratorCommand(quint8 address, quint8 cmd0, quint8 cmd1, const QByteArray& body);
    void sendPacket(quint8 address, quint8 cmd0, quint8 cmd1, const QByteArray& body);
    void sendPacketWithAck(quint8 address, quint8 cmd0, quint8 cmd1, const QByteArray& data);
    void sendAckNack(quint8 address, quint8 cmd0, quint8 cmd1, const ErrorCodeString& result);
    eLambda deferredAck(quint8 address, quint8 cmd0, quint8 cmd1);
    void transmit(const QByteArray& bytes);
    ErrorCodeString tunnelJson(const QByteArray& text);
    QByteArray runCommand(quint8 cmd1, const QByteArray& command);

    static Ludran3SerialServer* singleton;

    std::shared_ptr<I_Clock> clock;
    const quint16 jsonPort;
    SerialPort* serialPort;
    GPIO txPin;
    Ludran3FrameReceiver receiver;
    Ludran3Upload upload;
    QTcpSocket* jsonInterpreter = nullptr;
    PazzikStatus status;
    PazzikConfig config;
    PazzikFixedConfig fixedConfig;
};
