#pragma once

#include "Linux/drivers/linuxDrivers/M4Flasher.h"
#include "Linux/drivers/linuxDrivers/PlatformFactory.h"
#include "Sim/SimClock.h"
#include "Sim/SimPlatformFactory.h"
#include "drivers/CtBoardFpga.h"
#include "drivers/MBoardFpga.h"
#include "helpers/ScratchRoot.h"
#include "sim/SimKevaru.h"

#include <QMutex>
#include <QStringList>

#include <memory>

// Log lines of every thread, kept for the test to count.
class LogCapture
{
public:
    LogCapture() { previous = qInstallMessageHandler(&LogCapture::handler); instance() = this; }
    ~LogCapture()
    {
        qInstallMessageHandler(previous);
        instance() = nullptr;
    }
    int count(const QString& start) const
    {
        QMutexLocker locker(&mutex);
        int n = 0;
        for (const QString& line : lines)
            n += line.startsWith(start);
        return n;
    }
    QStringList all() const
    {
        QMutexLocker locker(&mutex);
        return lines;
    }

private:
    static LogCapture*& instance()
    {
        static LogCapture* current = nullptr;
        return current;
    }
    static void handler(QtMsgType, const QMessageLogContext&, const QString& message)
    {
        if (LogCapture* capture = instance()) {
            QMutexLocker locker(&capture->mutex);
            capture->lines << message;
        }
    }
    mutable QMutex mutex;
    QStringList lines;
    QtMessageHandler previous = nullptr;
};

// The simulated field tester on a scratch root and a virtual clock, with its
// companion core loaded and the main-board FPGA out of reset, as the core
// leaves them at start-up.
struct SimUnitFixture
{
    explicit SimUnitFixture(const SimKevaruScenario& scenario = SimKevaruScenario())
    {
        PlatformFactory::set(platform);
        unit = std::make_unique<SimKevaru>(platform, scenario, clock);
    }
    ~SimUnitFixture()
    {
        unit.reset();
        PlatformFactory::set(nullptr);
    }

    // What the core does first: load the companion core, reset and check
    // the main-board FPGA.
    void startUp()
    {
        root.writeFile("/lib/firmware/m4.bin", QByteArray("\x00\x80\x00\x20\x01\x81\x7f\x00", 8));
        M4Flasher loader(clock);
        loaded = loader.flashM4(root.path("/lib/firmware/m4.bin"));
        MBoardFpga fpga(clock);
        fpga.getWriteOnlyRegs().fill(0);
        fpgaChecked = fpga.verifyAndResetFpga();
    }

    // The generator as the engine leaves it set up: 18-bit words, a ring of
    // eight cycles, the DACs clocked for the frequency.
    void setUpGenerator(double frequency, bool lineLock, bool dacs)
    {
        M4Shared* shared = unit->companionCore().sharedMemory();
        shared->wfgWordSize = 18;
        shared->wfgNumChannels = 6;
        shared->wfgBufferSize = M4Shared::wfgWords;
        shared->wfgEnabled = true;
        CtBoardFpga ct(clock);
        ct.getWriteOnlyRegs().fill(0);
        ct.verifyAndResetFpga();
        ct.setWfgFrequency(frequency, 512, lineLock);
        ct.setDacEnabled(dacs);
    }

    ScratchRoot root;
    std::shared_ptr<SimClock> clock = std::make_shared<SimClock>();
    std::shared_ptr<SimPlatformFactory> platform = std::make_shared<SimPlatformFactory>();
    std::unique_ptr<SimKevaru> unit;
    ErrorCodeString loaded;
    ErrorCodeString fpgaChecked;
};
