/*
 * Turns a stream of raw ADC samples into cycle-by-cycle and block-by-block electrical results. A
 * timer polls for samples; each goes into a raw ring, is converted with calibration and
 * corrections into an engineering ring, and is followed by checks for the measuring window, the
 * cycle's end and the block's end. Finished cycles and blocks are emitted and, inside a window,
 * folded into weighted sums. Corrections derived from finished results feed back into later
 * conversions. Positions are ring indexes, so differences between them are taken modulo the ring
 * size, and -1 stands for an unset marker.
 */
#include "Linux/workers/I_MetrologyEngine.h"

#include "Common/drivers/RootPath.h"
#include "Common/drivers/WatchdogGrace.h"
#include "Common/drivers/math/euclideanModulo.h"
#include "Linux/drivers/LibraryMetaTypes.h"
#include "Linux/workers/MetCalibrationFile.h"
#include "Linux/workers/MetCorrections.h"
#include "Linux/workers/MetSummaryFolder.h"
#include "Linux/workers/MetTdCalc.h"

#include <QDebug>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <utility>

I_MetrologyEngine* I_MetrologyEngine::singleton = nullptr;

namespace {
// Masking replaces a modulo only while dataBufferSize is a power of two. It also wraps negative
// positions: -1 becomes the last index.
constexpr qint32 ringMask = I_MetrologyEngine::dataBufferSize - 1;
// A rising crossing closer than this to the cycle's start is ripple, not a
// new cycle; without any crossing for this long the block end closes it.
constexpr qint32 minCycleSamples = 250;
// At 256 samples a cycle this is 768 samples. It is tested together with a block's end, so the
// forced close comes at the first block end after that.
constexpr qint32 maxCycleSamples = 3 * I_MetrologyEngine::pointsPerCycle;
// After a request the window logic waits a little more than one block for
// the pipeline to settle.
constexpr qint64 settleSamples = I_MetrologyEngine::fftSize + 1;
// About 0.711 samples a degree, so a correction of 90 degrees moves the read position by 64
// samples.
constexpr double samplesPerDegree = I_MetrologyEngine::pointsPerCycle / 360.0;
// Samples a loop over a stretch takes at a time (see convertChannelStretch).
constexpr qint32 vectorGroup = 8;

qint32 ringIndex(qint64 position)
{
    return qint32(position & ringMask);
}

// An unshared list keeps its allocated capacity through resize(0), so the next measurement can
// fill it without allocating.
template<typename T>
void emptyKeepingStorage(QVector<T>& list)
{
    // A list the newest result still shares is let go rather than copied.
    if (list.isDetached())
        list.resize(0);
    else
        list = QVector<T>();
}

// Every field goes back to its default except the lists' storage, which is moved through a fresh
// record and emptied. A field added to the record is therefore reset without a change here, but a
// new list would lose its storage unless it is moved as well.
void resetKeepingStorage(MetTdPower& record)
{
    MetTdPower fresh;
    fresh.vDataPoints = std::move(record.vDataPoints);
    fresh.iDataPoints = std::move(record.iDataPoints);
    emptyKeepingStorage(fresh.vDataPoints);
    emptyKeepingStorage(fresh.iDataPoints);
    record = std::move(fresh);
}

void resetKeepingStorage(MetFdPower& record)
{
    MetFdPower fresh;
    fresh.vHarms = std::move(record.vHarms);
    fresh.iHarms = std::move(record.iHarms);
    fresh.vDataPoints = std::move(record.vDataPoints);
    fresh.iDataPoints = std::move(record.iDataPoints);
    emptyKeepingStorage(fresh.vHarms);
    emptyKeepingStorage(fresh.iHarms);
    emptyKeepingStorage(fresh.vDataPoints);
    emptyKeepingStorage(fresh.iDataPoints);
    record = std::move(fresh);
}

// Applies a pair's factor to powers and energies only; voltages and currents keep their measured
// values. A new power or energy field has to be added to this list to be scaled.
template<typename Power>
void scaleTdPowers(Power& p, double f)
{
    for (double I_MetTdPower::*field : {&I_MetTdPower::realPower, &I_MetTdPower::reactivePower,
                                        &I_MetTdPower::apparentPower, &I_MetTdPower::realEnergy,
                                        &I_MetTdPower::reactiveEnergy, &I_MetTdPower::apparentEnergy,
                                        &I_MetTdPower::trueRealPower, &I_MetTdPower::trueApparentPower,
                                        &I_MetTdPower::trueRealEnergy, &I_MetTdPower::trueApparentEnergy})
        p.*field *= f;
}

template<typename Power>
void scaleFdPowers(Power& p, double f)
{
    for (double I_MetFdPower::*field :
         {&I_MetFdPower::realPower, &I_MetFdPower::reactivePower, &I_MetFdPower::apparentPower,
          &I_MetFdPower::realEnergy, &I_MetFdPower::reactiveEnergy, &I_MetFdPower::apparentEnergy,
          &I_MetFdPower::realPowerFund, &I_MetFdPower::reactivePowerFund, &I_MetFdPower::apparentPowerFund,
          &I_MetFdPower::realEnergyFund, &I_MetFdPower::reactiveEnergyFund, &I_MetFdPower::apparentEnergyFund,
          &I_MetFdPower::trueRealPower, &I_MetFdPower::trueApparentPower, &I_MetFdPower::trueRealEnergy,
          &I_MetFdPower::trueApparentEnergy})
        p.*field *= f;
}

// Where a marker lies within a stretch of the ring that begins at `start`
// and is `length` samples long: its offset, or -1 when it lies elsewhere.
double offsetWithin(double marker, double start, double length)
{
    if (marker == -1)
        return -1;
    // The modulo lets a stretch run over the ring's end. A marker at 10 and a start 20 samples
    // before the end give an offset of 30, which lies inside a stretch of 256.
    const double offset = euclideanModulo(marker - start, I_MetrologyEngine::dataBufferSize);
    return offset < length ? offset : -1;
}

// The weight of a cycle or block in the window's summaries: the part of it
// that lies inside the window. Consumes the markers that fall inside it;
// `measuring` turns on at the start marker, `ends` tells the end was reached.
double windowWeight(double& startMarker, double& endMarker, bool& measuring, double start, double length,
                    bool& ends)
{
    double weight = 1;
    const double startOffset = offsetWithin(startMarker, start, length);
    if (startOffset >= 0) {
        startMarker = -1;
        measuring = true;
        // A window that starts 64 samples into a cycle of 256 leaves 192 of them, a weight of
        // 0.75.
        weight = 1 - startOffset / length;
    }
    const double endOffset = offsetWithin(endMarker, start, length);
    ends = endOffset >= 0;
    if (ends) {
        endMarker = -1;
        // Takes off the part behind the end marker. With the start at 64 and the end at 192 of 256
        // samples, 0.75 less 0.25 leaves 0.5, the 128 samples between the markers.
        weight -= 1 - endOffset / length;
    }
    return weight;
}

// The same correction to the bit; one that is not a number always moves.
bool samePhase(double before, double now)
{
    // A bitwise comparison also tells 0.0 from -0.0; that costs one extra refresh of the read
    // positions and changes no result.
    return std::memcmp(&before, &now, sizeof before) == 0 && !std::isnan(now);
}

// The result is at least 1 and at most maxAdcChannels. Other methods rely on both limits: channel
// numbers are taken modulo this count, and the fixed arrays are indexed up to it.
qint32 clampedChannelCount()
{
    const qint32 count = I_MetrologyEngine::numAdcChannels();
    if (count >= 1 && count <= I_MetrologyEngine::maxAdcChannels)
        return count;
    qCritical() << Q_FUNC_INFO << "Unsupported ADC channel count" << count;
    return qBound(1, count, I_MetrologyEngine::maxAdcChannels);
}
}

