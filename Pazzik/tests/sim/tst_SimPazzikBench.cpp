/*
 * Checks the simulated metrology bench against figures computed apart from it. A scenario sets the
 * source, the rig runs it for a number of milliseconds, and the engine's latest results are
 * compared with the scenario. Two tests also dump the engine's frames to a file and have a Python
 * process work the same quantities out with numpy, so an error shared by the simulation and the
 * engine's arithmetic still shows. The rest cover frames crossing threads, faults, scenario files
 * and the amplifier sensors. Engine callbacks and settings go in before the run they should
 * affect, and a dump is closed before Python reads it.
 */
#include "drivers/deviceDrivers/PazzikFpga.h"
#include "sim/SimPazzikAmplifierSensors.h"
#include "workers/PazzikTemperatureSensors.h"
#include "helpers/PazzikEngineRig.h"
#include "helpers/TestRegistry.h"

#include "Common/PythonOracle.h"
#include "Linux/drivers/linuxDrivers/PlatformFactory.h"
#include "Sim/SimPlatformFactory.h"
#include "Sim/SimScenarioWatcher.h"
#include "helpers/LogLines.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <atomic>
#include <cmath>
#include <memory>
#include <thread>

namespace {
// RMS of the voltage and current of phase A and the current's phase from
// the voltage's (degrees, at the fundamental), from whole cycles of the
// recorded frames (int32 counts of channels 0 and 3).
const char* const numpySource = R"PY(
import sys, numpy as np
d = np.fromfile(sys.argv[1], dtype='<i4').astype(np.float64).reshape(-1, 2)
vpc, apc, per_cycle = float(sys.argv[2]), float(sys.argv[3]), 256
n = (len(d) // per_cycle) * per_cycle
v, i = d[:n, 0] * vpc, d[:n, 1] * apc
fv, fi = np.fft.rfft(v)[n // per_cycle], np.fft.rfft(i)[n // per_cycle]
lag = np.degrees(np.angle(fi / fv))
print(repr(float(np.sqrt(np.mean(v * v)))), repr(float(np.sqrt(np.mean(i * i)))), repr(float(lag)))
)PY";

// The energy through the socket between the first and the eleventh rising
// edge of the pick-up (frames: volts count, amps count, level, sub-sample
// byte), each edge placed at its sub-sample position: the active power of
// the whole cycles recorded times the time between the edges, in Wh.
const char* const numpyPulseEnergy = R"PY(
import sys, numpy as np
d = np.fromfile(sys.argv[1], dtype='<i4').astype(np.float64).reshape(-1, 4)
vpc, apc, rate = float(sys.argv[2]), float(sys.argv[3]), float(sys.argv[4])
n = (len(d) // 256) * 256
watts = np.mean(d[:n, 0] * vpc * d[:n, 1] * apc)
level, pos = d[:, 2], d[:, 3] / 256
k = np.nonzero((level[1:] == 1) & (level[:-1] == 0))[0] + 1
edges = (k - 1) + pos[k]
print(repr(float(watts * (edges[10] - edges[0]) / rate / 3600)))
)PY";

// An empty list means failure, with Python's stderr in *error; on success *error is left alone.
// Callers therefore check the number of figures first and index them after. The script goes in
// through -c, so args start at sys.argv[1].
QStringList runPython(const char* script, const QStringList& args, QString* error)
{
    QProcess process;
    // PythonOracle picks the interpreter; numpy has to be importable there, or the script exits
    // non-zero and its traceback becomes the failure message.
    process.start(PythonOracle::python(), QStringList{"-c", QString::fromUtf8(script)} + args);
    if (!process.waitForFinished(60000) || process.exitCode() != 0) {
        *error = QString::fromLocal8Bit(process.readAllStandardError());
        return {};
    }
    return QString::fromLatin1(process.readAllStandardOutput()).split(' ', Qt::SkipEmptyParts);
}

// Seventeen significant digits bring a double back exactly, so Python scales the counts by the
// same factors as the C++ side, without a rounding difference.
QString number(double value)
{
    return QString::number(value, 'g', 17);
}

// For scenarios that are expected to be valid. QVERIFY cannot be used in a function that returns a
// value, so a refused scenario ends the whole run through qFatal.
SimPazzikScenario scenarioFrom(const QByteArray& json)
{
    SimPazzikScenario scenario;
    const ErrorCodeString read = scenario.readJson(QJsonDocument::fromJson(json).object());
    if (read.errorCode != ERR_NONE)
        qFatal("%s", qPrintable(read.toString()));
    return scenario;
}

// Acquires one power pair, from channels 0 and 3, the same two the tests dump for numpy. The
// frequency has to match the scenario's lineFrequency, which is why the tests pass the same value
// to both.
MetAcquire phaseA(double frequency)
{
    MetAcquire acquire;
    acquire.fundamentalFrequency = frequency;
    acquire.referenceChannel = 0;
    acquire.useMeteringPhasors = false;
    acquire.powerPair[0] = MetPowerPair(true, 0, NA, 3, NA, 1);
    return acquire;
}

// Counts the captured lines that contain the text, so a prefix such as "ME_ENGINE" matches the
// engine's more specific messages too.
int linesWith(const LogLines& log, const QString& text)
{
    return log.all().filter(text).size();
}
}

// The class has no fields: tests share nothing through it, and each sets up the scenario, rig or
// sensors it needs. A slot ending in _data fills the rows for the test of the same name, and its
// column names and types must match that test's QFETCH lines.
class tst_SimPazzikBench : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void resultsPerSecond_data();
    void resultsPerSecond();
    void sourceAgainstNumpy_data();
    void sourceAgainstNumpy();
    void tenPulsesGiveTheMetersError();
    void framesCrossThreadsWhole();
    void faults_data();
    void faults();
    void defaultBench();
    void scenarioFileIsFollowed();
    void scenarioErrorsNameTheirKey_data();
    void scenarioErrorsNameTheirKey();
    void amplifierSensorsFollowTheScenario_data();
    void amplifierSensorsFollowTheScenario();
};

