/*
 * Drives the main-board FPGA through its registers and, for designs before 1.4.0A, two processor
 * pins. The setters take the class-wide lock and ask isOldDesignHeld which layout applies. Where a
 * register has several uses, they start from the copy of its last written value, so that its other
 * bits survive. The getters read the identity under the same lock, and the name field leads on to
 * the model name and from there to the .jed path.
 */
#include "drivers/deviceDrivers/PazzikFpga.h"

#include "Linux/drivers/linuxDrivers/GPIO.h"

#include <QMutexLocker>

#include <cmath>
#include <utility>

namespace {
constexpr quint8 controlRegister = 0;
constexpr quint8 dividerLowRegister = 6;
constexpr quint8 dividerHighRegister = 7;
constexpr quint8 lineSyncRegister = 8;
constexpr quint8 buzzerRegister = 9;
// Bits 7 and 4 are both in the control register, which setMclk writes too; the two zeros below
// belong to registers 8 and 9.
constexpr quint8 oldBuzzerBit = 7;
constexpr quint8 adcEnableBit = 4;
constexpr quint8 lineSyncBit = 0;
constexpr quint8 buzzerBit = 0;
constexpr int nameLength = 5;
// An index into the read-only copies. lineSyncRegister has the same number but is looked up among
// the written values.
constexpr int nameRevRegister = 8;
constexpr double sampleClockHz = 157286400.0;
// Bits that survive a clock change: below 1.4.0A the buzzer and bits 0-1,
// from 1.4.0A on the converter enable as well.
constexpr quint8 keptByOldClockChange = 0x83;
constexpr quint8 keptByClockChange = 0x93;
const QString modelPrefix = QStringLiteral("Ludran");
const QString fieldInfix = QStringLiteral("Lud");

// Six revisions and four models make 24 pairs, but the letter P occurs three times, so 16 fields
// remain, from "SLud2" to "FLud3". knownFpgaRevs lists the same revisions, so a new letter there
// has to be added here as well.
QStringList allNameFields()
{
    QStringList fields;
    for (const QString& revision : {QStringLiteral("1.3.2S"), QStringLiteral("1.3.2P"), QStringLiteral("1.3.4Q"),
                                    QStringLiteral("1.3.4P"), QStringLiteral("2.0.0P"), QStringLiteral("2.0.0F")}) {
        const char letter = revision.at(revision.size() - 1).toLatin1();
        for (const QString& model : PazzikFpga::modelNames) {
            const QString field = PazzikFpga::nameFieldOf(letter, model);
            if (!fields.contains(field))
                fields.append(field);
        }
    }
    return fields;
}
}

const QStringList PazzikFpga::knownFpgaRevs{QStringLiteral("1.3.2S"), QStringLiteral("1.3.2P"),
                                            QStringLiteral("1.3.4Q"), QStringLiteral("1.3.4P"),
                                            QStringLiteral("2.0.0P"), QStringLiteral("2.0.0F")};
const QStringList PazzikFpga::modelNames{QStringLiteral("Ludran2"), QStringLiteral("Ludran1"),
                                         QStringLiteral("Ludran4"), QStringLiteral("Ludran3")};
// Has to stay below modelNames, which allNameFields reads: statics in one source file are
// initialised in the order of their definitions.
const QStringList PazzikFpga::knownFpgaNames = allNameFields();
const Version PazzikFpga::firstRegisterDesign(1, 4, 0, 'A');

PazzikFpga::PazzikFpga(std::shared_ptr<I_Clock> clock) : Base(i2cBus, i2cAddress, resetGpio, std::move(clock)) {}

Version PazzikFpga::getFpgaVersion() const
{
    QMutexLocker locker(&mutex);
    return versionHeld();
}

QString PazzikFpga::getFpgaName() const
{
    QMutexLocker locker(&mutex);
    return nameFrom({3, 4, 5, 6, 7});
}

QString PazzikFpga::getFpgaNameRev() const
{
    QMutexLocker locker(&mutex);
    return QString(QLatin1Char(char(readOnlyRegs.at(nameRevRegister))));
}

QString PazzikFpga::getModelName() const
{
    // No lock is taken here because getFpgaName takes it for the read.
    return modelNameOfField(getFpgaName());
}

QString PazzikFpga::modelNameOfField(const QString& nameField)
{
    // The revision letter is not checked. "PLud3" gives Ludran3, while "PLud5" has the right shape
    // but fails the list below and gives an empty name.
    if (nameField.size() != nameLength || nameField.mid(1, fieldInfix.size()) != fieldInfix)
        return QString();
    const QString model = modelPrefix + nameField.right(1);
    return modelNames.contains(model) ? model : QString();
}

