/*
 * Checks the simulated charger's electrical behaviour against plain arithmetic, and its energy
 * against numpy as well. SimChargerModel decides whether the output is live, SimDromilSampler
 * turns that and the load into levels and counts for each record, and SimChargerMeter adds up the
 * energy. Two tests run the metrology engine on a simulator that takes its records from the
 * sampler; the others call record() themselves and read the levels back. Scenario and load have to
 * be set before the first record is taken. init() and cleanup() give every data row new objects.
 */
#include "helpers/DebianPython.h"
#include "helpers/DromilEngineRig.h"
#include "helpers/TestRegistry.h"
#include "sim/SimChargerMeter.h"
#include "sim/SimChargerModel.h"
#include "sim/SimDcOutput.h"
#include "sim/SimDromilCalibration.h"
#include "Sim/SimClock.h"
#include "sim/SimDromilSampler.h"
#include "Projects/GfciMainApp/GfciGroundFaultParams.h"

#include <QFile>
#include <QProcess>
#include <QTest>

#include <cmath>

namespace {
// The vehicle in state C on the GFCI board's switches: 2.74 k and 1.3 k.
GfciProxStruct vehicleAsksForPower()
{
    // The two resistors in parallel make 2.74 x 1.3 / 4.04 = 0.882 k, the load by which a vehicle
    // asks for power. Tests that expect voltage from a normal session hand this to setSwitches().
    GfciProxStruct vehicle;
    vehicle.ena0vPullUp = true;
    vehicle.ena2k74OhmResistor = true;
    vehicle.ena1k3OhmResistor = true;
    return vehicle;
}

// numpy's energy of the recorded frames (int32 voltage and current counts
// per frame), in watt-hours.
const char* const numpyEnergy = "import sys, numpy as np\n"
                                "data = np.fromfile(sys.argv[1], dtype='<i4').astype(np.float64).reshape(-1, 2)\n"
                                "vpc, apc, rate = float(sys.argv[2]), float(sys.argv[3]), float(sys.argv[4])\n"
                                "print(repr(float(np.sum(data[:, 0] * vpc * data[:, 1] * apc) / rate / 3600)))\n";
}

class tst_SimDromilPhysics : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void chargerAgainstNumpy_data();
    void chargerAgainstNumpy();
    void powerFactorAndOffer_data();
    void powerFactorAndOffer();
    void chargerFaults_data();
    void chargerFaults();
    void mitmVehicleChargesUntilFull();
    void dcOutputOnVdAndId_data();
    void dcOutputOnVdAndId();
    void tripAtTheRatingKillsTheOutput_data();
    void tripAtTheRatingKillsTheOutput();

private:
    // Its simulator holds the sampler by raw pointer once setPhysics() is called, so the rig must
    // go before the sampler does.
    std::unique_ptr<DromilEngineRig> rig;
    std::shared_ptr<SimChargerModel> model;
    std::shared_ptr<SimChargerMeter> meter;
    // Shares the model and the meter, so settings changed through those two pointers during a test
    // reach the records it makes.
    std::unique_ptr<SimDromilSampler> sampler;
};

// Runs before each data row, so a tripped charger or a filled vehicle can't carry over into the
// next.
void tst_SimDromilPhysics::init()
{
    rig = std::make_unique<DromilEngineRig>();
    model = std::make_shared<SimChargerModel>();
    meter = std::make_shared<SimChargerMeter>();
    sampler = std::make_unique<SimDromilSampler>(model, meter);
}

// The rig goes first, because its simulator may still point at the sampler; the sampler then lets
// go of the model and the meter.
void tst_SimDromilPhysics::cleanup()
{
    rig.reset();
    sampler.reset();
    meter.reset();
    model.reset();
}

void tst_SimDromilPhysics::chargerAgainstNumpy_data()
{
    QTest::addColumn<double>("frequency");
    QTest::addColumn<double>("acVolts");
    QTest::addColumn<double>("dcVolts");
    QTest::addColumn<double>("amps");
    QTest::newRow("AC 240 V 32 A, 60 Hz") << 60.0 << 240.0 << 0.0 << 32.0;
    QTest::newRow("AC 240 V 32 A, 50 Hz") << 50.0 << 240.0 << 0.0 << 32.0;
    QTest::newRow("DC 400 V 100 A, 60 Hz") << 60.0 << 0.0 << 400.0 << 100.0;
    QTest::newRow("DC 400 V 100 A, 50 Hz") << 50.0 << 0.0 << 400.0 << 100.0;
}

