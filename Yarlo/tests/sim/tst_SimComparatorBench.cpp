#include "drivers/deviceDrivers/RelayBoardController.h"
#include "helpers/TestRegistry.h"
#include "workers/BoraltFaultCheck.h"

#include "helpers/BenchRun.h"
#include "helpers/LogCapture.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLoggingCategory>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <cmath>
#include <memory>

Q_DECLARE_METATYPE(SimBenchScenario)

namespace {
SimBenchScenario at(SimBenchScenario scenario, double frequency)
{
    scenario.frequency = frequency;
    return scenario;
}
}

class tst_SimComparatorBench : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void consoleReportsTheScenario_data();
    void consoleReportsTheScenario();
    void relaysChangeWhatTheInputsCarry_data();
    void relaysChangeWhatTheInputsCarry();
    void harmonicsAndNoise();
    void scenarioChangedWhileRunning();
    void converterClockFollowsTheLine();
    void resultsFollowTheLine_data();
    void resultsFollowTheLine();
    void reversedTutSaturatesTheErrorChannel();
    void restartedConvertersCarryTheBenchAtOnce();
    void linesArePolled();
    void idleBenchWakesRarely();
    void simulatorOnItsOwnThread();
    void scenarioFromAFile();

private:
    std::unique_ptr<BenchRun> run;
};

void tst_SimComparatorBench::initTestCase()
{
    QLoggingCategory::setFilterRules(QStringLiteral("default.info=false"));
}

void tst_SimComparatorBench::init()
{
    run = std::make_unique<BenchRun>();
}

void tst_SimComparatorBench::cleanup()
{
    run.reset();
}

void tst_SimComparatorBench::consoleReportsTheScenario_data()
{
    QTest::addColumn<SimBenchScenario>("scenario");
    const SimBenchScenario ct = SimBenchScenario::currentTransformer();
    const SimBenchScenario vt = SimBenchScenario::voltageTransformer();
    QTest::newRow("CT 60 Hz") << at(ct, 60);
    QTest::newRow("CT 50 Hz") << at(ct, 50);
    QTest::newRow("VT 60 Hz") << at(vt, 60);
    QTest::newRow("VT 50 Hz") << at(vt, 50);
}

void tst_SimComparatorBench::consoleReportsTheScenario()
{
    QFETCH(SimBenchScenario, scenario);
    run->startConsole(scenario);
    const YarloModel model(scenario.model);
    const auto readings = run->settledReadings(model);
    QVERIFY(readings.size() >= 5);
    for (const BenchRun::Reading& r : readings) {
        QVERIFY(qAbs(r.boralt.rcfMeasured - scenario.rcf) < 1e-5);
        QVERIFY(qAbs(BenchRun::wrap180(r.boralt.phaseErrMeasured) * 60 - scenario.phaseMinutes) < 0.05);
        QVERIFY(qAbs(r.boralt.rcfComputed - scenario.rcf) < 1e-5);
        QVERIFY(qAbs(r.boralt.phaseErrComputed * 60 - scenario.phaseMinutes) < 0.05);
    }
}

namespace {
enum Switching { Normal, OneAmpReference, RatioMismatch, ExternalCalibration, Demagnetising };
}

void tst_SimComparatorBench::relaysChangeWhatTheInputsCarry_data()
{
    QTest::addColumn<SimBenchScenario>("scenario");
    QTest::addColumn<int>("switching");
    QTest::addColumn<double>("rcfRead");  // what the console reads as RCF
    QTest::addColumn<double>("rmsRef");   // the reference input's RMS
    QTest::addColumn<double>("impedance"); // the burden it sees

    SimBenchScenario oneAmp = SimBenchScenario::currentTransformer();
    oneAmp.ratedSecondary = 1;
    oneAmp.secondary = 1;
    QTest::newRow("1 A CT on the 5 A reference") << oneAmp << int(Normal) << 5 * 1.001 << 5.0 << 0.5;
    QTest::newRow("1 A CT on the 1 A tap") << oneAmp << int(OneAmpReference) << 1.001 << 1.0 << 0.5;

    SimBenchScenario vt115 = SimBenchScenario::voltageTransformer();
    vt115.ratedSecondary = 115;
    vt115.secondary = 110;
    const double refNormal = 14400 * 110 / 115.0 * 120 / 14400;
    QTest::newRow("115 V VT on the 120 V reference")
        << vt115 << int(Normal) << 120 / 115.0 * 0.9985 << refNormal << 144.0;
    QTest::newRow("115 V VT through the mismatch divider") << vt115 << int(RatioMismatch) << 0.9985 << 110.0 << 144.0;

    SimBenchScenario a1x = SimBenchScenario::currentTransformer();
    a1x.model = "Boralt-A1X";
    QTest::newRow("demagnetising resistor in the secondary") << a1x << int(Demagnetising) << 1.001 << 5.0 << 10.5;
    QTest::newRow("calibration terminals left open")
        << SimBenchScenario::currentTransformer() << int(ExternalCalibration) << -1.0 << 0.0 << -1.0;
}