void tst_SimPazzikBench::initTestCase()
{
    // Only info and debug of the default category are turned off; warnings and critical messages
    // stay on.
    QLoggingCategory::setFilterRules(QStringLiteral("default.info=false\ndefault.debug=false"));
}

// One result covers four line cycles: 60 / 4 = 15 a second, and 50 / 4 = 12.5.
void tst_SimPazzikBench::resultsPerSecond_data()
{
    QTest::addColumn<double>("frequency");
    QTest::addColumn<double>("perSecond");
    QTest::newRow("60 Hz") << 60.0 << 15.0;
    QTest::newRow("50 Hz") << 50.0 << 12.5;
}

void tst_SimPazzikBench::resultsPerSecond()
{
    QFETCH(double, frequency);
    QFETCH(double, perSecond);
    SimPazzikScenario scenario;
    scenario.lineFrequency = frequency;
    PazzikEngineRig rig(scenario);
    rig.makeEngine(true);
    rig.engine->setAndStartAcquire(phaseA(frequency), true, eLambda());
    // The first second is left out of the count, so the start of the acquisition does not lower
    // the rate.
    rig.run(1000);
    const qint64 before = rig.engine->fdCount;
    rig.run(4000);
    // Four seconds give whole numbers of results at both frequencies, 60 and 50, so the quotient
    // can be compared without a tolerance.
    QCOMPARE(double(rig.engine->fdCount - before) / 4, perSecond);
}

// A positive lag puts the current behind the voltage, a negative one ahead of it. Both signs are
// here so that a swapped sign cannot pass.
void tst_SimPazzikBench::sourceAgainstNumpy_data()
{
    QTest::addColumn<double>("frequency");
    QTest::addColumn<double>("volts");
    QTest::addColumn<double>("amps");
    QTest::addColumn<double>("lag");
    QTest::newRow("60 Hz, unity") << 60.0 << 240.0 << 30.0 << 0.0;
    QTest::newRow("60 Hz, current lagging 60 degrees") << 60.0 << 120.0 << 2.5 << 60.0;
    QTest::newRow("50 Hz, current leading 30 degrees") << 50.0 << 230.0 << 10.0 << -30.0;
}

