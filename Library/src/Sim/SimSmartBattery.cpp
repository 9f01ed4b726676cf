#include "SimSmartBattery.h"

#include <QMutexLocker>

#include <algorithm>
#include <cmath>

namespace {
enum Command : quint8 {
    kTemperature = 0x08,
    kVoltage = 0x09,
    kCurrent = 0x0A,
    kAverageCurrent = 0x0B,
    kMaxError = 0x0C,
    kRelativeStateOfCharge = 0x0D,
    kAbsoluteStateOfCharge = 0x0E,
    kRemainingCapacity = 0x0F,
    kFullChargeCapacity = 0x10,
    kRunTimeToEmpty = 0x11,
    kAverageTimeToEmpty = 0x12,
    kAverageTimeToFull = 0x13,
    kChargingCurrent = 0x14,
    kChargingVoltage = 0x15,
    kBatteryStatus = 0x16,
    kCycleCount = 0x17,
    kDesignCapacity = 0x18,
    kDesignVoltage = 0x19,
    kSpecificationInfo = 0x1A,
    kSerialNumber = 0x1C,
    kManufacturerName = 0x20,
    kDeviceName = 0x21,
    kDeviceChemistry = 0x22,
};

constexpr quint16 kNotApplicable = 0xFFFF; // SBS "not charging" / "not discharging" time

quint16 minutes(double milliampHours, double milliamps)
{
    return static_cast<quint16>(std::min(65534.0, std::floor(milliampHours * 60 / milliamps)));
}
}

SimSmartBattery::SimSmartBattery(quint8 address)
    : SimSmbusDevice(address)
{
    // A healthy pack, part discharged, at room temperature.
    words = {
        {kTemperature, 2982},          {kVoltage, 15600},          {kCurrent, quint16(-850)},
        {kAverageCurrent, quint16(-850)}, {kMaxError, 2},           {kFullChargeCapacity, 3200},
        {kChargingCurrent, 0},         {kChargingVoltage, 16800},  {kBatteryStatus, 0x00C0},
        {kCycleCount, 42},             {kDesignCapacity, 3350},    {kDesignVoltage, 14400},
        {kSpecificationInfo, 0x0031},  {kSerialNumber, 1234},
    };
    texts = {{kManufacturerName, "RRC"}, {kDeviceName, "RRC2020"}, {kDeviceChemistry, "LION"}};
    remainingMilliampHours = 2400;
    updateDerivedLocked();
}

void SimSmartBattery::setWord(quint8 commandCode, quint16 value)
{
    QMutexLocker locker(&mutex);
    words.insert(commandCode, value);
    if (commandCode == kRemainingCapacity)
        remainingMilliampHours = value;
    // A value the pack derives may be set on its own; the others it derives from.
    const bool input = commandCode == kRemainingCapacity || commandCode == kFullChargeCapacity
                       || commandCode == kDesignCapacity || commandCode == kCurrent || commandCode == kAverageCurrent;
    if (input)
        updateDerivedLocked();
}

quint16 SimSmartBattery::word(quint8 commandCode) const
{
    QMutexLocker locker(&mutex);
    return words.value(commandCode);
}

void SimSmartBattery::setText(quint8 commandCode, const QByteArray& text)
{
    QMutexLocker locker(&mutex);
    texts.insert(commandCode, text.left(255));
}

void SimSmartBattery::setCurrent(qint16 milliamps)
{
    QMutexLocker locker(&mutex);
    words.insert(kCurrent, static_cast<quint16>(milliamps));
    words.insert(kAverageCurrent, static_cast<quint16>(milliamps));
    updateDerivedLocked();
}

void SimSmartBattery::advance(double seconds)
{
    QMutexLocker locker(&mutex);
    const double milliamps = static_cast<qint16>(words.value(kCurrent));
    remainingMilliampHours = std::clamp(remainingMilliampHours + milliamps * seconds / 3600, 0.0,
                                        double(words.value(kFullChargeCapacity)));
    updateDerivedLocked();
}

void SimSmartBattery::updateDerivedLocked()
{
    const double full = std::max<quint16>(words.value(kFullChargeCapacity), 1);
    const double design = std::max<quint16>(words.value(kDesignCapacity), 1);
    const double current = static_cast<qint16>(words.value(kCurrent));
    const double average = static_cast<qint16>(words.value(kAverageCurrent));
    words.insert(kRemainingCapacity, static_cast<quint16>(std::lround(remainingMilliampHours)));
    words.insert(kRelativeStateOfCharge, static_cast<quint16>(std::lround(remainingMilliampHours * 100 / full)));
    words.insert(kAbsoluteStateOfCharge, static_cast<quint16>(std::lround(remainingMilliampHours * 100 / design)));
    words.insert(kRunTimeToEmpty, current < 0 ? minutes(remainingMilliampHours, -current) : kNotApplicable);
    words.insert(kAverageTimeToEmpty, average < 0 ? minutes(remainingMilliampHours, -average) : kNotApplicable);
    words.insert(kAverageTimeToFull, average > 0 ? minutes(full - remainingMilliampHours, average) : kNotApplicable);
}

bool SimSmartBattery::handleWrite(const QByteArray& data)
{
    if (data.isEmpty())
        return true;
    const auto code = static_cast<quint8>(data.at(0));
    if (!words.contains(code) && !texts.contains(code))
        return false;
    command = code;
    return data.size() == 1;
}

QByteArray SimSmartBattery::handleRead(int)
{
    QByteArray answer;
    if (texts.contains(command)) {
        const QByteArray text = texts.value(command);
        answer.append(char(text.size())).append(text);
    } else {
        const quint16 value = words.value(command);
        answer.append(char(value & 0xFF)).append(char(value >> 8));
    }
    return answer.append(char(readPec(command, answer)));
}