I_MetrologyEngine::I_MetrologyEngine(const QString& calFilePath)
    : ThreadedWorker(QStringLiteral("MET Engine")),
      chanCount(clampedChannelCount()),
      calFilePath(RootPath::resolve(calFilePath)),
      checkRawDataTimer(new QTimer(this))
{
    probeRange.fill(0);
    clearStatusLines();
    for (Ring<qint32>& ring : rawDataBuffer)
        ring.fill(0);
    for (Ring<double>& ring : chanDataBuffer)
        ring.fill(0);
    neutralCurrent.fill(0);
    resetCorrections();

    // The statistics start with a length of 1 and get the requested length when
    // resetMeasuringState runs.
    tdChanStats.assign(size_t(chanCount), MetTdChanStatsHelper(1));
    fdChanStats.assign(size_t(chanCount), MetFdChanStatsHelper(1));
    tdPowerStats.assign(numPowPairs, MetTdPowerStatsHelper(1));
    fdPowerStats.assign(numPowPairs, MetFdPowerStatsHelper(1));
    for (QVector<MetTdPower>& ring : tdPowerBuffer)
        ring.resize(tdPowerBufferSize);
    for (QVector<MetFdPower>& ring : fdPowerBuffer)
        ring.resize(fdPowerBufferSize);

    // The newest engine constructed is the one getInstance returns.
    singleton = this;

    tdResults.chanInst.resize(chanCount);
    tdResults.chanAvg.resize(chanCount);
    tdResults.chanStdev.resize(chanCount);
    tdResults.chanSum.resize(chanCount);
    fdResults.chanInst.resize(chanCount);
    fdResults.chanAvg.resize(chanCount);
    fdResults.chanStdev.resize(chanCount);
    fdResults.chanSum.resize(chanCount);

    // Never fewer channels than the pipeline reads, whatever the file holds.
    MetCalibration defaults;
    defaults.chan.resize(chanCount);
    for (qint32 c = 0; c < chanCount; ++c)
        defaults.chan[c]._chanIndex = c;
    // Defaults are in force before the file is tried, because a refused file leaves the current
    // calibration untouched and there must be a usable one to leave.
    adoptCalibration(defaults);
    refreshChannelPaths();
    loadCalibrationFile();

    LibraryMetaTypes::registerAll();

    checkRawDataTimer->setTimerType(Qt::PreciseTimer);
    connect(checkRawDataTimer, &QTimer::timeout, this, &I_MetrologyEngine::checkForAvaiableData);
}

I_MetrologyEngine::~I_MetrologyEngine()
{
    // An older engine destroyed after a newer one was built must not unregister the newer one.
    if (singleton == this)
        singleton = nullptr;
}

I_MetrologyEngine* I_MetrologyEngine::getInstance()
{
    return singleton;
}

void I_MetrologyEngine::_initialize()
{
    loadCalibrationFile();
    _initializeHardware();
    // Puts the sample counter and measuring state at zero before the first poll. While the
    // converters are off, polls without data are not counted as an outage.
    setAdcEnabled(false);
    checkRawDataTimer->start(pollInterval);
}

void I_MetrologyEngine::_tdComputePostProcess(MetTdResults&) {}

void I_MetrologyEngine::_fdComputePostProcess(MetFdResults&) {}

MetCalibration I_MetrologyEngine::readCalibrationFile() const
{
    return MetCalibrationFile::read(calFilePath, chanCount);
}

// ---- calibration and corrections -------------------------------------------

void I_MetrologyEngine::setCalibration(const MetCalibration& nCal, bool saveToFile, const eLambda& retLambda)
{
    callReturnLambda(applyCalibration(nCal, saveToFile), retLambda);
}

// Works on a copy and changes nothing in the engine until the calibration has passed validation
// and, when asked, has been saved. A refusal at any of these steps leaves the calibration in force
// and a running measurement as they were.
ErrorCodeString I_MetrologyEngine::applyCalibration(const MetCalibration& nCal, bool saveToFile)
{
    MetCalibration calibration = nCal;
    if (calibration.chan.size() != chanCount)
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Expecting %1 channels").arg(chanCount));
    // A channel's position in the list decides its index, whatever index the caller had set.
    for (qint32 c = 0; c < chanCount; ++c)
        calibration.chan[c]._chanIndex = c;
    ErrorCodeString result = calibration.isValid();
    if (result.errorCode == ERR_NONE && saveToFile)
        result = MetCalibrationFile::save(calFilePath, calibration);
    if (result.errorCode != ERR_NONE)
        return result;

    // The new calibration starts from a clean pipeline. Samples already in the rings were
    // converted with the old coefficients, and corrections were derived from results of the old
    // calibration, so both are cleared. The read positions come last because they depend on the
    // adopted calibration and on the reset phase corrections.
    adoptCalibration(calibration);
    resetMeasuringState();
    resetCorrections();
    for (Ring<qint32>& ring : rawDataBuffer)
        ring.fill(0);
    for (Ring<double>& ring : chanDataBuffer)
        ring.fill(0);
    clearStatusLines();
    refreshChannelPaths();
    emit newMetCal(calStruct);
    return ErrorCodeString();
}

// The file's calibration, or, when it is refused (a revision that cannot be
// converted), the one in force: at construction N default channels.
void I_MetrologyEngine::loadCalibrationFile()
{
    const ErrorCodeString result = applyCalibration(readCalibrationFile(), false);
    if (result.errorCode != ERR_NONE)
        qWarning() << Q_FUNC_INFO << "Calibration file refused:" << result.toString();
}

// Copies what the sample conversion needs from the calibration into one compact record per
// channel. The phase shift and the probe shaping are not set here, so refreshChannelPaths has to
// follow.
void I_MetrologyEngine::adoptCalibration(const MetCalibration& calibration)
{
    calStruct = calibration;
    const MetCalibration& cal = calStruct;
    anySeriesResistance = false;
    for (qint32 c = 0; c < chanCount; ++c) {
        const MetCalibration::MetChanCalibration& chan = cal.chan.at(c);
        ChannelPath& path = paths[size_t(c)];
        path.type = chan.chanType;
        path.offset = chan.engCoef[0];
        path.gain = chan.engCoef[1];
        path.calPtsChan = chan.calPtsChan;
        path.seriesResistanceLine = chan.seriesResistanceLine;
        path.seriesResistanceNeutral = chan.seriesResistanceNeutral;
        // One channel with a series resistance is enough to switch the whole engine to conversion
        // sample by sample.
        anySeriesResistance = anySeriesResistance || path.seriesResistanceLine != 0
                              || path.seriesResistanceNeutral != 0;
    }
    neutralChans = cal.neutralCurrentChans;
}

void I_MetrologyEngine::resetCorrections()
{
    for (auto* amplitudes : {&pwlAmplitudeCorrections, &tmpAmplitudeCorrections, &prbAmplitudeCorrections})
        amplitudes->fill(1);
    for (auto* phases : {&pwlPhaseCorrections, &tmpPhaseCorrections, &prbPhaseCorrections})
        phases->fill(0);
}

// The read position of each channel in the raw ring (its phase correction in
// samples) and whether its probe's output must be integrated or derived.
void I_MetrologyEngine::refreshChannelPaths()
{
    const MetCalibration& cal = calStruct;
    const double sign = cal.meteringPhasors ? -1 : 1;
    for (qint32 c = 0; c < chanCount; ++c) {
        ChannelPath& path = paths[size_t(c)];
        // Four phase corrections add up, in degrees: the channel's fixed one, and those from the
        // level grid, the temperature and the probe.
        const double degrees = cal.chan.at(c).phaseCorr + pwlPhaseCorrections[size_t(c)]
                               + tmpPhaseCorrections[size_t(c)] + prbPhaseCorrections[size_t(c)];
        const double shift = sign * degrees * samplesPerDegree;
        // Splits the shift into whole samples and a fraction from 0 to below 1. With positive
        // sign, 1 degree is 0.711 samples: whole 0, fraction 0.711. Minus 1 degree floors to -1
        // with a fraction of 0.289, and the offset becomes the ring's last index.
        const double whole = std::floor(shift);
        // A correction that is infinite or not a number would give an undefined index, so the
        // channel is then read without a shift.
        path.readOffset = std::isfinite(whole) ? qint32(euclideanModulo(whole, dataBufferSize)) : 0;
        path.readFraction = std::isfinite(whole) ? shift - whole : 0;

        path.shaping = ProbeShaping::None;
        const ProbeCalStruct_1_1_1& probe = probeCal[size_t(c)];
        // Shaping applies only when the channel is a probe channel and its first range has a
        // positive conversion factor; otherwise the samples are used as they are.
        if (path.type == MetCalibration::MetProbeChannel && probe.ranges[0].conversionFactor > 0) {
            switch (probe.measureType) {
            case ProbeCalImage::CurrentDerivative:
            case ProbeCalImage::VoltageDerivative:
                path.shaping = ProbeShaping::Integrate;
                break;
            case ProbeCalImage::CurrentIntegral:
            case ProbeCalImage::VoltageIntegral:
                path.shaping = ProbeShaping::Derive;
                break;
            default:
                break;
            }
        }
    }
    // Evaluated last, since it looks at the read offsets just computed.
    convertInStretches = stretchesConvertible();
}

