#include "drivers/deviceDrivers/ChademoCan.h"

#include "drivers/deviceDrivers/CanFrameBits.h"

#include <QDebug>

namespace {
// Bytes the decoder reads of each charger frame; a shorter frame is not decoded.
constexpr int kLimitsLength = 6;
constexpr int kStatusLength = 8;

void putWord(std::array<quint8, 8>& frame, int index, quint16 value)
{
    frame[index] = static_cast<quint8>(value & 0xFF);
    frame[index + 1] = static_cast<quint8>(value >> 8);
}

quint8 bits(std::initializer_list<bool> flags)
{
    quint8 value = 0;
    int bit = 0;
    for (bool flag : flags)
        value |= static_cast<quint8>((flag ? 1 : 0) << bit++);
    return value;
}
}

ChademoCan::ChademoCan(QObject* parent)
    : ChademoCan(Timings(), parent)
{
}

ChademoCan::ChademoCan(const Timings& linkTimings, QObject* parent)
    : QObject(parent), canChip(this), canTxTimer(this), timeoutTimer(this), timings(linkTimings)
{
    // Precise: the charger sees the request's period, and a coarse time-out could
    // call the link offline early.
    canTxTimer.setTimerType(Qt::PreciseTimer);
    timeoutTimer.setTimerType(Qt::PreciseTimer);
    connect(&canChip, &CAN::newCanRx, this, &ChademoCan::processRx);
    connect(&canTxTimer, &QTimer::timeout, this, &ChademoCan::processTx);
    connect(&timeoutTimer, &QTimer::timeout, this, &ChademoCan::timeoutRx);
}

ChademoCan::~ChademoCan()
{
    canChip.setEnable(false, bitRate);
}

ErrorCodeString ChademoCan::setEnable(bool enable)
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

void ChademoCan::clearStatus()
{
    vehicleStatus = ChademoVehicleStatus();
    chargerStatus = ChademoChargerStatus();
}

void ChademoCan::setStateOfCharge(quint8 percent)
{
    vehicleStatus.remainingBatteryCapacity =
        static_cast<quint8>(static_cast<double>(percent) / 100.0 * vehicleStatus.totalBatteryCapacity);
}

ChademoCan::Frame ChademoCan::limitsFrame() const
{
    Frame frame{};
    putWord(frame, 4, vehicleStatus.maximumBatteryVoltage);
    frame[6] = vehicleStatus.totalBatteryCapacity;
    return frame;
}

ChademoCan::Frame ChademoCan::timesFrame() const
{
    Frame frame{};
    frame[1] = vehicleStatus.maximumChargingTime;
    frame[2] = vehicleStatus.maximumChargingTimeExtended;
    return frame;
}

ChademoCan::Frame ChademoCan::requestFrame() const
{
    Frame frame{};
    frame[0] = vehicleStatus.chademoProtocolNumber;
    putWord(frame, 1, vehicleStatus.targetBatteryVoltage);
    frame[3] = vehicleStatus.chargingCurrentRequest;
    frame[4] = bits({vehicleStatus.batteryOvervoltage, vehicleStatus.batteryUndervoltage,
                     vehicleStatus.batteryCurrentDifferential, vehicleStatus.highBatteryTemperature,
                     vehicleStatus.voltageDifferential});
    frame[5] = bits({vehicleStatus.vehicleChargingEnabled, vehicleStatus.vehicleShiftPosition,
                     vehicleStatus.otherVehicleFaults});
    frame[6] = vehicleStatus.remainingBatteryCapacity;
    return frame;
}

void ChademoCan::send(quint32 id, const Frame& frame, const char* failureText)
{
    const ErrorCodeString result = canChip.sendFrame(id, frame.data(), static_cast<quint32>(frame.size()));
    if (result.errorCode != ERR_NONE)
        qWarning() << Q_FUNC_INFO << (QLatin1String(failureText) + result.errorString);
}

void ChademoCan::processTx()
{
    // A failed frame does not hold back the others; the next tick sends all three again.
    send(vehicleLimitsId, limitsFrame(), "Failed to send H100 CAN message: ");
    send(vehicleTimesId, timesFrame(), "Failed to send H101 CAN message: ");
    send(vehicleRequestId, requestFrame(), "Failed to send H102 CAN message: ");
}

void ChademoCan::processRx(quint32 id, QByteArray data)
{
    switch (id) {
    case chargerLimitsId:
        if (data.size() < kLimitsLength)
            qWarning() << Q_FUNC_INFO << "Wrong frame size for H108 [0x108]:" << data.size();
        else
            decodeLimits(data);
        break;
    case chargerStatusId:
        if (data.size() < kStatusLength)
            qWarning() << Q_FUNC_INFO << "Wrong frame size for H109 [0x109]:" << data.size();
        else
            decodeStatus(data);
        break;
    default:
        qInfo() << Q_FUNC_INFO << "Received unrecognized CAN message with ID:" << id;
    }
    // Any frame at all shows the charger is there.
    onlineFlg = true;
    restartSilence();
}

void ChademoCan::restartSilence()
{
    silence.emplace(timings.rxTimeoutMs);
    timeoutTimer.start(timings.rxTimeoutMs);
}

void ChademoCan::timeoutRx()
{
    // A busy host may have held the frames back, not the charger.
    if (silence && !silence->hasExpired()) {
        timeoutTimer.start(int(silence->nextWaitMs()));
        return;
    }
    timeoutTimer.start(timings.rxTimeoutMs);
    onlineFlg = false;
}

void ChademoCan::decodeLimits(const QByteArray& data)
{
    chargerStatus.weldingDetection = static_cast<quint8>(data[0]);
    chargerStatus.availableOutputVoltage = CanFrameBits::word(data, 1);
    chargerStatus.availableOutputCurrent = static_cast<quint8>(data[3]);
    chargerStatus.thresholdVoltage = CanFrameBits::word(data, 4);
}

void ChademoCan::decodeStatus(const QByteArray& data)
{
    chargerStatus.chademoProtocolNumber = static_cast<quint8>(data[0]);
    chargerStatus.presentVoltage = CanFrameBits::word(data, 1);
    chargerStatus.presentCurrent = static_cast<quint8>(data[3]);
    chargerStatus.chargerStatus = CanFrameBits::bit(data, 5, 0);
    chargerStatus.chargerMalfunction = CanFrameBits::bit(data, 5, 1);
    chargerStatus.chargerConnectorLock = CanFrameBits::bit(data, 5, 2);
    chargerStatus.batteryIncompatibility = CanFrameBits::bit(data, 5, 3);
    chargerStatus.batteryMalfunction = CanFrameBits::bit(data, 5, 4);
    chargerStatus.chargingStopControl = CanFrameBits::bit(data, 5, 5);
    chargerStatus.remainingChargingTime = static_cast<quint8>(data[6]);
    chargerStatus.remainingChargingTimeExtended = static_cast<quint8>(data[7]);
}
