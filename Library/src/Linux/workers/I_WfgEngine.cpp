#include "Linux/workers/I_WfgEngine.h"

#include "Common/drivers/RootPath.h"
#include "Common/drivers/WatchdogGrace.h"
#include "Common/drivers/math/euclideanModulo.h"
#include "Linux/drivers/LibraryMetaTypes.h"
#include "Linux/workers/I_MetrologyEngine.h"
#include "Linux/workers/WaveformFolder.h"
#include "Linux/workers/WfgCalibrationFile.h"
#include "Linux/workers/WfgSetupCheck.h"
#include "Linux/workers/WfgSynthesis.h"

#include <QDebug>
#include <QJsonDocument>
#include <QMutexLocker>
#include <QRunnable>

#include <utility>

I_WfgEngine* I_WfgEngine::singleton = nullptr;

namespace {
WfgCalibration emptyChannels()
{
    WfgCalibration cal;
    cal.chan.resize(WfgCalibrationFile::channels);
    return cal;
}

bool outputOn(qint32 state)
{
    return state == I_WfgEngine::On || state == I_WfgEngine::Correcting || state == I_WfgEngine::Brownout;
}
}

I_WfgEngine::I_WfgEngine(const QString& calFile, const QString& specialWavesDirPath, std::shared_ptr<I_Clock> clockToUse)
    : ThreadedWorker(QStringLiteral("WFG Engine")),
      clock(clockToUse ? std::move(clockToUse) : SteadyClock::shared()),
      fifoTimer(new QTimer(this)),
      calFilePath(RootPath::resolve(calFile)),
      specialWavesDir(RootPath::resolve(specialWavesDirPath) + QLatin1Char('/')),
      calStruct(emptyChannels()),
      dataPointMask(layout.dacDataPointMask)
{
    singleton = this;
    setCalibration(readCalibrationFile(), false, eLambda());
    resetFeedbackStat(false);
    LibraryMetaTypes::registerAll();
    connect(fifoTimer, &QTimer::timeout, this, &I_WfgEngine::processStateMachine);
    fileJobs.setMaxThreadCount(1);
    createDefaultWaveformFiles();
}

I_WfgEngine::~I_WfgEngine()
{
    fileJobs.waitForDone();
    if (singleton == this)
        singleton = nullptr;
}

I_WfgEngine* I_WfgEngine::getInstance()
{
    return singleton;
}

void I_WfgEngine::_initialize()
{
    setCalibration(readCalibrationFile(), false, eLambda());
    _initializeHardware();
    powerOff(true, eLambda());
    fifoTimer->start(fifoInterval);
}

// ---- calibration and set-up checks -------------------------------------------

WfgCalibration I_WfgEngine::readCalibrationFile() const
{
    return WfgCalibrationFile::read(calFilePath);
}

WfgCalibration I_WfgEngine::calibration() const
{
    QMutexLocker locker(&calMutex);
    return calStruct;
}

ErrorCodeString I_WfgEngine::setCalibration(const WfgCalibration& nCal, bool saveToFile, const eLambda& retLambda)
{
    WfgCalibration cal = nCal;
    ErrorCodeString result;
    if (cal.chan.size() != numWfgChannels)
        result = ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Expecting %1 channels").arg(numWfgChannels));
    if (result.errorCode == ERR_NONE)
        result = cal.isValid();
    if (result.errorCode == ERR_NONE) {
        for (WfgCalibration::WfgChanCalibration& channel : cal.chan) {
            if (channel.type == WfgCalibration::WfgChanCalibration::WfgParallelCurrentChannel)
                channel.engUnits = cal.chan.at(channel.priCurrentChan).engUnits;
        }
        if (saveToFile)
            result = WfgCalibrationFile::save(calFilePath, cal);
    }
    if (result.errorCode == ERR_NONE) {
        {
            QMutexLocker locker(&calMutex);
            calStruct = cal;
        }
        emit newWfgCal(cal);
    }
    callReturnLambda(result, retLambda);
    return result;
}