// One second of frames goes to numpy; the engine's last result on the same
// stream must agree with it, and numpy with the scenario.
void tst_SimPazzikBench::sourceAgainstNumpy()
{
    QFETCH(double, frequency);
    QFETCH(double, volts);
    QFETCH(double, amps);
    QFETCH(double, lag);
    SimPazzikScenario scenario;
    scenario.lineFrequency = frequency;
    scenario.volts = {{volts, volts, volts}};
    scenario.amps = {{amps, amps, amps}};
    scenario.currentLagDegrees = {{lag, lag, lag}};
    PazzikEngineRig rig(scenario);
    rig.makeEngine(true);
    rig.engine->setAndStartAcquire(phaseA(frequency), true, eLambda());
    rig.run(500);

    const QString dump = rig.root.path("/frames.bin");
    QFile file(dump);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // One second at 256 frames a cycle: 60 Hz gives 15360 frames, 60 whole cycles. With whole
    // cycles the fundamental falls exactly on one bin of numpy's transform, and nothing leaks into
    // its neighbours.
    const qint64 frames = qint64(frequency) * 256;
    qint64 recorded = 0;
    // Recording may begin anywhere in a cycle, since only the angle between current and voltage is
    // compared. The counter goes on past the limit while the writing stops, so the file holds no
    // more than the one second.
    rig.engine->onFrame = [&](const I_MetrologyEngine::AdcData& adc, const I_MetrologyEngine::StatusData&) {
        if (recorded++ >= frames)
            return;
        const qint32 pair[2] = {adc[0], adc[3]};
        file.write(reinterpret_cast<const char*>(pair), sizeof pair);
    };
    // A tenth more than the second needed, so the file fills up even if the first frames come
    // late.
    rig.run(1100);
    // Closing flushes the buffered frames; Python would otherwise read a shortened file.
    file.close();
    QVERIFY(recorded >= frames);

    QString error;
    const QStringList figures = runPython(numpySource,
                                          {dump, number(SimPazzikCalibration::voltsPerCount),
                                           number(SimPazzikCalibration::ampsPerCount)},
                                          &error);
    // Guards the indexing below: a failed script returns no figures, and its stderr is shown
    // instead.
    QVERIFY2(figures.size() == 3, qPrintable(error));
    const double vRms = figures[0].toDouble();
    const double iRms = figures[1].toDouble();
    const double numpyLag = figures[2].toDouble();
    // A relative limit: at 240 V numpy may be off by 0.024 V.
    QVERIFY2(std::abs(vRms / volts - 1) < 1e-4, qPrintable(figures.join(' ')));
    // The two angles have opposite signs: a scenario lag of 60 degrees comes out of numpy as -60,
    // so their sum is near zero.
    QVERIFY2(std::abs(numpyLag + lag) < 0.01, qPrintable(figures.join(' ')));

    const MetFdChan& v = rig.engine->lastFd.chanInst[0];
    const MetFdChan& i = rig.engine->lastFd.chanInst[3];
    QVERIFY2(std::abs(v.acRms / vRms - 1) < 1e-4, qPrintable(QString("%1 V, numpy %2").arg(v.acRms).arg(vRms)));
    QVERIFY2(std::abs(i.acRms / iRms - 1) < 1e-4, qPrintable(QString("%1 A, numpy %2").arg(i.acRms).arg(iRms)));
    double engineLag = i.phase - v.phase;
    // Phases wrap, so the plain difference can be a full turn off: 300 degrees becomes -60 here,
    // which is how numpy gives it.
    engineLag = std::remainder(engineLag, 360.0);
    QVERIFY2(std::abs(engineLag - numpyLag) < 0.01,
             qPrintable(QString("engine %1 degrees, numpy %2").arg(engineLag).arg(numpyLag)));
}

