/*
 * Sends and receives whole Ethernet frames over a packet socket. The constructor runs open(),
 * which looks up the interface's index and address and binds the socket; both are kept, the index
 * for sending and the address for sorting out received frames. After a failure fd is -1 and send()
 * and receive() return false at once.
 */
#include "LinuxRawEthernetChannel.h"

#include <QElapsedTimer>

#include <arpa/inet.h>
#include <linux/if_packet.h>
#include <net/ethernet.h>
#include <net/if.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

LinuxRawEthernetChannel::LinuxRawEthernetChannel(const QString& interfaceName, quint16 etherType)
    : type(etherType)
{
    // open() returns at the first failed step and may leave the socket open, so it is closed here.
    // The failure text is already built by then, so this close cannot disturb errno for it.
    openFailure = open(interfaceName);
    if (!openFailure.isEmpty() && fd >= 0) {
        ::close(fd);
        fd = -1;
    }
}

QString LinuxRawEthernetChannel::open(const QString& interfaceName)
{
    // Adds the text for errno, so it has to run before another system call can overwrite that
    // value.
    const auto failed = [](const QString& step) {
        return step + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(errno));
    };
    const QByteArray name = interfaceName.toLocal8Bit();
    if (name.isEmpty() || name.size() >= IFNAMSIZ)
        return QStringLiteral("No interface %1").arg(interfaceName);
    // Packet sockets take the EtherType in network byte order: 0x0800 becomes 0x0008 on a
    // little-endian machine.
    fd = ::socket(AF_PACKET, SOCK_RAW | SOCK_CLOEXEC, htons(type));
    if (fd < 0)
        return failed(QStringLiteral("socket"));
    ifreq request{};
    std::memcpy(request.ifr_name, name.constData(), static_cast<size_t>(name.size()));
    if (::ioctl(fd, SIOCGIFINDEX, &request) < 0)
        return failed(QStringLiteral("interface index of %1").arg(interfaceName));
    // Must be saved before the next ioctl, because the index and the hardware address share a
    // union in ifreq.
    interfaceIndex = request.ifr_ifindex;
    if (::ioctl(fd, SIOCGIFHWADDR, &request) < 0)
        return failed(QStringLiteral("hardware address of %1").arg(interfaceName));
    address = QByteArray(request.ifr_hwaddr.sa_data, addressSize);
    sockaddr_ll link{};
    link.sll_family = AF_PACKET;
    link.sll_protocol = htons(type);
    link.sll_ifindex = interfaceIndex;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&link), sizeof(link)) < 0)
        return failed(QStringLiteral("bind to %1").arg(interfaceName));
    return QString();
}

LinuxRawEthernetChannel::~LinuxRawEthernetChannel()
{
    if (fd >= 0)
        ::close(fd);
}

bool LinuxRawEthernetChannel::send(const QByteArray& frame)
{
    if (fd < 0 || frame.size() < headerSize || frame.size() > maximumFrameSize)
        return false;
    QByteArray padded = frame;
    // A 42-byte frame gets 18 zero bytes to reach 60. The caller's frame is left unchanged, as the
    // padding goes into a copy.
    if (padded.size() < minimumFrameSize)
        padded.append(QByteArray(minimumFrameSize - padded.size(), '\0'));
    sockaddr_ll link{};
    link.sll_family = AF_PACKET;
    link.sll_protocol = htons(type);
    link.sll_ifindex = interfaceIndex;
    link.sll_halen = addressSize;
    std::memcpy(link.sll_addr, padded.constData(), addressSize);
    const ssize_t sent = ::sendto(fd, padded.constData(), size_t(padded.size()), 0,
                                  reinterpret_cast<sockaddr*>(&link), sizeof(link));
    return sent == padded.size();
}

// The lowest bit of the first address byte marks a group address: 0xFF and 0x01 have it, 0x02 does
// not. The frame must not be empty, which the size check in receive() ensures.
bool LinuxRawEthernetChannel::isForUs(const QByteArray& frame) const
{
    const bool group = (quint8(frame[0]) & 0x01) != 0; // broadcast and multicast
    return group || frame.left(addressSize) == address;
}

// Reads frames until one passes the checks or the time is up. The output is overwritten by frames
// for other stations too, so its content counts only when the result is true.
bool LinuxRawEthernetChannel::receive(QByteArray& frame, int timeoutMs)
{
    if (fd < 0)
        return false;
    QElapsedTimer elapsed;
    elapsed.start();
    char buffer[maximumFrameSize + 4];
    for (;;) {
        // Worked out anew in each round so that dropped frames do not stretch the wait: after 30
        // of 100 ms, poll gets 70. It is held at zero because a negative timeout makes poll wait
        // without limit.
        const qint64 left = qMax<qint64>(0, timeoutMs - elapsed.elapsed());
        pollfd waiting{fd, POLLIN, 0};
        const int ready = ::poll(&waiting, 1, int(left));
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            return false;
        sockaddr_ll from{};
        socklen_t fromSize = sizeof(from);
        // MSG_TRUNC returns the frame's real length even when the buffer was too small, so an
        // oversized frame is dropped by its size and not taken as a shortened one.
        const ssize_t size = ::recvfrom(fd, buffer, sizeof(buffer), MSG_TRUNC,
                                        reinterpret_cast<sockaddr*>(&from), &fromSize);
        if (size < 0 && errno != EINTR)
            return false;
        // Our own frames echoed back, runts and frames larger than Ethernet's are not for us.
        if (size >= headerSize && size <= maximumFrameSize && from.sll_pkttype != PACKET_OUTGOING) {
            frame = QByteArray(buffer, int(size));
            if (isForUs(frame))
                return true;
        }
        // Ends the loop under a steady stream of unwanted frames, when poll would keep finding
        // something ready.
        if (elapsed.elapsed() >= timeoutMs)
            return false;
    }
}
