#pragma once

#include "Common/drivers/AdcChannelCount.h"
#include "Common/drivers/ThreadedWorker.h"
#include "Common/structs/CallbackTypes.h"
#include "Common/structs/MetAcquire.h"
#include "Common/structs/MetCalibration_3_0_0.h"
#include "Common/structs/MetFdResults.h"
#include "Common/structs/MetTdResults.h"
#include "Common/structs/mcStructs/ProbeCalStruct_1_1.h"
#include "Linux/structs/MetFdChanStatsHelper.h"
#include "Linux/structs/MetFdPowerStatsHelper.h"
#include "Linux/structs/MetTdChanStatsHelper.h"
#include "Linux/structs/MetTdPowerStatsHelper.h"
#include "Linux/workers/MetFdCalc.h"
#include "Linux/workers/SpareListPool.h"

#include <QTimer>
#include <QVector>

#include <array>
#include <vector>

// The metrology engine every program derives its own from. It owns the
// calibration, drains the converters' sample sets every 15 ms through the
// subclass's hooks, turns them into calibrated engineering samples, and cuts
// those into cycles of the reference channel (time-domain results, one per
// cycle) and 1024-sample blocks (frequency-domain results, one per block).
// An acquisition request decides the power pairs, the phase references and
// which stretch of the stream a measurement summarises.
//
// Everything runs in the engine's own thread and is reached by queued calls;
// answers go back through callbacks on the requester's thread, results
// through the signals. All buffers are allocated at construction: in the
// steady state a sample, a cycle and a block allocate nothing.
class I_MetrologyEngine : public ThreadedWorker
{
    Q_OBJECT

public:
    // Rings and per-channel arrays are sized for the largest program; only
    // the first numAdcChannels() are used.
    static constexpr qint32 maxAdcChannels = 10;
    static constexpr qint32 numStatusFlags = 5;
    static constexpr qint32 numPowPairs = 3;
    static constexpr qint32 fftSize = 1024;
    static constexpr qint32 numHarmonics = 51;
    static constexpr qint32 pointsPerCycle = 256;
    static constexpr qint32 binSize = 4;
    static constexpr qint32 dataBufferSize = 4096;
    static constexpr qint32 fdPowerBufferSize = 128;
    static constexpr qint32 tdPowerBufferSize = 512;
    static constexpr qint32 engToRawStall = 10;
    static constexpr qint32 maxPulseIndex = numStatusFlags - 1;
    static constexpr int pollIntervalMs = 15;
    // Polls in a row without a new sample set that make "Critical internal
    // ADC error!" (more while a simulated core widens the grace).
    static constexpr qint32 silentPollsForOutage = 3;

    // One sample set as the hook delivers it: the raw count of every channel,
    // and per status input its level (a, 0 or 1) and the position in [0, 1)
    // of an edge within the sample interval (b).
    using AdcData = JArray<qint32, maxAdcChannels>;
    using StatusData = JArray<Complex, numStatusFlags>;

    // The channel count of the running program.
    static qint32 numAdcChannels() { return AdcChannelCount::get(); }
    static I_MetrologyEngine* getInstance();

    ~I_MetrologyEngine() override;

    MetCalibration readCalibrationFile() const;

signals:
    void metrologyError(const ErrorCodeString& err);
    void newMetCal(const MetCalibration& nCal);
    void newAcquire(const MetAcquire& nAcquire);
    void tdMeasured(const MetTdResults& results);
    void fdMeasured(const MetFdResults& results);
    void gotPulseSig();

public slots:
    void setCalibration(const MetCalibration& nCal, bool saveToFile, const eLambda& retLambda);
    // Per channel the converter and the CT temperature in degrees Celsius;
    // -273.15 or below, or a missing entry, means no reading.
    void applyTempCorrections(const QVector<double>& adcTemps, const QVector<double>& ctTemps);
    void probeConnected(quint8 chan, const ProbeCalStruct_1_1_1& cal);
    void setProbeRange(quint8 chan, qint32 range);