// 22.6 kW through the first socket: a pulse of its 1.8 Wh about every 0.29 s.
void tst_SimPazzikBench::tenPulsesGiveTheMetersError()
{
    SimPazzikScenario scenario;
    scenario.amps = {{100, 100, 100}};
    scenario.currentLagDegrees = {{20, 20, 20}};
    PazzikEngineRig rig(scenario);
    rig.makeEngine(true);
    rig.run(200);
    std::array<double, 3> registersBefore{};
    std::array<double, 3> energyBefore{};
    // Register and energy readings from before the acquisition. The check at the end uses
    // differences, so what had accumulated by now does not matter.
    for (int s = 0; s < 3; ++s) {
        registersBefore[size_t(s)] = rig.bench->companionCore().registerKWh(s);
        energyBefore[size_t(s)] = rig.bench->companionCore().socketWattHours(s);
    }

    // The frames as the engine takes them, with the pick-up's level and position.
    const QString dump = rig.root.path("/pulses.bin");
    QFile file(dump);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Set before the acquisition starts, so the first pulse edge is in the file. The position
    // within the sample is stored in 1/256 steps, which the script divides out again; keeping all
    // four values int32 lets numpy read the file as plain rows of four.
    rig.engine->onFrame = [&](const I_MetrologyEngine::AdcData& adc, const I_MetrologyEngine::StatusData& status) {
        const qint32 row[4] = {adc[0], adc[3], qint32(status[0].a), qint32(std::lround(status[0].b * 256))};
        file.write(reinterpret_cast<const char*>(row), sizeof row);
    };
    MetAcquire acquire = phaseA(60);
    acquire.pulses = 10;
    acquire.pulseIndex = 0;
    rig.engine->setAndStartAcquire(acquire, true, eLambda());
    // Stops at the tenth pulse, about 2.9 s in, and gives up after 60 runs of 250 ms, so missing
    // pulses fail the comparison below instead of hanging the test.
    for (int i = 0; i < 60 && rig.engine->lastTd.powerSum[0].pulses < 10; ++i)
        rig.run(250);
    file.close();
    const MetTdPowerSummary& sum = rig.engine->lastTd.powerSum[0];
    QCOMPARE(sum.pulses, 10);
    const double kt = scenario.sockets[0].kt;
    // Ten pulses claim 10 x 1.8 = 18 Wh. A meter running 0.20 % fast sends them after only 17.964
    // Wh has passed, and 18 / 17.964 - 1 is +0.20 %. The 0.20 expected below is the first socket's
    // default error.
    const double error = (10 * kt / sum.realEnergy - 1) * 100;
    QVERIFY2(std::abs(error - 0.20) < 0.02, qPrintable(QString("%1 %").arg(error, 0, 'f', 4)));

    QString pythonError;
    const QStringList figures = runPython(numpyPulseEnergy,
                                          {dump, number(SimPazzikCalibration::voltsPerCount),
                                           number(SimPazzikCalibration::ampsPerCount), number(60.0 * 256)},
                                          &pythonError);
    // Ten intervals need eleven rising edges; with fewer in the file the script fails on its index
    // and returns no figures.
    QVERIFY2(figures.size() == 1, qPrintable(pythonError));
    const double numpyError = (10 * kt / figures[0].toDouble() - 1) * 100;
    QVERIFY2(std::abs(error - numpyError) < 0.02,
             qPrintable(QString("engine %1 %, numpy %2 %").arg(error, 0, 'f', 4).arg(numpyError, 0, 'f', 4)));

    // Every meter registers what went through its socket, times its error.
    for (int s = 0; s < 3; ++s) {
        const double wh = rig.bench->companionCore().socketWattHours(s) - energyBefore[size_t(s)];
        // The registers count kWh and the sockets Wh, hence the factor 1000. With an error of
        // -0.10 %, 30 Wh through the socket must register as 29.97 Wh.
        const double registered = (rig.bench->companionCore().registerKWh(s) - registersBefore[size_t(s)]) * 1000;
        QVERIFY(wh > 18);
        QVERIFY2(std::abs(registered / (wh * (1 + scenario.sockets[s].errorPercent / 100)) - 1) < 1e-9,
                 qPrintable(QString("socket %1").arg(s)));
    }
}

