// The meter test board's generator FIFO tick in real time: the engine on its
// thread with the simulated bench's companion core playing 30,720 frames a
// second (512 x 60 Hz, six words a frame) from the ring of 24,576 words,
// which holds 133 ms; the output on at 120 V and 5 A, with time-domain
// results at the target fed back 15 times a second as the metrology engine
// does.
//
//   bench_PazzikWfgTick [--seconds N]
//
// Reports the tick's mean and worst duration, its worst gap against the
// ring's depth, the largest refill and whether the output stayed on; and the
// engine thread's processor time (share of one core) and wakeups a second,
// first with the output off as at a program's start page, then on.

#include "sim/SimPazzikBench.h"
#include "workers/WfgEngine.h"

#include "Common/drivers/RootPath.h"
#include "Linux/drivers/linuxDrivers/M4Flasher.h"
#include "Linux/drivers/linuxDrivers/PlatformFactory.h"
#include "Sim/SimPlatformFactory.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>

#include <sys/syscall.h>
#include <unistd.h>

namespace {
// The engine with its FIFO tick timed: the base's own tick is parked and a
// timer of the same period runs it instead.
class TimedWfg : public WfgEngine
{
public:
    TimedWfg() { fifoInterval = 24 * 3600 * 1000; }

    struct Window
    {
        long ticks = 0;
        qint64 worstNs = 0;
        qint64 totalNs = 0;
        qint64 worstGapNs = 0;
        qint32 largestRefill = 0;
        long offTicks = 0;
    };

    Window take()
    {
        Window w;
        QMetaObject::invokeMethod(this, [&] {
            w = window;
            window = Window();
        }, Qt::BlockingQueuedConnection);
        return w;
    }

protected:
    void _initialize() override
    {
        WfgEngine::_initialize();
        elapsed.start();
        auto* timer = new QTimer(this);
        timer->setTimerType(Qt::PreciseTimer);
        connect(timer, &QTimer::timeout, this, [this] { timedTick(); });
        timer->start(fifoTickMs);
    }

private:
    void timedTick()
    {
        const qint64 begin = elapsed.nsecsElapsed();
        if (lastBeginNs >= 0)
            window.worstGapNs = std::max(window.worstGapNs, begin - lastBeginNs);
        lastBeginNs = begin;
        processStateMachine();
        const qint64 took = elapsed.nsecsElapsed() - begin;
        window.largestRefill = std::max(window.largestRefill, fifo.indexDiff());
        window.worstNs = std::max(window.worstNs, took);
        window.totalNs += took;
        window.offTicks += state() == Off;
        ++window.ticks;
    }

    QElapsedTimer elapsed;
    qint64 lastBeginNs = -1;
    Window window;
};

WfgCalibration benchCalibration()
{
    WfgCalibration cal;
    cal.chan.resize(6);
    for (int chan = 0; chan < 6; ++chan) {
        cal.chan[chan].type = chan < 3 ? WfgCalibration::WfgChanCalibration::WfgVoltageChannel
                                       : WfgCalibration::WfgChanCalibration::WfgCurrentChannel;
        cal.chan[chan].engUnits = chan < 3 ? 100.0 : 1000.0;
    }
    return cal;
}

// A thread's processor time (ns, from the scheduler) and its voluntary
// context switches, each of which is a wakeup of its event loop.
struct ThreadUse
{
    qint64 cpuNs = 0;
    qint64 wakeups = 0;
    qint64 atNs = 0;

    static ThreadUse of(qint64 tid, const QElapsedTimer& clock)
    {
        ThreadUse use;
        use.atNs = clock.nsecsElapsed();
        QFile schedstat(QStringLiteral("/proc/self/task/%1/schedstat").arg(tid));
        if (schedstat.open(QIODevice::ReadOnly))
            use.cpuNs = schedstat.readAll().split(' ').value(0).toLongLong();
        QFile status(QStringLiteral("/proc/self/task/%1/status").arg(tid));
        if (status.open(QIODevice::ReadOnly)) {
            for (const QByteArray& line : status.readAll().split('\n')) {
                if (line.startsWith("voluntary_ctxt_switches:"))
                    use.wakeups = line.mid(line.indexOf(':') + 1).trimmed().toLongLong();
            }
        }
        return use;
    }
};

void reportUse(const char* what, const ThreadUse& from, const ThreadUse& to)
{
    const double seconds = double(to.atNs - from.atNs) / 1e9;
    std::printf("%-13s engine thread %.3f %% of one core, %.1f wakeups/s over %.1f s\n", what,
                100.0 * double(to.cpuNs - from.cpuNs) / 1e9 / seconds, double(to.wakeups - from.wakeups) / seconds,
                seconds);
}

void writeFile(const QString& systemPath, const QByteArray& content)
{
    const QString path = RootPath::resolve(systemPath);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
}
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int seconds = 10;
    const QStringList args = app.arguments();
    const int at = args.indexOf(QStringLiteral("--seconds"));
    if (at > 0 && at + 1 < args.size())
        seconds = qMax(1, args.at(at + 1).toInt());

