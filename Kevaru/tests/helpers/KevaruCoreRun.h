#pragma once

#include "Linux/workers/WfgCalibrationFile.h"
#include "sim/SimKevaruSeed.h"
#include "ui/KevaruWindowWiring.h"
#include "ui/u_MainWindow.h"
#include "workers/KevaruCore.h"
#include "workers/KevaruMetaTypes.h"

#include "helpers/SimUnitFixture.h"
#include "helpers/AwaitedAnswer.h"
#include "helpers/CoreTeardown.h"

#include <QCoreApplication>
#include <QMutex>
#include <QTest>
#include <QThread>

#include <atomic>
#include <cmath>
#include <functional>
#include <memory>

// A field tester core on its own thread over the simulated unit, with a
// window of its own and no workers: the test plays the metrology engine
// (results), the generator (its reports) and the unit monitor (events) by
// calling the core's slots in its thread, makes requests through the
// window's signals and watches the status broadcasts. Time is virtual: the
// core's clock and its wall clock are the test's.
class KevaruCoreRun
{
public:
    class Probe : public QObject
    {
    public:
        QVector<KevaruStatus> statuses;
        QVector<MetAcquire> acquisitions;
        QVector<WfgSetup> powerOns;
        int powerOffs = 0;
        const KevaruStatus& last() const { return statuses.last(); }
    };

    class TestCore : public KevaruCore
    {
    public:
        TestCore(const Parts& parts, const Options& options, bool fullStart)
            : KevaruCore(parts, options), fullStart(fullStart)
        {
        }

        // The notice that ends the start, for a unit of this calibration.
        void firstNoticeFor(const MetCalibration_3_0_0& cal)
        {
            newMetEngineCal(cal);
            showFirstNotice();
        }

    protected:
        void _initialize() override
        {
            if (fullStart) {
                KevaruCore::_initialize();
                return;
            }
            gotoIdleMode(eLambda());
        }

    private:
        bool fullStart;
    };

    class TestWindow : public u_MainWindow
    {
    };

    // With `external` the run borrows a unit that a rig has set up.
    explicit KevaruCoreRun(int metTimeoutMs = 60000, SimUnitFixture* external = nullptr)
        : ownFixture(external ? nullptr : new SimUnitFixture()), fixture(external ? *external : *ownFixture)
    {
        KevaruMetaTypes::registerAll();
        options.jsonPort = 0;
        options.metTimeoutMs = metTimeoutMs;
        options.rebootDelayMs = 15000;
        options.clock = fixture.clock;
        options.now = [this] {
            QMutexLocker locker(&wallMutex);
            return wall;
        };
        options.quitWhenDestroyed = false;
        options.sleepBeforeTearDown = false;
    }
    ~KevaruCoreRun() { stop(); }

    void setWall(const QDateTime& when)
    {
        QMutexLocker locker(&wallMutex);
        wall = when;
    }

    // A calibrated unit with part numbers, as the scripts seed it.
    void seedUnit() { QCOMPARE(SimKevaruSeed::seed(fixture.unit->scenario()).errorCode, 0); }

    // primeIdle: the test plays the generator and answers idle's power-off.
    void start(bool fullStart = false, bool primeIdle = true)
    {
        window.reset(new TestWindow());
        core = new TestCore(parts, options, fullStart);
        KevaruWindowWiring::wire(window.get(), core);
        QObject::connect(core, &KevaruCore::systemStatusChanged, &probe,
                         [this](const KevaruStatus& s) { probe.statuses << s; });
        QObject::connect(core, &KevaruCore::metSetAndStartAcquireReq, &probe,
                         [this](const MetAcquire& a, bool, const eLambda&) { probe.acquisitions << a; });
        QObject::connect(core, &KevaruCore::wfgPowerOnReq, &probe,
                         [this](const WfgSetup& s, bool, bool, bool, bool, const eLambda&) { probe.powerOns << s; });
        QObject::connect(core, &KevaruCore::wfgPowerOffReq, &probe, [this] { ++probe.powerOffs; });
        QVERIFY(core->startWorkerBlocking().errorCode == 0);
        reportGeneratorCalibration();
        if (!primeIdle)
            return;
        // Idle's first tick switches the generator off and waits for it to
        // say so, as the engine does.
        feed(site(0, 0));
        generatorReports(WfgSetup());
    }

