/*
 * Opens a raw CAN socket on one interface and moves single frames through it. The constructor does
 * all the setup and records the step that failed; after a failure fd is -1, so reads and writes
 * just return false. The descriptor is non-blocking, so a caller that wants to wait for a frame
 * has to wait on descriptor() first.
 */
#include "LinuxCanSocket.h"

#include <linux/can.h>
#include <linux/can/raw.h>
#include <net/if.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>

LinuxCanSocket::LinuxCanSocket(const QString& interfaceName)
{
    fd = ::socket(PF_CAN, SOCK_RAW | SOCK_NONBLOCK | SOCK_CLOEXEC, CAN_RAW);
    if (fd < 0) {
        openFailure = CanSocketFailure::Socket;
        return;
    }
    const QByteArray name = interfaceName.toLocal8Bit();
    ifreq request{};
    // ifr_name must keep its closing zero: with an IFNAMSIZ of 16 a 15-byte name still fits and a
    // 16-byte one is refused.
    if (name.size() >= IFNAMSIZ) {
        close();
        openFailure = CanSocketFailure::InterfaceIndex;
        return;
    }
    std::memcpy(request.ifr_name, name.constData(), static_cast<size_t>(name.size()));
    if (::ioctl(fd, SIOCGIFINDEX, &request) < 0) {
        close();
        openFailure = CanSocketFailure::InterfaceIndex;
        return;
    }
    sockaddr_can address{};
    address.can_family = AF_CAN;
    address.can_ifindex = request.ifr_ifindex;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) < 0) {
        close();
        openFailure = CanSocketFailure::Bind;
    }
}

LinuxCanSocket::~LinuxCanSocket()
{
    close();
}

void LinuxCanSocket::close()
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

bool LinuxCanSocket::readFrame(CanFrame& frame)
{
    if (fd < 0)
        return false;
    can_frame received{};
    // With nothing queued the non-blocking read gives -1, so false can mean "no frame yet" as well
    // as an error.
    if (::read(fd, &received, sizeof(received)) < 1)
        return false;
    frame.id = received.can_id;
    // Never trust a length beyond the payload the record has room for.
    frame.length = std::min<quint8>(received.len, CAN_MAX_DLEN);
    // Copies all 8 bytes whatever the length; only the first frame.length of them are payload.
    std::copy_n(received.data, CAN_MAX_DLEN, frame.data.begin());
    return true;
}

bool LinuxCanSocket::writeFrame(const CanFrame& frame)
{
    if (fd < 0 || frame.length > CAN_MAX_DLEN)
        return false;
    can_frame out{};
    out.can_id = frame.id;
    out.len = frame.length;
    std::copy_n(frame.data.begin(), CAN_MAX_DLEN, out.data);
    return ::write(fd, &out, sizeof(out)) == static_cast<ssize_t>(sizeof(out));
}