    void setAdcEnabled(bool enabled);
    void reSyncAdcs();
    void setAndStartAcquire(const MetAcquire& acquire, bool start, const eLambda& retLambda);
    void stopAcquire();

    void getStatus(const IntLambda& retLambda);
    void getCalibration(const MetCalLambda& retLambda);
    void getAcquire(const MetAcquireLambda& retLambda);
    void getTdResults(const MetTdResultLambda& retLambda);
    void getFdResults(const MetFdResultLambda& retLambda);
    void getTdInstPower(quint8 powPair, const MetTdPowerLambda& retLambda);
    void getFdInstPower(quint8 powPair, const MetFdPowerLambda& retLambda);
    void getEngData(quint8 chan, const DoubleArrayLambda& retLambda);
    void getRawData(quint8 chan, const IntArrayLambda& retLambda);

protected:
    // calFilePath is the system path of the program's calibration file.
    explicit I_MetrologyEngine(const QString& calFilePath);

    void _initialize() override;

    virtual void _initializeHardware() = 0;
    virtual ErrorCodeString _setAdcEnabled(bool enabled) = 0;
    virtual ErrorCodeString _reSyncAdcs() = 0;
    virtual ErrorCodeString _setSamplingRate(double fundamental, qint32 pointsPerCycle) = 0;
    // Fills one sample set (the first numAdcChannels() entries of adcData)
    // and returns true, or returns false when none is waiting. While
    // statusInputsWanted() is false the status inputs are not read, and the
    // hook may leave statusData as it was.
    virtual bool _getNextAdcData(AdcData& adcData, StatusData& statusData) = 0;
    // The poll clears it while no measurement counts pulses: only the window
    // step reads the status inputs. Outside the poll it is set.
    bool statusInputsWanted() const { return statusWanted; }
    // For what the base leaves alone (admittance channels); called before
    // the results are signalled.
    virtual void _tdComputePostProcess(MetTdResults& results);
    virtual void _fdComputePostProcess(MetFdResults& results);

    // The sample pipeline, the window extraction and the computations, open
    // to the subclasses' post-processing.
    void processAdcData(const AdcData& adcData, const StatusData& statusData);
    void updatePwl();
    // bufferSize engineering samples of a channel from ring index
    // engDataStart, integrated or differentiated for a probe that needs it.
    void getChanDataPoints(qint32 chan, double* chanDataPoints, qint32 bufferSize, qint32 engDataStart) const;
    // Integral over the phase angle (radians, 256 samples a cycle) with its
    // mean removed, in place; returns the mean removed last.
    static double integrateBuffer(double* dataPoints, qint32 size);
    // Derivative over the phase angle, in place; every sample gets one.
    static void deriveBuffer(double* dataPoints, qint32 size);
    void tdCompute(double start, double end);
    void fdCompute(qint32 start);
    void resetMeasuringState();

    qint32 channelCount() const { return chanCount; }

protected slots:
    void checkForAvaiableData();

protected:
    template<typename T>
    using ChanArray = std::array<T, maxAdcChannels>;
    template<typename T>
    using Ring = std::array<T, dataBufferSize>;
    // Rings of one kind a few cache lines more than a ring apart: at a whole
    // number of pages apart, sample n of every channel falls in one cache
    // set, and writing one sample set evicts the rest of it.
    template<typename T>
    struct SkewedRing : Ring<T>
    {
        unsigned char skew[3 * 64];
    };

