/*
 * Runs the metrology engine against a simulated companion core that writes sample records into a
 * shared ring, and checks what the engine makes of them. The fixture supplies the simulated board,
 * file tree and clock, and is rebuilt for each test. Most measuring tests switch the converters on
 * and start an acquisition with startMeasuring(), then alternate producer and consumer with run(),
 * and read the results collected in fdSeen. Others change an index, a GPIO file or a fault
 * directly and look at registers, logs and counters. Calls that change a running engine's
 * acquisition go through inEngine().
 */
#include "helpers/SimUnitFixture.h"
#include "helpers/TestRegistry.h"
#include "helpers/TestedEngine.h"

#include "Common/drivers/RootPath.h"
#include "Linux/workers/MetCalibrationFile.h"
#include "sim/SimKevaruPhysics.h"

#include <QSignalSpy>
#include <QTest>

#include <cmath>

namespace {
// Pairs voltage channel p with current channel 3 + p, so phase B is channels 1 and 4. The
// frequency must be 50 or 60, the two values the engine accepts.
MetAcquire threePairs(double frequency = 60)
{
    MetAcquire request;
    request.fundamentalFrequency = frequency;
    for (int p = 0; p < 3; ++p)
        request.powerPair[p] = MetPowerPair(true, p, NA, 3 + p, NA, 1.0);
    return request;
}

// Reads the level from the scratch copy of the sysfs tree. Text that is not a number gives 0, the
// same as a low line.
double gpioValue(const ScratchRoot& root, int line)
{
    return root.readFile(QStringLiteral("/sys/class/gpio/gpio%1/value").arg(line)).trimmed().toDouble();
}
}

class tst_MetrologyEngine : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() before and cleanup() after each test function and each data row, so no
    // row sees the registers, files or logs of another.
    void init();
    void cleanup();
    void measuresTheScenario();
    void ringIndexWraps();
    void elevenWordsAreNoRecord();
    void slipIsRealigned();
    void countGapIsLoggedAndBridged();
    void companionFaultReportedAtCheckpoint();
    void testChannelInEngineeringUnits_data();
    void testChannelInEngineeringUnits();
    void fiftyHertz();
    void samplingRateRefusals_data();
    void samplingRateRefusals();
    void converterFailureIsReported();
    void reEnablingKeepsTheRunningRate();
    void heldFpgaSwitchesConvertersOff();
    void manualConfigurationStandsAside();
    void boardRevisionSetsEnablePolarity_data();
    void boardRevisionSetsEnablePolarity();
    void probesStandInForCurrents();
    void legacyCalibration_data();
    void legacyCalibration();

private:
    // Runs the companion core and the engine's poll side by side.
    void run(TestedEngine* engine, double seconds);
    void startMeasuring(TestedEngine* engine, const MetAcquire& request = threePairs());

    // Owns the simulated unit that engines in the tests work on; an engine is local to its test
    // and is gone before cleanup() releases this.
    std::unique_ptr<SimUnitFixture> fixture;
    std::unique_ptr<LogCapture> logs;
};

void tst_MetrologyEngine::init()
{
    fixture = std::make_unique<SimUnitFixture>();
    fixture->startUp();
    QCOMPARE(fixture->loaded, ErrorCodeString());
    QCOMPARE(fixture->fpgaChecked, ErrorCodeString());
    // The capture is created after start-up, so the counts in the tests concern what happens from
    // here on.
    logs = std::make_unique<LogCapture>();
}

void tst_MetrologyEngine::cleanup()
{
    // Released in the reverse order of init().
    logs.reset();
    fixture.reset();
}

// Steps of 15 ms keep the ring far from full: at 60 Hz a step adds about 230 records of 12 words,
// some 2,760 words in a ring of 39,680. The time is rounded to whole steps, so 1 second becomes 67
// steps or 1.005 s.
void tst_MetrologyEngine::run(TestedEngine* engine, double seconds)
{
    for (int step = 0; step < int(std::lround(seconds * 1000 / 15)); ++step) {
        fixture->unit->companionCore().advanceMs(15);
        engine->tick();
    }
}

void tst_MetrologyEngine::startMeasuring(TestedEngine* engine, const MetAcquire& request)
{
    engine->inEngine([&] {
        // The converters go on before the acquisition is requested. The probes are then announced
        // on channels 6 to 8, with c - 6 picking the scenario's probe.
        engine->setAdcEnabled(true);
        engine->setAndStartAcquire(request, true, eLambda());
        for (quint8 c = 6; c < 9; ++c)
            engine->probeConnected(c, SimKevaruPhysics::probeRecord(fixture->unit->scenario().probes[c - 6]));
    });
}