// Tells whether converting samples later, many at a time, gives what converting them on arrival
// would. Series resistance rules it out, because it mixes samples of several channels and is
// handled only in writeEngineeringSample.
bool I_MetrologyEngine::stretchesConvertible() const
{
    if (anySeriesResistance)
        return false;
    for (qint32 c = 0; c < chanCount; ++c) {
        const qint32 offset = paths[size_t(c)].readOffset;
        // Offsets in the ring's upper half stand for negative shifts: the last index is a shift of
        // -1.
        const qint32 shift = offset < dataBufferSize / 2 ? offset : offset - dataBufferSize;
        // Interpolation also reads the sample after the shifted one. A shift below engToRawStall
        // keeps both at or before the newest raw sample; a larger one would read places not yet
        // filled, whose content depends on when the conversion runs.
        if (shift >= engToRawStall || shift < -dataBufferSize / 2)
            return false;
    }
    return true;
}

void I_MetrologyEngine::clearStatusLines()
{
    StatusData cleared;
    cleared.fill(Complex());
    rawStatusLine.fill(cleared);
}

// Derives level and probe corrections from the latest frequency-domain block. It runs after each
// closed cycle, so a change takes effect on samples converted after that cycle.
void I_MetrologyEngine::updatePwl()
{
    const MetCalibration& cal = calStruct;
    const QVector<MetFdChan>& latest = fdResults.chanInst;
    bool phasesMoved = false;
    for (qint32 c = 0; c < chanCount; ++c) {
        const size_t i = size_t(c);
        const MetCalibration::MetChanCalibration& chan = cal.chan.at(c);
        MetCorrections::Correction level;
        if (!chan.pwlPts.isEmpty()) {
            // The probe correction already contained in the measured level is divided out, so that
            // the grid is entered with the level before it. The second coordinate is the level of
            // the channel named by calPtsChan.
            const double x = latest.at(c).trueRms / prbAmplitudeCorrections[i];
            const double y = latest.at(chan.calPtsChan).trueRms;
            level = MetCorrections::fromGrid(chan.pwlPts, x, y);
        }
        pwlAmplitudeCorrections[i] = level.amplitude;
        // Compared before the old phase is overwritten, and collected over all channels so that
        // one refresh at the end is enough.
        phasesMoved = phasesMoved || !samePhase(pwlPhaseCorrections[i], level.phase);
        pwlPhaseCorrections[i] = level.phase;

        MetCorrections::Correction probe;
        if (chan.chanType == MetCalibration::MetProbeChannel)
            probe = MetCorrections::fromProbe(probeCal[i], probeRange[c], latest.at(c).acRms);
        prbAmplitudeCorrections[i] = probe.amplitude;
        phasesMoved = phasesMoved || !samePhase(prbPhaseCorrections[i], probe.phase);
        prbPhaseCorrections[i] = probe.phase;
    }
    // The read positions follow the phase corrections only (the amplitudes
    // are read at every sample): most cycles leave them where they are.
    if (phasesMoved)
        refreshChannelPaths();
}

// Replaces the temperature corrections of all channels. A channel without correction points or
// without a usable reading gets the default correction, so an earlier correction does not linger
// once its sensor falls silent.
void I_MetrologyEngine::applyTempCorrections(const QVector<double>& adcTemps, const QVector<double>& ctTemps)
{
    const MetCalibration& cal = calStruct;
    const auto reading = [](const QVector<double>& temps, qint32 c) {
        // A list shorter than the channel count is allowed. A reading at or below absolute zero
        // counts as missing, and so does one that is not a number, because the comparison is then
        // false.
        return c < temps.size() && temps.at(c) > -273.15;
    };
    for (qint32 c = 0; c < chanCount; ++c) {
        const size_t i = size_t(c);
        const MetCalibration::MetChanCalibration& chan = cal.chan.at(c);
        MetCorrections::Correction adc;
        if (!chan.adcTempPts.isEmpty() && reading(adcTemps, c))
            adc = MetCorrections::fromTemperature(chan.adcTempPts, adcTemps.at(c));
        tmpAmplitudeCorrections[i] = adc.amplitude;
        tmpPhaseCorrections[i] = adc.phase;
        // A current transformer adds its own error to that of the converter: amplitudes multiply
        // and phases add. For example, 1.01 and 0.99 combine to 0.9999, while 0.2 and 0.1 degrees
        // make 0.3.
        if (chan.chanType == MetCalibration::MetCurrentChannel && !chan.ctTempPts.isEmpty()
            && reading(ctTemps, c)) {
            const MetCorrections::Correction ct = MetCorrections::fromTemperature(chan.ctTempPts, ctTemps.at(c));
            tmpAmplitudeCorrections[i] *= ct.amplitude;
            tmpPhaseCorrections[i] += ct.phase;
        }
    }
    refreshChannelPaths();
}

void I_MetrologyEngine::probeConnected(quint8 chan, const ProbeCalStruct_1_1_1& cal)
{
    // The modulo keeps any channel number inside the arrays; with 8 channels, 9 addresses channel
    // 1.
    const qint32 c = chan % chanCount;
    const size_t i = size_t(c);
    if (!cal.isStructValid()) {
        probeRange[c] = 0;
        probeCal[i] = ProbeCalStruct_1_1_1();
    } else {
        // The selection stays only when the new probe has that range too.
        const qint32 range = probeRange[c];
        const bool rangeExists = range >= 0 && range < ProbeCalStruct_1_1_1::numRanges
                                 && cal.ranges[range].isPresent();
        if (!(probeCal[i].isStructValid() && rangeExists))
            probeRange[c] = 0;
        probeCal[i] = cal;
    }
    refreshChannelPaths();
}

void I_MetrologyEngine::setProbeRange(quint8 chan, qint32 range)
{
    // No refresh is needed here: the range is read by updatePwl at the end of the next cycle,
    // which moves the read positions if the phase changes.
    probeRange[chan % chanCount] = range;
}

// ---- the poll and the sample pipeline --------------------------------------

void I_MetrologyEngine::checkForAvaiableData()
{
    // Takes samples until none are left or a block has been computed. Stopping after a block
    // returns control to the thread's event loop before more samples are taken; the next timer
    // tick goes on from there.
    fdComputed = false;
    const qint64 before = vecCounter;
    for (;;) {
        // Set anew before each read, because processing the previous sample may have ended the
        // search for pulses.
        statusWanted = lookingForPulses;
        if (!_getNextAdcData(nextAdcData, nextStatusData))
            break;
        processAdcData(nextAdcData, nextStatusData);
        if (fdComputed)
            break;
    }
    statusWanted = true;
    // Leaves no sample unconverted between polls, so queries and requests handled in between find
    // complete rings and cannot change the reference channel under a waiting stretch.
    convertPending();
    // Silence is an error only while the converters are meant to run.
    if (vecCounter == before && adcEnabled) {
        const qint32 outagePolls = WatchdogGrace::checksForOutage(silentPollsForOutage, pollIntervalMs);
        // The counter stops at the limit, so the error is emitted once per outage. With a limit of
        // 5, the fifth silent poll reports it and later ones stay quiet until new data sets the
        // counter back to 0.
        if (errCount < outagePolls && ++errCount == outagePolls) {
            qCritical() << Q_FUNC_INFO << "No new ADC data";
            emit metrologyError(ErrorCodeString(ERR_INTERNAL, QStringLiteral("Critical internal ADC error!")));
        }
    } else {
        errCount = 0;
    }
}

void I_MetrologyEngine::processAdcData(const AdcData& adcData, const StatusData& statusData)
{
    const qint64 n = vecCounter;
    const qint32 newest = ringIndex(n);
    storeRawSample(adcData, newest);
    if (lookingForPulses)
        rawStatusLine[size_t(newest % statusLineSize)] = statusData;
    ++vecCounter;
    // The first 2 * engToRawStall samples only fill the raw ring. The sample after them has i20
    // equal to 0, which is why the first block starts at index 0.
    if (n < 2 * engToRawStall) {
        tdStartZc = -1;
        startFdIndex = 0;
        return;
    }
    // Engineering samples are written two stalls behind the newest raw sample and read their raw
    // data one stall behind it. The gap leaves room for a phase correction that reads ahead.
    const qint32 i10 = ringIndex(n - engToRawStall);
    const qint32 i20 = ringIndex(n - 2 * engToRawStall);
    const qint32 i21 = ringIndex(n - 2 * engToRawStall - 1);
    if (convertInStretches) {
        // The reference channel is converted at once because the cycle detection below reads it at
        // this very sample; the other channels can wait for convertPending.
        writeReferenceSample(i10, i20);
        if (pendingCount == 0)
            pendingFirst = n;
        // A stretch never outgrows the ring's margin, poll as it may.
        if (++pendingCount == fftSize)
            convertPending();
    } else {
        writeEngineeringSample(i10, i20);
    }

    // Runs before the cycle and block checks, so that a marker set at this sample is in place when
    // the cycle or block containing it is closed.
    if (lookingForPulses && vecCounter >= acqStartVecCount)
        windowStep(i20, i21);
    detectCycleEnd(i20, i21);
    if (blockDue(i20)) {
        // The block reads all channels, so the waiting stretch has to be in the ring first. When
        // the cycle's end has just converted it, this call returns at once.
        convertPending();
        fdCompute(startFdIndex);
        fdComputed = true;
        emit fdMeasured(fdResults);
        // The next block begins where this one ended, so blocks neither overlap nor leave a gap.
        startFdIndex = i20;
    }
}

