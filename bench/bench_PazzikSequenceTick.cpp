// The meter test board's core tick while a sequence runs, against the
// 66.7 ms between two frequency-domain results: the accuracy test's
// measuring step on a one-socket bench (the only kind that may run one),
// and a drive sequence on three sockets, each tick with its time-domain
// result before it and the whole status broadcast after it. Ticks come at
// the engine's 15 a second while five JSON clients on loopback ask for
// "systemStatus" 15 times a second each.
//
//   bench_PazzikSequenceTick [ticks]     prints p50 and p99 of a tick and
//                                        the status replies the clients read

#include "Common/drivers/RootPath.h"
#include "Common/structs/db/Sequence.h"
#include "Linux/drivers/linuxDrivers/PlatformFactory.h"
#include "Sim/SimGpioLines.h"
#include "Sim/SimPlatformFactory.h"
#include "TimedRounds.h"
#include "sim/SimPazzik.h"
#include "sim/SimPazzikBench.h"
#include "sim/SimPazzikCalibration.h"
#include "sim/SimPazzikSeed.h"
#include "workers/PazzikTestBench.h"
#include "workers/PazzikCore.h"
#include "workers/PazzikMetaTypes.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QUuid>

#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

#include <cstdio>

namespace {
// About 66.67 ms. The tick pacing uses it unrounded, while the pollers' timer cuts it to whole
// milliseconds.
constexpr double resultPeriodMs = 1000.0 / 15;

// Both targets are set whatever the type, so the caller picks a pulse count that suits its test: a
// huge one keeps the accuracy test from finishing during the run.
TestSetup testOf(TestSetup::TestType type, qint32 pulses)
{
    TestSetup setup;
    setup.testType = type;
    setup.wfgSetupName = QStringLiteral("FL");
    setup.mtTag = QStringLiteral("FL");
    setup.mtTargetPulses = pulses;
    setup.mtTargetSeconds = 1e6; // a drive test that lasts the whole run
    return setup;
}

// Five connections on their own thread, each asking for the status every
// 66.7 ms and counting the whole replies (frames end with a NUL).
class StatusPollers : public QObject
{
public:
    static constexpr int clients = 5;

    explicit StatusPollers(quint16 port) : port(port) {}

    // Must run on the thread this object has been moved to, because the sockets and the timer it
    // creates belong to the thread that creates them. Bench therefore invokes it through the
    // poller thread's event loop.
    void begin()
    {
        for (int i = 0; i < clients; ++i) {
            auto* socket = new QTcpSocket(this);
            socket->connectToHost(QHostAddress::LocalHost, port);
            // Each connection has its own buffer for an unfinished reply. The lambda's shared
            // pointer keeps it alive as long as the connection exists.
            auto buffer = std::make_shared<QByteArray>();
            connect(socket, &QTcpSocket::readyRead, this, [this, socket, buffer] {
                *buffer += socket->readAll();
                // One read may bring part of a reply or several at once. With "A\0B\0C" in the
                // buffer the loop takes off A and B, and C stays until its NUL arrives.
                for (int end = buffer->indexOf('\0'); end >= 0; end = buffer->indexOf('\0')) {
                    // Only status replies are counted. Of the others just the first is kept, cut
                    // to 200 bytes, so that a refusal can be printed beside the figures.
                    if (buffer->left(end).contains("\"systemStatus\""))
                        ++replies;
                    else if (firstOther.isEmpty())
                        firstOther = buffer->left(std::min(end, 200));
                    buffer->remove(0, end + 1);
                }
            });
            sockets.push_back(socket);
        }
        auto* timer = new QTimer(this);
        timer->setTimerType(Qt::PreciseTimer);
        connect(timer, &QTimer::timeout, this, [this] {
            for (QTcpSocket* socket : sockets) {
                const QByteArray uuid = QUuid::createUuid().toByteArray(QUuid::WithoutBraces);
                socket->write("{\"command\":\"get\",\"type\":\"systemStatus\",\"uuid\":\"" + uuid + "\"}" + '\0');
            }
        });
        // Truncated to 66 ms, so each client asks slightly more often than 15 times a second.
        timer->start(int(resultPeriodMs));
    }

