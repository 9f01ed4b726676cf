#include "WfgEngine.h"

#include "structs/Ludran3Software.h"

#include "Common/drivers/RootPath.h"
#include "Common/drivers/math/euclideanModulo.h"
#include "Common/structs/ErrorCodes.h"
#include "workers/PazzikMetaTypes.h"

#include <QDebug>
#include <QFile>
#include <QJsonDocument>

#include <limits>

WfgEngine* WfgEngine::singleton = nullptr;
const QString WfgEngine::calibrationFile = QStringLiteral("/home/root//Pazzik//WFG_Calibration.json");
const QString WfgEngine::specialWavesFolder = QStringLiteral("/home/root//Pazzik//special_waves/");
const QString WfgEngine::oldCalibrationFile = QStringLiteral("/home/root/config/WFG_Calibration.json");

namespace {
using ChanCal = WfgCalibration::WfgChanCalibration;

struct ModelHardware
{
    quint32 dataBits;
    std::array<qint32, 6> enablePins;
    quint16 wordSize; // 0: not written
};

// The model's DAC words and amplifier enables; null for a model the engine
// does not know.
const ModelHardware* hardwareOf(const QString& model, const QString& nameRev)
{
    static const ModelHardware bench14{14, {130, 0, 0, 41, 0, 0}, 16};
    static const ModelHardware bench16{16, {130, 0, 0, 41, 0, 0}, 18};
    static const ModelHardware unit{16, {41, 145, 59, 144, 130, 172}, 18};
    static const ModelHardware station{16, {0, 0, 0, 0, 0, 0}, 0};
    if (model == QLatin1String("Ludran2"))
        return nameRev == QLatin1String("P") ? &bench14 : &bench16;
    if (model == QLatin1String("Ludran1"))
        return &bench16;
    if (model == QLatin1String("Ludran3"))
        return &unit;
    if (model == QLatin1String("Ludran4"))
        return &station;
    return nullptr;
}
}

std::array<qint32, WfgEngine::numWfgChannels> WfgEngine::amplifierEnableLines(const QString& model,
                                                                          const QString& nameRev)
{
    const ModelHardware* hardware = hardwareOf(model, nameRev);
    return hardware ? hardware->enablePins : std::array<qint32, numWfgChannels>{};
}

WfgEngine* WfgEngine::getInstance()
{
    if (!singleton)
        singleton = new WfgEngine();
    return singleton;
}

WfgEngine::WfgEngine(std::shared_ptr<I_Clock> clockToUse)
    : I_WfgEngine(calibrationFile, specialWavesFolder, clockToUse), fpga(clock), fpgaRunning(PazzikFpga::resetGpio),
      dmaReqPin(dmaRequestGpio)
{
    PazzikMetaTypes::registerAll();
    shared = reinterpret_cast<M4Shared*>(M4.sharedMemPtr);
    for (auto& pin : amplifierEnablePins)
        pin = std::make_unique<GPIO>(0);
    checkMs = clock->nowMs();
    importOldCalibration();
    singleton = this;
}

WfgEngine::~WfgEngine()
{
    powerOff(!isStation(), eLambda());
    if (shared)
        M4Shared::storeRelease(shared->wfgEnabled, false);
    if (singleton == this)
        singleton = nullptr;
}

// An installation of the older program leaves its calibration in its own
// folder: taken over once, with the parallel current channels paired with
// Ia, and saved to the new file.
void WfgEngine::importOldCalibration()
{
    QFile old(RootPath::resolve(oldCalibrationFile));
    if (!old.exists() || !old.open(QIODevice::ReadOnly))
        return;
    const QJsonDocument document = QJsonDocument::fromJson(old.readAll());
    old.close();
    old.remove();
    WfgCalibration cal{QJsonValue(document.object())};
    for (ChanCal& chan : cal.chan)
        if (chan.type == ChanCal::WfgParallelCurrentChannel)
            chan.priCurrentChan = 3;
    I_WfgEngine::setCalibration(cal, true, eLambda());
}

