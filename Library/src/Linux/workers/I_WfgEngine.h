#pragma once

#include "Common/drivers/I_Clock.h"
#include "Common/drivers/SteadyClock.h"
#include "Common/drivers/ThreadedWorker.h"
#include "Common/structs/CallbackTypes.h"
#include "Common/structs/MetFdResults.h"
#include "Common/structs/MetTdResults.h"
#include "Common/structs/WfgCalibration_1_0_0.h"
#include "Common/structs/db/WfgSetup.h"
#include "Linux/workers/WfgDacLayout.h"
#include "Linux/workers/WfgFeedback.h"
#include "Linux/workers/WfgFifoWriter.h"
#include "Linux/workers/WfgLimits.h"
#include "Linux/workers/WfgWaveformSet.h"

#include <QMutex>
#include <QPointer>
#include <QThreadPool>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>

using WfgCalLambda = std::function<void(WfgCalibration)>;
Q_DECLARE_METATYPE(WfgCalLambda)

class I_MetrologyEngine;

// The six-channel waveform generator (VA, VB, VC, IA, IB, IC) every program
// with one derives its own from. It synthesizes a set-up into DAC words,
// keeps the companion core's FIFO filled on a 15 ms tick, switches a new
// waveform in at a cycle boundary with the amplifiers switched on before it
// plays and off once an emptied channel has stopped, and corrects amplitude
// and phase from the metrology engine's results while it watches for shorts,
// open loops, unstable amplifiers and missing feedback.
//
// Everything runs in the engine's thread and is reached by queued calls,
// except verifySetup, which the core calls from its own thread: the
// calibration it reads is guarded by a lock. Waveform files are checked and
// stored on a thread of their own, so that no file holds up the FIFO tick.
class I_WfgEngine : public ThreadedWorker
{
    Q_OBJECT

public:
    static constexpr int numWfgChannels = WfgWaveformSet::channels;
    static constexpr int datapointsPerCycle = WfgFifoWriter::framesPerCycle;
    static constexpr int fifoTickMs = 15;
    static constexpr qint64 feedbackTimeoutMs = 500;
    // Two cycles: amplifiers go on this far ahead of a new waveform, and
    // emptied ones off this far after it.
    static constexpr qint32 amplifierLeadWords = 2 * WfgFifoWriter::wordsPerCycle;

    enum State : qint32 {
        Off = 0,
        Switching = 1,
        EnablingAmplifiers = 2,
        Starting = 3,
        Settling = 4,
        On = 5,
        Correcting = 6,
        Brownout = 7,
    };

    // The engine made last, null before.
    static I_WfgEngine* getInstance();
    ~I_WfgEngine() override;

    // Checks a set-up in the caller's thread, answers the callback and
    // returns the result.
    ErrorCodeString verifySetup(const WfgSetup& cdefs, const eLambda& retLambda);
    ErrorCodeString _verifySetup(const WfgSetup& cdefs) const;
    // A copy of the calibration in force, from any thread.
    WfgCalibration calibration() const;
    WfgCalibration readCalibrationFile() const;

    QByteArray readWaveformFile(const QString& fileName) const;
    void createDefaultWaveformFiles();

    // Recomputes the DAC word layout, then switches the output off at once.
    void setDacDataSize(quint32 addressSize, quint32 dataSize);
    const WfgDacLayout& dacLayout() const { return layout; }
    WfgLimits setupLimits() const;

    State state() const { return State(wfgState.load()); }

    // The metrology engine's results are queued to this engine only while it
    // acts on them: an output that is off costs neither thread a copy or a
    // wakeup 75 times a second. Called once, from any thread.
    void takeResultsFrom(I_MetrologyEngine* met);

public slots:
    virtual ErrorCodeString powerOn(const WfgSetup& nCdefs, bool errDetect, bool applyRmsCorrections,
                                    bool applyPhaseCorrections, bool enableLineLock, const eLambda& retLambda);
    virtual ErrorCodeString brownout(qint32 cyclesPeriod, qint32 cyclesBrownout, const eLambda& retLambda);
    virtual ErrorCodeString powerOff(bool force, const eLambda& retLambda);
    virtual ErrorCodeString setCalibration(const WfgCalibration& nCal, bool saveToFile, const eLambda& retLambda);
    // Answered from the file thread once the file is checked and stored.
    virtual void saveWaveformFile(const QString& fileName, const QByteArray& data, const eLambda& retLambda);
    virtual void getCalibration(const WfgCalLambda& callback);
    virtual void newMetTdData(const MetTdResults& results);
    virtual void newMetFdData(const MetFdResults& results);

