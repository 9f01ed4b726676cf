// What the charger sends on the V2G transport connection, read as the
// vehicle's power-line link reads it: frame after frame with the transport
// reader, the bytes arriving in pieces over virtual time. Checks that a frame
// taken is exactly the header's payload and fits the buffer, that it is the
// stream's own bytes, and that a read that fails leaves nothing of its frame.
#include "Linux/drivers/linuxDrivers/I_TcpSocket.h"
#include "Sim/SimClock.h"
#include "drivers/deviceDrivers/V2gtpFrameReader.h"
#include "drivers/exi/V2gtpHeader.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {
void require(bool condition)
{
    if (!condition)
        __builtin_trap();
}

// The charger's end: each wait lets the next piece of the stream arrive, a
// millisecond later; once all has arrived a wait passes its whole time.
class StreamSocket : public I_TcpSocket
{
public:
    StreamSocket(SimClock& clock, const char* bytes, int length, int piece, bool closesAtEnd)
        : clock(clock), stream(bytes, length), piece(piece), closesAtEnd(closesAtEnd)
    {
    }

    bool bind(const QHostAddress&, quint16) override { return true; }
    bool connectTo(const QHostAddress&, quint16, int) override { return true; }
    bool isUnconnected() const override { return closesAtEnd && arrived == stream.size() && taken == arrived; }
    bool write(const char*, qint64) override { return true; }
    bool waitForReadyRead(int timeoutMs) override
    {
        if (arrived == stream.size()) {
            clock.advance(timeoutMs);
            return false;
        }
        clock.advance(1);
        arrived = qMin(stream.size(), arrived + piece);
        return true;
    }
    qint64 bytesAvailable() const override { return arrived - taken; }
    qint64 read(char* data, qint64 maxSize) override
    {
        const qint64 count = qMin(maxSize, bytesAvailable());
        require(count >= 0);
        std::memcpy(data, stream.constData() + taken, size_t(count));
        taken += int(count);
        return count;
    }
    void discardPending() override { taken = arrived; }
    void disconnect(int) override {}
    void close() override {}

    int consumed() const { return taken; }
    bool exhausted() const { return arrived == stream.size() && taken == arrived; }
    const QByteArray& bytes() const { return stream; }

private:
    SimClock& clock;
    const QByteArray stream;
    const int piece;
    const bool closesAtEnd;
    int arrived = 0;
    int taken = 0;
};
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 3 || size > 1 << 20)
        return 0;
    // First byte: the piece size and whether the charger closes at the end;
    // second: the buffer's room; third: the payload type asked for and
    // whether the link is cancelled during the second read.
    const int piece = 1 + data[0] % 64;
    const bool closes = data[0] & 0x80;
    const size_t capacity = size_t(data[1]) * 16 + (data[1] & 1 ? 0 : 7);
    const quint16 type = data[2] & 1 ? V2gtpHeader::sdpResponse : V2gtpHeader::exiPayload;
    SimClock clock;
    CancelFlag cancel;
    V2gtpFrameReader reader(clock, cancel);
    StreamSocket socket(clock, reinterpret_cast<const char*>(data + 3), int(size - 3), piece, closes);
    std::vector<quint8> buffer(capacity);

    for (int frames = 0; !socket.exhausted() && frames < 1000; ++frames) {
        const int before = socket.consumed();
        size_t frameSize = 0;
        if (frames == 1 && data[2] & 2)
            cancel.raise();
        const ErrorCodeString result = reader.read(socket, buffer.data(), buffer.size(), type, 500, true, frameSize);
        if (result.errorCode != 0) {
            // Refused or cut off: nothing of it is left for the next read.
            require(!result.errorString.isEmpty());
            require(socket.bytesAvailable() == 0);
            continue;
        }
        require(frameSize >= V2gtpHeader::size && frameSize <= capacity);
        require(socket.consumed() - before == int(frameSize));
        require(std::memcmp(buffer.data(), socket.bytes().constData() + before, frameSize) == 0);
        V2gtpHeader header;
        require(header.readFrom(buffer.data(), frameSize) == 0);
        require(header.payloadType == type && header.payloadLength == frameSize - V2gtpHeader::size);
    }
    return 0;
}
