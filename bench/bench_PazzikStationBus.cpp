// A station's serial bus at line pace: the bus worker on the simulated bus
// (115200 baud, ten bits a byte: 11,520 bytes a second) with the unit
// monitor's polls at their rates (each socket module every 100 ms, the
// transformer board every 500 ms, the generator unit every 200 ms, one
// request in flight each), the metrology feedback of every result (time and
// frequency domain, 15 a second at 60 Hz) and a module power-on (normal
// mode, alternating forms) every second.
//
//   bench_PazzikStationBus [--seconds N]
//
// Reports the share of the line's bytes the traffic takes, and the mean and
// worst time from a power-on request to its answer.

#include "sim/SimLudran3Commands.h"
#include "sim/SimPazzikBoards.h"
#include "workers/SerialComm.h"

#include "Common/drivers/RootPath.h"
#include "Projects/Pazzik/WireBody.h"
#include "Sim/SimMcBus.h"
#include "drivers/deviceDrivers/OLD_PZ_Version.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
// Asks the worker as the core and the monitor do: through queued signals.
class Station : public QObject
{
    Q_OBJECT
public:
    // The reply lambdas write the pending flags, counters and latencies while the timers read
    // them, with no lock, so both have to run on this object's thread.
    explicit Station(SerialComm* worker)
    {
        connect(this, &Station::vrmStatus, worker, &SerialComm::getVrmStatus);
        connect(this, &Station::xfrmStatus, worker, &SerialComm::getXfrmCtrlBrdStatus);
        connect(this, &Station::unitStatus, worker, &SerialComm::ludran3GetSystemStatus);
        connect(this, &Station::tdFeedback, worker, &SerialComm::ludran3WfgNewMetTdData);
        connect(this, &Station::fdFeedback, worker, &SerialComm::ludran3WfgNewMetFdData);
        connect(this, &Station::normalMode, worker, &SerialComm::setMcDevicesNormalMode);
    }

    // Only sets up timers: nothing is sent until the event loop runs, and each kind of request
    // first goes out one full interval after this call.
    void start()
    {
        every(100, [this] {
            // Each socket has its own flag, so a slow module skips only its own polls while the
            // other two keep their rate.
            for (quint8 socket = 0; socket < 3; ++socket)
                if (!vrmPending[socket]) {
                    // Set before the emit: were the answer to come back within the emit itself,
                    // setting it afterwards would leave the flag true and end this socket's polls.
                    vrmPending[socket] = true;
                    emit vrmStatus(socket, [this, socket](ErrorCodeString e, VrmStatus) {
                        vrmPending[socket] = false;
                        failures += e.errorCode != 0;
                    });
                }
        });
        every(500, [this] {
            if (!xfrmPending) {
                xfrmPending = true;
                emit xfrmStatus([this](ErrorCodeString e, XfrmStatus) {
                    xfrmPending = false;
                    failures += e.errorCode != 0;
                });
            }
        });
        every(200, [this] {
            if (!unitPending) {
                unitPending = true;
                emit unitStatus([this](ErrorCodeString e, PazzikStatus) {
                    unitPending = false;
                    failures += e.errorCode != 0;
                });
            }
        });
        // 1000 / 67 gives about 14.9 rounds a second. No pending flag holds these back, so they go
        // out even when earlier ones are unanswered, and with an empty lambda their results are
        // not counted in failures.
        every(67, [this] {
            emit tdFeedback(results<MetTdResults>(), eLambda());
            emit fdFeedback(results<MetFdResults>(), eLambda());
        });
        every(1000, [this] {
            // A power-on still unanswered after a second drops this tick, so a slow bus gives
            // fewer requests rather than overlapping ones.
            if (powerOnPending)
                return;
            powerOnPending = true;
            // The count rises only for requests really sent, so the forms strictly alternate: 1
            // gives form 9, 2 gives form 12, 3 gives 9 again.
            const quint8 form = (++powerOns % 2) ? 9 : 12;
            const currentModeFlags normal(currentNormal, currentNormal, currentNormal);
            // On the heap because it must outlive this tick; the answer's lambda reads it and then
            // deletes it.
            QElapsedTimer* timer = new QElapsedTimer;
            timer->start();
            emit normalMode(form, normal, normal, AmpXfrmState(true, series, series, series),
                            AuxXfrmState(auxXformSourceNone, 0, 0), [this, timer](ErrorCodeString e) {
                                // Runs from just before the emit to the answer's delivery here, so
                                // it includes any wait behind polls and feedback as well as the
                                // exchange.
                                latenciesMs.push_back(double(timer->nsecsElapsed()) / 1e6);
                                delete timer;
                                powerOnPending = false;
                                failures += e.errorCode != 0;
                            });
        });
    }

