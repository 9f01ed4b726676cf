#include "drivers/deviceDrivers/EVCC.h"

#include "Common/drivers/SteadyClock.h"
#include "Linux/drivers/linuxDrivers/PlatformFactory.h"
#include "drivers/deviceDrivers/AppProtocolHandshake.h"
#include "drivers/deviceDrivers/DinExchange.h"
#include "drivers/deviceDrivers/Iso1Exchange.h"
#include "drivers/deviceDrivers/PlcError.h"

#include <QDebug>

namespace {
constexpr int closeWaitMs = 30000;
}

EVCC::EVCC(QObject* parent, std::shared_ptr<I_Clock> givenClock)
    : EVCC(SlacStarter::Options(), parent, std::move(givenClock))
{
}

EVCC::EVCC(SlacStarter::Options slac, QObject* parent, std::shared_ptr<I_Clock> givenClock)
    : QObject(parent),
      clock(givenClock ? std::move(givenClock) : SteadyClock::shared()),
      slacOptions(std::move(slac)),
      sdp(*clock, forceCancel),
      messages(*clock, forceCancel),
      handshake(std::make_unique<AppProtocolHandshake>(messages)),
      din(std::make_unique<DinExchange>(messages, session)),
      iso1(std::make_unique<Iso1Exchange>(messages, session))
{
}

EVCC::~EVCC()
{
    closeSockets();
}

ErrorCodeString EVCC::init(double maxVoltage, double maxCurrent, double maxPower, bool includeDin, bool includeIso2,
                           bool includeIso20)
{
    closeSockets();
    const std::shared_ptr<I_PlatformFactory> platform = PlatformFactory::get();
    udpSocket = platform->openUdpSocket();
    tcpSocket = platform->openTcpSocket();
    messages.setSocket(tcpSocket.get());
    forceCancel.clear();
    session.battPercent = minBattPercent;
    session.chgrStatus = ChargerStatus();
    session.evMaxVoltage = maxVoltage;
    session.evMaxCurrent = maxCurrent;
    session.evMaxPower = maxPower;
    withDin70121 = includeDin;
    withIso15118_2 = includeIso2;
    withIso15118_20 = includeIso20;
    return ErrorCodeString();
}

ErrorCodeString EVCC::startSlac()
{
    // Without options of its own, the platform installed by now and this link's clock.
    SlacStarter::Options options = slacOptions;
    if (!options.platform) {
        options = SlacStarter::defaultOptions();
        options.clock = clock;
        options.run.clock = clock;
    }
    return SlacStarter(options).start(forceCancel);
}

ErrorCodeString EVCC::seccDiscovery()
{
    if (!udpSocket || !tcpSocket)
        return PlcError::failure("UDP socket is not bounded!");
    // A discovery repeated after a failed one (an exit from error) binds
    // afresh: the port is still held by the socket of the last attempt.
    if (udpSocket->isBound())
        udpSocket->close();
    SdpClient::Binding binding;
    ErrorCodeString result = SdpClient::bindSocket(
        *udpSocket, interfaceName(), PlatformFactory::get()->interfaceAddressing(interfaceName()), binding);
    if (result.errorCode != 0) {
        qWarning() << Q_FUNC_INFO << "bindSocketUDP:" << result.toString();
        return result;
    }
    evccAddr = binding.address;
    session.macAddr = binding.mac;

    SdpClient::Secc secc;
    result = sdp.discover(*udpSocket, binding, interfaceName(), secc);
    if (result.errorCode != 0) {
        qWarning() << Q_FUNC_INFO << "processSDPRequest:" << result.toString();
        return result;
    }
    qInfo() << Q_FUNC_INFO << "seccAddr:" << secc.address.toString();
    qInfo() << Q_FUNC_INFO << "seccPort:" << secc.port;

    result = messages.secc().connect(*tcpSocket, evccAddr, evccPort, secc.address, secc.port);
    if (result.errorCode != 0)
        qWarning() << Q_FUNC_INFO << "connectToSECC:" << result.toString();
    return result;
}

