// The field tester's waveform generator, in three parts:
//
//  1. Regulation's step response in simulated time: the simulated amplifier
//     of IA is 3 % low and 2 degrees late; from power-on at 2 A and 30
//     degrees, the time until the current the metrology engine measures
//     stays within 1 % and within 0.1 degree of its target, and the number
//     of correction rounds it took.
//  2. The FIFO tick in real time with the companion core playing 184,320
//     words a second (60 Hz) and the metrology engine feeding the generator:
//     the tick's worst and mean duration and the heap allocations it makes
//     (every malloc, calloc and realloc on the engine's thread during ticks).
//  3. The worst delay of the tick while the engine's thread synthesizes six
//     channels of 50 harmonics and saves a calibration, and while a 1 MB
//     waveform file is checked and stored, against the 133 ms the ring holds
//     at 60 Hz; and the waveform check alone on 1, 4 and 16 MB.
//
//   bench_KevaruWfg [--seconds N]

#include "helpers/WfgRig.h"

#include "Common/drivers/RootPath.h"
#include "Linux/workers/WaveformFile.h"
#include "Sim/PlatformSelector.h"
#include "SimKevaruStartUp.h"
#include "ThreadAllocations.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QMutex>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <cmath>
#include <cstdio>
#include <cstring>

namespace {
using State = I_WfgEngine::State;
// At 60 Hz a cycle takes 184,320 / 60 = 3,072 words, so the ring's 24,576 words are 8 cycles, or
// 133.3 ms.
constexpr double ringMs = 24576.0 / 184320.0 * 1000;

// The scan stops one short of the last argument so that argv[i + 1] exists: a name given last,
// without a value, yields the fallback. The first match wins, and atoi turns text that is no
// number into 0.
int argument(int argc, char** argv, const char* name, int fallback)
{
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], name) == 0)
            return std::atoi(argv[i + 1]);
    }
    return fallback;
}

// ---- 1. the step response -----------------------------------------------------

void stepResponse()
{
    SimKevaruScenario scenario;
    scenario.amplifiers[0].gainErrorPercent = -3;
    scenario.amplifiers[0].phaseErrorDegrees = 2;
    WfgRig rig(scenario, true);
    rig.drive({0});
    rig.settle(State::Off);
    QElapsedTimer wall;
    wall.start();
    rig.wfg->powerOnNow(currents(2.0, 30));
    const qint64 start = rig.nowMs();
    int rounds = 0;
    State previous = State::Switching;
    // Counts entries into Correcting, not the ticks spent there: Switching, Correcting,
    // Correcting, On, Correcting makes 2 rounds.
    rig.betweenTicks = [&] {
        const State now = rig.wfg->state();
        rounds += now == State::Correcting && previous != State::Correcting;
        previous = now;
    };
    struct Point
    {
        qint64 ms;
        double rms;
        double phase;
    };
    std::vector<Point> points;
    size_t seen = 0;
    const double seconds = 12;
    for (int n = 0; n < int(seconds * 1000 / WfgRig::tickMs); ++n) {
        rig.step();
        // fdSeen keeps growing, so seen marks how far it has been read and each result is taken
        // once. Results are stamped with the time after the step that brought them, which makes
        // one tick the resolution of the settling times.
        for (; seen < rig.met->fdSeen.size(); ++seen)
            points.push_back({rig.nowMs() - start, rig.met->fdSeen[seen].chanInst[3].acRms,
                              rig.met->fdSeen[seen].chanInst[3].phase});
    }
    const double wallSeconds = wall.nsecsElapsed() / 1e9;
    // Both end up as the time of the last measurement outside its band, since every later
    // excursion overwrites them. They stay 0 if no measurement was outside.
    qint64 rmsSettled = 0;
    qint64 phaseSettled = 0;
    for (const Point& p : points) {
        if (std::abs(p.rms / 2.0 - 1) >= 0.01)
            rmsSettled = p.ms;
        // Wraps the phase error into -180 to 180 degrees before comparing, so that a full turn
        // does not count as an error: 390 gives 390 - 30 + 540 = 900, modulo 360 is 180, minus 180
        // is 0. Likewise -329.95 gives an error of 0.05.
        if (std::abs(std::fmod(p.phase - 30 + 540, 360) - 180) >= 0.1)
            phaseSettled = p.ms;
    }
    const Point& last = points.back();
    std::printf("1. step response (simulated time), amplifier 3 %% low and 2 degrees late, 2 A at 30 degrees:\n");
    std::printf("   within 1 %% from %.2f s, within 0.1 degree from %.2f s after power-on; %d correction round(s)\n",
                rmsSettled / 1000.0, phaseSettled / 1000.0, rounds);
    std::printf("   after %.0f s: %.5f A at %.4f degrees; %.1f s of wall time for %.0f s simulated\n", seconds,
                last.rms, last.phase, wallSeconds, seconds);
}

