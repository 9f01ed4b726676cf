/*
 * Provides start-up steps that touch hardware, helper processes and the file system; each can be
 * called on its own and keeps no state between calls. The order inside a step matters: the
 * companion core is stopped before its shared memory is cleared, and the power-button script is
 * out of the way before the FPGA is written.
 */
#include "Linux/workers/CoreStartSteps.h"

#include "Common/drivers/RootPath.h"
#include "Linux/drivers/deviceDrivers/I_FpgaController.h"
#include "Linux/drivers/linuxDrivers/ComplexSystemCommand.h"
#include "Linux/drivers/linuxDrivers/M4Flasher.h"
#include "Linux/drivers/linuxDrivers/M4MemoryMapper.h"

#include <QFile>
#include <QLockFile>

#include <cstring>

const QString CoreStartSteps::rebootMarker = QStringLiteral("/tmp/ORVANE_REBOOT");
const QString CoreStartSteps::companionCoreImage = QStringLiteral(":/M4Core/release/M4.bin");

bool CoreStartSteps::rebootMarkerPresent()
{
    QFile marker(RootPath::resolve(rebootMarker));
    return marker.exists() && marker.open(QIODevice::ReadOnly);
}

ErrorCodeString CoreStartSteps::loadCompanionCore(const QString& image, quint32 clearBytes, std::shared_ptr<I_Clock> clock)
{
    M4Flasher flasher(std::move(clock));
    // Stopped first, so that the running core cannot write into the shared memory while it is
    // cleared.
    flasher.stopM4();
    {
        // The inner scope destroys the mapper before the image is loaded.
        M4MemoryMapper mapper;
        if (mapper.sharedMemPtr)
            std::memset(mapper.sharedMemPtr, 0, clearBytes);
    }
    const ErrorCodeString loaded = flasher.flashM4(image);
    // The loader's code is kept for the caller, while its text is replaced by the general message.
    if (loaded.errorCode != ERR_NONE)
        return ErrorCodeString(loaded.errorCode, QStringLiteral("Internal error! Failed to flash M4"));
    return ErrorCodeString();
}

ErrorCodeString CoreStartSteps::reprogramIfOutdated(I_FpgaController& fpga, const std::function<void()>& announce)
{
    if (fpga.verifyAndResetFpga().errorCode != ERR_FPGA_FLASH_NEEDED)
        return ErrorCodeString();
    if (announce)
        announce();
    // The power button must not cut the power while the FPGA is written.
    ComplexSystemCommand::runAppAsync(QStringLiteral("killall"), {QStringLiteral("powerButton.bash")});
    const ErrorCodeString flashed = fpga.flashFpga();
    // Started again whether or not the write succeeded; the write's result is already held and is
    // returned afterwards.
    ComplexSystemCommand::runAppAsync(QStringLiteral("/opt/bin/powerButton.bash"), {});
    return flashed;
}

void CoreStartSteps::removeStaleLock(const QString& lockFile)
{
    QLockFile lock(RootPath::resolve(lockFile));
    // Zero turns off expiry by age, so a lock held by a living process stays however old it is.
    // QLockFile still recognises the lock of a process that has ended.
    lock.setStaleLockTime(0);
    if (lock.tryLock(0))
        lock.unlock();
}
