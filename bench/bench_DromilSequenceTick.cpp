// The charger tester's core tick in the middle of a load test on a CCS1 AC
// port: a time-domain and a frequency-domain result taken, the load test's
// monitoring step run (statistics, energy, the counted time), and the whole
// status, 50 results of the sequence held in it, copied out to the window
// and to the JSON connections' shared copy. Timed on the core's own thread
// against the 66.7 ms between two results. The workers are stand-ins that
// answer at once, so only the core's own work is timed.
//
//   bench_DromilSequenceTick [ticks]     prints p50, p99 and the worst tick

#include "Common/drivers/RootPath.h"
#include "Linux/drivers/linuxDrivers/PlatformFactory.h"
#include "Sim/SimGpioLines.h"
#include "Sim/SimPlatformFactory.h"
#include "TimedRounds.h"
#include "workers/DromilCore.h"
#include "workers/DromilMetaTypes.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <cstdlib>

namespace {
constexpr double resultPeriodMs = 1000.0 / 15;
constexpr int heldResults = 50;

void writeUnder(const QString& path, const QByteArray& data)
{
    const QString file = RootPath::resolve(path);
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile out(file);
    if (out.open(QIODevice::WriteOnly))
        out.write(data);
}

void onCore(DromilCore* core, const std::function<void()>& job)
{
    QMetaObject::invokeMethod(core, job, Qt::BlockingQueuedConnection);
}

// Fifty runs of the first test skipped at once put fifty results in the
// sequence; the second test charges for far longer than the bench runs.
Sequence fiftyThenOneLong()
{
    TestSetup skipped;
    skipped.testType = TestSetup::EvseSimulation;
    skipped.evseSimTestName = QStringLiteral("FL");
    skipped.evseSimTargetCurrent = -100;
    skipped.evseSimTargetSeconds = 20;
    skipped.testIterations = heldResults;
    TestSetup charging = skipped;
    charging.evseSimTargetSeconds = 1e6;
    charging.testIterations = 1;
    Sequence sequence;
    sequence.sequenceName = QStringLiteral("Bench");
    sequence.deviceType = Sequence::FEXO1;
    sequence.service = QStringLiteral("AC");
    sequence.setups << skipped << charging;
    return sequence;
}

// What the engine gives each 66.7 ms on a 240 V, 32 A charge.
struct ChargeResults
{
    MetTdResults td;
    MetFdResults fd;
    double seconds = 0;

    void next()
    {
        seconds += resultPeriodMs / 1000;
        I_MetTdPower* const pairs[] = {&td.powerInst[0], &td.powerAvg[0]};
        for (I_MetTdPower* pair : pairs) {
            pair->vAcRms = 240;
            pair->iAcRms = 32;
            pair->realPower = 7680;
            pair->trueRealPower = 7680;
            pair->pf = 1;
        }
        td.powerSum[0].seconds = seconds;
        td.powerSum[0].realEnergy = 7680 * seconds / 3600;
        td.powerSum[0].trueRealEnergy = td.powerSum[0].realEnergy;
    }
};

// Stand-ins for the serial and charger workers: each request is answered at
// once and the worker's status follows it.
void standInWorkers(DromilCore* core)
{
    auto perif = std::make_shared<SerialComPerifStatus>();
    perif->connectedDevice = SerialComPerifStatus::PERIF_DORNEL7_CONNECTED;
    perif->perifState = SerialComPerifStatus::PERIF_MONITORING;
    auto ccm = std::make_shared<ChargerControllerStatus>();
    SerialComGfciStatus gfci;
    gfci.gfciState = SerialComGfciStatus::GFCI_MONITORING_STATE;
    core->newScmGfciStatus(gfci);
    core->newScmPerifStatus(*perif);
    QObject::connect(core, &DromilCore::perifInitReq, core, [core, perif](PortType::PORT_TYPE, const eLambda& done) {
        perif->perifState = SerialComPerifStatus::PERIF_WAIT_FOR_TEST_TO_FINISH;
        core->newScmPerifStatus(*perif);
        done(ErrorCodeString());
    }, Qt::DirectConnection);
    QObject::connect(core, &DromilCore::perifStopReq, core, [core, perif](const eLambda& done) {
        perif->perifState = SerialComPerifStatus::PERIF_MONITORING;
        core->newScmPerifStatus(*perif);
        done(ErrorCodeString());
    }, Qt::DirectConnection);
    QObject::connect(core, &DromilCore::ccmStartTestReq, core,
                     [core, ccm](const ChargeParameter& param, const eLambda& done) {
        ccm->chargeParam = param;
        ccm->ccmState = ChargerControllerStatus::CCS1_AC_EVSE_CHARGING;
        ccm->actualTestCurrent = 32;
        core->newCcmStatus(*ccm);
        done(ErrorCodeString());
    }, Qt::DirectConnection);
    QObject::connect(core, &DromilCore::ccmStopTestReq, core, [core, ccm](const eLambda& done) {
        ccm->ccmState = ChargerControllerStatus::IDLE;
        core->newCcmStatus(*ccm);
        done(ErrorCodeString());
    }, Qt::DirectConnection);
}

class Window : public QObject
{
public:
    DromilStatus copy;
};

int fail(const char* why)
{
    std::fprintf(stderr, "bench_DromilSequenceTick: %s\n", why);
    return 1;
}
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int ticks = argc > 1 ? std::max(100, atoi(argv[1])) : 3000;
    DromilMetaTypes::registerAll();
    QTemporaryDir root;
    RootPath::setRoot(root.path());
    auto platform = std::make_shared<SimPlatformFactory>();
    PlatformFactory::set(platform);
    SimGpioLines::create({11, 108, 43, 44, 53, 111});
    writeUnder(QStringLiteral("/home/root//Dromil//config.json"),
               R"({"mainBoardPN": "846-0540-0100-0C00", "availableChargerTypes": ["CCS1_AC"]})");
    writeUnder(QStringLiteral("/home/root//Dromil/MET_Calibration_CCS1.json"), "{}");