void tst_SimComparatorBench::relaysChangeWhatTheInputsCarry()
{
    QFETCH(SimBenchScenario, scenario);
    QFETCH(int, switching);
    QFETCH(double, rcfRead);
    QFETCH(double, rmsRef);
    QFETCH(double, impedance);

    const YarloModel model(scenario.model);
    RelayBoardController relays(model.borxType());
    GPIO ratioMismatchPin(141);
    switch (switching) {
    case OneAmpReference:
        relays.setRelayBoard(YRL_RELAY_BOARD_1A_REF);
        break;
    case RatioMismatch:
        relays.setRelayBoard(YRL_RELAY_RATIO_MISMATCH);
        break;
    case ExternalCalibration:
        relays.setRelayBoard(YRL_RELAY_BOARD_CAL);
        break;
    case Demagnetising:
        ratioMismatchPin.setDirection(GPIO_OUT);
        ratioMismatchPin.setValue(GPIO_HIGH);
        break;
    default:
        break;
    }
    run->startConsole(scenario);
    const auto readings = run->settledReadings(model, 300);
    QVERIFY(!readings.empty());
    const BenchRun::Reading& r = readings.back();
    QVERIFY2(qAbs(r.boralt.rmsRef - rmsRef) < 1e-5 * qMax(1.0, rmsRef), qPrintable(QString::number(r.boralt.rmsRef)));
    if (rcfRead > 0)
        QVERIFY2(qAbs(r.boralt.rcfMeasured / rcfRead - 1) < 1e-5, qPrintable(QString::number(r.boralt.rcfMeasured)));
    if (impedance > 0)
        QVERIFY2(qAbs(r.burden.impedance / impedance - 1) < 1e-5, qPrintable(QString::number(r.burden.impedance)));
}

void tst_SimComparatorBench::harmonicsAndNoise()
{
    SimBenchScenario scenario = SimBenchScenario::currentTransformer();
    scenario.harmonics = {{3, 5, 30}, {5, 2, -60}};
    scenario.noise = 20;
    scenario.burdenInductance = 0.4 / (2 * M_PI * 60); // 0.4 ohm at 60 Hz
    run->startConsole(scenario);
    const auto readings = run->settledReadings(YarloModel(scenario.model));
    QVERIFY(!readings.empty());
    const MetFdResults& last = run->results.back();
    QVERIFY(qAbs(last.chanInst[3].thd - std::hypot(0.05, 0.02)) < 1e-4);
    for (const BenchRun::Reading& r : readings) {
        QVERIFY(qAbs(r.boralt.rcfMeasured - scenario.rcf) < 1e-5);
        QVERIFY(qAbs(BenchRun::wrap180(r.boralt.phaseErrMeasured) * 60 - scenario.phaseMinutes) < 0.05);
        QVERIFY(qAbs(r.burden.impedance - std::hypot(0.5, 0.4)) < 1e-4);
        QVERIFY(qAbs(r.burden.impedancePhase - std::atan2(0.4, 0.5) * 180 / M_PI) < 0.01);
    }
}

