#pragma once

#include "Linux/drivers/linuxDrivers/I_CanSocket.h"
#include "Linux/drivers/linuxDrivers/I_CommandRunner.h"
#include "Sim/SimRecentLog.h"

#include <QMutex>
#include <QStringList>
#include <QVector>

#include <functional>

class SimCanSocket;

// Named failures a test or simulator switches on for the whole bus.
enum class SimCanFault {
    None,
    SocketFails, // no raw CAN socket can be created
    Vanished,    // the interface is gone: its index cannot be found
    BindFails,   // the socket cannot be bound
    SendFails,   // every write is refused
    Silent,      // frames are sent but nobody hears them, and nobody talks
};

// One simulated CAN interface with the wire behind it. "ip link" commands
// (see ipLink) bring it up or down and set its bit rate; frames pass only
// while it is up, and reach the wire (the traffic log, the other nodes) only
// when its bit rate is that of the other nodes. Sockets on the interface hear
// each other's frames as SocketCAN's local loopback does. Thread-safe.
class SimCanBusModel
{
public:
    void setFault(SimCanFault fault);
    // Bit rate of the other nodes on the wire; 0 takes any.
    void setNodeBitrate(qint32 bitrate);

    bool isUp() const;
    qint32 bitrate() const;

    // Arguments after "ip link set <interface>": "down", "up" (refused while
    // no bit rate is set, as the kernel does), "type can bitrate N".
    CommandResult ipLink(const QStringList& arguments);

    // Another node on the wire sends a frame.
    void inject(const CanFrame& frame);
    // The newest frames the instrument put on the wire (SimRecentLog).
    QVector<CanFrame> log() const;
    // Hears each frame the instrument puts on the wire, as another node does.
    // Called with the bus locked: it may not call back into the bus.
    void setWireListener(std::function<void(const CanFrame&)> listener);
    void clearLog();

    // For SimCanSocket.
    CanSocketFailure attach(SimCanSocket* socket);
    void detach(SimCanSocket* socket);
    bool send(const SimCanSocket* from, const CanFrame& frame);

private:
    bool wireHearsLocked() const;
    void deliverLocked(const SimCanSocket* from, const CanFrame& frame);

    mutable QMutex mutex;
    QVector<SimCanSocket*> sockets;
    SimRecentLog<CanFrame> wire;
    std::function<void(const CanFrame&)> wireListener;
    SimCanFault fault = SimCanFault::None;
    qint32 nodeBitrate = 0;
    qint32 interfaceBitrate = 0;
    bool up = false;
};