    const qint32 chanCount;
    // The poll period; a test subclass may set another before the worker
    // starts and then drive checkForAvaiableData itself.
    int pollInterval = pollIntervalMs;
    QString calFilePath;
    QTimer* checkRawDataTimer;
    MetFdCalc fdCalc; // the block FFT and window
    MetCalibration calStruct;
    MetAcquire acqStruc;
    ChanArray<ProbeCalStruct_1_1_1> probeCal;
    JArray<qint32, maxAdcChannels> probeRange;
    qint32 measureMode = 0;
    double adcSamplingRate = 60.0 * pointsPerCycle;
    bool lookingForPulses = false;
    qint64 acqStartVecCount = 0;
    qint32 pulseCount = -1;
    double elapsedSeconds = -1;
    qint32 tdPowerBufferIndex = 0;
    qint32 fdPowerBufferIndex = 0;
    double tdStartMeasureIndex = -1;
    double fdStartMeasureIndex = -1;
    bool tdMeasuring = false;
    bool fdMeasuring = false;
    double tdEndMeasureIndex = -1;
    double fdEndMeasureIndex = -1;
    // Cycles and blocks summarised so far in the measuring window: the
    // weight of the window in the summaries' means.
    double tdWindowWeight = 0;
    double fdWindowWeight = 0;
    qint64 vecCounter = 0;
    bool adcEnabled = false;
    ChanArray<SkewedRing<qint32>> rawDataBuffer;
    ChanArray<SkewedRing<double>> chanDataBuffer;
    SkewedRing<double> neutralCurrent;
    // The status inputs are read only at the newest two engineering
    // positions, engToRawStall samples behind the newest raw one: a short
    // line indexed like the rings, a few cache lines instead of 640 KiB
    // written at every sample. They are read only while the engine looks for
    // pulses, from a settled pipeline on (acqStartVecCount, more than the
    // line's length after the request), so only then are they written.
    static constexpr qint32 statusLineSize = 16;
    static_assert(statusLineSize > engToRawStall + 1 && dataBufferSize % statusLineSize == 0,
                  "the line holds the two engineering positions' status");
    std::array<StatusData, statusLineSize> rawStatusLine;
    double addSubtractPhase = -1;
    ChanArray<double> pwlAmplitudeCorrections;
    ChanArray<double> pwlPhaseCorrections;
    ChanArray<double> tmpAmplitudeCorrections;
    ChanArray<double> tmpPhaseCorrections;
    ChanArray<double> prbAmplitudeCorrections;
    ChanArray<double> prbPhaseCorrections;
    bool fdComputed = false;
    std::vector<MetTdChanStatsHelper> tdChanStats;
    std::vector<MetFdChanStatsHelper> fdChanStats;
    std::vector<MetTdPowerStatsHelper> tdPowerStats;
    std::vector<MetFdPowerStatsHelper> fdPowerStats;
    std::array<QVector<MetTdPower>, numPowPairs> tdPowerBuffer;
    std::array<QVector<MetFdPower>, numPowPairs> fdPowerBuffer;
    MetTdResults tdResults;
    MetFdResults fdResults;
    double tdStartZc = -1;
    qint32 startFdIndex = 0;
    qint32 errCount = 0;

private:
    // What the per-sample path needs of the calibration and the corrections,
    // in plain arrays: refreshed whenever either changes, never per sample.
    enum class ProbeShaping { None, Integrate, Derive };
    struct ChannelPath
    {
        MetCalibration::ChannelType type = MetCalibration::MetUnknownChannel;
        double offset = 0; // engCoef[0]
        double gain = 1;   // engCoef[1]
        qint32 readOffset = 0;
        double readFraction = 0;
        qint32 calPtsChan = 0;
        double seriesResistanceLine = 0;
        double seriesResistanceNeutral = 0;
        ProbeShaping shaping = ProbeShaping::None;
    };

