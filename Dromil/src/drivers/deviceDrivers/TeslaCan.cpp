#include "drivers/deviceDrivers/TeslaCan.h"

#include "drivers/deviceDrivers/CanFrameBits.h"

#include <QDebug>

#include <algorithm>

namespace {
constexpr int kFrameLength = 8;
constexpr int kMultiplexedBytes = 7;

template<int N>
void copyMultiplexed(const QByteArray& data, JArray<unsigned char, N>& target, int offset)
{
    std::copy_n(reinterpret_cast<const unsigned char*>(data.constData()) + 1, kMultiplexedBytes,
                target.begin() + offset);
}
}

TeslaCan::TeslaCan(qint32 modePin1, qint32 modePin2, QObject* parent)
    : TeslaCan(modePin1, modePin2, Timings(), parent)
{
}

TeslaCan::TeslaCan(qint32 modePin1, qint32 modePin2, const Timings& linkTimings, QObject* parent)
    : QObject(parent), canChip(modePin1, modePin2, this), canTxTimer(this), timeoutTimer(this), timings(linkTimings)
{
    // Precise: the charger sees the request's period, and a coarse time-out could
    // call the link offline early.
    canTxTimer.setTimerType(Qt::PreciseTimer);
    timeoutTimer.setTimerType(Qt::PreciseTimer);
    connect(&canChip, &CAN::newCanRx, this, &TeslaCan::processRx);
    connect(&canTxTimer, &QTimer::timeout, this, &TeslaCan::processTx);
    connect(&timeoutTimer, &QTimer::timeout, this, &TeslaCan::timeoutRx);
}

TeslaCan::~TeslaCan()
{
    canChip.setEnable(false, bitRate);
}

ErrorCodeString TeslaCan::setEnable(bool enable)
{
    const ErrorCodeString result = canChip.setEnable(enable, bitRate);
    if (enable && result.errorCode == ERR_NONE) {
        canTxTimer.start(timings.txPeriodMs);
        restartSilence();
    } else {
        canTxTimer.stop();
        timeoutTimer.stop();
    }
    return result;
}

void TeslaCan::setEvseRequest(bool request)
{
    evseReqFlg = request;
    unsentFlg = true;
}

void TeslaCan::processTx()
{
    const quint8 request = evseReqFlg ? 1 : 0;
    const ErrorCodeString result = canChip.sendFrame(requestId, &request, 1);
    if (result.errorCode == ERR_NONE)
        unsentFlg = false;
    else
        qWarning() << Q_FUNC_INFO << "Failed to send the request frame:" << result.errorString;
}

void TeslaCan::processRx(quint32 id, QByteArray data)
{
    // Any frame at all shows the charger is there, even one we cannot decode.
    onlineFlg = true;
    restartSilence();

    switch (id) {
    case statusId:
        if (data.size() != kFrameLength)
            qWarning() << Q_FUNC_INFO << "Wrong frame size for CC_chgStatus [0x31C]:" << data.size();
        else
            decodeStatus(data);
        break;
    case infoId:
        if (data.size() != kFrameLength)
            qWarning() << Q_FUNC_INFO << "Wrong frame size for FC_info [0x504]: " << data.size();
        else
            decodeInfo(data);
        break;
    case serialId:
        if (data.size() != kFrameLength)
            qWarning() << Q_FUNC_INFO << "Wrong frame size for FC_serial [0x514]:" << data.size();
        else
            decodeSerial(data);
        break;
    case billingId:
        if (data.size() != kFrameLength)
            qWarning() << Q_FUNC_INFO << "Wrong frame size for FC_evseBilling2 [0x536]:" << data.size();
        else
            decodeBilling(data);
        break;
    default:
        break;
    }
}

void TeslaCan::restartSilence()
{
    silence.emplace(timings.rxTimeoutMs);
    timeoutTimer.start(timings.rxTimeoutMs);
}

void TeslaCan::timeoutRx()
{
    // A busy host may have held the frames back, not the charger.
    if (silence && !silence->hasExpired()) {
        timeoutTimer.start(int(silence->nextWaitMs()));
        return;
    }
    timeoutTimer.start(timings.rxTimeoutMs);
    if (onlineFlg)
        qWarning() << Q_FUNC_INFO << "No frame from the charger for" << (silence ? silence->elapsedMs() : 0) << "ms";
    onlineFlg = false;
}

void TeslaCan::decodeStatus(const QByteArray& data)
{
    const quint64 frame = CanFrameBits::littleEndian(data);
    chgStatus.currentLimit = static_cast<quint8>(data[0]) * 0.5;
    chgStatus.pilotState = static_cast<PILOT_STATE>(CanFrameBits::field(frame, 8, 2));
    chgStatus.numPhases = static_cast<qint32>(CanFrameBits::field(frame, 10, 2));
    chgStatus.lineVoltage = CanFrameBits::field(frame, 16, 9);
    chgStatus.line2Voltage = CanFrameBits::field(frame, 33, 9);
    chgStatus.line3Voltage = CanFrameBits::field(frame, 42, 9);
    chgStatus.groundResistance = CanFrameBits::field(frame, 51, 12);
}

void TeslaCan::decodeInfo(const QByteArray& data)
{
    const quint8 multiplexer = static_cast<quint8>(data[0]);
    switch (multiplexer) {
    case 0x19:
        copyMultiplexed(data, chgStatus.fcInfo, 0);
        break;
    case 0x1A:
        copyMultiplexed(data, chgStatus.fcInfo, kMultiplexedBytes);
        break;
    case 0x0B:
    case 0x11:
    case 0x13:
    case 0x1B:
        break;
    default:
        qWarning() << Q_FUNC_INFO << "Unexpected multiplixer value found for FC_info [0x504]:" << multiplexer;
    }
}

void TeslaCan::decodeSerial(const QByteArray& data)
{
    const quint8 multiplexer = static_cast<quint8>(data[0]);
    switch (multiplexer) {
    case 0:
        copyMultiplexed(data, chgStatus.fcSerial, 0);
        break;
    case 1:
        copyMultiplexed(data, chgStatus.fcSerial, kMultiplexedBytes);
        break;
    case 2:
        break;
    default:
        qWarning() << Q_FUNC_INFO << "Unexpected multiplixer value found for FC_serial [0x514]:" << multiplexer;
    }
}

void TeslaCan::decodeBilling(const QByteArray& data)
{
    const quint32 tenths = static_cast<quint8>(data[1]) + 256u * static_cast<quint8>(data[2])
                           + 65536u * static_cast<quint8>(data[3]);
    chgStatus.billingEnergy = tenths * 0.1;
}