// ---- 2. and 3. in real time ------------------------------------------------------

// The engine with its FIFO tick timed: the base's own tick is parked and a
// timer of the same period runs it instead.
class TimedWfg : public WfgEngine
{
public:
    // 24 hours are 86,400,000 ms, which still fits an int. It is set in the constructor so that it
    // is in place before _initialize() runs the base's set-up.
    TimedWfg() { fifoInterval = 24 * 3600 * 1000; }

    struct Window
    {
        long ticks = 0;
        qint64 worstNs = 0;
        qint64 totalNs = 0;
        qint64 worstGapNs = 0;
        long allocations = 0;
        long steadyTicks = 0;       // ticks that began and ended with the output on
        long steadyAllocations = 0; // the allocations those made
        long steadyAllocating = 0;  // in how many of them
        qint32 largestRefill = 0;
    };

    // Reads and clears the window on the engine's thread, so no tick can fall between the two and
    // the window needs no lock. The caller must be on another thread, as a blocking queued call to
    // its own would deadlock. It also waits for whatever was queued to the engine earlier.
    Window take()
    {
        Window w;
        QMetaObject::invokeMethod(this, [&] {
            w = window;
            window = Window();
        }, Qt::BlockingQueuedConnection);
        return w;
    }
    // Not part of the window, so take() does not reset it.
    qint32 largestRefill() const { return fifo.maximum(); }

protected:
    // The allocation flag and the timer are set up here because both belong to the thread that
    // runs this: a QTimer must be started in the thread it lives in, which must also be that of
    // its parent.
    void _initialize() override
    {
        WfgEngine::_initialize();
        ThreadAllocations::countThisThread = true;
        elapsed.start();
        auto* timer = new QTimer(this);
        connect(timer, &QTimer::timeout, this, [this] { timedTick(); });
        timer->start(fifoTickMs);
    }

private:
    void timedTick()
    {
        const qint64 begin = elapsed.nsecsElapsed();
        // Gaps run from start to start and so include the normal tick period. The first tick has
        // no predecessor, hence the -1. take() leaves lastBeginNs alone, so a gap that spans a
        // take() counts in the new window.
        if (lastBeginNs >= 0)
            window.worstGapNs = std::max(window.worstGapNs, begin - lastBeginNs);
        lastBeginNs = begin;
        const long before = ThreadAllocations::allocations.load();
        const bool wasOn = state() == On;
        // Counting is on just around the state machine, which keeps allocations by other events on
        // this thread out of the figure.
        ThreadAllocations::counting = true;
        processStateMachine();
        ThreadAllocations::counting = false;
        const qint64 took = elapsed.nsecsElapsed() - begin;
        const long made = ThreadAllocations::allocations.load() - before;
        window.allocations += made;
        // Both ends must be On: a tick that switches the output on or off, or enters a correction,
        // adds to allocations but not to the steady figures.
        if (wasOn && state() == On) {
            ++window.steadyTicks;
            window.steadyAllocations += made;
            window.steadyAllocating += made > 0;
        }
        window.largestRefill = std::max(window.largestRefill, fifo.indexDiff());
        window.worstNs = std::max(window.worstNs, took);
        window.totalNs += took;
        ++window.ticks;
    }

    QElapsedTimer elapsed;
    qint64 lastBeginNs = -1;
    Window window;
};

class Requester : public QObject
{
    Q_OBJECT
signals:
    void save(const QString& fileName, const QByteArray& data, const eLambda& answer);
};

// Ends on a whole cycle of 512 points, so the text overshoots the minimum by less than a cycle. A
// cycle has 257 lines of 12 bytes and 255 of 11, 5,889 in all; 1 MB therefore takes 179 cycles, or
// 1,054,131 bytes.
QByteArray pointList(int minimumBytes)
{
    QByteArray text;
    int points = 0;
    while (text.size() < minimumBytes || points % 512 != 0) {
        text += QByteArray::number(1000 + 500 * std::sin(2 * M_PI * points / 512), 'f', 4) + ",\r\n";
        ++points;
    }
    return text;
}