void tst_SimComparatorBench::scenarioChangedWhileRunning()
{
    run->startConsole(SimBenchScenario::currentTransformer());
    run->settledReadings(YarloModel(QStringLiteral("Boralt-A1")), 200);

    SimBenchScenario changed = SimBenchScenario::currentTransformer();
    changed.rcf = 0.9975;
    changed.phaseMinutes = -7.5;
    changed.secondary = 2.5;
    QCOMPARE(run->bench->setScenario(changed), ErrorCodeString());
    const auto readings = run->settledReadings(YarloModel(QStringLiteral("Boralt-A1")), 300);
    QVERIFY(!readings.empty());
    for (const BenchRun::Reading& r : readings) {
        QVERIFY(qAbs(r.boralt.rcfMeasured - 0.9975) < 1e-5);
        QVERIFY(qAbs(BenchRun::wrap180(r.boralt.phaseErrMeasured) * 60 + 7.5) < 0.05);
        QVERIFY(qAbs(r.boralt.rmsRef - 2.5) < 1e-5);
    }

    SimBenchScenario broken = changed;
    broken.rcf = -1;
    QCOMPARE(run->bench->setScenario(broken).errorCode, qint32(ERR_BAD_DATA));
    QCOMPARE(run->bench->scenario(), changed);
}

void tst_SimComparatorBench::converterClockFollowsTheLine()
{
    // A 50 Hz acquisition stays clocked for 50 Hz when the converters
    // restart on a mode change or a threshold crossing.
    const SimBenchScenario scenario = at(SimBenchScenario::currentTransformer(), 50);
    run->startConsole(scenario);
    QVERIFY(!run->bench->clockMismatch());
    run->engine->setAdcEnabled(true);
    run->bench->update();
    QVERIFY(!run->bench->clockMismatch());
    const auto readings = run->settledReadings(YarloModel(scenario.model), 200);
    QVERIFY(!readings.empty());
    QVERIFY(qAbs(readings.back().boralt.rcfMeasured - scenario.rcf) < 1e-5);

    // The bench notices converters clocked for another line, once.
    LogCapture log;
    YarloFpga(std::make_shared<SimClock>()).setMclk(60, 256, YarloFpga::dec_256);
    run->bench->update();
    run->bench->update();
    QVERIFY(run->bench->clockMismatch());
    QCOMPARE(log.count("Converters clocked for", QtWarningMsg), 1);
}

void tst_SimComparatorBench::resultsFollowTheLine_data()
{
    QTest::addColumn<double>("frequency");
    QTest::newRow("60 Hz") << 60.0;
    QTest::newRow("50 Hz") << 50.0;
}

void tst_SimComparatorBench::resultsFollowTheLine()
{
    // 256 samples a cycle of the line, a result every four cycles: 15360
    // samples and 15 results a second at 60 Hz, 12800 and 12.5 at 50 Hz.
    QFETCH(double, frequency);
    run->startConsole(at(SimBenchScenario::currentTransformer(), frequency));
    run->run(200);
    const qint64 samplesBefore = run->simulator->samplesWritten();
    run->results.clear();
    run->run(4000);
    const double samplesPerSecond = double(run->simulator->samplesWritten() - samplesBefore) / 4;
    QVERIFY2(qAbs(samplesPerSecond - 256 * frequency) <= 2, qPrintable(QString::number(samplesPerSecond)));
    QVERIFY2(qAbs(double(run->results.size()) - frequency) <= 1, qPrintable(QString::number(run->results.size())));
}

void tst_SimComparatorBench::reversedTutSaturatesTheErrorChannel()
{
    // TUT minus reference is 9.995 A on an input of 4 A peak: the converter
    // saturates, and what it reads is still far above the 2 A limit.
    SimBenchScenario reversed = SimBenchScenario::currentTransformer();
    reversed.phaseMinutes = 10800;
    run->startConsole(reversed);
    const YarloModel model(reversed.model);
    const auto readings = run->settledReadings(model);
    QVERIFY(!readings.empty());
    for (const BenchRun::Reading& r : readings) {
        QVERIFY2(r.boralt.rmsErrChan > model.maxErrRms(), qPrintable(QString::number(r.boralt.rmsErrChan)));
        BoraltFaultCheck::Reading reading;
        reading.live = r.boralt;
        QCOMPARE(BoraltFaultCheck::firstFault(reading, model).errorString, QStringLiteral("Error channel is too high!"));
    }
}