// 60 s of simulated time: the engine's energy on the charger's pair is
// V x I x t within 0.05 %, and so is numpy's sum of the same frames; the
// charger's meter shows that x 1.005 within 0.01 %. The acquisition starts
// right after the converters: a DC window must not lose the samples before
// its first cycle.
void tst_SimDromilPhysics::chargerAgainstNumpy()
{
    QFETCH(double, frequency);
    QFETCH(double, acVolts);
    QFETCH(double, dcVolts);
    QFETCH(double, amps);
    const QString python = debianPython();
    if (python.isEmpty())
        QSKIP("python3 not installed");
    const bool ac = acVolts > 0;
    const int voltage = ac ? SimDromilSampler::VA : SimDromilSampler::VD;
    const int current = ac ? SimDromilSampler::IA : SimDromilSampler::ID;

    SimChargerModel::Settings charger;
    // The DC rows carry 0 in acVolts, so the line gets its usual 240 V there.
    charger.lineVoltage = ac ? acVolts : 240;
    // The line frequency is set three times, here, in the sampler and in the acquisition, and the
    // three must agree; otherwise the engine's cycles wouldn't fit the generated wave.
    charger.lineFrequency = frequency;
    model->setSettings(charger);
    model->setSwitches(vehicleAsksForPower());
    // Checked before anything runs: with an open contactor all the energies below would be zero.
    QVERIFY(model->contactorClosed());
    SimDromilSampler::Settings settings;
    settings.lineFrequency = frequency;
    settings.dcVoltage = dcVolts;
    // Both offers lie above the highest draw in the table, 32 A AC and 100 A DC, so neither limits
    // the current.
    settings.acOfferAmps = 80;
    settings.dcOfferAmps = 200;
    sampler->setSettings(settings);
    // The first function is the AC draw and the second the DC draw. The one not under test returns
    // 0, so the meter registers a single kind of energy.
    sampler->setLoad({[ac, amps] { return ac ? amps : 0.0; }, [ac, amps] { return ac ? 0.0 : amps; }});

    rig->startEngineAndSimulator();
    rig->simulator->setPhysics(sampler.get());
    MetAcquire acquire;
    acquire.fundamentalFrequency = frequency;
    acquire.seconds = 60;
    acquire.powerPair[0] = MetPowerPair(true, voltage, NA, current, NA, 1);
    rig->engine->setAndStartAcquire(acquire, true, eLambda());
    // A second of run-in before the dump and the meter start together.
    rig->run(1000);

    const double rate = frequency * 256;
    // 921,600 frames at 60 Hz and 768,000 at 50 Hz.
    const qint64 frames = qint64(60 * rate);
    const QString dump = rig->root.path("/frames.bin");
    QFile file(dump);
    QVERIFY(file.open(QIODevice::WriteOnly));
    qint64 recorded = 0;
    // Holds references to locals of this test, so the rig must not be run again after the test
    // returns.
    rig->engine->onFrame = [&](const I_MetrologyEngine::AdcData& adc) {
        // Counts frames past the limit without writing them, so the dump holds exactly 60 s
        // however long the rig runs on.
        if (recorded++ >= frames)
            return;
        // Two int32 per frame, voltage first, in the layout that the numpy script reshapes into
        // two columns.
        const qint32 pair[2] = {adc[voltage], adc[current]};
        file.write(reinterpret_cast<const char*>(pair), sizeof pair);
    };
    // Zeroed at the moment recording begins, so the meter and the dump cover the same 60 s.
    meter->reset();
    rig->run(60000);
    // Read before the extra second below, which would add energy to the display. The first line is
    // like "kWh 0.12864"; the text after the space is the number.
    const double displayed = meter->displayText().section('\n', 0, 0).section(' ', 1).toDouble();
    // Gives the engine time to finish its window and the dump its last frames.
    rig->run(1000);
    // Flushes the buffered tail; without this numpy could read a short file.
    file.close();
    QVERIFY(recorded >= frames);

    const double volts = ac ? acVolts : dcVolts;
    // 240 x 32 x 60 / 3600 = 128 Wh for the AC rows and 400 x 100 x 60 / 3600 = 666.67 Wh for the
    // DC ones.
    const double expectedWh = volts * amps * 60 / 3600;
    const MetTdPowerSummary& summary = rig->engine->lastTd.powerSum[0];
    // 0.02 s is one cycle at 50 Hz, so the window may be off by about a cycle.
    QVERIFY2(std::abs(summary.seconds - 60) < 0.02, qPrintable(QString::number(summary.seconds)));
    // The load test's energy: the AC part, or all of it for DC.
    const double energy = ac ? summary.realEnergy : summary.trueRealEnergy;
    QVERIFY2(std::abs(energy / expectedWh - 1) < 5e-4,
             qPrintable(QStringLiteral("%1 Wh, V I t %2 Wh").arg(energy, 0, 'g', 10).arg(expectedWh)));
    // The display has five decimals: on 0.12864 kWh the tolerance is about 0.000013, just over one
    // step of the last digit.
    QVERIFY2(std::abs(displayed / (expectedWh / 1000 * 1.005) - 1) < 1e-4,
             qPrintable(QStringLiteral("display %1 kWh").arg(displayed, 0, 'f', 5)));

    QProcess process;
    // With -c, Python puts "-c" in argv[0], so the dump is argv[1]. Seventeen significant digits
    // carry a double through text without loss.
    process.start(python, {"-c", numpyEnergy, dump, QString::number(SimDromilCalibration::unitsPerCount(voltage), 'g', 17),
                           QString::number(SimDromilCalibration::unitsPerCount(current), 'g', 17),
                           QString::number(rate, 'g', 17)});
    QVERIFY(process.waitForFinished(60000));
    // A missing numpy ends up here as a traceback, before empty output could be parsed as 0 Wh.
    QCOMPARE(process.readAllStandardError(), QByteArray());
    const double numpyWh = process.readAllStandardOutput().trimmed().toDouble();
    QVERIFY2(std::abs(numpyWh / expectedWh - 1) < 5e-4, qPrintable(QString::number(numpyWh, 'g', 10)));
    // Not implied by the checks above: two results each within 0.05 % of the expected energy could
    // still be 0.1 % apart.
    QVERIFY2(std::abs(energy / numpyWh - 1) < 5e-4, qPrintable(QString::number(numpyWh, 'g', 10)));
}