// Every term from 1 to 50 is nonzero, the last being (0.02, 150), so each harmonic adds work to
// the synthesis.
SynthWaveform fiftyHarmonics(SynthWaveform::ChannelType type)
{
    SynthWaveform waveform;
    waveform.waveformName = QStringLiteral("fifty");
    waveform.waveformDataType = SynthWaveform::Harmonic;
    waveform.waveformChannelType = type;
    for (int n = 1; n <= 50; ++n)
        waveform.harm[n] = Complex(1.0 / n, 3.0 * n);
    return waveform;
}

void report(const char* what, const TimedWfg::Window& w)
{
    // A window without ticks prints a mean of 0 instead of dividing by zero.
    std::printf("   %-44s %5ld ticks, worst %7.1f us, mean %6.1f us, worst gap %6.1f ms, %ld allocations\n", what,
                w.ticks, w.worstNs / 1e3, w.ticks ? w.totalNs / 1e3 / double(w.ticks) : 0.0, w.worstGapNs / 1e6,
                w.allocations);
}

// Blocks until f has run, so f may capture the caller's locals by reference. Calling it from the
// object's own thread would deadlock.
void inThread(QObject* object, const std::function<void()>& f)
{
    QMetaObject::invokeMethod(object, f, Qt::BlockingQueuedConnection);
}

template<typename Engine>
void finish(Engine* engine)
{
    // The thread is fetched first because the engine may be gone right after deleteLater(). The
    // QPointer turns null if the thread object is deleted too. The wait relies on the engine's
    // destruction ending its thread.
    QPointer<QThread> thread = engine->thread();
    engine->deleteLater();
    if (thread)
        thread->wait();
}

