#pragma once

#include <QtGlobal>

#include <array>

// One classic CAN frame as the kernel's can_frame carries it: the identifier
// as given (extended, remote and error flag bits included), 0 to 8 data bytes.
struct CanFrame
{
    quint32 id = 0;
    quint8 length = 0;
    std::array<quint8, 8> data{};

    bool operator==(const CanFrame& other) const
    {
        return id == other.id && length == other.length && data == other.data;
    }
};

// Why opening a CAN socket failed, step by step as SocketCAN opens one.
enum class CanSocketFailure {
    None,
    Socket,         // no raw CAN socket could be created
    InterfaceIndex, // the interface is unknown
    Bind,           // the socket could not be bound to the interface
};

// A raw CAN socket bound to one interface ("can0" on the instrument, a
// simulated bus otherwise), non-blocking. Obtained from the platform factory;
// used by the thread that owns it.
class I_CanSocket
{
public:
    virtual ~I_CanSocket() = default;

    // CanSocketFailure::None when the socket is open and bound.
    virtual CanSocketFailure failure() const = 0;
    // Readable whenever a received frame waits; for a read notifier.
    virtual int descriptor() const = 0;
    // The next received frame; false when none waits.
    virtual bool readFrame(CanFrame& frame) = 0;
    // False when the frame could not be queued for sending.
    virtual bool writeFrame(const CanFrame& frame) = 0;
};