void tst_SimDromilPhysics::powerFactorAndOffer_data()
{
    QTest::addColumn<double>("powerFactor");
    QTest::addColumn<double>("draw");
    QTest::addColumn<double>("offer");
    QTest::addColumn<double>("watts");
    // 240 x 16 = 3,840 W; at a power factor of 0.8 that is 3,072 W. In the last row 40 A is cut to
    // the 32 A offer, which gives 7,680 W and not 9,600.
    QTest::newRow("unity") << 1.0 << 16.0 << 32.0 << 240.0 * 16;
    QTest::newRow("0.8 lagging") << 0.8 << 16.0 << 32.0 << 240.0 * 16 * 0.8;
    QTest::newRow("drawn more than offered") << 1.0 << 40.0 << 32.0 << 240.0 * 32;
}

void tst_SimDromilPhysics::powerFactorAndOffer()
{
    QFETCH(double, powerFactor);
    QFETCH(double, draw);
    QFETCH(double, offer);
    QFETCH(double, watts);
    model->setSwitches(vehicleAsksForPower());
    SimDromilSampler::Settings settings;
    settings.powerFactor = powerFactor;
    settings.acOfferAmps = offer;
    sampler->setSettings(settings);
    // Only the AC draw is given; the DC function is left empty.
    sampler->setLoad({[draw] { return draw; }, {}});
    rig->startEngineAndSimulator();
    rig->simulator->setPhysics(sampler.get());
    MetAcquire acquire;
    acquire.powerPair[0] = MetPowerPair(true, SimDromilSampler::VA, NA, SimDromilSampler::IA, NA, 1);
    rig->engine->setAndStartAcquire(acquire, true, eLambda());
    rig->run(1000);
    // The instantaneous result of the last block, so a second of running is enough and no window
    // has to complete.
    const MetFdPower& power = rig->engine->lastFd.powerInst[0];
    QVERIFY2(std::abs(power.realPower / watts - 1) < 1e-3, qPrintable(QString::number(power.realPower)));
}