bool WfgEngine::isLudran3Present(const PazzikFixedConfig& fixedConfig)
{
    return fixedConfig.hasLudran3Board && Ludran3Software::isCurrent(fixedConfig.ludran3BoardSoftwareRev);
}

ErrorCodeString WfgEngine::missingLudran3(const eLambda& retLambda)
{
    const ErrorCodeString result(ERR_WFG_MISSING_LUDRAN3, QObject::tr("Missing Ludran3"));
    callReturnLambda(result, retLambda);
    return result;
}

// ---- configuration ------------------------------------------------------------

void WfgEngine::recoverLudran3(const PazzikFixedConfig& nFixedConfig)
{
    if (!isInitialized() || !isStation() || !fixedConfig.hasLudran3Board || !fixedConfig.ludran3BoardFpgaName.isEmpty()
        || nFixedConfig.ludran3BoardFpgaName.isEmpty())
        return;
    emit ludran3PowerOffReq(false, [](ErrorCodeString result) {
        qInfo() << "Power off Ludran3 on recovery:" << result.toString();
    });
    emit ludran3SetCalibrationReq(calibration(), true, [](ErrorCodeString result) {
        qInfo() << "Updating Ludran3 Cal on recovery:" << result.toString();
    });
}

void WfgEngine::configUpdated(const PazzikConfig& nConfig, const PazzikFixedConfig& nFixedConfig)
{
    recoverLudran3(nFixedConfig);
    config = nConfig;
    fixedConfig = nFixedConfig;
    WfgLimits nLimits;
    if (fixedConfig.mainBoardFpgaName == QLatin1String("Ludran3")) {
        // Its station has checked every setup it forwards.
        const double infinity = std::numeric_limits<double>::infinity();
        nLimits = WfgLimits{-infinity, infinity, -infinity, infinity, -infinity, infinity};
    } else {
        nLimits = WfgLimits{config.minSynFrequency, config.maxSynFrequency, config.minSynVoltage,
                            config.maxSynVoltage,   config.minSynCurrent,   config.maxSynCurrent};
    }
    setSetupLimits(nLimits);
    linkResults();
}

// ---- requests -----------------------------------------------------------------

ErrorCodeString WfgEngine::powerOn(const WfgSetup& nCdefs, const AmpXfrmState& ampXfrmState, bool errDetect,
                                   bool applyRmsCorrections, bool applyPhaseCorrections, bool enableLineLock,
                                   const eLambda& retLambda)
{
    if (isStation()) {
        if (!isLudran3Present(fixedConfig))
            return missingLudran3(retLambda);
        emit ludran3PowerOnReq(nCdefs, ampXfrmState, errDetect, applyRmsCorrections, applyPhaseCorrections,
                               enableLineLock, forwardLambda(retLambda));
        return ErrorCodeString();
    }
    nAmpXfrmState = ampXfrmState;
    return I_WfgEngine::powerOn(nCdefs, errDetect, applyRmsCorrections, applyPhaseCorrections, enableLineLock,
                                retLambda);
}

ErrorCodeString WfgEngine::brownout(qint32 cyclesPeriod, qint32 cyclesBrownout, const eLambda& retLambda)
{
    if (!isStation())
        return I_WfgEngine::brownout(cyclesPeriod, cyclesBrownout, retLambda);
    if (!isLudran3Present(fixedConfig))
        return missingLudran3(retLambda);
    emit ludran3BrownoutReq(cyclesPeriod, cyclesBrownout, forwardLambda(retLambda));
    return ErrorCodeString();
}

ErrorCodeString WfgEngine::powerOff(bool force, const eLambda& retLambda)
{
    if (!isStation())
        return I_WfgEngine::powerOff(force, retLambda);
    if (!isLudran3Present(fixedConfig))
        return missingLudran3(retLambda);
    emit ludran3PowerOffReq(force, forwardLambda(retLambda));
    return ErrorCodeString();
}

ErrorCodeString WfgEngine::setCalibration(const WfgCalibration& nCal, bool saveToFile, const eLambda& retLambda)
{
    const ErrorCodeString result = I_WfgEngine::setCalibration(nCal, saveToFile, retLambda);
    if (isLudran3Present(fixedConfig))
        emit ludran3SetCalibrationReq(nCal, saveToFile, eLambda());
    return result;
}