namespace {
// The programs' channel counts each have their stores written out, one a
// channel at a fixed offset, with no loop around them.
template<typename Rings, size_t... Channel>
void storeChannels(Rings& rings, const I_MetrologyEngine::AdcData& adcData, qint32 at,
                   std::index_sequence<Channel...>)
{
    ((rings[Channel][size_t(at)] = adcData[qint32(Channel)]), ...);
}
}

void I_MetrologyEngine::storeRawSample(const AdcData& adcData, qint32 at)
{
    // Every case stores the same values; a channel count not listed here is handled by the loop.
    switch (chanCount) {
    case 6:
        storeChannels(rawDataBuffer, adcData, at, std::make_index_sequence<6>());
        break;
    case 8:
        storeChannels(rawDataBuffer, adcData, at, std::make_index_sequence<8>());
        break;
    case 10:
        storeChannels(rawDataBuffer, adcData, at, std::make_index_sequence<10>());
        break;
    default:
        for (qint32 c = 0; c < chanCount; ++c)
            rawDataBuffer[size_t(c)][size_t(at)] = adcData[c];
        break;
    }
}

double I_MetrologyEngine::engineeringValue(qint32 chan, qint32 rawIndex) const
{
    const size_t i = size_t(chan);
    const ChannelPath& path = paths[i];
    const Ring<qint32>& raw = rawDataBuffer[i];
    const double r0 = raw[size_t(rawIndex & ringMask)];
    const double r1 = raw[size_t((rawIndex + 1) & ringMask)];
    // Linear interpolation between neighbouring samples gives the fractional part of the phase
    // shift. With 100 and 200 and a fraction of 0.25, x is 125; an offset of 1 and a gain of 2
    // then give 251 before the corrections.
    const double x = r0 + (r1 - r0) * path.readFraction;
    return (path.offset + path.gain * x) * pwlAmplitudeCorrections[i] * tmpAmplitudeCorrections[i]
           * prbAmplitudeCorrections[i];
}

void I_MetrologyEngine::writeEngineeringSample(qint32 i10, qint32 i20)
{
    const size_t at = size_t(i20);
    for (qint32 c = 0; c < chanCount; ++c)
        chanDataBuffer[size_t(c)][at] = engineeringValue(c, i10 + paths[size_t(c)].readOffset);

    double neutral = 0;
    // The neutral is minus the sum of the listed channels: currents of 3 and 4 give -7.
    for (qint32 c : qAsConst(neutralChans))
        neutral -= chanDataBuffer[size_t(c)][at];
    neutralCurrent[at] = neutral;
    if (!anySeriesResistance)
        return;

    // A second pass, because the channel named by calPtsChan may have a higher number and would
    // not yet be converted in the first. A line resistance of 0.5 with a current of 10 raises the
    // voltage by 5.
    for (qint32 c = 0; c < chanCount; ++c) {
        const ChannelPath& path = paths[size_t(c)];
        double& value = chanDataBuffer[size_t(c)][at];
        if (path.seriesResistanceLine != 0 && path.type == MetCalibration::MetVoltageChannel)
            value += path.seriesResistanceLine * chanDataBuffer[size_t(path.calPtsChan)][at];
        if (path.seriesResistanceNeutral != 0)
            value -= path.seriesResistanceNeutral * neutral;
    }
}

void I_MetrologyEngine::writeReferenceSample(qint32 i10, qint32 i20)
{
    const qint32 reference = acqStruc.referenceChannel;
    // Before a request has chosen a reference the index can be out of range, and then nothing is
    // written here.
    if (reference >= 0 && reference < chanCount)
        chanDataBuffer[size_t(reference)][size_t(i20)]
            = engineeringValue(reference, i10 + paths[size_t(reference)].readOffset);
}

// Converts the waiting samples of every channel but the reference, then builds the neutral current
// from them. Whoever reads the engineering ring over several channels has to call it first.
void I_MetrologyEngine::convertPending()
{
    if (pendingCount == 0)
        return;
    // pendingFirst is the number of a raw sample; its engineering sample lies two stalls earlier,
    // as in processAdcData.
    const qint32 first = ringIndex(pendingFirst - 2 * engToRawStall);
    const qint32 count = pendingCount;
    pendingCount = 0;
    const qint32 reference = acqStruc.referenceChannel;
    for (qint32 c = 0; c < chanCount; ++c) {
        if (c != reference)
            convertChannelStretch(c, first, count);
    }
    for (qint32 done = 0; done < count;) {
        const qint32 at = ringIndex(first + done);
        // Each run ends at the ring's end. A stretch of 10 that begins 3 before the end is handled
        // as runs of 3 and 7.
        const qint32 run = std::min(count - done, dataBufferSize - at);
        double* __restrict neutral = neutralCurrent.data() + at;
        std::fill(neutral, neutral + run, 0.0);
        for (qint32 c : qAsConst(neutralChans)) {
            const double* __restrict eng = chanDataBuffer[size_t(c)].data() + at;
            qint32 k = 0;
            for (; k + vectorGroup <= run; k += vectorGroup) {
                for (qint32 j = 0; j < vectorGroup; ++j)
                    neutral[k + j] -= eng[k + j];
            }
            for (; k < run; ++k)
                neutral[k] -= eng[k];
        }
        done += run;
    }
}

// The same arithmetic as engineeringValue, over runs in which neither ring
// wraps, so the loop has no index masking.
void I_MetrologyEngine::convertChannelStretch(qint32 chan, qint32 first, qint32 count)
{
    const size_t i = size_t(chan);
    const ChannelPath& path = paths[i];
    const qint32* __restrict raw = rawDataBuffer[i].data();
    double* __restrict eng = chanDataBuffer[i].data();
    const double offset = path.offset;
    const double gain = path.gain;
    const double fraction = path.readFraction;
    const double pwl = pwlAmplitudeCorrections[i];
    const double tmp = tmpAmplitudeCorrections[i];
    const double prb = prbAmplitudeCorrections[i];
    qint32 at = first;
    for (qint32 left = count; left > 0;) {
        // The raw position belonging to an engineering position lies one stall later, plus the
        // channel's phase shift.
        const qint32 from = (at + engToRawStall + path.readOffset) & ringMask;
        // The raw side stops one sample early, because each conversion also reads the following
        // raw sample.
        qint32 run = std::min({left, dataBufferSize - at, dataBufferSize - 1 - from});
        // The run is empty only when the raw position is the ring's last index, whose successor is
        // index 0. engineeringValue masks its indexes and handles this one sample; the shift is
        // already contained in the position passed.
        if (run == 0) {
            eng[at] = engineeringValue(chan, from);
            run = 1;
        } else {
            const auto convert = [&](qint32 k) {
                const double r0 = raw[from + k];
                const double r1 = raw[from + k + 1];
                const double x = r0 + (r1 - r0) * fraction;
                eng[at + k] = (offset + gain * x) * pwl * tmp * prb;
            };
            // Whole groups of a fixed size, which the compiler turns into
            // vector code at its cheapest setting; the same operations in the
            // same order, so the same values to the bit.
            qint32 k = 0;
            for (; k + vectorGroup <= run; k += vectorGroup) {
                for (qint32 j = 0; j < vectorGroup; ++j)
                    convert(k + j);
            }
            for (; k < run; ++k)
                convert(k);
        }
        at = (at + run) & ringMask;
        left -= run;
    }
}