void tst_SimDromilPhysics::dcOutputOnVdAndId_data()
{
    QTest::addColumn<double>("draw");
    QTest::addColumn<bool>("delivering");
    QTest::addColumn<double>("held"); // the current the charger holds, A; < 0: none
    QTest::addColumn<double>("vd");
    QTest::addColumn<double>("id");

    // Asked for 400 V at 100 V/s, 2 s on, with a 200 A limit.
    QTest::newRow("delivering: the box's draw") << 30.0 << true << -1.0 << 200.0 << 30.0;
    QTest::newRow("delivering: the draw past the limit") << 250.0 << true << -1.0 << 200.0 << 200.0;
    QTest::newRow("pre-charge: voltage, no current") << 30.0 << false << -1.0 << 200.0 << 0.0;
    QTest::newRow("held below the draw") << 30.0 << true << 29.5 << 200.0 << 29.5;
    QTest::newRow("held above the draw") << 30.0 << true << 35.0 << 200.0 << 30.0;
    QTest::newRow("held past the limit") << 250.0 << true << 220.0 << 200.0 << 200.0;
}

// A DC charger's output drives VD and ID, whatever the static DC voltage says.
void tst_SimDromilPhysics::dcOutputOnVdAndId()
{
    // The expected current is the smallest of the draw, the limit and the held current if there is
    // one, or zero while not delivering. In the last row 250, 220 and 200 A give 200.
    QFETCH(double, draw);
    QFETCH(bool, delivering);
    QFETCH(double, held);
    QFETCH(double, vd);
    QFETCH(double, id);

    auto clock = std::make_shared<SimClock>();
    auto output = std::make_shared<SimDcOutput>(clock);
    // Starts from the output's own settings and changes the limit only, so the 100 V/s ramp stays
    // as it is.
    SimDcOutput::Settings power = output->settings();
    power.maxCurrent = 200;
    output->setSettings(power);
    output->setLoad([draw] { return draw; });
    // Starts the ramp at the present clock time. Advancing 2,000 ms further down brings it to 200
    // V, half of what was asked for, so a sampler that took the target would fail.
    output->regulate(400);
    output->setDelivering(delivering);
    if (held >= 0)
        output->holdCurrent(held);
    clock->advance(2000);
    SimDromilSampler::Settings settings;
    // A value found nowhere in the table: it would show up in VD if the static voltage were used
    // while a DC charger is present.
    settings.dcVoltage = 999;
    settings.dcCharger = true;
    sampler->setSettings(settings);
    sampler->setDcOutput(output);
    model->setSwitches(vehicleAsksForPower());

    I_SimRingPhysics::Record record;
    // The arguments are the record's index, its time in seconds, the interval to the next and the
    // record to fill. The levels below are those of this call.
    sampler->record(0, 0, 1.0 / 15360, record);
    QCOMPARE(sampler->levels().vd, vd);
    QCOMPARE(sampler->levels().id, id);
    QCOMPARE(record.counts[SimDromilSampler::VD], SimDromilCalibration::toCounts(vd, SimDromilSampler::VD));
    QCOMPARE(record.counts[SimDromilSampler::ID], SimDromilCalibration::toCounts(id, SimDromilSampler::ID));
}

void tst_SimDromilPhysics::chargerFaults_data()
{
    QTest::addColumn<bool>("diodeBypassed");
    QTest::addColumn<bool>("energisesAnyway");
    QTest::addColumn<bool>("lineLive");
    QTest::addColumn<bool>("stateF");
    QTest::addColumn<double>("va");
    QTest::addColumn<double>("ia");
    // Columns: bypass, fault, live line, then the expected state F, volts and amps. The faulty
    // charger never enters state F, so it delivers as in a normal session.
    QTest::newRow("session") << false << false << false << false << 240.0 << 16.0;
    QTest::newRow("diode bypassed: state F, output dead") << true << false << false << true << 0.0 << 0.0;
    QTest::newRow("diode bypassed, energises anyway") << true << true << false << false << 240.0 << 16.0;
    QTest::newRow("line live before any session") << false << false << true << false << 230.0 << 0.0;
}

void tst_SimDromilPhysics::chargerFaults()
{
    QFETCH(bool, diodeBypassed);
    QFETCH(bool, energisesAnyway);
    QFETCH(bool, lineLive);
    QFETCH(bool, stateF);
    QFETCH(double, va);
    QFETCH(double, ia);
    SimChargerModel::Settings charger;
    charger.energisesWithoutDiode = energisesAnyway;
    charger.lineLive = lineLive;
    model->setSettings(charger);
    // The live-line row leaves the vehicle away: voltage appears without a session, and no current
    // flows although the load asks for 16 A.
    if (!lineLive)
        model->setSwitches(vehicleAsksForPower());
    // Applied after the vehicle has asked for power, so state F has to interrupt a request that is
    // already there.
    model->setDiodeBypass(diodeBypassed);
    QCOMPARE(model->inStateF(), stateF);
    sampler->setSettings(SimDromilSampler::Settings());
    sampler->setLoad({[] { return 16.0; }, {}});
    I_SimRingPhysics::Record record;
    sampler->record(0, 0, 1.0 / 15360, record);
    const SimDromilSampler::Levels levels = sampler->levels();
    QCOMPARE(levels.va, va);
    QCOMPARE(levels.ia, ia);
}