    ErrorCodeString applyCalibration(const MetCalibration& nCal, bool saveToFile);
    void loadCalibrationFile();
    void adoptCalibration(const MetCalibration& calibration);
    void resetCorrections();
    void refreshChannelPaths();
    void storeRawSample(const AdcData& adcData, qint32 at);
    void writeEngineeringSample(qint32 i10, qint32 i20);
    // Whether the engineering samples may be written a stretch at a time:
    // no series terms (which mix channels) and every read position at or
    // behind the newest raw sample and well inside the ring, so a stretch
    // converted later reads the raw samples the sample itself would have.
    bool stretchesConvertible() const;
    double engineeringValue(qint32 chan, qint32 rawIndex) const;
    // The reference channel at once (the cycle search reads it), the others
    // and the neutral once per stretch: before a cycle or block is computed
    // and at the end of every poll.
    void writeReferenceSample(qint32 i10, qint32 i20);
    void convertPending();
    void convertChannelStretch(qint32 chan, qint32 first, qint32 count);
    void clearStatusLines();
    // A window of a channel's engineering samples: read in place where it
    // lies in one piece and needs no shaping, else copied into scratch.
    const double* chanWindow(qint32 chan, qint32 count, qint32 start, double* scratch) const;
    // One side of a power pair (a channel, or the sum or difference of two).
    const double* pairSideWindow(qint32 one, qint32 other, bool subtract, qint32 count, qint32 start,
                                 double* scratch) const;
    void windowStep(qint32 i20, qint32 i21);
    void setStartMarkers(double position);
    void setEndMarkers(double position);
    void detectCycleEnd(qint32 i20, qint32 i21);
    void closeCycle(double end);
    bool blockDue(qint32 i20) const;
    void computeTdChannels(qint32 first, qint32 count, double start, double end);
    void computeTdPowers(qint32 first, qint32 count, double start, double end);
    const MetTdChan* knownCycle(qint32 one, qint32 other) const;
    void summariseTd(double start, double length);
    void storeTdPower(qint32 pair, MetTdPower& slot, const MetTdPower& value);
    void computeFdChannels(qint32 start);
    void computeFdPowers(qint32 start, double channelReference);
    const MetFdChan* knownBlock(qint32 one, qint32 other) const;
    void summariseFd(qint32 start);
    void storeFdPower(qint32 pair, MetFdPower& slot, const MetFdPower& value);

    static I_MetrologyEngine* singleton;

    // The result lists the receivers of the last results may still hold:
    // each is rewritten in a spare instead of a copy of itself.
    struct ResultSpares
    {
        SpareListPool<MetTdChan> tdChans;
        SpareListPool<MetTdChanStat> tdAverages;
        SpareListPool<MetTdChanStat> tdDeviations;
        SpareListPool<MetTdChanSummary> tdSums;
        ChanArray<SpareListPool<double>> tdSamples;
        std::array<SpareListPool<double>, numPowPairs> tdVoltages;
        std::array<SpareListPool<double>, numPowPairs> tdCurrents;
        SpareListPool<MetFdChan> fdChans;
        SpareListPool<MetFdChanStat> fdAverages;
        SpareListPool<MetFdChanStat> fdDeviations;
        SpareListPool<MetFdChanSummary> fdSums;
        ChanArray<SpareListPool<double>> fdSamples;
        ChanArray<SpareListPool<Complex>> fdHarmonics;
        ChanArray<SpareListPool<Complex>> fdSumHarmonics;
        std::array<SpareListPool<double>, numPowPairs> fdVoltages;
        std::array<SpareListPool<double>, numPowPairs> fdCurrents;
        std::array<SpareListPool<Complex>, numPowPairs> fdVoltageHarmonics;
        std::array<SpareListPool<Complex>, numPowPairs> fdCurrentHarmonics;
        std::array<SpareListPool<Complex>, numPowPairs> fdSumVoltageHarmonics;
        std::array<SpareListPool<Complex>, numPowPairs> fdSumCurrentHarmonics;
    };

    ChanArray<ChannelPath> paths;
    bool convertInStretches = false;
    // Engineering samples not yet written: the sample count of the first and
    // how many (the reference channel's are written at once).
    qint64 pendingFirst = 0;
    qint32 pendingCount = 0;
    ResultSpares spares;
    QVector<qint32> neutralChans;
    bool anySeriesResistance = false; // else the sample path skips those terms
    // Window buffers of the computations and the pair combination.
    mutable std::array<double, dataBufferSize> pairScratch;
    std::array<double, dataBufferSize> chanScratch;
    std::array<double, dataBufferSize> vScratch;
    std::array<double, dataBufferSize> iScratch;
    AdcData nextAdcData;
    StatusData nextStatusData;
    bool statusWanted = true;
};
