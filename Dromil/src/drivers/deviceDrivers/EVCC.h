#pragma once

#include "Common/drivers/I_Clock.h"
#include "Common/structs/ErrorCodeString.h"
#include "Linux/drivers/linuxDrivers/I_TcpSocket.h"
#include "Linux/drivers/linuxDrivers/I_UdpSocket.h"
#include "drivers/deviceDrivers/CancelFlag.h"
#include "drivers/deviceDrivers/EvccSessionValues.h"
#include "drivers/deviceDrivers/SdpClient.h"
#include "drivers/deviceDrivers/SlacStarter.h"
#include "drivers/deviceDrivers/V2gMessageLink.h"
#include "structs/ChargerStatus.h"

#include <QHostAddress>
#include <QObject>

#include <memory>

class AppProtocolHandshake;
class DinExchange;
class Iso1Exchange;

// The vehicle's side (EV communication controller) of the power-line link to
// a CCS1 DC charger: SECC discovery, the TCP connection, the application
// protocol handshake and one blocking request/response per session step in
// the protocol the handshake chose. Used only by the power-line worker, in its
// thread; forceStop alone may be called from another thread.
class EVCC : public QObject
{
    Q_OBJECT

public:
    enum SchemaIdType : qint32 {
        DIN_70121 = 0,
        ISO1 = 1,
    };

    static constexpr qint8 minBattPercent = 20;
    static constexpr qint8 maxBattPercent = 80;

    // clock: the pauses between connection attempts and the rounds of the
    // waits; the real clock when none is given.
    explicit EVCC(QObject* parent = nullptr, std::shared_ptr<I_Clock> clock = nullptr);
    // slacOptions: where the SLAC start finds its interface, modem tool and
    // clocks; without them, the installed platform's at the start.
    explicit EVCC(SlacStarter::Options slacOptions, QObject* parent = nullptr,
                  std::shared_ptr<I_Clock> clock = nullptr);
    ~EVCC() override;

    static QString interfaceName() { return QStringLiteral("eth1"); }

    ErrorCodeString init(double maxVoltage, double maxCurrent, double maxPower, bool includeDin, bool includeIso2,
                         bool includeIso20);
    ErrorCodeString startSlac();
    ErrorCodeString seccDiscovery();
    ErrorCodeString processSupportedAppProtocol();
    ErrorCodeString processSessionSetup();
    ErrorCodeString processServiceDiscovery();
    ErrorCodeString processServicePaymentSelection();
    ErrorCodeString processContractAuthentication();
    ErrorCodeString processChargeParameterDiscovery();
    ErrorCodeString processCableCheck();
    ErrorCodeString processPreCharge(double voltage, double current);
    ErrorCodeString processPowerDelivery(bool start);
    ErrorCodeString processCurrentDemand(double voltage, double current);
    ErrorCodeString processWeldingDetection();
    ErrorCodeString processSessionStop();
    // Safe from any thread: the wait in progress ends at its next round.
    void forceStop();
    bool isForceStopRaised() const { return forceCancel.isRaised(); }
    ErrorCodeString closeSockets();
    void setBattPercent(qint32 percent);

    bool isInSession() const { return session.inSession; }
    ChargerStatus getChargerStatus() const { return session.chgrStatus; }
    qint32 getSchemaID() const { return schemaID; }
    qint32 getServiceID() const { return session.serviceID; }
    qint8 getBattPercent() const { return session.battPercent; }
    quint16 getEvccPort() const { return evccPort; }

    // The charger status codes that end a session, the same in both protocols.
    static ErrorCodeString checkEvseStatus(qint32 statusCode);

private:
    template<class... Parameters, class... Arguments>
    ErrorCodeString runStep(ErrorCodeString (DinExchange::*dinStep)(Parameters...),
                            ErrorCodeString (Iso1Exchange::*iso1Step)(Parameters...), Arguments... arguments);

    std::shared_ptr<I_Clock> clock;
    SlacStarter::Options slacOptions;
    std::unique_ptr<I_TcpSocket> tcpSocket;
    std::unique_ptr<I_UdpSocket> udpSocket;
    QHostAddress evccAddr;
    quint16 evccPort = 0;
    CancelFlag forceCancel;
    SdpClient sdp;
    V2gMessageLink messages;
    EvccSessionValues session;
    qint32 schemaID = 0;
    bool withDin70121 = false;
    bool withIso15118_2 = false;
    bool withIso15118_20 = false;
    std::unique_ptr<AppProtocolHandshake> handshake;
    std::unique_ptr<DinExchange> din;
    std::unique_ptr<Iso1Exchange> iso1;
};