// Fifteen results a second; RMS and phase as the scenario sets them (phases
// against VA, currents lagging by their angle).
void tst_MetrologyEngine::measuresTheScenario()
{
    SimKevaruScenario scenario;
    scenario.currents = {{{2.5, -30}, {1.25, -150}, {4.0, 100}}};
    // Two turns through the coil double what probe B reads, which is why the expected primary is
    // multiplied by the turns below.
    scenario.probes[1].turns = 2;
    fixture->unit->setScenario(scenario);
    RunningEngine engine(fixture->clock);
    startMeasuring(engine.operator->());
    run(engine.operator->(), 2);
    // The first two seconds let the measurement settle; dropping their results leaves the next ten
    // seconds, which should give 150 with one either way for where the window falls.
    engine->fdSeen.clear();
    run(engine.operator->(), 10);
    QVERIFY2(std::abs(int(engine->fdSeen.size()) - 150) <= 1, qPrintable(QString::number(engine->fdSeen.size())));
    const MetFdResults& last = engine->fdSeen.back();
    struct Expected { double rms; double degrees; };
    QVector<Expected> expected;
    for (int p = 0; p < 3; ++p)
        expected.append({scenario.voltages[size_t(p)].rms, scenario.voltages[size_t(p)].degrees});
    for (int p = 0; p < 3; ++p)
        expected.append({scenario.currents[size_t(p)].rms, scenario.currents[size_t(p)].degrees});
    for (int p = 0; p < 3; ++p) {
        const SimKevaruScenario::Phasor primary = scenario.primaryCurrent(p);
        expected.append({primary.rms * scenario.probes[size_t(p)].turns, primary.degrees});
    }
    for (int c = 0; c < 9; ++c) {
        const double rms = last.chanInst[c].acRms;
        QVERIFY2(std::abs(rms / expected[c].rms - 1) < 1e-4,
                 qPrintable(QStringLiteral("channel %1: %2 against %3").arg(c).arg(rms, 0, 'g', 10).arg(expected[c].rms)));
        // The engine reports phases with the opposite sign to the scenario, so the sum should be a
        // multiple of 360: a current at -30 is reported as 30. Adding 720 keeps fmod's argument
        // positive, and the next line turns 359.995 into -0.005.
        double error = std::fmod(last.chanInst[c].phase + expected[c].degrees + 720, 360);
        error = error > 180 ? error - 360 : error;
        QVERIFY2(std::abs(error) < 0.01,
                 qPrintable(QStringLiteral("channel %1: phase %2 against %3").arg(c).arg(last.chanInst[c].phase).arg(expected[c].degrees)));
    }
    QCOMPARE(logs->count("ME_ENGINE"), 0);
}

// A record that begins at word 39,675 runs on into words 0 to 6.
void tst_MetrologyEngine::ringIndexWraps()
{
    RunningEngine engine(fixture->clock);
    M4Shared* shared = fixture->unit->companionCore().sharedMemory();
    engine->inEngine([&] { engine->setAdcEnabled(true); });
    // Equal indexes mean an empty ring. From word 39,675 five words fit before the end at 39,680
    // and seven go to the start, so the next read index is 7.
    shared->meWriteDataIndex = 39675;
    shared->meReadDataIndex = 39675;
    // A period is 1 / (60 * 256) s, about 65.1 microseconds, so 70 are enough for one record and
    // too short for two.
    fixture->unit->companionCore().advanceNs(70000); // one sample period at 60 Hz
    QCOMPARE(fixture->unit->companionCore().recordsWritten(), qint64(1));
    // The write index is now below the read index, and the count must still come out as 12 and not
    // negative.
    QCOMPARE(engine->getNumAvailableData(), 12);
    engine->tick();
    QCOMPARE(shared->meReadDataIndex, quint32(7));
    QCOMPARE(engine->vecCounter, qint64(1));
    QCOMPARE(logs->count("ME_ENGINE"), 0);
}