// The core on a thread of its own as fast as it goes, the engine reading on
// this one: the write index is published after the frame's words and read
// before them, so every frame arrives whole. A frame put together from two
// samples would break the balance of the three voltages.
void tst_SimPazzikBench::framesCrossThreadsWhole()
{
    // The default bench has three balanced voltages, whose sum stays near zero at every instant.
    // The check below relies on that and allows 3 counts.
    PazzikEngineRig rig;
    rig.makeEngine(true);
    qint64 frames = 0;
    qint64 torn = 0;
    // Runs on this thread, from the engine's reading, so the two counters need no lock.
    rig.engine->onFrame = [&](const I_MetrologyEngine::AdcData& adc, const I_MetrologyEngine::StatusData&) {
        ++frames;
        if (std::abs(adc[0] + adc[1] + adc[2]) > 3)
            ++torn;
    };
    LogLines log;
    std::atomic<bool> done{false};
    std::thread core([&] {
        // A quarter of a millisecond of core time a step: about 4 frames.
        for (int step = 0; step < 12000; ++step) {
            // 12000 steps of 0.25 ms make 3 s of core time, roughly 46000 frames; the minimum of
            // 10000 checked below shows that the threads really exchanged data.
            rig.bench->companionCore().advanceNs(250000);
            std::this_thread::yield();
        }
        done = true;
    });
    while (!done.load())
        rig.engine->checkForAvaiableData();
    // The checks wait until after the join: a failing QVERIFY returns at once, and destroying a
    // thread that is still joinable terminates the program.
    core.join();
    // The core may have written its last frames after the loop's final read and before the flag
    // was seen; this reads them too.
    rig.engine->checkForAvaiableData();
    QVERIFY2(frames > 10000, qPrintable(QString::number(frames)));
    QCOMPARE(torn, qint64(0));
    QCOMPARE(linesWith(log, "ME_ENGINE - Chan error:"), 0);
}

// An empty text in the logged column means that the engine must log nothing at all, so a fault
// that should go unnoticed is checked as strictly as one that is reported.
void tst_SimPazzikBench::faults_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<bool>("framesFlow");
    QTest::addColumn<bool>("heartbeatRuns");
    QTest::addColumn<QString>("logged");
    QTest::addColumn<bool>("imageLoads");
    QTest::newRow("none") << QString() << true << true << QString() << true;
    QTest::newRow("stalled stream") << "stalledStream" << false << true << QString() << true;
    QTest::newRow("frozen heartbeat") << "frozenHeartbeat" << true << false << QString() << true;
    QTest::newRow("one-word slip") << "wordSlip" << true << true << "ME_ENGINE - Chan error:" << true;
    QTest::newRow("counter gap") << "counterGap" << true << true << "ME_ENGINE - CNT error:" << true;
    QTest::newRow("image load failure") << "imageLoadFails" << false << false << QString() << false;
    QTest::newRow("FPGA needing programming") << "fpgaNeedsProgramming" << false << true << "FPGA is off" << true;
    // A trickle, not a stop: the engine sees frames and reports nothing.
    QTest::newRow("slow sample clock") << "slowSampleClock" << false << true << QString() << true;
}

