/*
 * Backs a simulated CAN socket with a non-blocking local socket pair: deliver() puts frames in at
 * one end and readFrame() takes them out at the other. The constructor makes the pair before
 * attaching to the bus, so deliver() has a descriptor to write to from then on. Outgoing frames go
 * straight to the model and bypass the pair.
 */
#include "SimCanSocket.h"

#include <sys/socket.h>
#include <unistd.h>

#include <utility>

SimCanSocket::SimCanSocket(std::shared_ptr<SimCanBusModel> busModel)
    : model(std::move(busModel))
{
    if (!model) {
        openFailure = CanSocketFailure::InterfaceIndex;
        return;
    }
    int pair[2];
    if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_NONBLOCK | SOCK_CLOEXEC, 0, pair) < 0) {
        openFailure = CanSocketFailure::Socket;
        return;
    }
    readEnd = pair[0];
    writeEnd = pair[1];
    openFailure = model->attach(this);
    if (openFailure != CanSocketFailure::None)
        closePair();
}

SimCanSocket::~SimCanSocket()
{
    // Off the bus before the queue goes, so no delivery races the close.
    if (openFailure == CanSocketFailure::None && model)
        model->detach(this);
    closePair();
}

void SimCanSocket::closePair()
{
    for (int* fd : {&readEnd, &writeEnd}) {
        if (*fd >= 0)
            ::close(*fd);
        *fd = -1;
    }
}

bool SimCanSocket::readFrame(CanFrame& frame)
{
    if (readEnd < 0)
        return false;
    CanFrame received;
    // A frame the length filter refuses is dropped and the next one tried, so one refused frame
    // does not end the read while others wait behind it.
    while (::recv(readEnd, &received, sizeof(received), 0) == static_cast<ssize_t>(sizeof(received))) {
        if (lengthFilter.admits(received)) {
            frame = received;
            return true;
        }
    }
    return false;
}

bool SimCanSocket::writeFrame(const CanFrame& frame)
{
    return readEnd >= 0 && frame.length <= frame.data.size() && model->send(this, frame);
}

void SimCanSocket::deliver(const CanFrame& frame)
{
    ::send(writeEnd, &frame, sizeof(frame), MSG_DONTWAIT);
}
