#pragma once

#include "ui/YarloWindowWiring.h"
#include "ui/u_MainWindow.h"
#include "workers/M4Simulator.h"
#include "workers/MetrologyEngine.h"
#include "workers/SerialComm.h"
#include "workers/UnitMonitor.h"
#include "workers/YarloCore.h"
#include "workers/YarloMetaTypes.h"
#include "sim/SimComparatorBench.h"
#include "sim/SimConsoleBoards.h"
#include "Sim/SimGpioLines.h"

#include "helpers/ConsoleHardware.h"
#include "helpers/AwaitedAnswer.h"
#include "helpers/CoreTeardown.h"

#include <QCoreApplication>
#include <QTest>
#include <QThread>

#include <cmath>
#include <functional>
#include <memory>

// A console core on its own thread over the simulated console, with fresh
// workers and a window of its own. With `fullStart` it runs the program's
// whole initialisation; otherwise only the window is wired, and the test plays
// the workers: it emits their signals (metrology results, calibrations,
// temperatures, board errors) and watches the status broadcasts.
class CoreRun
{
public:
    // Everything the broadcasts carried, collected on the test's thread.
    class Probe : public QObject
    {
    public:
        QVector<YarloStatus> statuses;
        QVector<YarloBoralt> printed;
        int configs = 0;
        const YarloStatus& last() const { return statuses.last(); }
    };

    class TestCore : public YarloCore
    {
    public:
        TestCore(const Parts& parts, const Options& options, bool fullStart)
            : YarloCore(parts, options), fullStart(fullStart)
        {
        }

    protected:
        void _initialize() override
        {
            if (fullStart)
                YarloCore::_initialize();
        }

    private:
        bool fullStart;
    };

    static YarloCore::Options quickOptions()
    {
        YarloCore::Options options;
        options.jsonPort = 0;
        options.httpPort = 0;
        options.metTimeoutMs = 40;
        options.autoRundownMs = 150;
        options.rebootDelayMs = 400;
        options.quitWhenWorkersGone = false;
        return options;
    }

    // For tests that feed results by hand: on a loaded machine three feeds can
    // be more than three short watchdog periods apart, and a measuring run
    // would then stop on a watchdog the test is not about.
    static YarloCore::Options feedingOptions()
    {
        YarloCore::Options options = quickOptions();
        options.metTimeoutMs = 5000;
        return options;
    }

    explicit CoreRun(YarloCore::Options options = quickOptions()) : options(options)
    {
        YarloMetaTypes::registerAll();
        SimGpioLines::create({YarloFpga::resetGpio});
        serialLines.start();
    }
    ~CoreRun() { stop(); }

    // Builds and starts the core; blocking until its initialisation returned.
    void start(bool fullStart = false)
    {
        build(fullStart);
        QVERIFY(core->startWorkerBlocking().errorCode == 0);
    }

    // The core and its workers, not started yet.
    void build(bool fullStart)
    {
        window.reset(new TestWindow());
        parts.mon = new UnitMonitor();
        parts.met = new MetrologyEngine();
        parts.m4Sim = new M4Simulator();
        parts.scm = new SerialComm();
        core = new TestCore(parts, options, fullStart);
        YarloWindowWiring::wire(window.get(), core, parts.scm);
        QObject::connect(core, &YarloCore::systemStatusChanged, &probe,
                         [this](const YarloStatus& s) { probe.statuses << s; });
        QObject::connect(core, &YarloCore::configChanged, &probe, [this] { ++probe.configs; });
        QObject::connect(core, &YarloCore::sendData, &probe,
                         [this](const YarloBoralt& b, const eLambda&) { probe.printed << b; });
    }

    // Deletes the core in its thread and waits until it is gone.
    void stop()
    {
        if (!core)
            return;
        deleteCoreOnItsThread(core);
        window.reset();
    }

    // Runs f on the core's thread and waits for it.
    void onCore(const std::function<void()>& f)
    {
        QMetaObject::invokeMethod(core, f, Qt::BlockingQueuedConnection);
    }

    void calibrate(const QString& model)
    {
        emit parts.met->newMetCal(SimComparatorBench::calibration(model));
    }

    // A result in which the reference, error and TUT channels of the A1 and
    // E1 models (3, 4, 5 or 0, 1, 2) read as given; phases in degrees.
    static MetFdResults result(const YarloModel& model, double ref, double tut, double tutPhase = 0,
                               double burdenV = 2.5, double thd = 0)
    {
        MetFdResults r;
        r.chanInst.resize(6);
        for (MetFdChan& c : r.chanInst) {
            c.rmsFund = 0;
            c.phase = 0;
        }
        const double rad = tutPhase * M_PI / 180;
        // The error channel carries the difference of the two secondaries.
        const double ex = tut * std::cos(rad) - ref;
        const double ey = tut * std::sin(rad);
        r.chanInst[model.refIndex()].rmsFund = ref;
        r.chanInst[model.refIndex()].thd = thd;
        r.chanInst[model.tutIndex()].rmsFund = tut;
        r.chanInst[model.tutIndex()].phase = tutPhase;
        r.chanInst[model.tutIndex()].thd = thd;
        r.chanInst[model.errIndex()].rmsFund = std::hypot(ex, ey);
        r.chanInst[model.errIndex()].phase = std::atan2(ey, ex) * 180 / M_PI;
        r.chanInst[model.burdenCompIndex()].rmsFund = burdenV;
        return r;
    }

    // Feeds one result and waits for the broadcast that ends its step (a
    // watchdog broadcast may come first). The result is tagged through a
    // field the core does not read.
    const YarloStatus& feed(MetFdResults r)
    {
        const double tag = ++fed;
        r.chanInst[0].seconds = tag;
        emit parts.met->fdMeasured(r);
        const auto carriesTag = [&] {
            return !probe.statuses.isEmpty() && probe.last().metResults.chanInst.value(0).seconds == tag;
        };
        if (!QTest::qWaitFor(carriesTag, 5000))
            qWarning("no status after a result");
        return probe.last();
    }

    // The answer of a request made through the window.
    template <typename Request>
    ErrorCodeString ask(Request request)
    {
        const AwaitedAnswer<ErrorCodeString> answer(ErrorCodeString(-1, QStringLiteral("no answer")));
        request(answer.callback());
        if (!answer.wait())
            qWarning("no answer to a request");
        return answer.value();
    }

    // The window's request signals are protected by nothing: the test emits them.
    class TestWindow : public u_MainWindow
    {
    };

    ConsoleHardware hw;
    // The board bus and the printer line that the serial worker opens.
    SimConsoleBoards serialLines{SteadyClock::shared(), Version(1, 0, 1, 'r')};
    YarloCore::Options options;
    YarloCore::Parts parts;
    std::unique_ptr<u_MainWindow> window;
    YarloCore* core = nullptr;
    Probe probe;
    int fed = 0;
};
