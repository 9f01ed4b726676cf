#pragma once

#include "Common/drivers/I_Clock.h"
#include "Common/drivers/SteadyClock.h"
#include "Linux/drivers/linuxDrivers/GPIO.h"
#include "Linux/drivers/linuxDrivers/M4MemoryMapper.h"
#include "Linux/workers/I_WfgEngine.h"
#include "drivers/CtBoardFpga.h"
#include "Linux/drivers/linuxDrivers/GpioLevelReader.h"
#include "structs/M4Shared.h"

#include <memory>

// The field tester's waveform generator: the companion core plays the FIFO
// of DAC words from the memory it shares with Linux, and the CT board's FPGA
// paces the DAC samples, locks them to the line and switches the three
// current amplifiers (the calibration enables only IA, IB and IC). Without
// the shared memory there is no FIFO: power-on is refused and nothing is
// written.
class WfgEngine : public I_WfgEngine
{
    Q_OBJECT

public:
    static const QString calibrationFile;
    static const QString specialWavesFolder;
    static constexpr qint32 fifoWords = qint32(M4Shared::wfgWords);
    static constexpr quint16 wordSize = 18;
    static constexpr int dacRequestGpio = 45;
    static constexpr double amplifierSyncHz = 100000.0;
    static constexpr int stalledTicks = 3;

    // Created on the first call.
    static WfgEngine* getInstance();

    explicit WfgEngine(std::shared_ptr<I_Clock> clock = SteadyClock::shared());
    ~WfgEngine() override;

    // Six channels with the record's defaults, IA, IB and IC currents: where
    // the generator calibration mode starts.
    WfgCalibration getEmptyCalibration() const;

protected:
    void _initializeHardware() override;
    ErrorCodeString _checkOnHardware() override;
    ErrorCodeString _setAmplifierEnabled(qint32 chan, bool enabled) override;
    ErrorCodeString _setWfgFrequency(double frequency, bool lineLock) override;
    quint32* _getFifoPtr() override;
    qint32 _getFifoSize() override;
    qint32 _getFifoIndex() override;

private:
    static WfgEngine* singleton;

    CtBoardFpga ctFpga;
    // The CT board FPGA's reset line, read without allocating while the
    // read index stands.
    GpioLevelReader ctFpgaRunning;
    M4MemoryMapper M4;
    M4Shared* shared = nullptr;
    GPIO dacRequestPin;
    // The stall check of the companion core's read index.
    quint32 lastRead = 0;
    qint64 checkMs = 0;
    qint32 errCount = 0;
    bool stallReported = false;
    qint64 movedMs = 0; // when the index last moved, or the DACs were last off
};