void I_MetrologyEngine::detectCycleEnd(qint32 i20, qint32 i21)
{
    // Until a request names the reference channel there is no cycle to find.
    const qint32 reference = acqStruc.referenceChannel;
    if (reference < 0 || reference >= chanCount)
        return;
    const Ring<double>& ref = chanDataBuffer[size_t(reference)];
    // The distance in samples from the open cycle's start, correct across the ring's end.
    const qint32 sinceStart = ringIndex(i20 - qint32(std::trunc(tdStartZc)));
    const double a = ref[size_t(i21)];
    const double b = ref[size_t(i20)];
    if (sinceStart > minCycleSamples && a < 0 && b >= 0) {
        // Finds the zero between the two samples by linear interpolation: with -1 and 3, the
        // crossing lies 0.25 of a sample after i21.
        const double crossing = i21 + (-a) / (b - a);
        if (tdStartZc != -1)
            closeCycle(crossing);
        // A crossing just before the ring's end can come out at or above its size, so it is
        // wrapped into the ring. The same point ends one cycle and starts the next.
        tdStartZc = euclideanModulo(crossing, dataBufferSize);
    } else if (sinceStart >= maxCycleSamples && blockDue(i20)) {
        // Without crossings, as with a DC reference, the cycle is closed at a whole sample. With
        // no cycle open, only a new start is set.
        if (tdStartZc != -1)
            closeCycle(i20);
        tdStartZc = i20;
    }
}

// The order matters: the waiting samples are converted before the cycle is computed from them, and
// the corrections are updated last so that they cannot alter the samples of this cycle.
void I_MetrologyEngine::closeCycle(double end)
{
    convertPending();
    tdCompute(tdStartZc, end);
    emit tdMeasured(tdResults);
    updatePwl();
}

bool I_MetrologyEngine::blockDue(qint32 i20) const
{
    // Equality is enough because the test is made for each sample after the warm-up, so the
    // distance cannot step over fftSize.
    return ringIndex(i20 - startFdIndex) == fftSize;
}

// ---- window extraction -----------------------------------------------------

void I_MetrologyEngine::getChanDataPoints(qint32 chan, double* chanDataPoints, qint32 bufferSize,
                                          qint32 engDataStart) const
{
    // Copies a window in two parts, up to the ring's end and on from index 0, the second being
    // empty when nothing wraps. bufferSize must not exceed the ring. Shaping works on the copy, so
    // the ring keeps the unshaped samples.
    const Ring<double>& ring = chanDataBuffer[size_t(chan)];
    const qint32 first = ringIndex(engDataStart);
    const qint32 beforeWrap = std::min(bufferSize, dataBufferSize - first);
    std::memcpy(chanDataPoints, ring.data() + first, size_t(beforeWrap) * sizeof(double));
    std::memcpy(chanDataPoints + beforeWrap, ring.data(), size_t(bufferSize - beforeWrap) * sizeof(double));
    switch (paths[size_t(chan)].shaping) {
    case ProbeShaping::Integrate:
        integrateBuffer(chanDataPoints, bufferSize);
        break;
    case ProbeShaping::Derive:
        deriveBuffer(chanDataPoints, bufferSize);
        break;
    case ProbeShaping::None:
        break;
    }
}

const double* I_MetrologyEngine::chanWindow(qint32 chan, qint32 count, qint32 start, double* scratch) const
{
    const qint32 first = ringIndex(start);
    // Returns a pointer straight into the ring when the window is unbroken and needs no shaping.
    // Otherwise the result is in scratch and lasts only until scratch is used again; callers
    // compare the pointer with scratch to tell the two apart.
    if (paths[size_t(chan)].shaping == ProbeShaping::None && first + count <= dataBufferSize)
        return chanDataBuffer[size_t(chan)].data() + first;
    getChanDataPoints(chan, scratch, count, start);
    return scratch;
}

const double* I_MetrologyEngine::pairSideWindow(qint32 one, qint32 other, bool subtract, qint32 count,
                                                qint32 start, double* scratch) const
{
    if (other == NA)
        return chanWindow(one, count, start, scratch);
    // Both channels are copied even when they lie in place, since the sum is formed in scratch and
    // must not change the ring. With subtract, samples of 5 and 3 give 2, as for a voltage between
    // two lines. pairScratch is shared, so scratch must be another buffer.
    getChanDataPoints(one, scratch, count, start);
    getChanDataPoints(other, pairScratch.data(), count, start);
    const double sign = subtract ? -1 : 1;
    for (qint32 k = 0; k < count; ++k)
        scratch[k] += sign * pairScratch[size_t(k)];
    return scratch;
}

namespace {
// Radians of phase per sample at 256 samples a cycle.
constexpr double phaseStep = 2 * M_PI / I_MetrologyEngine::pointsPerCycle;
}

// Integrates over phase angle rather than time, so a sinusoid at the fundamental keeps its
// amplitude. Returns the mean removed at the end, or 0 for fewer than two samples, which are left
// unchanged.
double I_MetrologyEngine::integrateBuffer(double* dataPoints, qint32 size)
{
    if (size < 2)
        return 0;
    const double last = size - 1;
    // A constant offset would grow into a ramp when summed, so the mean is taken out first.
    double mean = MetTdCalc::trapezoidalRule(dataPoints, 0, last);
    for (qint32 k = 0; k < size; ++k)
        dataPoints[k] -= mean;
    for (qint32 k = 1; k < size; ++k)
        dataPoints[k] = dataPoints[k - 1] + dataPoints[k] * phaseStep;
    // The sum starts from an arbitrary value; removing the mean again centres the result on zero.
    mean = MetTdCalc::trapezoidalRule(dataPoints, 0, last);
    for (qint32 k = 0; k < size; ++k)
        dataPoints[k] -= mean;
    return mean;
}

void I_MetrologyEngine::deriveBuffer(double* dataPoints, qint32 size)
{
    if (size < 2) {
        std::fill(dataPoints, dataPoints + std::max(size, 0), 0.0);
        return;
    }
    // Forward differences; the last sample has no successor in the window and
    // takes the difference before it.
    for (qint32 k = 0; k + 1 < size; ++k)
        dataPoints[k] = (dataPoints[k + 1] - dataPoints[k]) / phaseStep;
    // At this point the previous element already holds its difference, so copying it gives the
    // last sample the same slope.
    dataPoints[size - 1] = dataPoints[size - 2];
}

// ---- time domain -----------------------------------------------------------

void I_MetrologyEngine::tdCompute(double start, double end)
{
    // Start and end are ring positions with fractions; the length stays right when the cycle runs
    // over the ring's end.
    const double length = euclideanModulo(end - start, dataBufferSize);
    const qint32 first = qint32(std::floor(start));
    const double localStart = start - std::trunc(start);
    const double localEnd = localStart + length;
    // Covers both fractional ends. A start of 10.25 and an end of 266.25 give a first sample of
    // 10, local limits of 0.25 and 256.25, and 258 samples.
    const qint32 count = std::min(qint32(std::ceil(localEnd)) + 1, dataBufferSize);

    computeTdChannels(first, count, localStart, localEnd);
    computeTdPowers(first, count, localStart, localEnd);
    // Only a running acquisition adds to the sums. The post-processing hook comes last, so it sees
    // the channels, powers and sums of this cycle.
    if (tdResults.acquiring)
        summariseTd(start, length);
    _tdComputePostProcess(tdResults);
}

void I_MetrologyEngine::computeTdChannels(qint32 first, qint32 count, double start, double end)
{
    const MetCalibration& cal = calStruct;
    spares.tdChans.unshareKeeping(tdResults.chanInst);
    spares.tdAverages.unshareKeeping(tdResults.chanAvg);
    spares.tdDeviations.unshareKeeping(tdResults.chanStdev);
    // Channels whose window lies in place in their ring are computed a group
    // at a time; one copied into the scratch buffer is computed at once.
    std::array<const double*, maxAdcChannels> inPlace;
    std::array<MetTdChan*, maxAdcChannels> inPlaceResults;
    qint32 waiting = 0;
    for (qint32 c = 0; c < chanCount; ++c) {
        if (cal.chan.at(c).chanType == MetCalibration::MetAdmittanceChannel)
            continue;
        const double* samples = chanWindow(c, count, first, chanScratch.data());
        MetTdChan& inst = tdResults.chanInst[c];
        spares.tdSamples[size_t(c)].unshare(inst.dataPoints);
        if (samples == chanScratch.data()) {
            MetTdCalc::computeMetTdChanInst(samples, start, end, adcSamplingRate, inst);
        } else {
            inPlace[size_t(waiting)] = samples;
            // The pointer is used after the loop, so chanInst must not be resized or detached
            // before the group call below.
            inPlaceResults[size_t(waiting)] = &inst;
            ++waiting;
        }
    }
    MetTdCalc::computeMetTdChanInstGroup(inPlace.data(), waiting, start, end, adcSamplingRate, inPlaceResults.data());
    // A second pass, because the channels computed in place have their results only once the group
    // call has returned.
    for (qint32 c = 0; c < chanCount; ++c) {
        if (cal.chan.at(c).chanType == MetCalibration::MetAdmittanceChannel)
            continue;
        const MetTdChan& inst = tdResults.chanInst.at(c);
        MetTdChanStatsHelper& stats = tdChanStats[size_t(c)];
        stats.computeStats(inst);
        tdResults.chanAvg[c] = stats.getAverage();
        tdResults.chanStdev[c] = stats.getStdev();
    }
}