QString PazzikFpga::nameFieldOf(char revisionLetter, const QString& modelName)
{
    return QString(QLatin1Char(revisionLetter)) + fieldInfix + modelName.right(1);
}

QString PazzikFpga::getFpgaSimpleName() const
{
    return QStringLiteral("MB");
}

QString PazzikFpga::getJedFilePath() const
{
    const QString model = getModelName();
    // An unrecognised name field still gets a path, that of the Ludran2 P design, so callers never
    // see an empty one.
    if (model.isEmpty())
        return QStringLiteral(":/Pazzik_FPGA/Ludran2_RevP/Pazzik_Ludran2_RevP.jed");
    return QStringLiteral(":/Pazzik_FPGA/%1/Pazzik_%1.jed").arg(model);
}

void PazzikFpga::drivePin(qint32 gpio, bool high)
{
    GPIO pin(gpio);
    pin.setDirection(GPIO_OUT);
    pin.setValue(high ? GPIO_HIGH : GPIO_LOW);
}

ErrorCodeString PazzikFpga::setWfgFrequency(double frequency, quint32 pointsPerCycle, bool enableLineSync)
{
    QMutexLocker locker(&mutex);
    // 60 Hz with 512 points gives 157286400 / 30720 = 5120, which is 0x1400: 0x00 goes to register
    // 6 and 0x14 to register 7. Zero points give infinity, which is refused below.
    const double divider = std::round(sampleClockHz / (double(pointsPerCycle) * frequency));
    // A zero or negative frequency has no divider; converting it would be undefined.
    if (!std::isfinite(divider) || divider < 0)
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Invalid waveform frequency"));
    // The remainder is taken while still a double, so the narrowing is always in range. 1 Hz with
    // 512 points gives 307200, of which 45056 is kept.
    const quint16 low16 = quint16(std::fmod(divider, 65536.0));

    ErrorCodeString result = writeRegHeld(dividerLowRegister, quint8(low16 & 0xFF));
    if (result.errorCode != 0)
        return result;
    result = writeRegHeld(dividerHighRegister, quint8(low16 >> 8));
    if (result.errorCode != 0)
        return result;
    // Reached only when both divider bytes were written, so a failed write leaves line sync as it
    // was.
    if (isOldDesignHeld()) {
        drivePin(lineSyncGpio, enableLineSync);
        return ErrorCodeString();
    }
    return writeRegHeld(lineSyncRegister,
                        setBitEnabled(writtenValue(lineSyncRegister), lineSyncBit, enableLineSync));
}

ErrorCodeString PazzikFpga::setBuzzerEnabled(bool enabled)
{
    QMutexLocker locker(&mutex);
    if (isOldDesignHeld())
        return writeRegHeld(controlRegister, setBitEnabled(writtenValue(controlRegister), oldBuzzerBit, enabled));
    return writeRegHeld(buzzerRegister, setBitEnabled(writtenValue(buzzerRegister), buzzerBit, enabled));
}

ErrorCodeString PazzikFpga::setAdcsEnabled(bool enabled)
{
    QMutexLocker locker(&mutex);
    if (isOldDesignHeld()) {
        drivePin(adcEnableGpio, enabled);
        return ErrorCodeString();
    }
    // The clock source shares this register. keptByClockChange includes bit 4 so that setMclk does
    // not switch the converters off.
    return writeRegHeld(controlRegister, setBitEnabled(writtenValue(controlRegister), adcEnableBit, enabled));
}

ErrorCodeString PazzikFpga::setMclk(double fundamentalFrequency, qint32 pointsPerCycle, ADC_Dec_Sel)
{
    if (!isSupportedPointsPerCycle(pointsPerCycle))
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("points per cycle must by 256 or 512"));

    QMutexLocker locker(&mutex);
    const quint8 source = quint8(clockSource(fundamentalFrequency, pointsPerCycle) << clockSourceShift);
    const quint8 copy = writtenValue(controlRegister);
    // Bits outside the mask are cleared first, so the previous clock selection cannot mix with the
    // new one: a copy of 0xFF shrinks to 0x83 or 0x93 before the new bits go in. Only the old
    // layout carries the line frequency as well.
    const quint8 value = isOldDesignHeld()
                             ? quint8((copy & keptByOldClockChange) | source
                                      | (lineFrequency(fundamentalFrequency) << lineFrequencyBit))
                             : quint8((copy & keptByClockChange) | source);
    return writeRegHeld(controlRegister, value);
}