void I_WfgEngine::getCalibration(const WfgCalLambda& callback)
{
    callReturnLambda(calStruct, callback);
}

ErrorCodeString I_WfgEngine::_verifySetup(const WfgSetup& cdefs) const
{
    return WfgSetupCheck::verify(cdefs, calibration(), setupLimits(), dataPointMask.load());
}

WfgLimits I_WfgEngine::setupLimits() const
{
    QMutexLocker locker(&calMutex);
    return limits;
}

void I_WfgEngine::setSetupLimits(const WfgLimits& nLimits)
{
    QMutexLocker locker(&calMutex);
    limits = nLimits;
}

ErrorCodeString I_WfgEngine::verifySetup(const WfgSetup& cdefs, const eLambda& retLambda)
{
    const ErrorCodeString result = _verifySetup(cdefs);
    callReturnLambda(result, retLambda);
    return result;
}

// ---- waveform files ------------------------------------------------------------

QByteArray I_WfgEngine::readWaveformFile(const QString& fileName) const
{
    return WaveformFolder(specialWavesDir).read(fileName);
}

void I_WfgEngine::createDefaultWaveformFiles()
{
    WaveformFolder(specialWavesDir).installDefaults();
}

void I_WfgEngine::saveWaveformFile(const QString& fileName, const QByteArray& data, const eLambda& retLambda)
{
    const eLambda answer = forwardLambda(retLambda);
    const QString folder = specialWavesDir;
    fileJobs.start(QRunnable::create([folder, fileName, data, answer] {
        answer(WaveformFolder(folder).save(fileName, data));
    }));
}

// ---- synthesis -----------------------------------------------------------------

void I_WfgEngine::setDacDataSize(quint32 addressSize, quint32 dataSize)
{
    layout = WfgDacLayout::forSizes(addressSize, dataSize);
    dataPointMask.store(layout.dacDataPointMask);
    powerOff(true, eLambda());
}

void I_WfgEngine::synthChanData(const WfgSetup& oCdefs, const WfgSetup& tCdefs, const WfgSetup& aCdefs)
{
    waiting = WfgSynthesis::synthChanData(oCdefs, tCdefs, aCdefs, calStruct, layout);
}

// ---- requests ------------------------------------------------------------------

bool I_WfgEngine::hasFifo()
{
    return _getFifoPtr() != nullptr && _getFifoSize() > 0;
}

ErrorCodeString I_WfgEngine::powerOn(const WfgSetup& nCdefs, bool errDetect, bool applyRmsCorrections,
                                     bool applyPhaseCorrections, bool enableLineLock, const eLambda& retLambda)
{
    ErrorCodeString result;
    const qint32 now = wfgState.load();
    if (!hasFifo())
        result = ErrorCodeString(ERR_INTERNAL, QStringLiteral("No WFG FIFO: the shared memory is not mapped"));
    if (result.errorCode == ERR_NONE)
        result = _verifySetup(nCdefs);
    if (result.errorCode == ERR_NONE && now >= Switching && now <= Settling) {
        qWarning() << Q_FUNC_INFO << "State:" << now << "Busy";
        result = ErrorCodeString(ERR_BUSY, QStringLiteral("Previous power on command has not finished processing"));
    }
    if (result.errorCode != ERR_NONE) {
        callReturnLambda(result, retLambda);
        return result;
    }

    const WfgSetup target = _getNewTargetSetup(nCdefs);
    WfgSetup adjusted = _getNewAdjustedSetup(target);
    if ((now == On || now == Correcting) && feedback.rmsWindowHolds(WfgFeedback::rmsWindow))
        carryCorrections(target, adjusted);
    synthChanData(nCdefs, target, adjusted);
    setFeedback(errDetect, applyRmsCorrections, applyPhaseCorrections, enableLineLock);
    setState(Switching);
    qInfo().noquote() << Q_FUNC_INFO << QJsonDocument(nCdefs.toJsonObj()).toJson(QJsonDocument::Compact);
    callReturnLambda(result, retLambda);
    return result;
}

