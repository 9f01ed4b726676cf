#include "Ludran3FrameReceiver.h"

#include "drivers/deviceDrivers/Ludran3SerialCommands.h"

#include "Common/drivers/CRC16.h"
#include "Common/drivers/DeviceDeadline.h"
#include "Common/drivers/WatchdogGrace.h"

#include <QDebug>

Ludran3FrameReceiver::Ludran3FrameReceiver()
{
    packet.reserve(maxFrameLength + 9);
}

void Ludran3FrameReceiver::waitForStx(quint8 byte)
{
    runningCrc16 = 0xFFFF;
    packet.clear();
    if (byte != BppFrame::stx) {
        bppState = BPP_READING_STX_STATE;
        return;
    }
    packet.append(char(byte));
    bppState = BPP_READING_HEADER_STATE;
}

bool Ludran3FrameReceiver::processByte(quint8 byte, qint64 nowMs, BppFrame& frame)
{
    const bool complete = judgeByte(byte, nowMs, frame);
    watch.watch(bppState != BPP_READING_STX_STATE);
    return complete;
}

bool Ludran3FrameReceiver::judgeByte(quint8 byte, qint64 nowMs, BppFrame& frame)
{
    // A busy host may have held the station's bytes back, not the station.
    // Asked only for a gap, not for every byte.
    const I_HostLoad& load = DeviceDeadline::processLoad();
    const qint64 sinceLastByte = nowMs - lastByteMs;
    const bool longPause = lastByteMs >= 0 && sinceLastByte > maxGapMs;
    const bool hostWasBusy = longPause && (load.busyMoments() != busyAtLastByte || load.busyNow());
    const bool gap = longPause && DeviceDeadline::isPast(sinceLastByte, maxGapMs + 1, WatchdogGrace::graceMs(), hostWasBusy);
    lastByteMs = nowMs;
    busyAtLastByte = load.busyMoments();
    if (gap) {
        waitForStx(byte);
        return false;
    }
    switch (bppState) {
    case BPP_READING_STX_STATE:
        waitForStx(byte);
        return false;
    case BPP_READING_HEADER_STATE:
        packet.append(char(byte));
        if (packet.size() == BppFrame::headerSize) {
            lengthBody = quint16(quint8(packet[4]) << 8 | quint8(packet[5]));
            if (lengthBody == 0)
                bppState = BPP_READING_TAIL_STATE;
            else if (lengthBody <= BppFrame::maxBodyLength)
                bppState = BPP_READING_PAYLOAD_STATE;
            else
                bppState = BPP_READING_STX_STATE;
        }
        return false;
    case BPP_READING_PAYLOAD_STATE:
        packet.append(char(byte));
        runningCrc16 = CRC16(&byte, 1, runningCrc16);
        if (packet.size() == BppFrame::headerSize + lengthBody)
            bppState = BPP_READING_TAIL_STATE;
        return false;
    case BPP_READING_TAIL_STATE:
        packet.append(char(byte));
        if (packet.size() < lengthBody + BppFrame::overhead)
            return false;
        bppState = BPP_READING_STX_STATE;
        if (!isPacketValid())
            return false;
        frame.address = quint8(packet[1]);
        frame.cmd0 = quint8(packet[2]);
        frame.cmd1 = quint8(packet[3]);
        frame.body = packet.mid(BppFrame::headerSize, lengthBody);
        frame.crc = runningCrc16;
        frame.end = BppFrame::etx;
        return true;
    default:
        bppState = BPP_READING_STX_STATE;
        qWarning() << Q_FUNC_INFO << "Unknown LLSS BPP state";
        return false;
    }
}

bool Ludran3FrameReceiver::isPacketValid() const
{
    const int size = packet.size();
    if (size < BppFrame::overhead || size > maxFrameLength)
        return false;
    const quint8 address = quint8(packet[1]);
    if (quint8(packet[0]) != BppFrame::stx || (address != LUDRAN3_ADDRESS && address != LUDRAN3_NO_ACK_ADDRESS))
        return false;
    const quint16 crc = quint16(quint8(packet[size - 3]) << 8 | quint8(packet[size - 2]));
    return crc == runningCrc16 && quint8(packet[size - 1]) == BppFrame::etx;
}