    std::atomic<int> replies{0};
    QByteArray firstOther;

private:
    quint16 port;
    std::vector<QTcpSocket*> sockets;
};

// Ticks at the engine's pace on the core's thread; only the ticks are timed.
TimedRounds pacedTicks(int ticks, const std::function<void()>& tick)
{
    std::vector<double> us;
    QElapsedTimer clock;
    clock.start();
    // Due times count from the common start, not from the previous tick, so rounding and slow
    // ticks do not add up: ticks 1, 2 and 3 end their periods at 66, 133 and 200 ms. After an
    // overlong tick the next ones follow without a pause until the schedule is met again. The loop
    // itself does not return to the thread's event loop between ticks.
    for (int i = 0; i < ticks; ++i) {
        QElapsedTimer one;
        one.start();
        tick();
        us.push_back(double(one.nsecsElapsed()) / 1e3);
        const qint64 due = qint64((i + 1) * resultPeriodMs);
        if (clock.elapsed() < due)
            QThread::msleep(quint64(due - clock.elapsed()));
    }
    TimedRounds r;
    for (double v : us)
        r.mean += v;
    r.mean /= double(us.size());
    std::sort(us.begin(), us.end());
    r.p50 = us[us.size() / 2];
    // For 450 ticks this is index 445 of the sorted times, for 100 ticks index 99, the slowest.
    // The list must not be empty, which the minimum of 100 ticks in main ensures.
    r.p99 = us[std::min(us.size() - 1, size_t(double(us.size()) * 0.99))];
    return r;
}

class Bench
{
public:
    explicit Bench(int sockets)
    {
        // Set before anything else, so that paths resolved from here on lie in this bench's
        // temporary directory.
        RootPath::setRoot(root.path());
        PlatformFactory::set(platform);
        SimGpioLines::create({PazzikFpga::resetGpio});
        SimPazzikScenario scenario;
        scenario.sockets.resize(sockets);
        SimPazzikSeed::seed(scenario);
        unit = std::make_unique<SimPazzik>(platform);
        unit->bench().setScenario(scenario);
        PazzikCore::Options options;
        // No fixed port: the one actually in use is read back from the core once it has started,
        // and handed to the pollers.
        options.jsonPort = 0;
        options.metTimeoutMs = 3600000;
        // The core is destroyed at the end of each bench while the process goes on to the next
        // one.
        options.quitWhenDestroyed = false;
        options.ownsWorkers = false;
        core = new PazzikCore(PazzikCore::Parts(), options);
        // A direct connection runs the copy on the emitting thread, within the broadcast, so its
        // cost counts in the tick. A queued one would wait for the main thread's event loop, which
        // main never enters.
        QObject::connect(core, &PazzikCore::systemStatusChanged, &window,
                         [this](const PazzikStatus& s) { copy = s; }, Qt::DirectConnection);
        MetCalibration cal = SimPazzikCalibration::unitCalibration();
        cal.model = SimPazzikSeed::calibrationModel;
        cal.serialNo = SimPazzikSeed::unitSerial;
        cal.calDate = QDateTime::currentDateTime();
        unit->attachCore(core);
        // Queued, so it is handled by the event loop of the core's thread. The calibration is
        // captured by value because the call may run after this constructor's local is gone.
        QMetaObject::invokeMethod(core, [this, cal] { core->newMetEngineCal(cal); }, Qt::QueuedConnection);
        started = core->startWorkerBlocking().errorCode == ERR_NONE;
        pollers = new StatusPollers(core->jsonServerPort());
        // The pollers have no parent, since an object with a parent cannot be moved to another
        // thread.
        pollers->moveToThread(&pollerThread);
        pollerThread.start();
        QMetaObject::invokeMethod(pollers, [this] { pollers->begin(); }, Qt::BlockingQueuedConnection);
    }
    ~Bench()
    {
        // The pollers, with their sockets and timer, are deleted on their own thread. This must
        // come before quit(), as the blocking call needs that thread's loop to be running.
        QMetaObject::invokeMethod(pollers, [this] { delete pollers; }, Qt::BlockingQueuedConnection);
        pollerThread.quit();
        pollerThread.wait();
        // Fetched first, because the core can no longer be asked for its thread once it is
        // deleted.
        QThread* thread = core->thread();
        QMetaObject::invokeMethod(core, [c = core] { delete c; }, Qt::BlockingQueuedConnection);
        thread->quit();
        thread->wait(5000);
        unit.reset();
        PlatformFactory::set(nullptr);
    }

    // On the core's thread, as the engine's results arrive there.
    template<typename Job>
    void onCore(Job job)
    {
        // Blocks until the job is done, so jobs may capture the caller's locals by reference.
        // Calling it from the core's own thread would deadlock.
        QMetaObject::invokeMethod(core, job, Qt::BlockingQueuedConnection);
    }

    bool startSequence(const Sequence& sequence)
    {
        bool running = false;
        // The mode is read back in the same job that asks for the sequence, so no other event
        // queued to the core's thread is handled in between.
        onCore([&] {
            core->newFdMeasurement(MetFdResults());
            core->gotoSequenceMode(sequence, {});
            running = core->currentStatus().operatingMode == PazzikStatus::PZ_MODE_SEQUENCE;
        });
        if (!running)
            std::printf("the sequence did not start\n");
        return running;
    }