void tst_MetrologyEngine::elevenWordsAreNoRecord()
{
    RunningEngine engine(fixture->clock);
    M4Shared* shared = fixture->unit->companionCore().sharedMemory();
    shared->meReadDataIndex = 100;
    // 111 - 100 leaves 11 words, one short of a record. The engine must leave them in place, since
    // consuming a partial record would put the following ones out of step.
    shared->meWriteDataIndex = 111;
    engine->tick();
    QCOMPARE(shared->meReadDataIndex, quint32(100));
    QCOMPARE(engine->vecCounter, qint64(0));
}

void tst_MetrologyEngine::slipIsRealigned()
{
    RunningEngine engine(fixture->clock);
    startMeasuring(engine.operator->());
    run(engine.operator->(), 1);
    fixture->unit->companionCore().slipOneWord();
    run(engine.operator->(), 2);
    // One slip gives one channel error, and no count error, because no record went missing. The
    // counter below shows that realigning neither skips a record nor counts one twice.
    QCOMPARE(logs->count("ME_ENGINE - Chan error:"), 1);
    QCOMPARE(logs->count("ME_ENGINE - CNT error:"), 0);
    QCOMPARE(engine->vecCounter, fixture->unit->companionCore().recordsWritten());
    QVERIFY(std::abs(engine->fdSeen.back().chanInst[0].acRms / 120 - 1) < 1e-4);
}

// Three records lost: one line, and the held record stands in for them, so
// the stream keeps as many samples as the converters made.
void tst_MetrologyEngine::countGapIsLoggedAndBridged()
{
    RunningEngine engine(fixture->clock);
    // The first signal is limited to losses during an acquisition and the second reports any loss;
    // the second half of the test tells them apart.
    QSignalSpy lost(engine.operator->(), &SampleRingMetrologyEngine::samplesLostWhileAcquiring);
    QSignalSpy anyLost(engine.operator->(), &SampleRingMetrologyEngine::samplesLost);
    startMeasuring(engine.operator->());
    run(engine.operator->(), 1);
    fixture->unit->companionCore().loseRecords(3);
    run(engine.operator->(), 2);
    // What the engine measured bridges the gap: a count under way is told.
    QCOMPARE(lost.count(), 1);
    QCOMPARE(logs->count("ME_ENGINE - CNT error:"), 1);
    QVERIFY(logs->all().filter("ME_ENGINE - CNT error:").first().contains("expecting:"));
    QCOMPARE(engine->vecCounter, fixture->unit->companionCore().recordsWritten() + 3);
    QVERIFY(std::abs(engine->fdSeen.back().chanInst[3].acRms / 2.5 - 1) < 1e-4);
    // No acquisition, nothing counted to spoil; but the results that span
    // the gap, and the averages over them, are not sound: said all the same.
    engine->inEngine([&] { engine->stopAcquire(); });
    fixture->unit->companionCore().loseRecords(2);
    run(engine.operator->(), 1);
    QCOMPARE(logs->count("ME_ENGINE - CNT error:"), 2);
    QCOMPARE(lost.count(), 1);
    QCOMPARE(anyLost.count(), 2);
}

// Raised early, reported once when the record counter stands at 71,500.
void tst_MetrologyEngine::companionFaultReportedAtCheckpoint()
{
    RunningEngine engine(fixture->clock);
    startMeasuring(engine.operator->());
    // The checkpoint at 71,500 records comes after about 4.65 s at 15,360 a second. The fault is
    // raised at 0.03 s, nothing may be logged by 4.53 s, and the last 0.3 s carries the count past
    // the checkpoint.
    run(engine.operator->(), 0.03);
    fixture->unit->companionCore().raiseDetectedError(9);
    run(engine.operator->(), 4.5);
    QCOMPARE(logs->count("M4 detected an error:"), 0);
    run(engine.operator->(), 0.3);
    QCOMPARE(logs->all().filter("M4 detected an error:"), QStringList{"M4 detected an error: 9"});
    // The engine clears the shared word once it has reported it, so the same fault is not logged
    // again at a later checkpoint.
    QCOMPARE(fixture->unit->companionCore().sharedMemory()->meDetectedError, quint16(0));
}

void tst_MetrologyEngine::testChannelInEngineeringUnits_data()
{
    QTest::addColumn<int>("chan");
    QTest::addColumn<double>("fundamental");
    QTest::addColumn<double>("third");
    QTest::addColumn<double>("channelPhase");
    QTest::addColumn<double>("phase"); // as the engine reports it against VA
    QTest::newRow("voltage, fundamental and third") << 2 << 50.0 << 10.0 << 0.0 << 0.0;
    // A lead of 30 degrees comes out as 330 because the engine's phase runs the other way.
    QTest::newRow("current, leading by 30 degrees") << 4 << 2.0 << 0.0 << 30.0 << 330.0;
}

