#pragma once

#include "Common/drivers/I_Clock.h"
#include "Common/drivers/SteadyClock.h"
#include "Common/structs/ErrorCodeString.h"
#include "Linux/drivers/linuxDrivers/I_PhysicalMemory.h"

#include <QByteArray>
#include <QString>

#include <memory>

// Loads the companion core's (Cortex-M4) firmware from the Linux side: stops
// the core, enables its clock, copies the image into its tightly coupled
// memory, sets its boot vectors and starts it, all through the processor's
// physical memory. Used from the core's thread during initialisation, before
// anything reads the shared memory.
class M4Flasher
{
public:
    static constexpr quint32 SRC_M4RCR = 0x3039000C;
    static constexpr quint32 CCM_ANALOG_M4 = 0x303600B0;
    static constexpr quint32 CCM_CCGR1 = 0x30384010;
    static constexpr quint32 CCM_TARGET_ROOT1 = 0x30388080;
    static constexpr quint32 BOOT_VECTORS = 0x00180000;
    static constexpr quint32 TCM_LOAD_ADDRESS = 0x007F8000;
    static constexpr quint32 TCM_SIZE = 0x8000;
    static constexpr qint64 kDefaultResetTimeoutMs = 100;

    // The reset bits clear within microseconds on a working core; the bound
    // only turns a stuck controller into an error instead of a hang.
    explicit M4Flasher(std::shared_ptr<I_Clock> clock = SteadyClock::shared(),
                       qint64 resetTimeoutMs = kDefaultResetTimeoutMs);

    // An address that is not a multiple of 4 is ignored (reads 0); a page
    // that cannot be mapped is logged and otherwise ignored.
    static quint32 readReg(I_PhysicalMemory& devMem, quint32 addr);
    static void writeReg(I_PhysicalMemory& devMem, quint32 addr, quint32 newValue);

    ErrorCodeString M4_Stop(I_PhysicalMemory& devMem);
    static void M4_ClkEnable(I_PhysicalMemory& devMem);
    // The first two words of the image become the boot vectors; the image
    // must hold them and fit the 32 KiB window, else nothing is written.
    static ErrorCodeString M4_Load(I_PhysicalMemory& devMem, const QByteArray& binData, quint32 loadAddr);
    ErrorCodeString M4_Start(I_PhysicalMemory& devMem);

    // Leaves the core held in reset.
    ErrorCodeString stopM4();
    // Stops, loads and starts the core with the image at binPath (a resource
    // or file path). A bad image is refused before the core is touched.
    ErrorCodeString flashM4(const QString& binPath);

private:
    ErrorCodeString waitForClear(I_PhysicalMemory& devMem, quint32 mask);

    std::shared_ptr<I_Clock> clock;
    qint64 resetTimeoutMs = kDefaultResetTimeoutMs;
};
