#pragma once

#include "Common/drivers/HostStallWatch.h"
#include "Linux/drivers/serial/BppFrame.h"

#include <QByteArray>

// The generator unit's receiving side of the station's serial link: frames
// are read byte by byte into a fixed buffer with a running CRC and judged
// the moment their last byte arrives. A gap of 31 ms or more between two
// bytes drops a partial frame, as does a length over 4096; frames for any
// address but 170 and 254, and frames with a wrong CRC or end byte, are
// dropped without a word. With simulated devices on a busy host the gap may
// last up to the grace longer (DeviceDeadline).
class Ludran3FrameReceiver
{
public:
    enum BINARY_PACKET_STATE {
        BPP_IDLE_STATE = 0,
        BPP_READING_STX_STATE = 1,
        BPP_READING_HEADER_STATE = 2,
        BPP_READING_PAYLOAD_STATE = 3,
        BPP_READING_TAIL_STATE = 4,
    };
    static constexpr qint64 maxGapMs = 30;
    static constexpr int maxFrameLength = BppFrame::maxBodyLength + BppFrame::overhead;

    Ludran3FrameReceiver();

    // One byte received at nowMs (a monotonic clock); true when it completed
    // a valid frame, which is then in `frame`.
    bool processByte(quint8 byte, qint64 nowMs, BppFrame& frame);
    BINARY_PACKET_STATE state() const { return bppState; }
    // The host's stalls are watched while a frame is read.
    bool watchesHost() const { return watch.isWatching(); }

private:
    bool judgeByte(quint8 byte, qint64 nowMs, BppFrame& frame);
    void waitForStx(quint8 byte);
    bool isPacketValid() const;

    BINARY_PACKET_STATE bppState = BPP_READING_STX_STATE;
    qint64 lastByteMs = -1;
    quint64 busyAtLastByte = 0;
    quint16 lengthBody = 0;
    quint16 runningCrc16 = 0xFFFF;
    QByteArray packet;
    HostStallWatch watch{false};
};
