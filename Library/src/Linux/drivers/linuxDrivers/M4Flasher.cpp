/*
 * Loads a program image into the M4's memory and starts it, using registers and memory reached by
 * physical address. flashM4() checks the image, stops the core, turns on its clock, copies the
 * image and releases the reset, and it ends at the first step that returns an error. stopM4() does
 * the stop alone. Failed register writes are only logged; errors come back from the file, the
 * mapping and the waits on the reset bits.
 */
#include "M4Flasher.h"

#include "Linux/drivers/linuxDrivers/PlatformFactory.h"

#include <QDebug>
#include <QFile>
#include <QtEndian>

#include <cstring>
#include <utility>

namespace {
// Reset control values: disabled; enabled and held in every reset; enabled
// with only the self-clearing core reset, which releases it.
constexpr quint32 kM4Disabled = 0xA0;
constexpr quint32 kM4HeldInReset = 0xAF;
// The low four bits are 1010, so bit 2, the platform reset, is clear, while 0xAF has all four set.
constexpr quint32 kM4Release = 0xAA;
constexpr quint32 kAllResetBits = 0xF;
constexpr quint32 kPlatformResetBit = 1u << 2;

constexpr quint32 kAnalogM4ClockBit = 1u << 5;
constexpr quint32 kClockGateOn = 3;
constexpr quint32 kClockRootOn = 0x11000000;

constexpr int kBootVectorBytes = 8;

// The caller passes its own Q_FUNC_INFO so that the log names it and not this helper.
ErrorCodeString openMemoryError(const char* signature)
{
    qCritical() << signature << "Failed to open /dev/mem";
    return ErrorCodeString(ERR_FILE_OPEN, QStringLiteral("Failed to open /dev/mem"));
}

// Accepts 8 bytes up to TCM_SIZE. flashM4() calls it before the core is stopped, so a bad file
// leaves the hardware untouched; M4_Load() relies on it for reading 8 bytes and for a copy that
// stays inside the window.
ErrorCodeString checkImage(const QByteArray& binData)
{
    if (binData.size() < kBootVectorBytes)
        return ErrorCodeString(ERR_FILE_SIZE, QStringLiteral("M4 image is shorter than its boot vectors"));
    if (quint32(binData.size()) > M4Flasher::TCM_SIZE)
        return ErrorCodeString(ERR_FILE_SIZE, QStringLiteral("M4 image does not fit its 32768-byte window"));
    return ErrorCodeString();
}
}

// A null clock selects the shared steady one. The timeout bounds each wait by itself, so M4_Stop()
// with its two waits can take about twice as long.
M4Flasher::M4Flasher(std::shared_ptr<I_Clock> clockToUse, qint64 timeoutMs)
    : clock(clockToUse ? std::move(clockToUse) : SteadyClock::shared()), resetTimeoutMs(timeoutMs)
{
}

// A result of 0 can also mean an unaligned address or a failed read. waitForClear() needs that
// difference and so calls readWord() itself.
quint32 M4Flasher::readReg(I_PhysicalMemory& devMem, quint32 addr)
{
    if (addr % 4 != 0)
        return 0;
    quint32 value = 0;
    if (!devMem.readWord(addr, value)) {
        qCritical() << Q_FUNC_INFO << "Counld not map address";
        return 0;
    }
    return value;
}

void M4Flasher::writeReg(I_PhysicalMemory& devMem, quint32 addr, quint32 newValue)
{
    if (addr % 4 != 0)
        return;
    if (!devMem.writeWord(addr, newValue))
        qCritical() << Q_FUNC_INFO << "Counld not map address";
}

ErrorCodeString M4Flasher::waitForClear(I_PhysicalMemory& devMem, quint32 mask)
{
    const qint64 start = clock->nowMs();
    for (;;) {
        // A register that cannot be read has not been seen to clear.
        quint32 value = 0;
        const bool read = devMem.readWord(SRC_M4RCR, value);
        // All bits of the mask must be zero: with mask 0xF the value 0xA0 ends the wait and 0xAF
        // does not.
        if (read && !(value & mask))
            return ErrorCodeString();
        // Checked after the read, so the register is looked at least once even with a timeout of
        // 0.
        if (clock->nowMs() - start >= resetTimeoutMs) {
            if (!read)
                qCritical() << Q_FUNC_INFO << "Counld not map address";
            qCritical() << Q_FUNC_INFO << "M4 reset bits did not clear:" << Qt::hex << mask;
            return ErrorCodeString(ERR_TIMEOUT, QStringLiteral("M4 reset bits did not clear"));
        }
        clock->sleepMs(1);
    }
}