void I_WfgEngine::setFeedback(bool errDetect, bool rmsCorrections, bool phiCorrections, bool lineLock)
{
    errorDetectEnabled = errDetect;
    stdevDetectEnabled = errDetect;
    rmsCorrectionsEnabled = rmsCorrections;
    phiCorrectionsEnabled = phiCorrections;
    lineLockEnabled = lineLock;
}

// What the outputs were found to need while they played goes on with the
// same waveform at its new amplitude.
void I_WfgEngine::carryCorrections(const WfgSetup& target, WfgSetup& adjusted) const
{
    const WfgSetup& present = playing.adjustedSetup;
    for (int c = 0; c < numWfgChannels; ++c) {
        if (feedback.channelErrors(c) != 0) {
            adjusted = target;
            return;
        }
        WChanSetup next = adjusted.chan(c);
        const WChanSetup_const now = present.chan(c);
        if (calStruct.calibrated && next.rms != 0 && playing.targetSetup.chan(c).rms != 0
            && next.waveform == now.waveform && !layout.isAtMaximum(playing.dacAmplitudes[size_t(c)])) {
            next.rms = next.rms / feedback.averageRms(c) * now.rms;
            next.phase = euclideanModulo(next.phase - feedback.averagePhase(c) + now.phase + 180, 360) - 180;
        }
    }
}

ErrorCodeString I_WfgEngine::powerOff(bool force, const eLambda& retLambda)
{
    synthChanData(WfgSetup(), WfgSetup(), WfgSetup());
    setFeedback(false, false, false, false);
    setState(Switching);
    if (force) {
        for (int c = 0; c < numWfgChannels; ++c)
            _setAmplifierEnabled(c, false);
    }
    qInfo() << Q_FUNC_INFO << (force ? "true" : "false");
    callReturnLambda(ErrorCodeString(), retLambda);
    return ErrorCodeString();
}

ErrorCodeString I_WfgEngine::brownout(qint32 cyclesPeriod, qint32 cyclesBrownout, const eLambda& retLambda)
{
    ErrorCodeString result;
    const qint32 now = wfgState.load();
    if (now >= Off && now <= Settling)
        result = ErrorCodeString(ERR_INTERNAL, QStringLiteral("WFG must be on to do a brownout"));
    else if (cyclesPeriod < 30)
        result = ErrorCodeString(ERR_INTERNAL, QStringLiteral("Brownout must have a period of 30 cycles or more"));
    else if (qint64(cyclesPeriod) < 2 * qint64(cyclesBrownout))
        result = ErrorCodeString(ERR_INTERNAL, QStringLiteral("Brownout cycles must be <= half the period"));
    if (result.errorCode == ERR_NONE) {
        qInfo() << Q_FUNC_INFO << cyclesPeriod << cyclesBrownout;
        brownOutPeriod = qint64(cyclesPeriod) * datapointsPerCycle;
        brownOutDatapoints = qint64(cyclesBrownout) * datapointsPerCycle;
        setState(Brownout);
    }
    callReturnLambda(result, retLambda);
    return result;
}

// ---- the FIFO tick ---------------------------------------------------------------

void I_WfgEngine::processStateMachine()
{
    watchFeedback();
    const ErrorCodeString hardware = _checkOnHardware();
    if (hardware.errorCode != ERR_NONE) {
        powerOff(true, eLambda());
        emit wfgError(hardware);
    }
    if (!hasFifo()) {
        settleWithoutFifo();
        return;
    }
    fifo.begin(_getFifoPtr(), _getFifoSize(), _getFifoIndex());
    if (fifo.isNewMaximum())
        qInfo() << "Max WFG index diff" << fifo.maximum();

    switch (wfgState.load()) {
    case Off:
    case On:
        fifo.refill(playing);
        break;
    case Switching:
        switchAtBoundary(true);
        break;
    case EnablingAmplifiers:
        enableAmplifiersWhenDue();
        fifo.refill(playing);
        break;
    case Starting:
        if (fifo.passed(newDataZcIndex)) {
            resetFeedbackStat(oneChannelEnabled);
            setState(Settling);
        }
        fifo.refill(playing);
        break;
    case Settling:
        settleWhenDue();
        fifo.refill(playing);
        break;
    case Correcting:
        switchAtBoundary(false);
        break;
    case Brownout:
        fifo.refillBrownout(playing, brownOutPeriod, brownOutDatapoints,
                            layout.dacDataPointMask + layout.dacOffset);
        break;
    default:
        qCritical() << Q_FUNC_INFO << "Unknown state!";
        setState(Off);
        break;
    }
    fifo.end();
}