void I_MetrologyEngine::computeTdPowers(qint32 first, qint32 count, double start, double end)
{
    for (qint32 p = 0; p < numPowPairs; ++p) {
        const MetPowerPair& pair = acqStruc.powerPair[p];
        if (!pair.ena)
            continue;
        const double* v = pairSideWindow(pair.v1, pair.v2, pair.subV, count, first, vScratch.data());
        const double* i = pairSideWindow(pair.i1, pair.i2, pair.subI, count, first, iScratch.data());
        MetTdPower& inst = tdResults.powerInst[p];
        // A known cycle lets the power computation take over what was already computed for that
        // channel. This is why the channels have to be computed before the powers.
        const MetTdChan* vKnown = knownCycle(pair.v1, pair.v2);
        const MetTdChan* iKnown = knownCycle(pair.i1, pair.i2);
        // A side that is one channel shares that channel's list.
        if (!vKnown)
            spares.tdVoltages[size_t(p)].unshare(inst.vDataPoints);
        if (!iKnown)
            spares.tdCurrents[size_t(p)].unshare(inst.iDataPoints);
        MetTdCalc::computeMetTdPowerInst(v, i, start, end, adcSamplingRate, inst, vKnown, iKnown);
        // Scaled before the statistics, so averages and deviations refer to the scaled powers as
        // well.
        scaleTdPowers(inst, pair.f);
        inst.powPairF = pair.f;
        MetTdPowerStatsHelper& stats = tdPowerStats[size_t(p)];
        stats.computeStats(inst);
        tdResults.powerAvg[p] = stats.getAverage();
        tdResults.powerStdev[p] = stats.getStdev();
    }
}

// A pair side that is one channel has the samples and window that
// channel's cycle was computed from.
const MetTdChan* I_MetrologyEngine::knownCycle(qint32 one, qint32 other) const
{
    // Admittance channels are left out because computeTdChannels skips them, so they have no cycle
    // to share.
    if (other != NA || one < 0 || one >= chanCount
        || calStruct.chan.at(one).chanType == MetCalibration::MetAdmittanceChannel)
        return nullptr;
    return &tdResults.chanInst.at(one);
}

void I_MetrologyEngine::summariseTd(double start, double length)
{
    bool ends = false;
    const double weight
        = windowWeight(tdStartMeasureIndex, tdEndMeasureIndex, tdMeasuring, start, length, ends);
    // Cycles before the start marker do not count towards the sums.
    if (!tdMeasuring)
        return;

    // Every channel and pair must be folded with the same previous weight, so the total is
    // advanced only after the loops.
    const double soFar = tdWindowWeight;
    spares.tdSums.unshareKeeping(tdResults.chanSum);
    for (qint32 c = 0; c < chanCount; ++c)
        MetSummaryFolder::foldTdChan(tdResults.chanSum[c], tdResults.chanInst.at(c), soFar, weight);
    for (qint32 p = 0; p < numPowPairs; ++p) {
        if (!acqStruc.powerPair[p].ena)
            continue;
        MetTdPower& inst = tdResults.powerInst[p];
        MetSummaryFolder::foldTdPower(tdResults.powerSum[p], inst, soFar, weight, pulseCount);
        // Counts cycles with their fractions: a first cycle of weight 0.75 gets 0.75 and the full
        // one after it 1.75.
        inst.nthMeasurement = soFar + weight;
        storeTdPower(p, tdPowerBuffer[size_t(p)][tdPowerBufferIndex], inst);
    }
    tdWindowWeight = soFar + weight;
    tdPowerBufferIndex = (tdPowerBufferIndex + 1) % tdPowerBufferSize;
    // Clearing this after folding makes the result emitted for this cycle the first with acquiring
    // off, and it already holds the complete sums.
    if (ends)
        tdResults.acquiring = false;
}

// The stored record shares the newest result's lists, whose next rewrite
// (an unshare) takes the record's old storage from the pools: no copy of the
// samples, and no allocation once the ring has been round once. The old
// storage goes to the pool the pair's side writes its next list in: the
// channel's, for a side that shares that channel's lists.
void I_MetrologyEngine::storeTdPower(qint32 pair, MetTdPower& slot, const MetTdPower& value)
{
    const size_t k = size_t(pair);
    const MetPowerPair& sides = acqStruc.powerPair[pair];
    const auto pool = [this](qint32 one, qint32 other, SpareListPool<double>& own) -> SpareListPool<double>& {
        return knownCycle(one, other) ? spares.tdSamples[size_t(one)] : own;
    };
    // The old lists are handed to their pools before the slot is overwritten; afterwards the slot
    // no longer refers to them.
    pool(sides.v1, sides.v2, spares.tdVoltages[k]).recycle(slot.vDataPoints);
    pool(sides.i1, sides.i2, spares.tdCurrents[k]).recycle(slot.iDataPoints);
    slot = value;
}

void I_MetrologyEngine::storeFdPower(qint32 pair, MetFdPower& slot, const MetFdPower& value)
{
    const size_t k = size_t(pair);
    const MetPowerPair& sides = acqStruc.powerPair[pair];
    // The enabled test is needed here because summariseFd stores a record for disabled pairs too,
    // whose channel numbers are not to be used.
    const bool vShared = sides.ena && knownBlock(sides.v1, sides.v2);
    const bool iShared = sides.ena && knownBlock(sides.i1, sides.i2);
    (vShared ? spares.fdHarmonics[size_t(sides.v1)] : spares.fdVoltageHarmonics[k]).recycle(slot.vHarms);
    (iShared ? spares.fdHarmonics[size_t(sides.i1)] : spares.fdCurrentHarmonics[k]).recycle(slot.iHarms);
    (vShared ? spares.fdSamples[size_t(sides.v1)] : spares.fdVoltages[k]).recycle(slot.vDataPoints);
    (iShared ? spares.fdSamples[size_t(sides.i1)] : spares.fdCurrents[k]).recycle(slot.iDataPoints);
    slot = value;
}

// ---- frequency domain ------------------------------------------------------

void I_MetrologyEngine::fdCompute(qint32 start)
{
    computeFdChannels(start);
    if (fdResults.acquiring)
        summariseFd(start);
    _fdComputePostProcess(fdResults);
}

// Works in two passes, because the reference channel may come after others and its phase is needed
// to express every channel relative to it. The unshifted reference is then passed on to the
// powers.
void I_MetrologyEngine::computeFdChannels(qint32 start)
{
    const MetCalibration& cal = calStruct;
    double reference = 0;
    spares.fdChans.unshareKeeping(fdResults.chanInst);
    spares.fdAverages.unshareKeeping(fdResults.chanAvg);
    spares.fdDeviations.unshareKeeping(fdResults.chanStdev);
    for (qint32 c = 0; c < chanCount; ++c) {
        if (cal.chan.at(c).chanType == MetCalibration::MetAdmittanceChannel)
            continue;
        const double* samples = chanWindow(c, fftSize, start, chanScratch.data());
        MetFdChan& inst = fdResults.chanInst[c];
        spares.fdHarmonics[size_t(c)].unshare(inst.harms);
        spares.fdSamples[size_t(c)].unshare(inst.dataPoints);
        fdCalc.computeMetFdChanInst(samples, adcSamplingRate, inst);
        if (c == acqStruc.referenceChannel)
            reference = inst.phase;
    }
    for (qint32 c = 0; c < chanCount; ++c) {
        MetFdChan& inst = fdResults.chanInst[c];
        // With a phase of 30 and a reference of 350, the difference of -320 becomes 40 degrees;
        // with metering phasors the sign flips and it becomes 320.
        inst.phase = euclideanModulo((inst.phase - reference) * addSubtractPhase, 360);
        MetFdChanStatsHelper& stats = fdChanStats[size_t(c)];
        stats.computeStats(inst);
        fdResults.chanAvg[c] = stats.getAverage();
        fdResults.chanStdev[c] = stats.getStdev();
    }
    computeFdPowers(start, reference);
}