// "setM4SimChannel" on the simulated field tester: harmonics RMS in the
// channel's own unit, the channel phase leading, as a client sends them.
void tst_MetrologyEngine::testChannelInEngineeringUnits()
{
    QFETCH(int, chan);
    QFETCH(double, fundamental);
    QFETCH(double, third);
    QFETCH(double, channelPhase);
    QFETCH(double, phase);
    MetHarmonics harms;
    harms[1] = Complex(fundamental, 0);
    harms[3] = Complex(third, 30);
    fixture->unit->companionCore().setSimChannel(quint8(chan), channelPhase, harms, 0);
    RunningEngine engine(fixture->clock);
    startMeasuring(engine.operator->());
    run(engine.operator->(), 1);
    const MetFdChan& result = engine->fdSeen.back().chanInst[chan];
    // RMS values of different harmonics add as squares: 50 and 10 give about 50.99. The 30 degree
    // angle of the third harmonic has no part in it.
    const double rms = std::hypot(fundamental, third);
    QVERIFY2(std::abs(result.acRms / rms - 1) < 1e-4, qPrintable(QString::number(result.acRms, 'g', 10)));
    // remainder() folds the difference into -180 to 180, so a reported 359.995 counts as 0.005
    // away from 0.
    QVERIFY2(std::abs(std::remainder(result.phase - phase, 360)) < 0.01, qPrintable(QString::number(result.phase)));
}

void tst_MetrologyEngine::fiftyHertz()
{
    SimKevaruScenario scenario;
    scenario.frequency = 50;
    fixture->unit->setScenario(scenario);
    RunningEngine engine(fixture->clock);
    startMeasuring(engine.operator->(), threePairs(50));
    // 50 Hz needs its own clock divider: 50 * 256 points a cycle is 12,800 records a second, where
    // 60 Hz gives 15,360.
    QCOMPARE(fixture->unit->mainBoard()->writable(MBoardFpga::mclkDividerReg), quint8(4));
    QCOMPARE(fixture->unit->companionCore().recordRate(), 12800.0);
    // Nobody reads meanwhile: the ring fills and the rest are dropped.
    SimKevaruCompanionCore& core = fixture->unit->companionCore();
    const qint64 before = core.recordsWritten() + core.recordsDropped();
    core.advanceMs(1000);
    // A second of records is 153,600 words, nearly four times the ring, so most are dropped.
    // Written and dropped together must still match the rate, and the engine must measure
    // correctly again once it resumes reading.
    QCOMPARE(core.recordsWritten() + core.recordsDropped() - before, qint64(12800));
    run(engine.operator->(), 3);
    QVERIFY(std::abs(engine->fdSeen.back().chanInst[1].acRms / 120 - 1) < 1e-4);
}

void tst_MetrologyEngine::samplingRateRefusals_data()
{
    QTest::addColumn<double>("fundamental");
    QTest::addColumn<int>("points");
    QTest::addColumn<QString>("message");
    // The frequency is not rounded to the nearest supported value.
    QTest::newRow("59.9 Hz") << 59.9 << 256 << "Fundamental frequency can only be 50 or 60 Hz";
    QTest::newRow("128 points") << 60.0 << 128 << "pointsPerCycle must be 256";
}

void tst_MetrologyEngine::samplingRateRefusals()
{
    QFETCH(double, fundamental);
    QFETCH(int, points);
    QFETCH(QString, message);
    RunningEngine engine(fixture->clock);
    // Forgets the writes made while the engine started, so the final check covers the refused call
    // alone: bad arguments must be rejected before any register is touched.
    fixture->unit->mainBoard()->clearWrites();
    const ErrorCodeString result = engine->samplingRate(fundamental, points);
    QCOMPARE(result.errorCode, qint32(ERR_BAD_DATA));
    QCOMPARE(result.errorString, message);
    QVERIFY(fixture->unit->mainBoard()->writes().isEmpty());
}