ErrorCodeString M4Flasher::M4_Stop(I_PhysicalMemory& devMem)
{
    writeReg(devMem, SRC_M4RCR, kM4Disabled);
    ErrorCodeString result = waitForClear(devMem, kAllResetBits);
    if (result.errorCode != 0)
        return result;
    writeReg(devMem, SRC_M4RCR, kM4HeldInReset);
    // Only bit 2 is awaited here; the other reset bits just written are not looked at.
    return waitForClear(devMem, kPlatformResetBit);
}

void M4Flasher::M4_ClkEnable(I_PhysicalMemory& devMem)
{
    // Clears bit 5 and keeps the register's other bits; the two writes after it replace their
    // whole registers.
    writeReg(devMem, CCM_ANALOG_M4, readReg(devMem, CCM_ANALOG_M4) & ~kAnalogM4ClockBit);
    writeReg(devMem, CCM_CCGR1, kClockGateOn);
    writeReg(devMem, CCM_TARGET_ROOT1, kClockRootOn);
}

// Must run while the core is held in reset, as flashM4() arranges through M4_Stop(), because it
// overwrites the memory the program runs from.
ErrorCodeString M4Flasher::M4_Load(I_PhysicalMemory& devMem, const QByteArray& binData, quint32 loadAddr)
{
    const ErrorCodeString imageError = checkImage(binData);
    if (imageError.errorCode != 0)
        return imageError;
    // The whole window is mapped whatever the image size; bytes past the end of a shorter image
    // keep their earlier content.
    const auto window = devMem.map(loadAddr, TCM_SIZE);
    if (!window) {
        qCritical() << Q_FUNC_INFO << "Counld not map address";
        return ErrorCodeString(ERR_INTERNAL, QStringLiteral("Counld not map address"));
    }
    // The image's first two words also go to BOOT_VECTORS, besides their place in the window.
    // Bytes 00 80 00 20 are written as 0x20008000, whatever the host's byte order.
    writeReg(devMem, BOOT_VECTORS, qFromLittleEndian<quint32>(binData.constData()));
    writeReg(devMem, BOOT_VECTORS + 4, qFromLittleEndian<quint32>(binData.constData() + 4));
    std::memcpy(window->data(), binData.constData(), size_t(binData.size()));
    return ErrorCodeString();
}

ErrorCodeString M4Flasher::M4_Start(I_PhysicalMemory& devMem)
{
    writeReg(devMem, SRC_M4RCR, kM4Release);
    // Success means that bit 2 reads zero, not that the loaded program is running properly.
    return waitForClear(devMem, kPlatformResetBit);
}

ErrorCodeString M4Flasher::stopM4()
{
    const auto devMem = PlatformFactory::get()->openPhysicalMemory();
    if (!devMem->isOpen())
        return openMemoryError(Q_FUNC_INFO);
    // On success the core stays enabled but held in reset until something releases it, as
    // M4_Start() does.
    return M4_Stop(*devMem);
}

ErrorCodeString M4Flasher::flashM4(const QString& binPath)
{
    QFile file(binPath);
    if (!file.open(QIODevice::ReadOnly)) {
        qCritical() << Q_FUNC_INFO << "Failed to open M4.bin";
        return ErrorCodeString(ERR_FILE_OPEN, QStringLiteral("Failed to open M4.bin"));
    }
    const QByteArray binData = file.readAll();
    file.close();
    const ErrorCodeString imageError = checkImage(binData);
    if (imageError.errorCode != 0) {
        qCritical() << Q_FUNC_INFO << imageError.errorString;
        return imageError;
    }

    const auto devMem = PlatformFactory::get()->openPhysicalMemory();
    if (!devMem->isOpen())
        return openMemoryError(Q_FUNC_INFO);
    // From here on the hardware is changed and an early return does not undo it: if M4_Load()
    // fails, the core is not released.
    ErrorCodeString result = M4_Stop(*devMem);
    if (result.errorCode != 0)
        return result;
    M4_ClkEnable(*devMem);
    result = M4_Load(*devMem, binData, TCM_LOAD_ADDRESS);
    if (result.errorCode != 0)
        return result;
    return M4_Start(*devMem);
}