void I_MetrologyEngine::computeFdPowers(qint32 start, double channelReference)
{
    // Stays the reference for the powers unless an enabled pair is the chosen reference pair.
    double reference = channelReference;
    for (qint32 p = 0; p < numPowPairs; ++p) {
        const MetPowerPair& pair = acqStruc.powerPair[p];
        if (!pair.ena)
            continue;
        const double* v = pairSideWindow(pair.v1, pair.v2, pair.subV, fftSize, start, vScratch.data());
        const double* i = pairSideWindow(pair.i1, pair.i2, pair.subI, fftSize, start, iScratch.data());
        MetFdPower& inst = fdResults.powerInst[p];
        const size_t k = size_t(p);
        const MetFdChan* vKnown = knownBlock(pair.v1, pair.v2);
        const MetFdChan* iKnown = knownBlock(pair.i1, pair.i2);
        // A side that is one channel shares that channel's lists.
        if (!vKnown) {
            spares.fdVoltageHarmonics[k].unshare(inst.vHarms);
            spares.fdVoltages[k].unshare(inst.vDataPoints);
        }
        if (!iKnown) {
            spares.fdCurrentHarmonics[k].unshare(inst.iHarms);
            spares.fdCurrents[k].unshare(inst.iDataPoints);
        }
        fdCalc.computeMetFdPowerInst(v, i, adcSamplingRate, addSubtractPhase, inst, vKnown, iKnown);
        // Taken before the second loop rewrites the phases, so all pairs are shifted by the same
        // unshifted value.
        if (p == acqStruc.referencePowPair)
            reference = inst.vPhase;
    }
    for (qint32 p = 0; p < numPowPairs; ++p) {
        const MetPowerPair& pair = acqStruc.powerPair[p];
        if (!pair.ena)
            continue;
        MetFdPower& inst = fdResults.powerInst[p];
        inst.vPhase = euclideanModulo((inst.vPhase - reference) * addSubtractPhase, 360);
        inst.iPhase = euclideanModulo((inst.iPhase - reference) * addSubtractPhase, 360);
        scaleFdPowers(inst, pair.f);
        inst.powPairF = pair.f;
        MetFdPowerStatsHelper& stats = fdPowerStats[size_t(p)];
        stats.computeStats(inst);
        fdResults.powerAvg[p] = stats.getAverage();
        fdResults.powerStdev[p] = stats.getStdev();
    }
}

// A pair side that is one channel has the samples that channel's block was
// computed from, so it has that channel's harmonics too.
const MetFdChan* I_MetrologyEngine::knownBlock(qint32 one, qint32 other) const
{
    if (other != NA || one < 0 || one >= chanCount)
        return nullptr;
    const MetFdChan& block = fdResults.chanInst.at(one);
    // The list of harmonics must be complete before a pair may share it, which it is not before
    // the channel's first block.
    if (calStruct.chan.at(one).chanType == MetCalibration::MetAdmittanceChannel
        || block.harms.size() != MetFdCalc::numHarmonics)
        return nullptr;
    return &block;
}

void I_MetrologyEngine::summariseFd(qint32 start)
{
    bool ends = false;
    const double weight
        = windowWeight(fdStartMeasureIndex, fdEndMeasureIndex, fdMeasuring, start, fftSize, ends);
    // Blocks before the start marker are computed and emitted but not summed.
    if (!fdMeasuring)
        return;

    const double soFar = fdWindowWeight;
    spares.fdSums.unshareKeeping(fdResults.chanSum);
    for (qint32 c = 0; c < chanCount; ++c) {
        MetFdChanSummary& sum = fdResults.chanSum[c];
        spares.fdSumHarmonics[size_t(c)].unshareKeeping(sum.harms);
        MetSummaryFolder::foldFdChan(sum, fdResults.chanInst.at(c), soFar, weight);
    }
    for (qint32 p = 0; p < numPowPairs; ++p) {
        const MetPowerPair& pair = acqStruc.powerPair[p];
        if (!pair.ena)
            continue;
        MetFdPowerSummary& sum = fdResults.powerSum[p];
        spares.fdSumVoltageHarmonics[size_t(p)].unshareKeeping(sum.vHarms);
        spares.fdSumCurrentHarmonics[size_t(p)].unshareKeeping(sum.iHarms);
        MetSummaryFolder::foldFdPower(sum, fdResults.powerInst[p], soFar, weight, pulseCount, pair.f);
    }
    // Runs over all pairs, enabled or not, so the records at one index of the ring belong to the
    // same block for every pair.
    for (qint32 p = 0; p < numPowPairs; ++p) {
        MetFdPower& inst = fdResults.powerInst[p];
        inst.nthMeasurement = fdResults.powerSum[p].numFds;
        storeFdPower(p, fdPowerBuffer[size_t(p)][fdPowerBufferIndex], inst);
    }
    fdWindowWeight = soFar + weight;
    fdPowerBufferIndex = (fdPowerBufferIndex + 1) % fdPowerBufferSize;
    if (ends)
        fdResults.acquiring = false;
}

// ---- acquisition control ---------------------------------------------------

void I_MetrologyEngine::setAndStartAcquire(const MetAcquire& acquire, bool start, const eLambda& retLambda)
{
    MetAcquire request = acquire;
    // Checked before anything is changed, so a refused request leaves the present settings and a
    // running measurement alone.
    const ErrorCodeString valid = request.isValid(calStruct, maxPulseIndex);
    if (valid.errorCode != ERR_NONE) {
        callReturnLambda(valid, retLambda);
        return;
    }
    // An index of -1 leaves the choice to the engine, which takes the first available channel; the
    // reference pair below is handled the same way.
    if (request.referenceChannel == -1)
        request.referenceChannel = request.getFirstAvailableChannel();
    if (request.referencePowPair == -1)
        request.referencePowPair = request.getFirstAvailablePowPair();
    acqStruc = request;
    // Packs the two end conditions into one number for windowStep: 0 for neither, 1 for seconds, 2
    // for pulses, 3 for both.
    measureMode = (acqStruc.pulses != 0 ? 2 : 0) + (acqStruc.seconds != 0 ? 1 : 0);
    fdCalc.setWindow(acqStruc.window);
    addSubtractPhase = acqStruc.useMeteringPhasors ? -1 : 1;

    ErrorCodeString answer;
    // A fundamental of 60 Hz at 256 points a cycle gives 15360 samples a second.
    const double rate = acqStruc.fundamentalFrequency * pointsPerCycle;
    if (rate != adcSamplingRate) {
        answer = _setSamplingRate(acqStruc.fundamentalFrequency, pointsPerCycle);
        // A refused change leaves the converters at the old rate: the
        // computations must go on with the rate they really sample at.
        if (answer.errorCode == ERR_NONE)
            adcSamplingRate = rate;
        else
            qWarning() << Q_FUNC_INFO << "Sampling rate stays" << adcSamplingRate << answer.toString();
    }
    // Comes after the request is stored, because the statistics take their lengths from it.
    // Without start, the new settings apply but no window is opened.
    resetMeasuringState();
    if (start) {
        lookingForPulses = true;
        tdResults.acquiring = true;
        fdResults.acquiring = true;
    }
    emit newAcquire(acqStruc);
    callReturnLambda(answer, retLambda);
}

// Puts markers, counters, weights, records, statistics and sums back to their beginning. It leaves
// the sample rings and the sample counter alone, so the stream goes on and only the measurement
// starts over.
void I_MetrologyEngine::resetMeasuringState()
{
    lookingForPulses = false;
    // A measurement that was running ends here: its markers are gone, so it
    // could never close on its own.
    tdResults.acquiring = false;
    fdResults.acquiring = false;
    // Derived from the present sample counter, so a caller that sets the counter to zero has to do
    // so before this method runs.
    acqStartVecCount = vecCounter + settleSamples;
    // Starting at -1 makes the first edge number 0, the start of the window; from then on the
    // count equals the number of complete pulse intervals.
    pulseCount = -1;
    elapsedSeconds = -1;
    tdPowerBufferIndex = 0;
    fdPowerBufferIndex = 0;
    tdStartMeasureIndex = -1;
    fdStartMeasureIndex = -1;
    tdEndMeasureIndex = -1;
    fdEndMeasureIndex = -1;
    tdMeasuring = false;
    fdMeasuring = false;
    tdWindowWeight = 0;
    fdWindowWeight = 0;

    for (QVector<MetTdPower>& ring : tdPowerBuffer) {
        for (MetTdPower& record : ring)
            resetKeepingStorage(record);
    }
    for (QVector<MetFdPower>& ring : fdPowerBuffer) {
        for (MetFdPower& record : ring)
            resetKeepingStorage(record);
    }
    for (MetTdChanStatsHelper& stats : tdChanStats)
        stats.resizeBuffer(acqStruc.numTdMeasureStats);
    for (MetTdPowerStatsHelper& stats : tdPowerStats)
        stats.resizeBuffer(acqStruc.numTdMeasureStats);
    for (MetFdChanStatsHelper& stats : fdChanStats)
        stats.resizeBuffer(acqStruc.numFdMeasureStats);
    for (MetFdPowerStatsHelper& stats : fdPowerStats)
        stats.resizeBuffer(acqStruc.numFdMeasureStats);

    MetTdChanSummary tdChanStart;
    MetSummaryFolder::startTdChan(tdChanStart);
    tdResults.chanSum.fill(tdChanStart, chanCount);
    MetTdPowerSummary tdPowerStart;
    MetSummaryFolder::startTdPower(tdPowerStart);
    tdResults.powerSum.fill(tdPowerStart);
    for (MetTdPower& record : tdResults.powerInst)
        resetKeepingStorage(record);
    tdResults.powerAvg.fill(MetTdPowerStat());
    tdResults.powerStdev.fill(MetTdPowerStat());

    MetFdChanSummary fdChanStart;
    // The harmonic sums need their full length from the start, filled with zeros, so that blocks
    // can be added to them element by element.
    fdChanStart.harms.fill(Complex(), numHarmonics);
    fdResults.chanSum.fill(fdChanStart, chanCount);
    MetFdPowerSummary fdPowerStart;
    fdPowerStart.vHarms.fill(Complex(), numHarmonics);
    fdPowerStart.iHarms.fill(Complex(), numHarmonics);
    fdResults.powerSum.fill(fdPowerStart);
    for (MetFdPower& record : fdResults.powerInst)
        resetKeepingStorage(record);
    fdResults.powerAvg.fill(MetFdPowerStat());
    fdResults.powerStdev.fill(MetFdPowerStat());
}

