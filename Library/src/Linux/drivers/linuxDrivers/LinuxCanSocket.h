/*
 * Declares the sole owner of one CAN descriptor, opened in the constructor and closed in the
 * destructor.
 */
#pragma once

#include "Linux/drivers/linuxDrivers/I_CanSocket.h"

#include <QString>

// A raw SocketCAN socket (PF_CAN, CAN_RAW) bound to one network interface.
class LinuxCanSocket : public I_CanSocket
{
public:
    explicit LinuxCanSocket(const QString& interfaceName);
    ~LinuxCanSocket() override;
    // A copy would close the same descriptor a second time.
    LinuxCanSocket(const LinuxCanSocket&) = delete;
    LinuxCanSocket& operator=(const LinuxCanSocket&) = delete;

    CanSocketFailure failure() const override { return openFailure; }
    // Still owned by this object, so callers must not close it; -1 when opening failed.
    int descriptor() const override { return fd; }
    bool readFrame(CanFrame& frame) override;
    bool writeFrame(const CanFrame& frame) override;

private:
    void close();

    int fd = -1;
    CanSocketFailure openFailure = CanSocketFailure::None;
};