    void processStateMachine();
    void missingFeedback();
    bool isPowerEnabled() const { return wfgState.load() != Off; }
    quint32 getDatapointMask() const { return dataPointMask.load(); }

signals:
    void wfgError(const ErrorCodeString& err);
    void newWfgCal(const WfgCalibration& nCal);
    void newWfgSetup(const WfgSetup& setup);

protected:
    // Paths as the system names them; they are resolved under the path root.
    I_WfgEngine(const QString& calFilePath, const QString& specialWavesDirPath,
                std::shared_ptr<I_Clock> clock = SteadyClock::shared());

    void _initialize() override;

    virtual void _initializeHardware() = 0;
    virtual ErrorCodeString _checkOnHardware() = 0;
    virtual ErrorCodeString _setAmplifierEnabled(qint32 chan, bool enabled) = 0;
    virtual ErrorCodeString _setWfgFrequency(double frequency, bool lineLock) = 0;
    // Null when there is no FIFO to write (the shared memory is not mapped).
    virtual quint32* _getFifoPtr() = 0;
    virtual qint32 _getFifoSize() = 0;
    virtual qint32 _getFifoIndex() = 0;
    virtual WfgSetup _getNewTargetSetup(const WfgSetup& setup) { return setup; }
    virtual WfgSetup _getNewAdjustedSetup(const WfgSetup& setup) { return setup; }

    // Synthesizes into the waveform waiting for the next boundary.
    void synthChanData(const WfgSetup& oCdefs, const WfgSetup& tCdefs, const WfgSetup& aCdefs);
    void resetFeedbackStat(bool enabled);
    // A program whose limits come from its configuration sets them here.
    void setSetupLimits(const WfgLimits& nLimits);
    // Which results the engine acts on now; asked on its thread whenever the
    // state changes, and by a program when what it forwards changes.
    virtual bool takesTdResults() const;
    virtual bool takesFdResults() const;
    void linkResults();

    std::shared_ptr<I_Clock> clock;
    WfgLimits limits; // written on the engine's thread under calMutex
    QTimer* fifoTimer;
    int fifoInterval = fifoTickMs;
    const QString calFilePath;
    const QString specialWavesDir;

    WfgDacLayout layout;
    WfgWaveformSet waiting; // the waveform for the next boundary
    WfgWaveformSet playing; // the waveform in the FIFO
    bool lineLockEnabled = false;
    qint32 newDataZcIndex = -1;
    bool oneChannelEnabled = false;
    bool errorDetectEnabled = true;
    bool stdevDetectEnabled = true;
    bool rmsCorrectionsEnabled = true;
    bool phiCorrectionsEnabled = true;
    qint64 brownOutPeriod = 0;     // frames
    qint64 brownOutDatapoints = 0; // frames of each dip
    WfgFeedback feedback;
    WfgFifoWriter fifo;

private:
    void setState(State next);
    bool hasFifo();
    void setFeedback(bool errDetect, bool rmsCorrections, bool phiCorrections, bool lineLock);
    void carryCorrections(const WfgSetup& target, WfgSetup& adjusted) const;
    void switchAtBoundary(bool rewritePlaying);
    void enableAmplifiersWhenDue();
    void settleWhenDue();
    void settleWithoutFifo();
    void disableEmptyChannels();
    void watchFeedback();
    void act(const WfgFeedback::Outcome& outcome);
    void checkForCorrections();
    WfgFeedback::Playing playingNow() const;
    qint64 runningMs() const { return clock->nowMs() - runningStartMs; }

    static I_WfgEngine* singleton;

    mutable QMutex calMutex; // calStruct is written only here, read from other threads
    WfgCalibration calStruct;
    std::atomic<qint32> wfgState{Off};
    std::atomic<quint32> dataPointMask;
    qint64 runningStartMs = 0;
    bool feedbackArmed = false;
    qint64 feedbackStartMs = 0;
    QThreadPool fileJobs;
    QPointer<I_MetrologyEngine> results;
    QMetaObject::Connection tdLink;
    QMetaObject::Connection fdLink;
};
