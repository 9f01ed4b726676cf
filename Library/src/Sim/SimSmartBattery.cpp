/*
 * Answers SMBus reads from two register tables, one of words and one of texts. A one-byte write
 * selects a command code, and the read that follows returns that code's value and error check. The
 * charge is kept as a double beside the tables; updateDerivedLocked turns it, with the currents
 * and capacities, into the registers that depend on them, so it must run after an input changes
 * and before the lock is released. The base class already holds the mutex when it calls
 * handleWrite and handleRead, so these must not take it again.
 */
#include "SimSmartBattery.h"

#include "Linux/drivers/deviceDrivers/RRC2020_SmartBattery.h"

#include <QMutexLocker>

#include <algorithm>
#include <cmath>

namespace {
using Battery = RRC2020_SmartBattery;

constexpr quint16 kNotApplicable = 0xFFFF; // SBS "not charging" / "not discharging" time

// Needs a current above zero, so callers negate a discharge first. The time rounds down and stops
// at 65534, which keeps a very long one from overflowing the word or reading as kNotApplicable:
// 2400 mAh at 850 mA is 169.4 minutes, stored as 169.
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
        {Battery::SBS_TEMPERATURE, 2982},
        {Battery::SBS_VOLTAGE, 15600},
        {Battery::SBS_CURRENT, quint16(-850)},
        {Battery::SBS_AVERAGE_CURRENT, quint16(-850)},
        {Battery::SBS_MAX_ERROR, 2},
        {Battery::SBS_FULL_CHARGE_CAPACITY, 3200},
        {Battery::SBS_CHARGING_CURRENT, 0},
        {Battery::SBS_CHARGING_VOLTAGE, 16800},
        {Battery::SBS_BATTERY_STATUS, 0x00C0},
        {Battery::SBS_CYCLE_COUNT, 42},
        {Battery::SBS_DESIGN_CAPACITY, 3350},
        {Battery::SBS_DESIGN_VOLTAGE, 14400},
        {Battery::SBS_SPECIFICATION_INFO, 0x0031},
        {Battery::SBS_SERIAL_NUMBER, 1234},
    };
    texts = {{Battery::SBS_MANUFACTURER_NAME, "RRC"}, {Battery::SBS_DEVICE_NAME, "RRC2020"}, {Battery::SBS_DEVICE_CHEMISTRY, "LION"}};
    remainingMilliampHours = 2400;
    // Adds the registers the table above leaves out; without them handleWrite would refuse their
    // codes. 2400 mAh gives 75 % of the full 3200 and 72 % of the design 3350.
    updateDerivedLocked();
}

void SimSmartBattery::setWord(quint8 commandCode, quint16 value)
{
    QMutexLocker locker(&mutex);
    words.insert(commandCode, value);
    // The update below writes this register back from the double, so the new value would be lost
    // if it went only into the table.
    if (commandCode == Battery::SBS_REMAINING_CAPACITY)
        remainingMilliampHours = value;
    // A value the pack derives may be set on its own; the others it derives from.
    const bool input = commandCode == Battery::SBS_REMAINING_CAPACITY || commandCode == Battery::SBS_FULL_CHARGE_CAPACITY
                       || commandCode == Battery::SBS_DESIGN_CAPACITY || commandCode == Battery::SBS_CURRENT || commandCode == Battery::SBS_AVERAGE_CURRENT;
    if (input)
        updateDerivedLocked();
}

quint16 SimSmartBattery::word(quint8 commandCode) const
{
    QMutexLocker locker(&mutex);
    // A code that was never set reads as 0, just like a stored 0.
    return words.value(commandCode);
}

void SimSmartBattery::setText(quint8 commandCode, const QByteArray& text)
{
    QMutexLocker locker(&mutex);
    // The count sent before the text is a single byte, so longer texts are cut.
    texts.insert(commandCode, text.left(255));
}

void SimSmartBattery::setCurrent(qint16 milliamps)
{
    QMutexLocker locker(&mutex);
    // The sign survives as two's complement: -850 is stored as 64686, and a cast back to qint16
    // recovers it.
    words.insert(Battery::SBS_CURRENT, static_cast<quint16>(milliamps));
    words.insert(Battery::SBS_AVERAGE_CURRENT, static_cast<quint16>(milliamps));
    updateDerivedLocked();
}

void SimSmartBattery::advance(double seconds)
{
    QMutexLocker locker(&mutex);
    const double milliamps = static_cast<qint16>(words.value(Battery::SBS_CURRENT));
    // Milliamps times seconds over 3600 is mAh: -850 mA for 60 s takes 2400 down to 2385.83. The
    // double keeps the fraction, so many short steps add up instead of being rounded away.
    remainingMilliampHours = std::clamp(remainingMilliampHours + milliamps * seconds / 3600, 0.0,
                                        double(words.value(Battery::SBS_FULL_CHARGE_CAPACITY)));
    updateDerivedLocked();
}

void SimSmartBattery::updateDerivedLocked()
{
    // At least 1, so that a capacity of 0 does not divide by zero below.
    const double full = std::max<quint16>(words.value(Battery::SBS_FULL_CHARGE_CAPACITY), 1);
    const double design = std::max<quint16>(words.value(Battery::SBS_DESIGN_CAPACITY), 1);
    const double current = static_cast<qint16>(words.value(Battery::SBS_CURRENT));
    const double average = static_cast<qint16>(words.value(Battery::SBS_AVERAGE_CURRENT));
    words.insert(Battery::SBS_REMAINING_CAPACITY, static_cast<quint16>(std::lround(remainingMilliampHours)));
    words.insert(Battery::SBS_RELATIVE_STATE_OF_CHARGE, static_cast<quint16>(std::lround(remainingMilliampHours * 100 / full)));
    words.insert(Battery::SBS_ABSOLUTE_STATE_OF_CHARGE, static_cast<quint16>(std::lround(remainingMilliampHours * 100 / design)));
    // The sign picks the times that apply: a discharge has times to empty, a charge has a time to
    // full, and a current of zero has neither.
    words.insert(Battery::SBS_RUN_TIME_TO_EMPTY, current < 0 ? minutes(remainingMilliampHours, -current) : kNotApplicable);
    words.insert(Battery::SBS_AVERAGE_TIME_TO_EMPTY, average < 0 ? minutes(remainingMilliampHours, -average) : kNotApplicable);
    words.insert(Battery::SBS_AVERAGE_TIME_TO_FULL, average > 0 ? minutes(full - remainingMilliampHours, average) : kNotApplicable);
}

bool SimSmartBattery::handleWrite(const QByteArray& data)
{
    // A write without bytes is acknowledged and leaves the selected command alone.
    if (data.isEmpty())
        return true;
    const auto code = static_cast<quint8>(data.at(0));
    if (!words.contains(code) && !texts.contains(code))
        return false;
    command = code;
    // Registers cannot be changed over the bus, so a command followed by data is refused.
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
        // Low byte first: 15600 is 0x3CF0 and goes out as F0, 3C.
        answer.append(char(value & 0xFF)).append(char(value >> 8));
    }
    // For a text, the check covers the count byte as well.
    return answer.append(char(readPec(command, answer)));
}
