#pragma once

#include "Linux/workers/I_MetrologyEngine.h"
#include "Sim/SimAdcSampleSource.h"

#include <QMetaObject>
#include <QPointer>
#include <QTest>
#include <QThread>

#include <functional>
#include <vector>

// An engine whose converters are a synthetic sample source and whose poll
// never fires on its own: tests drive it sample by sample through tick(),
// which runs one poll in the engine's thread and returns when it is done.
// The hooks' answers can be set to fail, and the calls are recorded.
class TestMetrologyEngine : public I_MetrologyEngine
{
public:
    explicit TestMetrologyEngine(const QString& calPath) : I_MetrologyEngine(calPath)
    {
        pollInterval = 24 * 3600 * 1000;
    }

    SimAdcSampleSource source;
    ErrorCodeString enableAnswer;
    ErrorCodeString resyncAnswer;
    ErrorCodeString samplingRateAnswer;
    QVector<double> samplingRateCalls; // fundamental of every call
    std::vector<MetTdResults> tdSeen;
    std::vector<MetFdResults> fdSeen;
    int pulseSignals = 0;
    QVector<ErrorCodeString> errorsSeen;

    // Records every result, in the engine's thread, as it is signalled.
    void recordResults()
    {
        connect(this, &I_MetrologyEngine::tdMeasured, this,
                [this](const MetTdResults& r) { tdSeen.push_back(r); }, Qt::DirectConnection);
        connect(this, &I_MetrologyEngine::fdMeasured, this,
                [this](const MetFdResults& r) { fdSeen.push_back(r); }, Qt::DirectConnection);
        connect(this, &I_MetrologyEngine::gotPulseSig, this, [this] { ++pulseSignals; }, Qt::DirectConnection);
        connect(this, &I_MetrologyEngine::metrologyError, this,
                [this](const ErrorCodeString& e) { errorsSeen.append(e); }, Qt::DirectConnection);
    }

    // Runs f in the engine's thread and waits for it.
    void inEngine(const std::function<void()>& f)
    {
        QMetaObject::invokeMethod(this, f, Qt::BlockingQueuedConnection);
    }

    void tick() { QMetaObject::invokeMethod(this, "checkForAvaiableData", Qt::BlockingQueuedConnection); }

    // Makes count sample sets available and polls until all are taken.
    void feed(qint64 count)
    {
        const qint64 target = source.delivered() + count;
        source.makeAvailable(count);
        while (source.delivered() < target)
            tick();
    }

    // Protected state, read in the engine's thread by inEngine callers.
    using I_MetrologyEngine::acqStruc;
    using I_MetrologyEngine::adcEnabled;
    using I_MetrologyEngine::adcSamplingRate;
    using I_MetrologyEngine::calStruct;
    using I_MetrologyEngine::chanDataBuffer;
    using I_MetrologyEngine::deriveBuffer;
    using I_MetrologyEngine::fdResults;
    using I_MetrologyEngine::fdEndMeasureIndex;
    using I_MetrologyEngine::fdStartMeasureIndex;
    using I_MetrologyEngine::integrateBuffer;
    using I_MetrologyEngine::lookingForPulses;
    using I_MetrologyEngine::rawDataBuffer;
    using I_MetrologyEngine::tdEndMeasureIndex;
    using I_MetrologyEngine::tdStartMeasureIndex;
    using I_MetrologyEngine::measureMode;
    using I_MetrologyEngine::neutralCurrent;
    using I_MetrologyEngine::prbAmplitudeCorrections;
    using I_MetrologyEngine::pwlAmplitudeCorrections;
    using I_MetrologyEngine::pwlPhaseCorrections;
    using I_MetrologyEngine::fdPowerBuffer;
    using I_MetrologyEngine::fdPowerBufferIndex;
    using I_MetrologyEngine::tdPowerBuffer;
    using I_MetrologyEngine::tdPowerBufferIndex;
    using I_MetrologyEngine::tdResults;
    using I_MetrologyEngine::tmpAmplitudeCorrections;
    using I_MetrologyEngine::tmpPhaseCorrections;
    using I_MetrologyEngine::vecCounter;

protected:
    void _initializeHardware() override {}
    ErrorCodeString _setAdcEnabled(bool) override { return enableAnswer; }
    ErrorCodeString _reSyncAdcs() override { return resyncAnswer; }
    ErrorCodeString _setSamplingRate(double fundamental, qint32 pointsPerCycle) override
    {
        samplingRateCalls.append(fundamental);
        if (samplingRateAnswer.errorCode == ERR_NONE)
            source.setSamplingRate(fundamental, pointsPerCycle);
        return samplingRateAnswer;
    }
    bool _getNextAdcData(AdcData& adcData, StatusData& statusData) override
    {
        return source.getNextAdcData(adcData, statusData);
    }
};

// Started in a thread of its own; stopped and deleted at the end of the scope.
class StartedEngine
{
public:
    explicit StartedEngine(const QString& calPath) : engine(new TestMetrologyEngine(calPath))
    {
        engine->recordResults();
        engine->startWorker(true);
    }
    ~StartedEngine()
    {
        QPointer<QThread> thread = engine->thread();
        engine->deleteLater();
        QTRY_VERIFY(thread.isNull());
    }
    StartedEngine(const StartedEngine&) = delete;
    StartedEngine& operator=(const StartedEngine&) = delete;

    TestMetrologyEngine* operator->() const { return engine; }
    TestMetrologyEngine* get() const { return engine; }

private:
    TestMetrologyEngine* engine;
};
