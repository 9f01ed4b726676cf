#pragma once

#include "Sim/I_SimSeccEndpoint.h"
#include "sim/SimDcCharger.h"

#include <QByteArray>
#include <QMutex>

#include <functional>
#include <memory>

// The simulated DC charger's communication controller on the platform's
// in-process seam: silent while its power-line link is down (until the
// SLAC peer has matched, and after the cable is out), else the SDP
// responder and the TCP server. It negotiates
// DIN 70121 or ISO 15118-2 in the vehicle's order of priority among those
// it offers, and answers each V2G transport frame through its charger.
// Frames may arrive in pieces or several at once; one that is not V2GTP,
// or longer than any message of a session, ends what was buffered.
class SimSecc : public I_SimSeccEndpoint
{
public:
    enum class Offer { Any, Din, Iso };
    static constexpr quint16 tcpPort = 61819;
    static constexpr quint32 maxPayload = 4096;

    SimSecc(std::shared_ptr<SimDcCharger> charger, std::function<bool()> linkUp);

    void setOffer(Offer offer);
    static bool offerFromName(const QString& name, Offer& offer);
    // The schema the handshake chose (0 DIN, 1 ISO), -1 before one.
    int schema() const;
    SimDcCharger& charger() const { return *dc; }

    UdpDatagram sdpAnswer(const QByteArray& request, quint16 fromPort) override;
    bool accept(const QHostAddress& address, quint16 port, quint16 localPort) override;
    QList<QByteArray> receive(const QByteArray& bytes) override;
    void closed() override;

private:
    QByteArray answer(const QByteArray& payload);
    QByteArray handshake(const QByteArray& payload);

    std::shared_ptr<SimDcCharger> dc;
    std::function<bool()> linkIsUp;
    mutable QMutex mutex;
    Offer offer = Offer::Any;
    int chosen = -1;
    QByteArray pending;
};