// Stops the window where it stands. The sums gathered so far remain readable until the next reset.
void I_MetrologyEngine::stopAcquire()
{
    lookingForPulses = false;
    tdResults.acquiring = false;
    fdResults.acquiring = false;
}

void I_MetrologyEngine::setAdcEnabled(bool enabled)
{
    const ErrorCodeString result = _setAdcEnabled(enabled);
    if (result.errorCode != ERR_NONE)
        qWarning() << Q_FUNC_INFO << result.toString();
    // A failed switch-on counts as off, so the poll does not report missing data on top of it.
    adcEnabled = enabled && result.errorCode == ERR_NONE;
    // Starts the warm-up in processAdcData again, so nothing is computed across the break in the
    // stream. The reset follows because it bases the settling time on this counter.
    vecCounter = 0;
    resetMeasuringState();
}

void I_MetrologyEngine::reSyncAdcs()
{
    // Converters that are off cannot be synchronised, so they are switched on instead, which
    // resets the same state.
    if (!adcEnabled) {
        setAdcEnabled(true);
        return;
    }
    const ErrorCodeString result = _reSyncAdcs();
    if (result.errorCode != ERR_NONE)
        qWarning() << Q_FUNC_INFO << result.toString();
    adcEnabled = result.errorCode == ERR_NONE;
    vecCounter = 0;
    resetMeasuringState();
}

// ---- the measuring window on the sample stream ------------------------------

void I_MetrologyEngine::windowStep(qint32 i20, qint32 i21)
{
    // Exactly 0 at the first sample after the settling time; modes 0 and 1 use this to set their
    // start markers once.
    elapsedSeconds = double(vecCounter - acqStartVecCount) / adcSamplingRate;
    const qint32 input = acqStruc.pulseIndex;
    // The status that came in with the raw samples of these engineering ones.
    const Complex& previous = rawStatusLine[size_t((i21 + engToRawStall) % statusLineSize)][input];
    const Complex& current = rawStatusLine[size_t((i20 + engToRawStall) % statusLineSize)][input];
    const double before = previous.a;
    const double now = current.a;
    // An edge is a change between two neighbouring samples in the requested direction; a steady
    // level does not count.
    const bool edge = acqStruc.risingPulseEdge ? before == 0 && now == 1 : before == 1 && now == 0;
    if (edge)
        ++pulseCount;
    // Places the edge between samples: b is added to the position of the earlier one.
    const double edgePosition = i21 + current.b;

    switch (measureMode) {
    case 0:
        // Without an end condition the window only starts; it stays open until the acquisition is
        // stopped or reset.
        if (elapsedSeconds == 0)
            setStartMarkers(i20);
        break;
    case 1:
        if (elapsedSeconds == 0) {
            setStartMarkers(i20);
        } else if (elapsedSeconds >= acqStruc.seconds) {
            lookingForPulses = false;
            // Moves the end back by the overshoot. For 0.10003 s at 15360 samples a second,
            // 1536.46 samples are wanted, sample 1537 is the first to reach it, and the marker
            // lies about 0.54 samples before it.
            setEndMarkers(i20 - (elapsedSeconds - acqStruc.seconds) * adcSamplingRate);
        }
        break;
    case 2:
        if (!edge)
            break;
        emit gotPulseSig();
        // The edge numbered 0 opens the window, so 10 pulses are complete at the eleventh edge.
        if (pulseCount == 0) {
            setStartMarkers(edgePosition);
        } else if (pulseCount >= acqStruc.pulses) {
            lookingForPulses = false;
            setEndMarkers(edgePosition);
        }
        break;
    case 3:
        if (!edge)
            break;
        emit gotPulseSig();
        if (pulseCount == 0) {
            setStartMarkers(edgePosition);
            // Restarts the time at the first pulse, so the seconds are counted from there. The
            // window then closes at the first edge at or after the requested time and so holds
            // whole pulses.
            acqStartVecCount = vecCounter;
        } else if (elapsedSeconds >= acqStruc.seconds) {
            lookingForPulses = false;
            setEndMarkers(edgePosition);
        }
        break;
    default:
        qWarning() << Q_FUNC_INFO << "measureMode:" << measureMode;
        break;
    }
}

void I_MetrologyEngine::setStartMarkers(double position)
{
    // Each domain gets its own copy, because cycles and blocks end at different samples and each
    // consumes its marker when its own stretch contains it.
    tdStartMeasureIndex = position;
    fdStartMeasureIndex = position;
    // No cycle open yet (the stream has just started, and a DC reference
    // opens its first one only at a block's end): one opens here. A marker
    // behind the first cycle would otherwise be found a whole ring later,
    // and the window would lose those samples.
    if (tdStartZc == -1)
        tdStartZc = position;
}

// Only marks the place; the acquiring flags stay on until the cycle and the block that contain it
// have been summed.
void I_MetrologyEngine::setEndMarkers(double position)
{
    tdEndMeasureIndex = position;
    fdEndMeasureIndex = position;
}

// ---- queries ---------------------------------------------------------------

void I_MetrologyEngine::getStatus(const IntLambda& retLambda)
{
    // Two bits in one number: 0 for idle, 1 while the time domain is acquiring, 2 for the
    // frequency domain, 3 for both.
    callReturnLambda(qint32((tdResults.acquiring ? 1 : 0) + (fdResults.acquiring ? 2 : 0)), retLambda);
}

void I_MetrologyEngine::getCalibration(const MetCalLambda& retLambda)
{
    callReturnLambda(calStruct, retLambda);
}

void I_MetrologyEngine::getAcquire(const MetAcquireLambda& retLambda)
{
    callReturnLambda(acqStruc, retLambda);
}

void I_MetrologyEngine::getTdResults(const MetTdResultLambda& retLambda)
{
    callReturnLambda(tdResults, retLambda);
}

void I_MetrologyEngine::getFdResults(const MetFdResultLambda& retLambda)
{
    callReturnLambda(fdResults, retLambda);
}

void I_MetrologyEngine::getTdInstPower(quint8 powPair, const MetTdPowerLambda& retLambda)
{
    // The records come in storage order, not by age: once the ring has been filled, the oldest
    // lies at the next write position.
    callReturnLambda(tdPowerBuffer[size_t(powPair % numPowPairs)], retLambda);
}

void I_MetrologyEngine::getFdInstPower(quint8 powPair, const MetFdPowerLambda& retLambda)
{
    callReturnLambda(fdPowerBuffer[size_t(powPair % numPowPairs)], retLambda);
}

void I_MetrologyEngine::getEngData(quint8 chan, const DoubleArrayLambda& retLambda)
{
    // The copy begins at ring index 0, so the newest sample can lie anywhere in it.
    const Ring<double>& ring = chanDataBuffer[size_t(chan % chanCount)];
    callReturnLambda(QVector<double>(ring.cbegin(), ring.cend()), retLambda);
}

void I_MetrologyEngine::getRawData(quint8 chan, const IntArrayLambda& retLambda)
{
    const Ring<qint32>& ring = rawDataBuffer[size_t(chan % chanCount)];
    callReturnLambda(QVector<qint32>(ring.cbegin(), ring.cend()), retLambda);
}