    QTemporaryDir root;
    std::shared_ptr<SimPlatformFactory> platform = std::make_shared<SimPlatformFactory>();
    std::unique_ptr<SimPazzik> unit;
    PazzikCore* core = nullptr;
    // Only the context object of the status connection; nothing is shown.
    QObject window;
    PazzikStatus copy;
    bool started = false;
    QThread pollerThread;
    StatusPollers* pollers = nullptr;
};

// Ticks until the runner measures, then times `ticks` ticks of an
// acquisition that counts a pulse every fourth result.
void accuracyOnOneSocket(int ticks)
{
    Bench bench(1);
    Sequence sequence;
    sequence.sequenceName = QStringLiteral("bench");
    sequence.deviceType = Sequence::PAZZIK_SERIES_PARALLEL;
    sequence.setups = {testOf(TestSetup::MeterAccuracy, 1000000)};
    if (!bench.started || !bench.startSequence(sequence))
        return;
    MetTdResults td;
    td.acquiring = true;
    td.chanSum.resize(6);
    td.powerSum[0].realEnergy = 1;
    td.powerSum[0].seconds = 1;
    td.powerSum[0].numTds = 60;
    td.powerSum[0].pulses = 0;
    bench.onCore([&] {
        // Not paced, and given up after 200 passes. The state reached is printed as the step,
        // which tells whether the timed ticks really ran in state 4.
        for (int i = 0; i < 200 && bench.core->testBench().subState() != 4; ++i) {
            bench.core->newTdMeasurement(td);
            bench.core->newFdMeasurement(MetFdResults());
        }
    });
    const int step = bench.core->testBench().subState();
    TimedRounds tick;
    int n = 0;
    bench.onCore([&] {
        tick = pacedTicks(ticks, [&] {
            // Ticks 1 to 3 report 0 pulses, tick 4 reports 1 and tick 450 reports 112, far below
            // the target of 1,000,000, so the test goes on measuring.
            td.powerSum[0].pulses = ++n / 4;
            td.powerSum[0].seconds = n / 15.0;
            bench.core->newTdMeasurement(td);
            bench.core->newFdMeasurement(MetFdResults());
        });
    });
    // The reply count starts with the pollers in Bench's constructor, so it also covers the time
    // before the timed ticks.
    std::printf("accuracy test measuring (step %d), 1 socket, %d ticks: p50 %.1f us, p99 %.1f us (period %.1f ms); "
                "%d status replies to %d clients\n",
                step, ticks, tick.p50, tick.p99, resultPeriodMs, bench.pollers->replies.load(), StatusPollers::clients);
    if (!bench.pollers->firstOther.isEmpty())
        std::printf("another reply: %s\n", bench.pollers->firstOther.constData());
}

void driveOnThreeSockets(int ticks)
{
    Bench bench(3);
    Sequence sequence;
    sequence.sequenceName = QStringLiteral("bench");
    sequence.deviceType = Sequence::PAZZIK_SERIES_PARALLEL;
    sequence.setups = {testOf(TestSetup::MeterDrive, 1)};
    if (!bench.started || !bench.startSequence(sequence))
        return;
    MetTdResults td;
    td.chanSum.resize(6);
    TimedRounds tick;
    int n = 0;
    bench.onCore([&] {
        tick = pacedTicks(ticks, [&] {
            // After 450 ticks this stands at 30 s, against a target of 1e6 s. Unlike the accuracy
            // test there is no untimed run-up: the first tick after the start is already timed.
            td.powerSum[0].seconds = ++n / 15.0;
            bench.core->newTdMeasurement(td);
            bench.core->newFdMeasurement(MetFdResults());
        });
    });
    std::printf("drive test, 3 sockets, %d ticks: p50 %.1f us, p99 %.1f us (period %.1f ms); %d status replies to %d "
                "clients\n",
                ticks, tick.p50, tick.p99, resultPeriodMs, bench.pollers->replies.load(), StatusPollers::clients);
}
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    PazzikMetaTypes::registerAll();
    // The default of 450 ticks takes about 30 s per test. An argument below 100, or one that is
    // not a number, gives 100.
    const int ticks = argc > 1 ? std::max(100, atoi(argv[1])) : 450;
    // One after the other, as each Bench sets the process-wide root path and platform; the first
    // is torn down before the second is built.
    accuracyOnOneSocket(ticks);
    driveOnThreeSockets(ticks);
    return 0;
}