void tst_MetrologyEngine::converterFailureIsReported()
{
    RunningEngine engine(fixture->clock);
    // The fault strikes a single transfer, so the first call fails and the same call succeeds when
    // repeated.
    fixture->platform->spiBus(2)->setFault(1, SimSpiFault::IoErrorOnce);
    const ErrorCodeString result = engine->samplingRate(50, 256);
    QCOMPARE(result.errorString, QString("Failed to set ADC1"));
    // The divider already holds the 50 Hz value even though setting the converter failed, so an
    // error from samplingRate() does not mean that nothing changed.
    QCOMPARE(fixture->unit->mainBoard()->writable(MBoardFpga::mclkDividerReg), quint8(4));
    QCOMPARE(engine->samplingRate(50, 256), ErrorCodeString());
}

// After an acquisition at 50 Hz, switching the converters off and on again
// must not leave them at 60 Hz while the computations assume 50.
void tst_MetrologyEngine::reEnablingKeepsTheRunningRate()
{
    RunningEngine engine(fixture->clock);
    startMeasuring(engine.operator->(), threePairs(50));
    engine->inEngine([&] {
        // Both calls run in one visit to the engine, with no measuring in between. Enabling must
        // take up the 50 Hz of the acquisition: 50 * 256 = 12,800.
        engine->setAdcEnabled(false);
        engine->setAdcEnabled(true);
    });
    QCOMPARE(engine->adcSamplingRate, 12800.0);
    QCOMPARE(fixture->unit->mainBoard()->writable(MBoardFpga::mclkDividerReg), quint8(4));
}

void tst_MetrologyEngine::heldFpgaSwitchesConvertersOff()
{
    RunningEngine engine(fixture->clock);
    // A 0 on this line makes the engine treat the FPGA as off. A request to enable then fails and
    // also drives the two lines checked below to 0.
    fixture->root.writeFile("/sys/class/gpio/gpio41/value", "0\n");
    const ErrorCodeString result = engine->adcEnabledHook(true);
    QCOMPARE(result.errorString, QString("FPGA is off"));
    QCOMPARE(gpioValue(fixture->root, 182), 0.0);
    QCOMPARE(gpioValue(fixture->root, 87), 0.0);
}

void tst_MetrologyEngine::manualConfigurationStandsAside()
{
    RunningEngine engine(fixture->clock);
    ErrorCodeString result;
    engine->inEngine([&] { result = engine->manuallyConfigureAdcs(5, 3, 1, 2, eLambda()); });
    QCOMPARE(result, ErrorCodeString());
    QCOMPARE(fixture->unit->mainBoard()->writable(MBoardFpga::mclkDividerReg), quint8(5));
    // Set to 1 by hand so that a write by the disabling hook would show. In manual mode the hook
    // reports success and leaves the line alone.
    fixture->root.writeFile("/sys/class/gpio/gpio182/value", "1\n");
    QCOMPARE(engine->adcEnabledHook(false), ErrorCodeString());
    QCOMPARE(gpioValue(fixture->root, 182), 1.0);
    // This would normally set the divider to 4. It succeeds without doing so, and the manual 5
    // stays.
    QCOMPARE(engine->samplingRate(50, 256), ErrorCodeString());
    QCOMPARE(fixture->unit->mainBoard()->writable(MBoardFpga::mclkDividerReg), quint8(5));
}

void tst_MetrologyEngine::boardRevisionSetsEnablePolarity_data()
{
    QTest::addColumn<QString>("partNumber");
    QTest::addColumn<double>("adc1EnableWhenOn");
    // The last group of the part number decides the polarity: 0C01 is active low, 0D00 and later
    // 1A00 are active high, and an empty number falls back to active low.
    QTest::newRow("0C01 active low") << "123-4567-8901-0C01" << 0.0;
    QTest::newRow("0D00 active high") << "123-4567-8901-0D00" << 1.0;
    QTest::newRow("1A00 active high") << "123-4567-8901-1A00" << 1.0;
    QTest::newRow("empty active low") << "" << 0.0;
}

void tst_MetrologyEngine::boardRevisionSetsEnablePolarity()
{
    QFETCH(QString, partNumber);
    QFETCH(double, adc1EnableWhenOn);
    RunningEngine engine(fixture->clock);
    KevaruConfig_2_0_0 config;
    config.mainBoardPN = PartNumber(partNumber);
    // From the opposite polarity, so that every row is a change.
    KevaruConfig_2_0_0 opposite;
    opposite.mainBoardPN = PartNumber(adc1EnableWhenOn == 0 ? "123-4567-8901-0D00" : "123-4567-8901-0C01");
    engine->inEngine([&] {
        // Both changes arrive while the converters are on, so the line must be driven again for
        // the new polarity without a separate enable call.
        engine->configChanged(opposite);
        engine->configChanged(config);
    });
    QCOMPARE(gpioValue(fixture->root, 59), adc1EnableWhenOn);
    // Confirms that the converters still count as on, so the level read above is the enabled one.
    QVERIFY(engine->adcEnabled);
}