void WfgEngine::newMetTdData(const MetTdResults& results)
{
    I_WfgEngine::newMetTdData(results);
    if (isLudran3Present(fixedConfig))
        emit ludran3NewMetTdData(results, eLambda());
}

bool WfgEngine::takesTdResults() const
{
    return I_WfgEngine::takesTdResults() || isLudran3Present(fixedConfig);
}

bool WfgEngine::takesFdResults() const
{
    return I_WfgEngine::takesFdResults() || isLudran3Present(fixedConfig);
}

void WfgEngine::newMetFdData(const MetFdResults& results)
{
    I_WfgEngine::newMetFdData(results);
    if (isLudran3Present(fixedConfig))
        emit ludran3NewMetFdData(results, eLambda());
}

// ---- hardware -----------------------------------------------------------------

void WfgEngine::_initializeHardware()
{
    const ModelHardware* hardware = hardwareOf(fixedConfig.mainBoardFpgaName, fixedConfig.mainBoardFpgaNameRev);
    if (!hardware)
        qCritical() << Q_FUNC_INFO << "Unknown board";
    else
        setDacDataSize(2, hardware->dataBits);
    for (int chan = 0; chan < numWfgChannels; ++chan) {
        amplifierEnablePins[size_t(chan)] = std::make_unique<GPIO>(hardware ? hardware->enablePins[size_t(chan)] : 0);
        amplifierEnablePins[size_t(chan)]->setDirection(GPIO_OUT);
        amplifierEnablePins[size_t(chan)]->setValue(GPIO_LOW);
    }
    dmaReqPin.setDirection(GPIO_IN);
    dmaReqPin.setEdge(GPIO_EDGE_RISING);
    if (shared) {
        if (hardware && hardware->wordSize != 0)
            M4Shared::storeRelaxed(shared->wfgWordSize, hardware->wordSize);
        M4Shared::storeRelaxed(shared->wfgNumChannels, quint32(numWfgChannels));
        M4Shared::storeRelaxed(shared->wfgBufferSize, fifoWords);
        M4Shared::storeRelease(shared->wfgEnabled, !isStation());
    } else {
        qCritical() << Q_FUNC_INFO << "No shared memory: the generator cannot play";
    }
    fpga.setWfgFrequency(60.0, datapointsPerCycle, false);
}

// A read index that stands still on three checks at least 10 ms apart, while
// the FPGA runs and the feed is on, is reported once; the report is armed
// again once the index moves. The stand is a device deadline: a simulated
// core held back (its heartbeat stood too) is given the whole grace before it
// is at fault, but one whose heartbeat went on over three of those checks was
// not held back, and is at fault then. The deadline is engaged from the
// second check in a row that sees the index stand, so that the host's stall
// meter rests while the core reads: a core that writes at its own pace leaves
// one check now and then without a move. The stand itself is timed from the
// last move.
ErrorCodeString WfgEngine::_checkOnHardware()
{
    if (!shared || !M4Shared::loadAcquire(shared->wfgEnabled)) {
        endStand();
        return ErrorCodeString();
    }
    const quint32 current = M4Shared::loadAcquire(shared->wfgBufferIndex);
    // An index that moved with nothing counted against it arms only what is
    // armed, running FPGA or not: the reset line matters once it stands.
    const bool quietMove = current != lastRead && errCount == 0 && unreadSteps == 0 && !stallReported;
    if (!quietMove && !fpgaRunning.isHigh()) {
        endStand();
        return ErrorCodeString();
    }
    const qint64 now = clock->nowMs();
    if (!standSinceMs)
        standSinceMs = now;
    const qint64 elapsed = now - checkMs;
    if (elapsed < 0)
        checkMs = now;
    if (elapsed < checkSpacingMs)
        return ErrorCodeString();
    ErrorCodeString result;
    const quint64 beat = shared->heartbeat_M4.load(std::memory_order_acquire);
    const bool coreStepped = beat != lastBeat;
    lastBeat = beat;
    if (current == lastRead) {
        if (!standing && errCount > 0)
            standing.emplace(stalledChecks * checkSpacingMs, clock);
        const qint64 stoodMs = now - *standSinceMs;
        unreadSteps += coreStepped ? 1 : 0;
        // A core that did not step was not given the processor, whatever the
        // host's stall meter saw: only the whole grace makes its stand a fault.
        const bool outage = unreadSteps >= stalledChecks
                            || (standing && stoodMs >= standing->definedMs() + standing->graceMs());
        if (++errCount >= stalledChecks && !stallReported && outage) {
            stallReported = true;
            qCritical().noquote() << Q_FUNC_INFO << "M4 is not sending DAC data. Prev:" << lastRead
                                  << " - Current:" << current;
            // What tells a stalled core from a held-back one, for the log's reader.
            qInfo().noquote() << Q_FUNC_INFO << "Stood" << stoodMs << "ms over" << errCount
                              << "checks; the core stepped on" << unreadSteps << "of them";
            result = ErrorCodeString(ERR_INTERNAL, QStringLiteral("Critical internal DAC error!"));
        }
    } else {
        if (stallReported)
            qInfo() << Q_FUNC_INFO << "M4 is sending DAC data!!!";
        errCount = 0;
        unreadSteps = 0;
        stallReported = false;
        standing.reset();
        standSinceMs = now;
    }
    lastRead = current;
    checkMs = now;
    return result;
}

