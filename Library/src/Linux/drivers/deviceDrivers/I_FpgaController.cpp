#include "I_FpgaController.h"

#include "Linux/drivers/deviceDrivers/FpgaProgrammer.h"

#include <QDebug>

#include <utility>

namespace {
constexpr qint64 kResetPulseMs = 5;
constexpr quint8 kWriteRegister = 0x01;
constexpr quint8 kReadRegister = 0x05;
constexpr int kMaxRegisters = 256;

ErrorCodeString flashNeeded()
{
    return ErrorCodeString(ERR_FPGA_FLASH_NEEDED, QStringLiteral("Fpga needs to be re-flashed"));
}
}

I_FpgaController::I_FpgaController(quint8 bus, quint8 addr, qint32 rstPin, std::shared_ptr<I_Clock> clockToUse)
    : I2C(bus, addr), resetPin(rstPin), marker(bus, addr),
      clock(clockToUse ? std::move(clockToUse) : SteadyClock::shared())
{
}

I_FpgaController::~I_FpgaController() = default;

ErrorCodeString I_FpgaController::communicationError() const
{
    return ErrorCodeString(ERR_I2C_IO, QStringLiteral("Failed to communicate with ") + getFpgaSimpleName()
                                           + QStringLiteral("-board FPGA"));
}

namespace {
// Locks the driver's register lock when it has one.
class OptionalLocker
{
public:
    explicit OptionalLocker(QMutex* mutex) : mutex(mutex)
    {
        if (mutex)
            mutex->lock();
    }
    ~OptionalLocker()
    {
        if (mutex)
            mutex->unlock();
    }
    OptionalLocker(const OptionalLocker&) = delete;
    OptionalLocker& operator=(const OptionalLocker&) = delete;

private:
    QMutex* mutex;
};
}

ErrorCodeString I_FpgaController::readReg(quint8 reg)
{
    OptionalLocker locker(registerLock());
    return readRegHeld(reg);
}

ErrorCodeString I_FpgaController::writeReg(quint8 reg, quint8 value)
{
    OptionalLocker locker(registerLock());
    return writeRegHeld(reg, value);
}

ErrorCodeString I_FpgaController::writeBitInReg(quint8 reg, quint8 bit, bool enabled)
{
    OptionalLocker locker(registerLock());
    return writeRegHeld(reg, setBitEnabled(writtenValue(reg), bit, enabled));
}

ErrorCodeString I_FpgaController::toggleBitInReg(quint8 reg, quint8 bit)
{
    OptionalLocker locker(registerLock());
    return writeRegHeld(reg, toggleBit(writtenValue(reg), bit));
}

ErrorCodeString I_FpgaController::readRegHeld(quint8 reg)
{
    QVector<quint8>& shadow = getReadOnlyRegs();
    if (reg >= shadow.size()) {
        qWarning() << Q_FUNC_INFO << "This should never happen. This register does not exist:" << reg;
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Read register index out of bounds"));
    }
    const quint8 request[] = {kReadRegister, reg};
    quint8 value = 0;
    if (sendReceive(request, sizeof request, &value, 1).errorCode != 0)
        return communicationError();
    shadow[reg] = value;
    return ErrorCodeString();
}

ErrorCodeString I_FpgaController::writeRegHeld(quint8 reg, quint8 value)
{
    QVector<quint8>& shadow = getWriteOnlyRegs();
    if (reg >= shadow.size()) {
        qWarning() << Q_FUNC_INFO << "This should never happen. This register does not exist:" << reg << value;
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Write register index out of bounds"));
    }
    const quint8 request[] = {kWriteRegister, reg, value};
    if (sendReceive(request, sizeof request, nullptr, 0).errorCode != 0)
        return communicationError();
    shadow[reg] = value;
    return ErrorCodeString();
}

quint8 I_FpgaController::writtenValue(quint8 reg)
{
    // An unknown register is refused by writeReg; only the shadow must not
    // be read out of bounds on the way there.
    const QVector<quint8>& shadow = getWriteOnlyRegs();
    return reg < shadow.size() ? shadow.at(reg) : 0;
}

void I_FpgaController::holdInReset()
{
    resetPin.setDirection(GPIO_OUT);
    resetPin.setValue(GPIO_LOW);
}

ErrorCodeString I_FpgaController::verifyAndResetFpga()
{
    if (marker.exists())
        return flashNeeded();

    holdInReset();
    clock->sleepMs(kResetPulseMs);
    resetPin.setValue(GPIO_HIGH);

    const int readable = qMin(getReadOnlyRegs().size(), kMaxRegisters);
    for (int reg = 0; reg < readable; ++reg) {
        const ErrorCodeString result = readReg(quint8(reg));
        if (result.errorCode != 0) {
            holdInReset();
            return result;
        }
    }

    const QString board = getFpgaSimpleName() + QStringLiteral("-board FPGA");
    const QString revision = getFpgaVersion().toString();
    if (!getKnownFpgaRevs().contains(revision)) {
        holdInReset();
        return ErrorCodeString(ERR_INTERNAL, QStringLiteral("Unknown ") + board + QStringLiteral(" rev: ") + revision);
    }
    const QString name = getFpgaName();
    if (!getKnownFpgaNames().contains(name)) {
        holdInReset();
        return ErrorCodeString(ERR_INTERNAL, QStringLiteral("Unknown ") + board + QStringLiteral(" name: ") + name);
    }
    if (needsFlashUpdate()) {
        holdInReset();
        return flashNeeded();
    }

    const int writable = qMin(getWriteOnlyRegs().size(), kMaxRegisters);
    for (int reg = 0; reg < writable; ++reg) {
        const ErrorCodeString result = writeReg(quint8(reg), 0);
        if (result.errorCode != 0) {
            holdInReset();
            return result;
        }
    }
    return ErrorCodeString();
}

ErrorCodeString I_FpgaController::flashFpga()
{
    if (!marker.exists() && !needsFlashUpdate())
        return verifyAndResetFpga();

    holdInReset();
    clock->sleepMs(kResetPulseMs);
    if (!marker.create())
        qCritical() << Q_FUNC_INFO << "Cannot create" << marker.path() << "- an interrupted flash will go unnoticed";

    FpgaProgrammer programmer(getPort(), quint8(getAddr() - 1), clock);
    ErrorCodeString result;
    for (int attempt = 0; attempt < kFlashAttempts; ++attempt) {
        result = programmer.flashFPGA(getJedFilePath());
        if (result.errorCode == 0)
            break;
    }
    // The marker stays: the next start programs again.
    if (result.errorCode != 0)
        return result;
    marker.remove();
    return verifyAndResetFpga();
}
