#pragma once

#include "Common/drivers/I_Clock.h"

#include <QByteArray>
#include <QMutex>
#include <QQueue>
#include <QVector>

#include <functional>
#include <memory>

// Named failures a test or simulator switches on for the whole link.
enum class SimRawEthernetFault {
    None,
    OpenFails, // no packet socket can be opened on the interface
    SendFails, // every frame is refused on sending
};

// One simulated raw Ethernet link: the instrument's interface and the
// stations behind it. A listener (a simulated peer) hears every frame the
// instrument sends and answers through inject(), as a reply on the wire.
// A read that finds nothing waits its time-out on the link's clock, so on a
// virtual clock a silent peer costs no real time. Thread-safe; the listener
// runs outside the lock and may inject.
class SimRawEthernetModel
{
public:
    using Listener = std::function<void(const QByteArray& frame)>;

    SimRawEthernetModel();

    void setHardwareAddress(const QByteArray& address);
    QByteArray hardwareAddress() const;
    void setFault(SimRawEthernetFault fault);
    SimRawEthernetFault fault() const;
    void setClock(std::shared_ptr<I_Clock> clock);
    std::shared_ptr<I_Clock> clock() const;
    void setListener(Listener listener);

    // A station behind the link sends a frame to the instrument.
    void inject(const QByteArray& frame);
    // Frames the instrument sent, in order.
    QVector<QByteArray> sentFrames() const;

    // For SimRawEthernetChannel.
    bool transmit(const QByteArray& frame);
    bool take(QByteArray& frame);

private:
    mutable QMutex mutex;
    QByteArray address;
    SimRawEthernetFault currentFault = SimRawEthernetFault::None;
    std::shared_ptr<I_Clock> waitClock;
    Listener listener;
    QQueue<QByteArray> toInstrument;
    QVector<QByteArray> sent;
};
