#include "WfgEngine.h"

#include "Common/drivers/WatchdogGrace.h"

#include <QDebug>

WfgEngine* WfgEngine::singleton = nullptr;
const QString WfgEngine::calibrationFile = QStringLiteral("/home/root//Kevaru//WFG_Calibration.json");
const QString WfgEngine::specialWavesFolder = QStringLiteral("/home/root//Kevaru//special_waves/");

namespace {
using ChanCal = WfgCalibration::WfgChanCalibration;
constexpr qint64 checkSpacingMs = 1;
}

WfgEngine* WfgEngine::getInstance()
{
    if (!singleton)
        singleton = new WfgEngine();
    return singleton;
}

WfgEngine::WfgEngine(std::shared_ptr<I_Clock> clockToUse)
    : I_WfgEngine(calibrationFile, specialWavesFolder, clockToUse), ctFpga(clock),
      ctFpgaRunning(CtBoardFpga::resetGpio), dacRequestPin(dacRequestGpio)
{
    shared = reinterpret_cast<M4Shared*>(M4.sharedMemPtr);
    checkMs = clock->nowMs();
}

WfgEngine::~WfgEngine()
{
    powerOff(true, eLambda());
    if (shared)
        M4Shared::storeRelease(shared->wfgEnabled, false);
    ctFpga.setDacEnabled(false);
    if (singleton == this)
        singleton = nullptr;
}

WfgCalibration WfgEngine::getEmptyCalibration() const
{
    WfgCalibration cal;
    cal.chan.resize(numWfgChannels);
    for (int c = 3; c < numWfgChannels; ++c)
        cal.chan[c].type = ChanCal::WfgCurrentChannel;
    return cal;
}

// Errors of the board calls are not fatal here: the stall check and the
// set-up of each waveform find a board that does not answer.
void WfgEngine::_initializeHardware()
{
    setDacDataSize(2, 16);
    dacRequestPin.setDirection(GPIO_IN);
    dacRequestPin.setEdge(GPIO_EDGE_RISING);
    if (shared) {
        M4Shared::storeRelaxed(shared->wfgWordSize, wordSize);
        M4Shared::storeRelaxed(shared->wfgNumChannels, quint32(numWfgChannels));
        M4Shared::storeRelaxed(shared->wfgBufferSize, quint32(fifoWords));
        M4Shared::storeRelease(shared->wfgEnabled, true);
    } else {
        qCritical() << Q_FUNC_INFO << "No shared memory: the generator cannot play";
    }
    ctFpga.setWfgFrequency(60.0, datapointsPerCycle, true);
    ctFpga.setAmplifierSyncFrequency(amplifierSyncHz);
    ctFpga.setDacEnabled(true);
}

// A read index that stands still for three ticks while the DACs run is
// reported once (a simulated core's grace asks for a longer silence); the
// report is armed again once the index moves. The reset line is read only
// where it can change the outcome: an index that moved with nothing counted
// against it arms what is armed already, running FPGA or not.
ErrorCodeString WfgEngine::_checkOnHardware()
{
    const quint32 current = shared ? M4Shared::loadAcquire(shared->wfgBufferIndex) : 0;
    ErrorCodeString result;
    const bool quietMove = current != lastRead && errCount == 0 && !stallReported;
    if (shared && ctFpga.getDacsEnabled() && (quietMove || ctFpgaRunning.isHigh())) {
        const qint64 now = clock->nowMs();
        if (now - checkMs >= checkSpacingMs) {
            if (current == lastRead) {
                ++errCount;
                if (!stallReported && errCount >= stalledTicks && now - movedMs >= WatchdogGrace::graceMs()) {
                    stallReported = true;
                    qCritical().noquote() << Q_FUNC_INFO << "M4 is not sending DAC data. Prev:" << lastRead
                                          << " - Current:" << current;
                    result = ErrorCodeString(ERR_INTERNAL, QStringLiteral("Critical internal DAC error!"));
                }
            } else {
                if (errCount > 2)
                    qInfo() << Q_FUNC_INFO << "M4 is sending DAC data!!!";
                errCount = 0;
                stallReported = false;
                movedMs = now;
            }
        }
        checkMs = now;
    } else {
        movedMs = clock->nowMs();
    }
    lastRead = current;
    return result;
}

ErrorCodeString WfgEngine::_setAmplifierEnabled(qint32 chan, bool enabled)
{
    return ctFpga.setAmplifierEnabled(quint8(chan), enabled);
}

ErrorCodeString WfgEngine::_setWfgFrequency(double frequency, bool lineLock)
{
    return ctFpga.setWfgFrequency(frequency, datapointsPerCycle, lineLock);
}

quint32* WfgEngine::_getFifoPtr()
{
    return shared ? shared->wfgDataBuffer : nullptr;
}

// The size is the companion core's to report, but never more than the ring
// the shared layout holds.
qint32 WfgEngine::_getFifoSize()
{
    return shared ? qint32(qMin(M4Shared::loadRelaxed(shared->wfgBufferSize), M4Shared::wfgWords)) : 0;
}

qint32 WfgEngine::_getFifoIndex()
{
    return shared ? qint32(M4Shared::loadAcquire(shared->wfgBufferIndex)) : 0;
}