// The waiting waveform replaces the playing one at the next cycle boundary,
// whose frame carries the new amplitudes. While a correction waits, the FIFO
// keeps what it holds: the same waveform one ring earlier.
void I_WfgEngine::switchAtBoundary(bool rewritePlaying)
{
    qint32 framesBefore = 0;
    const qint32 boundary = fifo.findBoundary(framesBefore);
    if (boundary < 0) {
        if (rewritePlaying)
            fifo.refill(playing);
        return;
    }
    if (rewritePlaying)
        fifo.writeFrames(0, framesBefore, playing);
    fifo.writeFrames(framesBefore, fifo.frames(), waiting);
    playing = waiting;
    fifo.writeAmplitudeFrame(boundary, playing);
    if (rewritePlaying) {
        newDataZcIndex = boundary;
        setState(EnablingAmplifiers);
    } else {
        setState(On);
    }
}

// Two cycles before the new waveform plays.
void I_WfgEngine::enableAmplifiersWhenDue()
{
    if (!fifo.passed(fifo.wrap(qint64(newDataZcIndex) - amplifierLeadWords)))
        return;
    oneChannelEnabled = false;
    for (int c = 0; c < numWfgChannels; ++c) {
        if (layout.isOff(playing.dacAmplitudes[size_t(c)]))
            continue;
        const ErrorCodeString enabled = _setAmplifierEnabled(c, true);
        if (enabled.errorCode != ERR_NONE)
            qWarning() << Q_FUNC_INFO << "Amplifier" << c << enabled.toString();
        oneChannelEnabled = true;
    }
    const ErrorCodeString frequency = _setWfgFrequency(playing.targetSetup.frequency, lineLockEnabled);
    if (frequency.errorCode != ERR_NONE)
        qCritical() << Q_FUNC_INFO << "Failed to set WfgFrequency with err:" << frequency.toString();
    setState(Starting);
}

// Two cycles after the new waveform began to play.
void I_WfgEngine::settleWhenDue()
{
    if (!fifo.passed(fifo.wrap(qint64(newDataZcIndex) + amplifierLeadWords)))
        return;
    disableEmptyChannels();
    setState(oneChannelEnabled ? On : Off);
    emit newWfgSetup(playing.origSetup);
}

void I_WfgEngine::disableEmptyChannels()
{
    for (int c = 0; c < numWfgChannels; ++c) {
        if (layout.isOff(playing.dacAmplitudes[size_t(c)]))
            _setAmplifierEnabled(c, false);
    }
}

// Nothing can play: a switch (only ever to an empty output, since power-on is
// refused) is done at once, and the output reports itself off.
void I_WfgEngine::settleWithoutFifo()
{
    if (wfgState.load() == Off)
        return;
    playing = waiting;
    disableEmptyChannels();
    oneChannelEnabled = false;
    setState(Off);
    emit newWfgSetup(playing.origSetup);
}

// ---- feedback --------------------------------------------------------------------

void I_WfgEngine::setState(State next)
{
    wfgState.store(next);
    linkResults();
}

void I_WfgEngine::takeResultsFrom(I_MetrologyEngine* met)
{
    QMetaObject::invokeMethod(this, [this, met] {
        results = met;
        linkResults();
    }, Qt::QueuedConnection);
}

bool I_WfgEngine::takesTdResults() const
{
    return outputOn(wfgState.load());
}