// The vehicle behind the cable draws its current until it has taken its
// energy, then nothing; the meter has registered what it took.
void tst_SimDromilPhysics::mitmVehicleChargesUntilFull()
{
    model->setSwitches(vehicleAsksForPower());
    SimDromilSampler::Settings settings;
    settings.mitmVehicle = true;
    settings.vehicleAmps = 30;
    // 240 x 30 x 2 / 3.6e6 = 0.004 kWh.
    settings.vehicleKWhToFull = 240.0 * 30 * 2 / 3.6e6; // two seconds' worth
    sampler->setSettings(settings);
    // No meter error: the usual 0.5 % would be five times the tolerance of the energy check at the
    // end.
    meter->setSettings({0.0, 0.30});
    I_SimRingPhysics::Record record;
    const double dt = 1.0 / 15360;
    qint64 i = 0;
    // Bounded at 3 s, so a vehicle that never fills fails the next check and doesn't hang the
    // test. On leaving, i is the number of records taken, about 30,720 for 2 s.
    for (; i < 15360 * 3 && !sampler->vehicleFull(); ++i)
        sampler->record(i, double(i) * dt, dt, record);
    QVERIFY(sampler->vehicleFull());
    QVERIFY2(std::abs(double(i) * dt - 2) < 0.01, qPrintable(QString::number(double(i) * dt)));
    // Goes on from the same index, so time stays continuous, for 100 more records that must draw
    // nothing. The voltage stays at 240 V: a full vehicle stops drawing but doesn't open the
    // contactor.
    for (qint64 end = i + 100; i < end; ++i)
        sampler->record(i, double(i) * dt, dt, record);
    QCOMPARE(sampler->levels().ia, 0.0);
    QCOMPARE(sampler->levels().va, 240.0);
    QVERIFY(std::abs(meter->deliveredKWh() / settings.vehicleKWhToFull - 1) < 1e-3);
}

void tst_SimDromilPhysics::tripAtTheRatingKillsTheOutput_data()
{
    QTest::addColumn<float>("faultAmps");
    QTest::addColumn<double>("va");
    QTest::addColumn<double>("ia");
    QTest::newRow("below the 20 mA rating") << 0.015f << 240.0 << 16.0;
    // The rating itself trips. As a float 0.02 is stored slightly below the double 0.02, so this
    // row holds only if the comparison is made in float or with some allowance.
    QTest::newRow("at the rating") << 0.02f << 0.0 << 0.0;
}

// The ground-fault current the GFCI board injects trips the charger at its
// rating: from the next millisecond on the engine sees neither line nor load.
void tst_SimDromilPhysics::tripAtTheRatingKillsTheOutput()
{
    QFETCH(float, faultAmps);
    QFETCH(double, va);
    QFETCH(double, ia);
    model->setSwitches(vehicleAsksForPower());
    sampler->setSettings(SimDromilSampler::Settings());
    sampler->setLoad({[] { return 16.0; }, {}});
    GfciGroundFaultParams injection;
    injection.isEnabled = true;
    injection.voltage = 240;
    injection.current = faultAmps;
    model->setFaultInjection(injection, 0);
    I_SimRingPhysics::Record record;
    sampler->record(0, 0, 1.0 / 15360, record);
    QCOMPARE(sampler->levels().va, va);
    QCOMPARE(sampler->levels().ia, ia);
    // Zero whether tripped or not, so this instant says nothing about the trip; the levels above
    // already do.
    QCOMPARE(record.counts[SimDromilSampler::VA], 0); // sin(0)
    // A quarter of a 60 Hz cycle, 4.17 ms, is the crest of the sine, about 339 V on a live 240 V
    // line. Zero counts here therefore mean a dead output.
    sampler->record(1, 0.25 / 60, 1.0 / 15360, record);
    QCOMPARE(record.counts[SimDromilSampler::VA] != 0, va > 0);
}

ORVANE_TEST_GUILESS_MAIN(tst_SimDromilPhysics)
#include "tst_SimDromilPhysics.moc"