    DromilCore::Options options;
    options.jsonPort = 0;
    options.metTimeoutMs = 3600000;
    options.quitWhenDestroyed = false;
    options.ownsWorkers = false;
    auto* core = new DromilCore(DromilCore::Parts(), options);
    Window window;
    QObject::connect(core, &DromilCore::systemStatusChanged, &window,
                     [&window](const DromilStatus& s) { window.copy = s; }, Qt::DirectConnection);
    if (core->startWorkerBlocking().errorCode != ERR_NONE)
        return fail("the core did not start");

    ChargeResults results;
    onCore(core, [&] {
        standInWorkers(core);
        core->gotoSequenceMode(fiftyThenOneLong(), eLambda());
        core->skipCurrentTest(eLambda());
        for (int i = 0; i < 20 && core->currentStatus().userInputState != DromilStatus::EV_WAIT_PAUSED; ++i)
            core->missingFdSignal();
        core->userInputContinue(eLambda());
        // The line is dead until the charge starts: the start checks pass.
        for (int i = 0; i < 10; ++i)
            core->missingFdSignal();
        for (int i = 0; i < 40 && core->currentStatus().activeTestResult.seconds <= 0; ++i) {
            results.next();
            core->newTdMeasurement(results.td);
            core->newFdMeasurement(results.fd);
        }
    });
    const DromilStatus before = window.copy;
    if (before.evseSequenceResult.results.size() != heldResults || before.activeTestResult.seconds <= 0
        || before.userInputState != DromilStatus::EV_WAIT_NONE) {
        std::fprintf(stderr, "%d results, %.1f s counted, wait state %d \"%s\", \"%s\"\n",
                     int(before.evseSequenceResult.results.size()), before.activeTestResult.seconds,
                     int(before.userInputState), qPrintable(before.userInputStateMsg),
                     qPrintable(before.activeTestResult.testStatus));
        return fail("the load test is not counting with fifty results held");
    }

    TimedRounds tick;
    onCore(core, [&] {
        tick = TimedRounds::of(ticks, [&] {
            results.next();
            core->newTdMeasurement(results.td);
            core->newFdMeasurement(results.fd);
        });
    });
    const DromilStatus after = window.copy;
    if (after.evseSequenceResult.results.size() != heldResults || after.activeTestResult.seconds <= before.activeTestResult.seconds)
        return fail("the load test did not go on counting while timed");
    std::printf("core tick in a load test, %d results held, status copied out, %d ticks: "
                "p50 %.1f us, p99 %.1f us, mean %.1f us (period %.1f ms)\n",
                heldResults, ticks, tick.p50, tick.p99, tick.mean, resultPeriodMs);

    QThread* thread = core->thread();
    onCore(core, [core] { delete core; });
    thread->quit();
    thread->wait(5000);
    PlatformFactory::set(nullptr);
    return 0;
}