void tst_SimPazzikBench::faults()
{
    QFETCH(QString, fault);
    QFETCH(bool, framesFlow);
    QFETCH(bool, heartbeatRuns);
    QFETCH(QString, logged);
    QFETCH(bool, imageLoads);
    PazzikEngineRig rig;
    rig.makeEngine(true);
    configureEngine(*rig.engine, false, QStringLiteral("1.3.3r"));
    // The engine first runs on a healthy bench, so the fault arrives in a stream already under
    // way.
    rig.run(300);

    SimPazzikScenario scenario;
    if (!fault.isEmpty())
        scenario = scenarioFrom("{\"faults\": [\"" + fault.toLatin1() + "\"]}");
    // Capturing starts after the healthy run and before the fault, so lines from the warm-up are
    // not counted, while those from the image load are.
    LogLines log;
    rig.bench->setScenario(scenario);
    // The core loads the companion core's image again and switches the
    // converters, as it does after a fault.
    QCOMPARE(rig.loadImage().errorCode == ERR_NONE, imageLoads);
    rig.engine->setAdcEnabled(true);
    // Both counters are read after the reload, so only what happens under the fault counts.
    const qint64 frames = rig.engine->gotDataCounter();
    const quint64 beats = rig.shared().heartbeat_M4.load();
    rig.run(300);
    // Full flow at 60 Hz is 15360 x 0.3 = 4608 frames in the 300 ms. The 4000 lies just below
    // that, so a slowed trickle counts as not flowing even though some frames arrive.
    QCOMPARE(rig.engine->gotDataCounter() > frames + 4000, framesFlow);
    QCOMPARE(rig.shared().heartbeat_M4.load() > beats, heartbeatRuns);
    if (logged.isEmpty())
        QVERIFY2(linesWith(log, "ME_ENGINE") == 0, qPrintable(log.all().join('\n')));
    else
        QVERIFY2(linesWith(log, logged) == 1, qPrintable(log.all().join('\n')));
}

// Other tests lean on these defaults: the pulse test expects the first socket's 0.20 % error and
// takes its kt from here.
void tst_SimPazzikBench::defaultBench()
{
    PazzikEngineRig rig;
    const SimPazzikScenario scenario = rig.bench->scenario();
    QCOMPARE(scenario.model, QString("Ludran2"));
    QCOMPARE(scenario.sockets.size(), 3);
    const double errors[3] = {0.20, -0.10, 0.35};
    for (int s = 0; s < 3; ++s) {
        QVERIFY(scenario.sockets[s].hasMeter());
        QCOMPARE(scenario.sockets[s].form, 2);
        QCOMPARE(scenario.sockets[s].kt, 1.8);
        QCOMPARE(scenario.sockets[s].errorPercent, errors[s]);
    }
    // The FPGA's name field (registers 3 to 7) names the model.
    QCOMPARE(PazzikFpga::modelNameOfField(QString(rig.bench->fpga()->readableRegisters().mid(3, 5))), QString("Ludran2"));
}

// A new file renamed over the old one changes the source the engine measures.
void tst_SimPazzikBench::scenarioFileIsFollowed()
{
    PazzikEngineRig rig;
    const QString path = rig.root.path("/scenario.json");
    rig.root.writeFile("/scenario.json", R"({"model": "Ludran4", "volts": [120, 120, 120]})");
    SimScenarioWatcher watcher(path, rig.bench.get());
    // Loads the first file directly, without waiting for a change to be noticed.
    watcher.reload();
    QCOMPARE(rig.bench->scenario().model, QString("Ludran4"));
    QCOMPARE(PazzikFpga::modelNameOfField(QString(rig.bench->fpga()->readableRegisters().mid(3, 5))), QString("Ludran4"));

    // The spy is in place before the file changes, so the signal cannot slip by before the wait.
    QSignalSpy changed(&watcher, &SimScenarioWatcher::scenarioChanged);
    rig.root.writeFile("/scenario.next", R"({"model": "Ludran1", "volts": [277, 277, 277]})");
    // QFile::rename does not overwrite an existing file, so the old one has to go first.
    QFile::remove(path);
    QVERIFY(QFile::rename(rig.root.path("/scenario.next"), path));
    QVERIFY(changed.wait(5000));
    QCOMPARE(rig.bench->scenario().model, QString("Ludran1"));

    rig.makeEngine(true);
    rig.engine->setAndStartAcquire(phaseA(60), true, eLambda());
    rig.run(1000);
    // 277 V comes only from the second file, so this shows that the change reached the measured
    // source and not just the stored scenario.
    QVERIFY2(std::abs(rig.engine->lastFd.chanInst[0].acRms / 277 - 1) < 1e-4,
             qPrintable(QString::number(rig.engine->lastFd.chanInst[0].acRms)));
}