ErrorCodeString EVCC::processSupportedAppProtocol()
{
    const bool offerDin = withDin70121 || !withIso15118_2;
    QString appProtocol;
    const ErrorCodeString result = handshake->run(offerDin, withIso15118_2, schemaID, appProtocol);
    if (!appProtocol.isEmpty())
        session.chgrStatus.appProtocol = appProtocol;
    return result;
}

// The step of the chosen protocol; nothing is sent under any other schema.
template<class... Parameters, class... Arguments>
ErrorCodeString EVCC::runStep(ErrorCodeString (DinExchange::*dinStep)(Parameters...),
                              ErrorCodeString (Iso1Exchange::*iso1Step)(Parameters...), Arguments... arguments)
{
    switch (schemaID) {
    case DIN_70121:
        return ((*din).*dinStep)(arguments...);
    case ISO1:
        return ((*iso1).*iso1Step)(arguments...);
    default:
        return ErrorCodeString();
    }
}

ErrorCodeString EVCC::processSessionSetup()
{
    return runStep(&DinExchange::dinSessionSetup, &Iso1Exchange::iso1SessionSetup);
}

ErrorCodeString EVCC::processServiceDiscovery()
{
    return runStep(&DinExchange::dinServiceDiscovery, &Iso1Exchange::iso1ServiceDiscovery);
}

ErrorCodeString EVCC::processServicePaymentSelection()
{
    return runStep(&DinExchange::dinServicePaymentSelection, &Iso1Exchange::iso1ServicePaymentSelection);
}

ErrorCodeString EVCC::processContractAuthentication()
{
    return runStep(&DinExchange::dinContractAuthentication, &Iso1Exchange::iso1Authorization);
}

ErrorCodeString EVCC::processChargeParameterDiscovery()
{
    return runStep(&DinExchange::dinChargeParameterDiscovery, &Iso1Exchange::iso1ChargeParameterDiscovery);
}

ErrorCodeString EVCC::processCableCheck()
{
    return runStep(&DinExchange::dinCableCheck, &Iso1Exchange::iso1CableCheck);
}

ErrorCodeString EVCC::processPreCharge(double voltage, double current)
{
    return runStep(&DinExchange::dinPreCharge, &Iso1Exchange::iso1PreCharge, voltage, current);
}

ErrorCodeString EVCC::processPowerDelivery(bool start)
{
    return runStep(&DinExchange::dinPowerDelivery, &Iso1Exchange::iso1PowerDelivery, start);
}

ErrorCodeString EVCC::processCurrentDemand(double voltage, double current)
{
    return runStep(&DinExchange::dinCurrentDemand, &Iso1Exchange::iso1CurrentDemand, voltage, current);
}

ErrorCodeString EVCC::processWeldingDetection()
{
    return runStep(&DinExchange::dinWeldingDetection, &Iso1Exchange::iso1WeldingDetection);
}

ErrorCodeString EVCC::processSessionStop()
{
    session.chgrStatus = ChargerStatus();
    return runStep(&DinExchange::dinSessionStop, &Iso1Exchange::iso1SessionStop);
}

void EVCC::forceStop()
{
    forceCancel.raise();
}

ErrorCodeString EVCC::closeSockets()
{
    messages.setSocket(nullptr);
    if (udpSocket) {
        if (udpSocket->isBound())
            udpSocket->leaveMulticastGroup(SdpClient::group(), interfaceName());
        udpSocket->close();
        udpSocket.reset();
    }
    if (tcpSocket) {
        tcpSocket->disconnect(closeWaitMs);
        tcpSocket->close();
        tcpSocket.reset();
    }
    return ErrorCodeString();
}

void EVCC::setBattPercent(qint32 percent)
{
    session.battPercent = qint8(qBound<qint32>(minBattPercent, percent, maxBattPercent));
}

ErrorCodeString EVCC::checkEvseStatus(qint32 statusCode)
{
    static const struct
    {
        qint32 code;
        const char* text;
    } endings[] = {
        {2, "Charger has shutdown!"},
        {3, "Charger has detected a utility interrupt event!"},
        {5, "Charger has an emergency shutdown!"},
        {6, "Charger has malfunctioned!"},
    };
    for (const auto& ending : endings) {
        if (ending.code == statusCode)
            return PlcError::failure(ending.text);
    }
    return ErrorCodeString();
}
