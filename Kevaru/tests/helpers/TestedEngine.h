#pragma once

#include "workers/MetrologyEngine.h"

#include <QMetaObject>
#include <QPointer>
#include <QThread>

#include <functional>
#include <vector>

// The field tester's engine with its poll under the test's control: each
// tick() runs one poll in the engine's thread and returns when it is done.
class TestedEngine : public MetrologyEngine
{
public:
    explicit TestedEngine(std::shared_ptr<I_Clock> clock) : MetrologyEngine(std::move(clock))
    {
        pollInterval = 24 * 3600 * 1000;
        connect(this, &I_MetrologyEngine::fdMeasured, this,
                [this](const MetFdResults& r) { fdSeen.push_back(r); }, Qt::DirectConnection);
    }

    void inEngine(const std::function<void()>& f) { QMetaObject::invokeMethod(this, f, Qt::BlockingQueuedConnection); }
    void tick() { QMetaObject::invokeMethod(this, "checkForAvaiableData", Qt::BlockingQueuedConnection); }
    ErrorCodeString samplingRate(double fundamental, qint32 points)
    {
        ErrorCodeString result;
        inEngine([&] { result = _setSamplingRate(fundamental, points); });
        return result;
    }
    ErrorCodeString adcEnabledHook(bool enabled)
    {
        ErrorCodeString result;
        inEngine([&] { result = _setAdcEnabled(enabled); });
        return result;
    }

    std::vector<MetFdResults> fdSeen;
    using I_MetrologyEngine::acqStruc;
    using I_MetrologyEngine::adcEnabled;
    using I_MetrologyEngine::adcSamplingRate;
    using I_MetrologyEngine::calStruct;
    using I_MetrologyEngine::vecCounter;
};

// Started on its own thread; deleted there at the end of the scope.
class RunningEngine
{
public:
    explicit RunningEngine(std::shared_ptr<I_Clock> clock) : engine(new TestedEngine(std::move(clock)))
    {
        engine->startWorker(true);
    }
    ~RunningEngine()
    {
        QPointer<QThread> thread = engine->thread();
        engine->deleteLater();
        if (thread)
            thread->wait();
    }
    RunningEngine(const RunningEngine&) = delete;
    RunningEngine& operator=(const RunningEngine&) = delete;
    TestedEngine* operator->() const { return engine; }

private:
    TestedEngine* engine;
};