void realTime(int seconds)
{
    QTemporaryDir root;
    RootPath::setRoot(root.path());
    const auto platform = PlatformSelector::select(true);
    SimKevaru unit(platform, SimKevaruScenario());
    startSimulatedUnit(root.path());
    CtBoardFpga ct;
    ct.verifyAndResetFpga();
    for (quint8 p = 0; p < 3; ++p)
        ct.setRelayControlReg(p, CtBoardFpga::RLY_STATE_DRIVE_FROM_LOADBOX);

    auto* wfg = new TimedWfg();
    QStringList reported;
    QMutex reportedMutex;
    // The direct connection runs this on whichever thread emits the error, so the list is shared
    // with the main thread and both sides take the mutex.
    QObject::connect(wfg, &I_WfgEngine::wfgError, wfg, [&](const ErrorCodeString& e) {
        QMutexLocker locker(&reportedMutex);
        reported << e.toString();
    }, Qt::DirectConnection);
    auto* met = new MetrologyEngine();
    wfg->takeResultsFrom(met);
    wfg->startWorker(true);
    met->startWorker(true);
    MetAcquire acquire;
    // Pairs voltage channel p with current channel 3 + p: 0 with 3, 1 with 4, 2 with 5.
    for (int p = 0; p < 3; ++p)
        acquire.powerPair[p] = MetPowerPair(true, p, NA, 3 + p, NA, 1.0);
    inThread(met, [&] {
        met->setAdcEnabled(true);
        met->setAndStartAcquire(acquire, false, eLambda());
    });
    unit.companionCore().startRealTime();
    QThread::msleep(500);
    inThread(wfg, [&] { wfg->powerOn(currents(2.0), true, true, true, true, eLambda()); });
    QThread::sleep(3);
    // Throws away the window that holds the power-on, so the steady state is measured from an
    // empty one.
    wfg->take();

    QFile loadAverage(QStringLiteral("/proc/loadavg"));
    loadAverage.open(QIODevice::ReadOnly);
    std::printf("2. the FIFO tick at 184,320 words/s (60 Hz), IA on at 2 A, fed by the metrology engine\n"
                "   (load average %s on %d processors):\n",
                loadAverage.readAll().split(' ').value(0).constData(), QThread::idealThreadCount());
    QThread::sleep(ulong(seconds));
    const TimedWfg::Window steady = wfg->take();
    report("steady state", steady);
    State state = State::Off;
    inThread(wfg, [&] { state = wfg->state(); });
    std::printf("   %ld ticks with the output on throughout made %ld allocations in %ld of them; largest refill %d words;"
                " generator state at the end %d\n",
                steady.steadyTicks, steady.steadyAllocations, steady.steadyAllocating, steady.largestRefill, int(state));

    std::printf("3. the tick while other work runs (the ring holds %.0f ms at 60 Hz):\n", ringMs);
    WfgCalibration six = wfg->calibration();
    for (int c = 0; c < 3; ++c) {
        six.chan[c].type = WfgCalibration::WfgChanCalibration::WfgVoltageChannel;
        six.chan[c].engUnits = 150;
    }
    inThread(wfg, [&] { wfg->setCalibration(six, false, eLambda()); });
    WfgSetup sixChannels = currents(1.0, 0, 1.0, 120, 1.0, 240);
    sixChannels.rmsVa = sixChannels.rmsVb = sixChannels.rmsVc = 120;
    sixChannels.phaseVb = 120;
    sixChannels.phaseVc = 240;
    for (int c = 0; c < 6; ++c)
        sixChannels.chan(c).waveform = fiftyHarmonics(c < 3 ? SynthWaveform::Voltage : SynthWaveform::Current);
    qint64 synthesisNs = 0;
    ErrorCodeString powered;
    // Queued, not blocking: the engine's thread is held up by the synthesis and its late ticks
    // show as the worst gap. The lambda writes to locals of this function, which are read only
    // after the take() below; that call queues behind the lambda, so both values are complete even
    // if the work outlasts the sleep.
    QMetaObject::invokeMethod(wfg, [&] {
        QElapsedTimer t;
        t.start();
        powered = wfg->powerOn(sixChannels, true, true, true, true, eLambda());
        synthesisNs = t.nsecsElapsed();
    }, Qt::QueuedConnection);
    QThread::sleep(2);
    report("six channels of 50 harmonics synthesized", wfg->take());
    std::printf("   %-44s %.1f ms (%s)\n", "the power-on with its synthesis took", synthesisNs / 1e6,
                qPrintable(powered.toString()));

    qint64 calibrationNs = 0;
    ErrorCodeString saved;
    QMetaObject::invokeMethod(wfg, [&] {
        QElapsedTimer t;
        t.start();
        // Unlike the earlier call, this one passes true and so includes the save in the time
        // taken.
        saved = wfg->setCalibration(six, true, eLambda());
        calibrationNs = t.nsecsElapsed();
    }, Qt::QueuedConnection);
    QThread::sleep(1);
    report("a calibration saved", wfg->take());
    std::printf("   %-44s %.2f ms (%s)\n", "the save took", calibrationNs / 1e6, qPrintable(saved.toString()));

    const QByteArray megabyte = pointList(1 << 20);
    Requester requester;
    QObject::connect(&requester, &Requester::save, wfg, &I_WfgEngine::saveWaveformFile);
    QEventLoop loop;
    ErrorCodeString stored;
    QElapsedTimer request;
    request.start();
    // The time runs from the emit until the answer ends the event loop, so it includes the hops
    // between threads as well as the check and the store.
    emit requester.save(QStringLiteral("big.wave"), megabyte, [&](const ErrorCodeString& e) {
        stored = e;
        loop.quit();
    });
    loop.exec();
    const qint64 storedNs = request.nsecsElapsed();
    QThread::sleep(1);
    report("a 1 MB waveform file checked and stored", wfg->take());
    std::printf("   %-44s %.1f ms (%s)\n", "request to answer", storedNs / 1e6, qPrintable(stored.toString()));
    std::printf("   largest refill: %d words of the ring's 24576\n", wfg->largestRefill());
    {
        QMutexLocker locker(&reportedMutex);
        std::printf("   errors the generator reported: %s\n", reported.isEmpty() ? "none" : qPrintable(reported.join(" | ")));
    }

    for (int mb : {1, 4, 16}) {
        // The text is made before the timer starts, and the check runs on the main thread, so
        // neither the preparation nor a thread change is in the time.
        const QByteArray text = pointList(mb << 20);
        QElapsedTimer t;
        t.start();
        const ErrorCodeString checked = WaveformFile::check(QStringLiteral("big.wave"), text);
        std::printf("   the check alone on %2d MB: %7.1f ms (%s)\n", mb, t.nsecsElapsed() / 1e6,
                    qPrintable(checked.toString()));
    }

    // Both engines are gone before the function returns, because the error handler refers to its
    // locals. The root path is reset last, before the temporary directory is removed.
    unit.companionCore().stop();
    finish(met);
    finish(wfg);
    RootPath::setRoot(QString());
}
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int seconds = argument(argc, argv, "--seconds", 10);
    // The simulated-time rig is destroyed when this returns, before realTime() sets up its own
    // platform and unit.
    stepResponse();
    realTime(seconds);
    return 0;
}

#include "bench_KevaruWfg.moc"