    // The generator's factory calibration for the configured CT board, as
    // the engine reports it when it starts.
    void reportGeneratorCalibration()
    {
        onCore([this] {
            WfgCalibration cal = WfgCalibrationFile::read(WfgCalibrationFile::defaultResource);
            cal.serial = core->configuration().ctBoardSN.toString();
            core->newWfgEngineCal(cal);
        });
    }

    void stop()
    {
        if (!core)
            return;
        deleteCoreOnItsThread(core);
        window.reset();
    }

    // Runs f on the core's thread and waits for it.
    void onCore(const std::function<void()>& f) { QMetaObject::invokeMethod(core, f, Qt::BlockingQueuedConnection); }

    // A result of the site: voltages and currents (rms, degrees) on channels
    // 0 to 5, the same as instantaneous values and as averages.
    static MetFdResults site(double volts, double amps, double voltPhaseB = 240, double voltPhaseC = 120)
    {
        MetFdResults r;
        r.chanInst.resize(10);
        r.chanAvg.resize(10);
        const double phases[] = {0, voltPhaseB, voltPhaseC, 0, voltPhaseB, voltPhaseC};
        for (int c = 0; c < 6; ++c) {
            const double rms = c < 3 ? volts : amps;
            r.chanInst[c].acRms = rms;
            r.chanInst[c].phase = phases[c];
            r.chanAvg[c].acRms = rms;
            r.chanAvg[c].phase = phases[c];
        }
        return r;
    }

    // Feeds one result and waits for the broadcast of its tick.
    const KevaruStatus& feed(const MetFdResults& r)
    {
        const int before = probe.statuses.size();
        onCore([this, r] { core->newFdMeasurement(r); });
        if (!QTest::qWaitFor([&] { return probe.statuses.size() > before; }, 5000))
            qWarning("no status after a result");
        return probe.last();
    }
    void feed(const MetFdResults& r, int times)
    {
        for (int i = 0; i < times; ++i)
            feed(r);
    }

    // Many ticks at once in the core's thread; read the state with status().
    void ticks(const MetFdResults& r, int times)
    {
        onCore([this, r, times] {
            for (int i = 0; i < times; ++i)
                core->newFdMeasurement(r);
        });
    }

    void td(const MetTdResults& r)
    {
        onCore([this, r] { core->newTdMeasurement(r); });
    }

    // The generator reports what it now delivers.
    void generatorReports(const WfgSetup& setup)
    {
        onCore([this, setup] { core->newWfgEngineSetup(setup); });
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

    // The core's preferences, changed by f, set through the window.
    ErrorCodeString changePreferences(const std::function<void(KevaruPreferences1_0_1&)>& f)
    {
        KevaruPreferences1_0_1 prefs = core->preferences();
        f(prefs);
        return ask([&](eLambda cb) { emit window->setUserPreferencesReq(prefs, cb); });
    }

    KevaruStatus status()
    {
        KevaruStatus s;
        onCore([&] { s = core->currentStatus(); });
        return s;
    }

    std::unique_ptr<SimUnitFixture> ownFixture;
    SimUnitFixture& fixture;
    KevaruCore::Options options;
    KevaruCore::Parts parts;
    std::unique_ptr<u_MainWindow> window;
    KevaruCore* core = nullptr;
    Probe probe;
    QMutex wallMutex;
    QDateTime wall = QDateTime(QDate(2026, 3, 2), QTime(10, 0), Qt::LocalTime);
};