// Probe B as the current of phase B: channel 4 reads the probe; channel 6
// becomes the sum of the probes on B and C in the frequency domain.
void tst_MetrologyEngine::probesStandInForCurrents()
{
    RunningEngine engine(fixture->clock);
    MetAcquire request = threePairs();
    // Replaces current channel 4 with probe channel 7 for phase B; phases A and C keep their
    // ordinary inputs.
    request.powerPair[1] = MetPowerPair(true, 1, NA, 7, NA, 1.0);
    startMeasuring(engine.operator->(), request);
    engine->inEngine([&] { engine->setProbesAsCurrentChansReq(true); });
    run(engine.operator->(), 2);
    const MetFdResults& last = engine->fdSeen.back();
    // Exact equality shows that channel 4 carries the probe's own result. It reads 100 A where the
    // secondary input would give 2.5 A.
    QCOMPARE(last.chanInst[4].acRms, last.chanInst[7].acRms);
    QVERIFY(std::abs(last.chanInst[4].acRms / 100 - 1) < 1e-4);
    // 100 A at -120 and 100 A at 120 degrees: 100 A at 180 (in the engine's sign).
    QVERIFY(std::abs(last.chanInst[6].acRms / 100 - 1) < 1e-3);
    QVERIFY(std::abs(last.chanInst[6].phase - 180) < 0.05);
}

void tst_MetrologyEngine::legacyCalibration_data()
{
    QTest::addColumn<QByteArray>("legacy");
    QTest::addColumn<bool>("converted");
    QTest::newRow("empty object") << QByteArray("{}") << true;
    QTest::newRow("not JSON") << QByteArray("{\"chan\":") << false;
    // Falling temperatures fail the older layout's checks: nothing usable.
    QByteArray falling = "{\"chan\":[";
    // The commas and brackets keep the text valid JSON, so this row gets past parsing and fails on
    // its content: the 16 temperatures run from 50 down to 35.
    for (int c = 0; c < 10; ++c) {
        falling += c ? "," : "";
        falling += "{\"mbTempPts\":[";
        for (int t = 0; t < 16; ++t)
            falling += (t ? "," : "") + QByteArray("{\"temp\":") + QByteArray::number(50 - t) + "}";
        falling += "]}";
    }
    falling += "]}";
    QTest::newRow("conversion refused") << falling << false;
}

void tst_MetrologyEngine::legacyCalibration()
{
    QFETCH(QByteArray, legacy);
    QFETCH(bool, converted);
    // Taken before the engine exists, because constructing the engine is what attempts the
    // conversion.
    const QByteArray factory = fixture->root.readFile(MetrologyEngine::calibrationFile);
    fixture->root.writeFile(MetrologyEngine::legacyCalibrationFile, legacy);
    {
        // The scope ends the engine before the files are examined. The technician field tells
        // which calibration is in use: SIM is the factory one, the other name marks a converted
        // one.
        TestedEngine engine(fixture->clock);
        QCOMPARE(engine.calStruct.technician, converted ? QString("ORVANE") : QString("SIM"));
    }
    // The old file is removed once converted, so it is not converted again at the next start;
    // after a failure it stays, and the factory file must be unchanged byte for byte.
    QCOMPARE(fixture->root.exists(MetrologyEngine::legacyCalibrationFile), !converted);
    const MetCalibration saved = MetCalibrationFile::read(RootPath::resolve(MetrologyEngine::calibrationFile), 10);
    QCOMPARE(saved.technician, converted ? QString("ORVANE") : QString("SIM"));
    if (!converted) {
        QCOMPARE(fixture->root.readFile(MetrologyEngine::calibrationFile), factory);
        QCOMPARE(logs->all().filter("Legacy calibration kept").size(), 1);
    }
}

ORVANE_TEST_GUILESS_MAIN(tst_MetrologyEngine)
#include "tst_MetrologyEngine.moc"