void WfgEngine::endStand()
{
    standing.reset();
    standSinceMs.reset();
}

ErrorCodeString WfgEngine::_setAmplifierEnabled(qint32 chan, bool enabled)
{
    if (chan >= 0 && chan < numWfgChannels)
        amplifierEnablePins[size_t(chan)]->setValue(enabled ? GPIO_HIGH : GPIO_LOW);
    return ErrorCodeString();
}

ErrorCodeString WfgEngine::_setWfgFrequency(double frequency, bool lineLock)
{
    return fpga.setWfgFrequency(frequency, datapointsPerCycle, lineLock);
}

quint32* WfgEngine::_getFifoPtr()
{
    return shared ? shared->wfgDataBuffer : nullptr;
}

// The size is the engine's own; never more than the ring the layout holds.
qint32 WfgEngine::_getFifoSize()
{
    return shared ? qint32(qMin(M4Shared::loadRelaxed(shared->wfgBufferSize), M4Shared::wfgDataWords)) : 0;
}

qint32 WfgEngine::_getFifoIndex()
{
    return shared ? qint32(M4Shared::loadAcquire(shared->wfgBufferIndex)) : 0;
}

// ---- setups -------------------------------------------------------------------

WfgSetup WfgEngine::targetSetupOf(const WfgSetup& setup)
{
    WfgSetup target = setup;
    int refChan = -1;
    for (int chan = 0; chan < numWfgChannels && refChan < 0; ++chan)
        if (setup.chan(chan).rms != 0)
            refChan = chan;
    if (refChan <= 0)
        return target;
    const double reference = setup.chan(refChan).phase;
    for (int chan = 0; chan < numWfgChannels; ++chan) {
        WChanSetup channel = target.chan(chan);
        if (chan == refChan || channel.rms == 0)
            channel.phase = 0;
        else
            channel.phase = euclideanModulo(channel.phase - reference, 360.0);
    }
    return target;
}

WfgSetup WfgEngine::adjustedSetupOf(const WfgSetup& target, const AmpXfrmState& taps)
{
    WfgSetup adjusted = target;
    const quint8 tap[3] = {taps.spVA, taps.spVB, taps.spVC};
    for (int phase = 0; phase < 3; ++phase)
        if (tap[phase] == series)
            adjusted.chan(phase).rms /= seriesTapGain;
    return adjusted;
}

WfgSetup WfgEngine::_getNewTargetSetup(const WfgSetup& nCdefs)
{
    return targetSetupOf(nCdefs);
}

WfgSetup WfgEngine::_getNewAdjustedSetup(const WfgSetup& nCdefs)
{
    return adjustedSetupOf(nCdefs, nAmpXfrmState);
}