// The key column holds the word the error must mention: the innermost key for a nested value, such
// as "content" inside a socket, and the rejected name itself for an unknown fault.
void tst_SimPazzikBench::scenarioErrorsNameTheirKey_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("key");
    QTest::newRow("unknown model") << QByteArray(R"({"model": "Ludran9"})") << "model";
    QTest::newRow("two phases") << QByteArray(R"({"volts": [1, 2]})") << "volts";
    QTest::newRow("socket content") << QByteArray(R"({"sockets": [{"content": "cup"}]})") << "content";
    QTest::newRow("five sockets") << QByteArray(R"({"sockets": [{}, {}, {}, {}, {}]})") << "sockets";
    QTest::newRow("unknown fault") << QByteArray(R"({"faults": ["meltdown"]})") << "meltdown";
}

void tst_SimPazzikBench::scenarioErrorsNameTheirKey()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, key);
    SimPazzikScenario scenario;
    const ErrorCodeString result = scenario.readJson(QJsonDocument::fromJson(json).object());
    QCOMPARE(result.errorCode, ERR_BAD_DATA);
    QVERIFY2(result.errorString.contains(key), qPrintable(result.errorString));
}

void tst_SimPazzikBench::amplifierSensorsFollowTheScenario_data()
{
    QTest::addColumn<QString>("model");
    QTest::addColumn<QVector<int>>("amplifiers"); // the wfg readings the sensors give
    QTest::newRow("Ludran1: master and slave per channel") << "Ludran1" << QVector<int>{0, 3};
    QTest::newRow("Ludran2") << "Ludran2" << QVector<int>{0, 3};
    QTest::newRow("Ludran3: six amplifiers") << "Ludran3" << QVector<int>{0, 1, 2, 3, 4, 5};
}

// No reading until the scenario gives a temperature, then the model's own
// readings follow it, as the unit's sensor reader finds them, until it gives
// none again.
void tst_SimPazzikBench::amplifierSensorsFollowTheScenario()
{
    QFETCH(QString, model);
    QFETCH(QVector<int>, amplifiers);
    auto platform = std::make_shared<SimPlatformFactory>();
    // The reader is handed only the configuration, so the factory set here is what leads it to the
    // simulated sensors. It is process-wide and is cleared at the end of the test.
    PlatformFactory::set(platform);
    SimPazzikAmplifierSensors sensors(*platform, model);
    PazzikFixedConfig fixed;
    fixed.mainBoardFpgaName = model;
    PazzikConfig config;
    config.synthType = PazzikConfig::SeriesParallelUnit;
    PazzikTemperatureSensors reader;
    const auto wfg = [&] { return reader.read(fixed, config).wfg; };
    for (double reading : wfg())
        QCOMPARE(reading, PazzikTemperatures::noReading);

    // NaN stands for "no temperature given". Setting it first shows that it does not create a
    // sensor by itself.
    sensors.setTemperature(std::numeric_limits<double>::quiet_NaN());
    QCOMPARE(wfg().at(size_t(amplifiers.first())), PazzikTemperatures::noReading);
    // The second value is lower and has a fraction, so a reading that sticks at its maximum or is
    // cut to whole degrees would fail. For Ludran2 at 75, channels 0 and 3 read 75 and the others
    // give no reading.
    for (double degC : {75.0, 30.5}) {
        sensors.setTemperature(degC);
        const auto now = wfg();
        for (int channel = 0; channel < int(now.size()); ++channel)
            QCOMPARE(now.at(size_t(channel)), amplifiers.contains(channel) ? degC : PazzikTemperatures::noReading);
    }
    // A scenario that asks for no sensor again silences them.
    sensors.setTemperature(std::numeric_limits<double>::quiet_NaN());
    for (double reading : wfg())
        QCOMPARE(reading, PazzikTemperatures::noReading);
    PlatformFactory::set(nullptr);
}

// The Q_OBJECT class is defined in this .cpp, so its generated moc code has to be included here,
// after the class, for the program to link.
ORVANE_TEST_GUILESS_MAIN(tst_SimPazzikBench)
#include "tst_SimPazzikBench.moc"