void tst_SimComparatorBench::restartedConvertersCarryTheBenchAtOnce()
{
    // The bench sees the converter enable line only when it next polls it
    // (every 20 ms, later on a busy GUI thread), while the engine counts its
    // samples from the enable on: what it takes then must be the bench, not
    // a stretch of silence that reads as distortion.
    const SimBenchScenario scenario = SimBenchScenario::currentTransformer();
    const YarloModel model(scenario.model);
    run->startConsole(scenario);
    run->run(300);
    run->engine->setAdcEnabled(false);
    run->bench->update();
    run->run(50);
    run->engine->setAdcEnabled(true);
    run->results.clear();
    run->run(40);
    run->bench->update();
    run->run(500);
    QVERIFY(run->results.size() >= 5);
    for (const MetFdResults& r : run->results) {
        BoraltFaultCheck::Reading reading;
        reading.live = BenchRun::reading(r, model).boralt;
        reading.thdRef = r.chanInst[model.refIndex()].thd;
        reading.thdTut = r.chanInst[model.tutIndex()].thd;
        QCOMPARE(BoraltFaultCheck::firstFault(reading, model).errorString, QString());
        QVERIFY2(qAbs(reading.live.rmsRef - scenario.secondary) < 1e-3, qPrintable(QString::number(reading.live.rmsRef)));
    }
}

void tst_SimComparatorBench::linesArePolled()
{
    run->bench->start();
    QVERIFY(!run->bench->lines().e);
    RelayBoardController relays(YarloModel::CurrentComparator);
    relays.setRelayBoard(YRL_RELAY_BOARD_1A_REF);
    QTRY_VERIFY(run->bench->lines().e && run->bench->lines().s && run->bench->lines().eb1);
}

// The bench lives on the window's thread in the program: while its lines
// stay as they are it must not wake that thread every few milliseconds to
// read them. A line written still reaches it at once.
void tst_SimComparatorBench::idleBenchWakesRarely()
{
    struct TimerCount : QObject
    {
        int count = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            count += event->type() == QEvent::Timer;
            return false;
        }
    } wakes;
    for (QTimer* timer : run->bench->findChildren<QTimer*>())
        timer->installEventFilter(&wakes);
    run->bench->start();
    QElapsedTimer elapsed;
    elapsed.start();
    QTRY_VERIFY(wakes.count >= 4);
    const qint64 ms = elapsed.elapsed();
    QVERIFY2(ms >= 100 * (wakes.count - 1), qPrintable(QString("%1 wake-ups in %2 ms").arg(wakes.count).arg(ms)));

    // Without its clock poll, the bench still follows a line.
    for (QTimer* timer : run->bench->findChildren<QTimer*>())
        timer->stop();
    SimGpioLines::setLevel(RelayBoardController::relayE, true);
    QTRY_VERIFY(run->bench->lines().e);
}

void tst_SimComparatorBench::simulatorOnItsOwnThread()
{
    auto* simulator = new M4Simulator(run->clock);
    simulator->startWorker(true);
    SimComparatorBench bench(run->hw.devices, simulator);
    SimGpioLines::setLevel(YarloFpga::adcEnableGpio, true);
    QCOMPARE(bench.setScenario(SimBenchScenario::currentTransformer()), ErrorCodeString());
    M4Simulator::Cycle reference;
    QMetaObject::invokeMethod(simulator, [&] { reference = simulator->channelCycle(3); }, Qt::BlockingQueuedConnection);
    // 5 A on a 32 A (peak) full scale.
    QVERIFY(qAbs(reference[64] - 5 * M_SQRT2 / 32 * 8388608) < 1);

    QPointer<QThread> thread = simulator->thread();
    simulator->deleteLater();
    QTRY_VERIFY(thread.isNull());
}

void tst_SimComparatorBench::scenarioFromAFile()
{
    QTemporaryDir dir;
    QFile file(dir.filePath("vt.json"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(R"({"transformer": "VT", "phaseMinutes": 1.5})");
    file.close();
    QCOMPARE(run->bench->loadScenario(file.fileName()), ErrorCodeString());
    QCOMPARE(run->bench->scenario().model, QString("Boralt-E1"));
    QCOMPARE(run->bench->scenario().phaseMinutes, 1.5);
    QCOMPARE(run->bench->loadScenario(dir.filePath("missing.json")).errorCode, qint32(ERR_FILE_OPEN));
    QCOMPARE(run->bench->scenario().phaseMinutes, 1.5);
}

ORVANE_TEST_GUILESS_MAIN(tst_SimComparatorBench)
#include "tst_SimComparatorBench.moc"