    QTemporaryDir root;
    RootPath::setRoot(root.path());
    auto platform = std::make_shared<SimPlatformFactory>();
    PlatformFactory::set(platform);
    int exitCode = 0;
    {
        SimPazzikBench bench(platform, SimPazzikScenario());
        writeFile(QStringLiteral("/lib/firmware/m4.bin"), QByteArray("\x00\x80\x00\x20\x01\x81\x7f\x00", 8));
        M4Flasher(SteadyClock::shared()).flashM4(RootPath::resolve(QStringLiteral("/lib/firmware/m4.bin")));
        writeFile(QStringLiteral("/sys/class/gpio/gpio57/value"), "1\n");
        bench.start();

        auto* engine = new TimedWfg;
        PazzikFixedConfig fixed;
        fixed.mainBoardFpgaName = QStringLiteral("Ludran2");
        fixed.mainBoardFpgaNameRev = QStringLiteral("Q");
        engine->configUpdated(PazzikConfig(), fixed);
        engine->startWorker(true);
        ErrorCodeString on;
        QMetaObject::invokeMethod(engine, [&] {
            engine->setCalibration(benchCalibration(), false, eLambda());
        }, Qt::BlockingQueuedConnection);
        QThread::msleep(300); // the start's forced power-off settles
        qint64 tid = 0;
        QMetaObject::invokeMethod(engine, [&] { tid = qint64(::syscall(SYS_gettid)); }, Qt::BlockingQueuedConnection);
        QElapsedTimer wall;
        wall.start();
        engine->take();
        const ThreadUse restStart = ThreadUse::of(tid, wall);
        QThread::sleep(ulong(seconds));
        const ThreadUse restEnd = ThreadUse::of(tid, wall);
        const TimedWfg::Window rest = engine->take();
        WfgSetup setup;
        setup.rmsVa = 120;
        setup.rmsIa = 5;
        QMetaObject::invokeMethod(engine, [&] {
            on = engine->powerOn(setup, AmpXfrmState(true, parallel, parallel, parallel), false, false, false, false,
                                 eLambda());
        }, Qt::BlockingQueuedConnection);
        // The metrology results the feedback watch waits for.
        MetTdResults results;
        results.chanInst.resize(6);
        results.chanInst[0].acRms = 120;
        results.chanInst[3].acRms = 5;
        QTimer feedback;
        QObject::connect(&feedback, &QTimer::timeout, engine, [engine, results] { engine->newMetTdData(results); });
        feedback.start(67);
        ThreadUse onStart;
        QTimer::singleShot(500, &app, [&] {
            engine->take();
            onStart = ThreadUse::of(tid, wall);
        });
        QTimer::singleShot(seconds * 1000 + 500, &app, &QCoreApplication::quit);
        app.exec();
        const TimedWfg::Window w = engine->take();
        const ThreadUse onEnd = ThreadUse::of(tid, wall);
        const double ringMs = 24576.0 / 6.0 / 30720.0 * 1000.0;
        std::printf("at rest       %ld ticks, mean %.1f us, worst %.1f us\n", rest.ticks,
                    rest.ticks ? double(rest.totalNs) / 1e3 / double(rest.ticks) : 0.0, double(rest.worstNs) / 1e3);
        reportUse("at rest", restStart, restEnd);
        std::printf("power-on      %s\n", on.errorCode == 0 ? "accepted" : qPrintable(on.toString()));
        std::printf("tick          %ld ticks, mean %.1f us, worst %.1f us\n", w.ticks,
                    w.ticks ? double(w.totalNs) / 1e3 / double(w.ticks) : 0.0, double(w.worstNs) / 1e3);
        std::printf("worst gap     %.1f ms against the ring's %.1f ms; largest refill %d words\n",
                    double(w.worstGapNs) / 1e6, ringMs, w.largestRefill);
        reportUse("output on", onStart, onEnd);
        std::printf("output off    %ld ticks\n", w.offTicks);
        std::printf("frames played %lld\n", static_cast<long long>(bench.companionCore().wfgFramesPlayed()));
        exitCode = on.errorCode == 0 && w.offTicks == 0 ? 0 : 2;
        ThreadedWorker::destroyAndWait(engine);
    }
    PlatformFactory::set(nullptr);
    RootPath::setRoot(QString());
    return exitCode;
}
