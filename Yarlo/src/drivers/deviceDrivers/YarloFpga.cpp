/*
 * Reports the FPGA's identity and changes its control bits by way of register copies held in
 * memory. Version and name are decoded from the read-only copy, while clock and buzzer changes
 * start from the write-only copy of register 0. Because they share that register, the lock is held
 * from reading the copy until writeReg returns.
 */
#include "drivers/deviceDrivers/YarloFpga.h"

#include "Linux/drivers/linuxDrivers/GPIO.h"

#include <QMutexLocker>

#include <utility>

const QStringList YarloFpga::knownFpgaRevs{QStringLiteral("1.0.4Q"), QStringLiteral("1.3.4Q")};
const QStringList YarloFpga::knownFpgaNames{QStringLiteral("QM58VD")};
const Version YarloFpga::latestRev(1, 3, 4, 'Q');
QVector<quint8> YarloFpga::readOnlyRegs(9, 0);
QVector<quint8> YarloFpga::writeOnlyRegs(10, 0);
QMutex YarloFpga::mutex;

namespace {
// Bits 0, 1 and 7 of register 0 survive a clock change.
constexpr quint8 keptByClockChange = 0x83;
constexpr qint32 nameFirstRegister = 3;
constexpr qint32 nameLength = 6;
}

YarloFpga::YarloFpga(std::shared_ptr<I_Clock> clock)
    : I_FpgaController(i2cBus, i2cAddress, resetGpio, std::move(clock))
{
}

Version YarloFpga::getFpgaVersion() const
{
    // Register 3 is used twice, as the revision letter here and as the first letter of the name:
    // 1, 3, 4, 'Q' reads as 1.3.4Q.
    return Version(readOnlyRegs.at(0), readOnlyRegs.at(1), readOnlyRegs.at(2), char(readOnlyRegs.at(3)));
}

QString YarloFpga::getFpgaName() const
{
    QString name;
    for (qint32 reg = nameFirstRegister; reg < nameFirstRegister + nameLength; ++reg)
        name += QLatin1Char(char(readOnlyRegs.at(reg)));
    return name;
}

QString YarloFpga::getFpgaSimpleName() const
{
    return QStringLiteral("MB");
}

QString YarloFpga::getJedFilePath() const
{
    return QStringLiteral(":/Pazzik_FPGA/Ludran4/Pazzik_Ludran4.jed");
}

ErrorCodeString YarloFpga::setAdcsEnabled(bool enabled)
{
    QMutexLocker locker(&mutex);
    GPIO enable(adcEnableGpio);
    enable.setDirection(GPIO_OUT);
    enable.setValue(enabled ? GPIO_HIGH : GPIO_LOW);
    return ErrorCodeString();
}

ErrorCodeString YarloFpga::setMclk(double fundamentalFrequency, qint32 pointsPerCycle, ADC_Dec_Sel)
{
    QMutexLocker locker(&mutex);
    // Checked before the register is composed, so a refused value leaves the clock as it was.
    if (!isSupportedPointsPerCycle(pointsPerCycle))
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("points per cycle must by 256 or 512"));

    // Bits 2 to 6 are cleared before the new fields are merged in: a copy of 0x9C keeps just 0x80,
    // so the buzzer bit stays set.
    const quint8 value = quint8((writeOnlyRegs.at(controlRegister) & keptByClockChange)
                                | (clockSource(fundamentalFrequency, pointsPerCycle) << clockSourceShift)
                                | (lineFrequency(fundamentalFrequency) << lineFrequencyBit));
    return writeReg(controlRegister, value);
}

ErrorCodeString YarloFpga::setBuzzerEnabled(bool enabled)
{
    QMutexLocker locker(&mutex);
    return writeReg(controlRegister, setBitEnabled(writeOnlyRegs.at(controlRegister), buzzerBit, enabled));
}

ErrorCodeString YarloFpga::beep()
{
    QMutexLocker locker(&mutex);
    // Flips the bit instead of timing a tone, so the result depends on the copy's present buzzer
    // bit.
    return writeReg(controlRegister, toggleBit(getWriteOnlyRegs().at(controlRegister), buzzerBit));
}