bool I_WfgEngine::takesFdResults() const
{
    return wfgState.load() == On;
}

// A result already queued when its link goes is still delivered, and the
// slot looks at the state as before.
void I_WfgEngine::linkResults()
{
    if (!results)
        return;
    if (takesTdResults() && !tdLink)
        tdLink = connect(results, &I_MetrologyEngine::tdMeasured, this, &I_WfgEngine::newMetTdData);
    else if (!takesTdResults() && tdLink)
        disconnect(std::exchange(tdLink, {}));
    if (takesFdResults() && !fdLink)
        fdLink = connect(results, &I_MetrologyEngine::fdMeasured, this, &I_WfgEngine::newMetFdData);
    else if (!takesFdResults() && fdLink)
        disconnect(std::exchange(fdLink, {}));
}

void I_WfgEngine::resetFeedbackStat(bool enabled)
{
    runningStartMs = clock->nowMs();
    feedbackArmed = enabled;
    feedbackStartMs = runningStartMs;
    feedback.reset(enabled);
}

// The feedback comes from the samples the companion core writes: a simulated
// core's grace for a busy host stretches the wait as it does the core's own.
void I_WfgEngine::watchFeedback()
{
    if (feedbackArmed && clock->nowMs() - feedbackStartMs >= feedbackTimeoutMs + WatchdogGrace::graceMs())
        missingFeedback();
}

void I_WfgEngine::missingFeedback()
{
    feedbackArmed = false;
    emit wfgError(ErrorCodeString(ERR_WFG_FEEDBACK, QStringLiteral("Missing WFG Feedback")));
    powerOff(false, eLambda());
}

WfgFeedback::Playing I_WfgEngine::playingNow() const
{
    return {playing, calStruct, limits, layout, runningMs()};
}

void I_WfgEngine::act(const WfgFeedback::Outcome& outcome)
{
    for (const ErrorCodeString& error : outcome.errors)
        emit wfgError(error);
    if (outcome.setup != playing.targetSetup)
        powerOn(outcome.setup, errorDetectEnabled, rmsCorrectionsEnabled, phiCorrectionsEnabled, lineLockEnabled,
                eLambda());
}

void I_WfgEngine::newMetTdData(const MetTdResults& results)
{
    const qint32 now = wfgState.load();
    if (!outputOn(now))
        return;
    if (feedback.countsTd()) {
        feedback.feedRms(results);
        const int maxErrors =
            now == Brownout ? int(brownOutDatapoints / datapointsPerCycle + 1) : WfgFeedback::defaultMaxErrors;
        if (errorDetectEnabled)
            act(feedback.checkForRmsErrors(results, playingNow(), maxErrors));
        if (stdevDetectEnabled && feedback.rmsWindowHolds(15))
            act(feedback.checkForStdevs(playingNow()));
    }
    feedback.tdSeen();
    feedbackArmed = true;
    feedbackStartMs = clock->nowMs();
}

void I_WfgEngine::newMetFdData(const MetFdResults& results)
{
    if (wfgState.load() != On)
        return;
    if (feedback.countsFd()) {
        feedback.feedPhase(results);
        if (feedback.correctionDue())
            checkForCorrections();
    }
    feedback.fdSeen();
}

void I_WfgEngine::checkForCorrections()
{
    const WfgFeedback::Correction correction =
        feedback.checkForCorrections(playingNow(), rmsCorrectionsEnabled, phiCorrectionsEnabled);
    for (const ErrorCodeString& error : correction.errors)
        emit wfgError(error);
    if (!correction.inSpec) {
        feedback.markCorrection();
        synthChanData(playing.origSetup, playing.targetSetup, correction.setup);
        setState(Correcting);
    } else if (correction.setup != playing.targetSetup && correction.err.errorCode != ERR_NONE) {
        powerOn(correction.setup, errorDetectEnabled, rmsCorrectionsEnabled, phiCorrectionsEnabled,
                lineLockEnabled, eLambda());
    }
}