    std::vector<double> latenciesMs;
    int failures = 0;

signals:
    // Across threads Qt copies the arguments into the queued call, so the emits above can pass
    // temporaries by reference.
    void vrmStatus(quint8 addr, const eVrmStatusLambda& retLambda);
    void xfrmStatus(const eXfrmCtrlBrdStatusLambda& retLambda);
    void unitStatus(const ePazzikStatusLambda& retLambda);
    void tdFeedback(const MetTdResults& results, const eLambda& retLambda);
    void fdFeedback(const MetFdResults& results, const eLambda& retLambda);
    void normalMode(quint8 form, const currentModeFlags& iModeTop, const currentModeFlags& iModeBottom,
                    const AmpXfrmState& ampXfrmState, const AuxXfrmState& auxXfrmState, const eLambda& retLambda);

private:
    // Serves both the time and the frequency domain type, as each has a chanInst list; the six
    // channels keep their default values.
    template <typename R>
    static R results()
    {
        R r;
        r.chanInst.resize(6);
        return r;
    }
    // The timers are children of the station and stop with it. Precise timers are asked for
    // because Qt's default coarse ones may stray by about 5 % of the interval, which would shift
    // the load.
    template <typename F>
    void every(int ms, F action)
    {
        auto* timer = new QTimer(this);
        timer->setTimerType(Qt::PreciseTimer);
        connect(timer, &QTimer::timeout, this, action);
        timer->start(ms);
    }

    bool vrmPending[3] = {false, false, false};
    bool xfrmPending = false;
    bool unitPending = false;
    bool powerOnPending = false;
    int powerOns = 0;
};

// Used twice in main, as the unit's scripted configuration reply and as the worker's own
// configuration, so that the two agree.
PazzikFixedConfig stationConfig()
{
    PazzikFixedConfig fixed;
    fixed.mainBoardFpgaName = QStringLiteral("Ludran4");
    fixed.numExpectedSockets = 3;
    fixed.hasXfrmBoard = true;
    fixed.hasLudran3Board = true;
    // The same 3.1.8 that main scripts as the unit's version reply; change both together.
    fixed.ludran3BoardSoftwareRev = Version(3, 1, 8, 'r');
    fixed.auxSource = auxXformSourceAuto;
    fixed.applicableMeterForms = {9, 12};
    return fixed;
}
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    int seconds = 10;
    const QStringList args = app.arguments();
    const int at = args.indexOf(QStringLiteral("--seconds"));
    // A trailing --seconds without a value keeps the default of 10, while a value that is no
    // number reads as 0 and is raised to 1.
    if (at > 0 && at + 1 < args.size())
        seconds = qMax(1, args.at(at + 1).toInt());

    QTemporaryDir root;
    // Set before the boards and the worker exist, so that paths resolved through RootPath fall in
    // the temporary directory.
    RootPath::setRoot(root.path());
    int exitCode = 0;
    {
        SimPazzikBoards::Layout layout;
        // Leaves sockets 0 to 2, matching numExpectedSockets and the station's poll loop.
        layout.sockets[3] = SimPazzikBoards::NoSocket;
        SimPazzikBoards boards(layout);
        if (!boards.start()) {
            std::fprintf(stderr, "the simulated bus did not start\n");
            return 1;
        }
        // The unit answers as current software does: its status as JSON.
        boards.unitModel()->script(185, SimMcAnswer::withReply(WireBody::bytes(OLD_PZ_Version(3, 1, 8))));
        boards.unitModel()->script(
            9, SimMcAnswer::withReply(QJsonDocument(PazzikStatus().toJsonObj()).toJson(QJsonDocument::Compact)));
        boards.unitModel()->script(
            8, SimMcAnswer::withReply(QJsonDocument(stationConfig().toJsonObj()).toJson(QJsonDocument::Compact)));

        auto* worker = new SerialComm();
        // A direct call from this thread, so it comes before startWorker.
        worker->configUpdated(PazzikConfig(), stationConfig());
        worker->startWorker(true);
        Station station(worker);
        // Taken after the worker's start, so bytes carried earlier stay out of the line's share.
        const qint64 before = boards.bus().bytesCarried();
        QElapsedTimer elapsed;
        elapsed.start();
        station.start();
        // Answers not delivered by the time the loop ends count neither as latencies nor as
        // failures.
        QTimer::singleShot(seconds * 1000, &app, &QCoreApplication::quit);
        app.exec();
        // The measured time, not the requested seconds, since the quit can come late.
        const double lineSeconds = double(elapsed.nsecsElapsed()) / 1e9;
        const qint64 bytes = boards.bus().bytesCarried() - before;
        std::vector<double> latencies = station.latenciesMs;
        std::sort(latencies.begin(), latencies.end());
        double mean = 0;
        // With no answers the loop is skipped, so the mean stays 0 and nothing is divided by zero.
        for (double ms : latencies)
            mean += ms / double(latencies.size());
        // For example, 57,600 bytes in 10 s against 115,200 possible prints 50.0 %.
        std::printf("line use      %.1f %% of %d bytes/s (%lld bytes in %.1f s)\n",
                    100.0 * double(bytes) / (11520.0 * lineSeconds), 11520, static_cast<long long>(bytes),
                    lineSeconds);
        std::printf("power-on      %zu requests, mean %.1f ms, worst %.1f ms\n", latencies.size(), mean,
                    latencies.empty() ? 0.0 : latencies.back());
        std::printf("failed        %d requests\n", station.failures);
        exitCode = station.failures == 0 ? 0 : 2;
        // The worker goes first, while the station its reply lambdas point to and the boards it
        // talks to still exist; both are destroyed at the end of this block.
        ThreadedWorker::destroyAndWait(worker);
    }
    RootPath::setRoot(QString());
    return exitCode;
}

#include "bench_PazzikStationBus.moc"
