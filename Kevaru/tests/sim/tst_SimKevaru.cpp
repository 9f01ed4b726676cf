/*
 * Checks a simulated unit from its scenario to its samples: JSON sets the site, the companion core
 * turns the site's physics into records in a shared ring, and the tests compare what they read
 * there with figures worked out beforehand. Simulated time moves when a test calls advanceMs(), so
 * record and frame counts can be predicted. Records need startUp() first, then the clock divider,
 * the control register and meEnabled. Small helpers fill the generator's ring and take samples out
 * of the record ring. The meter and block sample tests go round the core and drive
 * SimKevaruPhysics directly.
 */
#include "helpers/DebianPython.h"
#include "helpers/TestRegistry.h"
#include "helpers/SimUnitFixture.h"
#include "Common/drivers/RootPath.h"
#include "Linux/workers/WfgSynthesis.h"
#include "drivers/CtBoardRelayController.h"
#include "sim/SimKevaruPhysics.h"

#include <QJsonArray>
#include <QProcess>

#include <QJsonDocument>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

#include <cmath>

// QtTest keeps a data column's values in QVariants, so the scenario has to be a metatype before
// blockSamplesKeepTheValues_data() can use it as a column.
Q_DECLARE_METATYPE(SimKevaruScenario)

namespace {
// The RMS of a channel over the records in the ring, in engineering units.
double ringRms(const M4Shared* shared, int chan, quint32 from, quint32 to)
{
    // Reads straight from one index to the other without wrapping, so the stretch must lie in the
    // part of the ring written before the write index first comes round. A partial record at the
    // end is left out.
    double sum = 0;
    int n = 0;
    for (quint32 w = from; w + M4Shared::recordWords <= to; w += M4Shared::recordWords) {
        // The low 24 bits hold a signed value. The shift left drops the top byte and puts bit 23
        // in the sign position, the shift right brings the sign down: 0x00FFFFFF becomes
        // 0xFFFFFF00, then -1.
        const qint32 counts = qint32(shared->meDataBuffer[w + quint32(chan)] << 8) >> 8;
        const double value = counts * SimKevaruPhysics::unitsPerCount(chan);
        sum += value * value;
        ++n;
    }
    // No whole record gives 0 instead of a division by zero, so a caller that expects 0 must know
    // by other means that records were written.
    return n ? std::sqrt(sum / n) : 0;
}

// Every cycle of the ring plays one cycle of the shape on IA at this
// amplitude code: an amplitude frame, then the data frames.
void fillRing(M4Shared* shared, quint32 code, const QVector<double>& cycle)
{
    // normalizeData() works in place, so it gets a copy and the caller's cycle stays as it was.
    QVector<double> shape = cycle;
    WfgSynthesis::normalizeData(shape);
    const WfgDacLayout layout;
    const QVector<quint32> words = WfgSynthesis::convertToDacData(shape, layout.dacMaxWaveAmplitude, layout);
    for (quint32 frame = 0; frame < M4Shared::wfgWords / 6; ++frame) {
        for (quint32 c = 0; c < 6; ++c) {
            // Frames 0, 512, 1024 and so on carry amplitudes. The shape's first point of each
            // cycle is therefore never written to the ring; data starts with point 1.
            const bool boundary = frame % 512 == 0;
            // Column 3 of the six is IA. The other columns hold one constant word through the data
            // frames, and their boundary words carry no amplitude code. With code 19318 (0x4B76)
            // the boundary word of IA is 0x24B76.
            quint32 word = c == 3 ? words.at(int(frame % 512)) : 0x17FFF;
            if (boundary)
                word = c == 3 ? 0x20000 | code : 0x20000;
            shared->wfgDataBuffer[frame * 6 + c] = word;
        }
    }
}

// Divider 3 and control 0x18 are the pair that convertersGateTheRecords() shows to give 15360
// records a second. The core must have been started, and a missing meEnabled would leave the ring
// empty.
void startConverters(SimUnitFixture& fixture)
{
    MBoardFpga fpga(fixture.clock);
    fpga.setMClkDivider(3);
    fpga.writeReg(MBoardFpga::controlReg, 0x18);
    fixture.unit->companionCore().sharedMemory()->meEnabled = true;
}

// Channel chan of the records written in the next `ms`, in engineering
// units, taken out of the ring as the engine would.
QVector<double> collect(SimUnitFixture& fixture, int chan, int ms)
{
    M4Shared* shared = fixture.unit->companionCore().sharedMemory();
    QVector<double> values;
    // Ten simulated milliseconds add about 154 records at 15360 a second, far below what the ring
    // holds, so draining after each step loses none. A remainder of ms below 10 is not simulated:
    // 25 gives two steps.
    for (int step = 0; step < ms / 10; ++step) {
        fixture.unit->companionCore().advanceMs(10);
        quint32 r = shared->meReadDataIndex;
        const quint32 w = shared->meWriteDataIndex;
        // Equal indices mean an empty ring. The read index wraps by modulo as it goes from record
        // to record.
        for (; r != w; r = (r + M4Shared::recordWords) % M4Shared::ringWords) {
            // A record may run over the ring's end, so the channel's own offset is wrapped too and
            // not just the record's start.
            const qint32 counts = qint32(shared->meDataBuffer[(r + quint32(chan)) % M4Shared::ringWords] << 8) >> 8;
            values << counts * SimKevaruPhysics::unitsPerCount(chan);
        }
        // Handing the read index back frees the room for the writer. Without it the ring would
        // fill up and later records would be dropped, as in fullRingDropsRecords().
        shared->meReadDataIndex = r;
    }
    return values;
}

// Takes the mean square over the whole vector, so a steady reading needs whole cycles in it. An
// empty vector gives 0.
double rms(const QVector<double>& values)
{
    double sum = 0;
    for (double v : values)
        sum += v * v;
    return values.isEmpty() ? 0 : std::sqrt(sum / values.size());
}
}

// QtTest runs a slot once for each row of the slot with the same name and the ending _data. Each
// test builds its own scratch root, fixture or physics object, so no state passes from one row or
// test to the next.
class tst_SimKevaru : public QObject
{
    Q_OBJECT

private slots:
    void scenarioFile_data();
    void scenarioFile();
    void scenarioRefused_data();
    void scenarioRefused();
    void reloadScenario_data();
    void reloadScenario();
    void coreRunsOnceLoaded();
    void usbDriveFollowsTheScenario();
    void convertersGateTheRecords_data();
    void convertersGateTheRecords();
    void relaysRouteTheCurrents();
    void meterRegistersWithItsError();
    void blockSamplesKeepTheValues_data();
    void blockSamplesKeepTheValues();
    void fullRingDropsRecords();
    void generatorPlaysAtItsPace_data();
    void generatorPlaysAtItsPace();
    void amplifierDrivesThePhase_data();
    void amplifierDrivesThePhase();
    void toneAtTheGeneratorsOwnFrequency();
};

void tst_SimKevaru::scenarioFile_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<double>("frequency");
    QTest::addColumn<double>("currentB");
    QTest::addColumn<double>("kt");
    QTest::addColumn<double>("lagB");
    // These figures are the built-in defaults, and other tests lean on them: 120 V and 2.5 A on
    // three phases make the 900 W of the meter test.
    QTest::newRow("empty object: the defaults") << QByteArray("{}") << 60.0 << 2.5 << 1.8 << 0.0;
    // Only the named keys change. The empty object in amplifiers holds the first place, so the
    // settings after it land on index 1, and the third probe and the voltages keep their defaults.
    QTest::newRow("partial") << QByteArray(R"({"frequency": 50, "currents": [[1, 0], [3.5, -100]], "meter": {"kt": 7.2},
                                             "amplifiers": [{}, {"phaseErrorDegrees": 2, "open": true}]})")
                             << 50.0 << 3.5 << 7.2 << 2.0;
}

void tst_SimKevaru::scenarioFile()
{
    QFETCH(QByteArray, file);
    QFETCH(double, frequency);
    QFETCH(double, currentB);
    QFETCH(double, kt);
    QFETCH(double, lagB);
    ScratchRoot root;
    root.writeFile("/scenario.json", file);
    ErrorCodeString error;
    const SimKevaruScenario scenario = SimKevaruScenario::fromFile(root.path("/scenario.json"), &error);
    QCOMPARE(error, ErrorCodeString());
    QCOMPARE(scenario.service, QString("4-Wire Wye"));
    QCOMPARE(scenario.frequency, frequency);
    QCOMPARE(scenario.voltages[2].rms, 120.0);
    QCOMPARE(scenario.currents[1].rms, currentB);
    QCOMPARE(scenario.meter.kt, kt);
    QCOMPARE(scenario.meter.errorPercent, 0.20);
    QCOMPARE(scenario.amplifiers[1].phaseErrorDegrees, lagB);
    // lagB also tells whether the loop is open, because the partial row sets the phase error and
    // the open flag together and the other row sets neither.
    QCOMPARE(scenario.amplifiers[1].open, lagB != 0);
    // The second amplifier's object names other keys, so its calibration must still be the default
    // one.
    QCOMPARE(scenario.amplifiers[1].countsPerAmpere, 9711.968955390756);
    QVERIFY(!scenario.amplifiers[0].open);
    QCOMPARE(scenario.probes[2].model, QString("R57-1946"));
    QVERIFY(scenario.probes[2].calibrated);
    // Writing a scenario out and reading it back has to give the same JSON, which would show a key
    // that toJson() and fromJson() treat differently.
    QCOMPARE(SimKevaruScenario::fromJson(scenario.toJson()).toJson(), scenario.toJson());

    // An array is valid JSON, but a scenario needs an object at the top. The error variable was
    // empty until here, so the code can only come from this second read.
    root.writeFile("/broken.json", "[1, 2]");
    SimKevaruScenario::fromFile(root.path("/broken.json"), &error);
    QCOMPARE(error.errorCode, qint32(ERR_BAD_DATA));
}

void tst_SimKevaru::scenarioRefused_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("error"); // how the message starts
    // Valid JSON but for its size: read whole, it would have been taken.
    QTest::newRow("above 64 KiB") << QByteArray(R"({"frequency": 50})").append(QByteArray(64 * 1024, ' '))
                                  << "Scenario file is larger than 65536 bytes";
    // The message starts with the path to the key: object names joined by dots, and places in an
    // array counted from 0 in brackets.
    QTest::newRow("misspelt key") << QByteArray(R"({"unit": {"batteryPercnt": 20}})") << "unit.batteryPercnt: unknown key";
    QTest::newRow("text for a number") << QByteArray(R"({"frequency": "50"})") << "frequency: must be a number";
    QTest::newRow("pulse input out of range") << QByteArray(R"({"meter": {"pulseInput": 7}})")
                                              << "meter.pulseInput: must be 0 to 4";
    // Phases count from 0, so 3 is the first value beyond the range. The empty first probe is
    // accepted, which is why the message must point at probes[1].
    QTest::newRow("probe on a fourth phase") << QByteArray(R"({"probes": [{}, {"phase": 3}]})")
                                             << "probes[1].phase: must be 0 to 2";
    QTest::newRow("fault of no name") << QByteArray(R"({"faults": ["stal"]})") << "faults[0]: no fault is named";
}

// A refused file names the key and gives the default scenario, not a part of itself.
void tst_SimKevaru::scenarioRefused()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, error);
    ScratchRoot root;
    root.writeFile("/scenario.json", file);
    ErrorCodeString read;
    const SimKevaruScenario scenario = SimKevaruScenario::fromFile(root.path("/scenario.json"), &read);
    QCOMPARE(read.errorCode, qint32(ERR_BAD_DATA));
    // Only the start of the message is compared, so its wording after that may change without
    // breaking the row.
    QVERIFY2(read.errorString.startsWith(error), qPrintable(read.errorString));
    QCOMPARE(scenario.toJson(), SimKevaruScenario().toJson());
}

// The drive the automounter would present, changed with the scenario; a
// name that is no plain name makes no path.
void tst_SimKevaru::usbDriveFollowsTheScenario()
{
    SimUnitFixture fixture;
    const auto exists = [](const QString& systemPath) { return QFileInfo::exists(RootPath::resolve(systemPath)); };
    // Starting from the unit's current scenario leaves the drive's name as the sole difference
    // between the calls to setScenario().
    SimKevaruScenario site = fixture.unit->scenario();
    site.unit.usbDrive = QStringLiteral("sda1");
    fixture.unit->setScenario(site);
    QVERIFY(exists(QStringLiteral("/dev/sda1")));
    QVERIFY(exists(QStringLiteral("/media/sda1")));

    // A new name has to take the old drive's device entry away as well as add its own, or both
    // drives would seem to be plugged in.
    site.unit.usbDrive = QStringLiteral("sdb1");
    fixture.unit->setScenario(site);
    QVERIFY(!exists(QStringLiteral("/dev/sda1")));
    QVERIFY(exists(QStringLiteral("/dev/sdb1")));

    site.unit.usbDrive = QStringLiteral("../../escape");
    // The expected warning has to be announced before setScenario() raises it. QtTest also fails
    // the test if the message never comes.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Ignored USB drive name")));
    fixture.unit->setScenario(site);
    QVERIFY(!exists(QStringLiteral("/dev/sdb1")));
    // The directory is resolved first and the raw name put behind it, so the check looks at the
    // very place the dots climb to.
    QVERIFY(!QFileInfo::exists(RootPath::resolve(QStringLiteral("/dev/")) + QStringLiteral("../../escape")));
    QVERIFY(!QFileInfo::exists(RootPath::resolve(QStringLiteral("/media/")) + QStringLiteral("../../escape")));
}

// Nothing moves until the loader has started the core; then the heartbeat
// advances every millisecond of its time.
// A scenario file rewritten while the program runs: only a readable, other
// site reaches the unit and its companion core.
void tst_SimKevaru::reloadScenario_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<qint32>("errorCode");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<double>("frequency");
    // 60 Hz is the default, so the file is read without error yet reports no change.
    QTest::newRow("the same site") << QByteArray(R"({"frequency": 60})") << qint32(ERR_NONE) << false << 60.0;
    QTest::newRow("another site") << QByteArray(R"({"frequency": 50})") << qint32(ERR_NONE) << true << 50.0;
    // The closing brace is missing, as when a writer is caught in the middle. The 5 that can be
    // read must not reach the unit, which stays at 60 Hz.
    QTest::newRow("half written") << QByteArray(R"({"frequency": 5)") << qint32(ERR_BAD_DATA) << false << 60.0;
}

void tst_SimKevaru::reloadScenario()
{
    QFETCH(QByteArray, file);
    QFETCH(qint32, errorCode);
    QFETCH(bool, changed);
    QFETCH(double, frequency);
    SimUnitFixture fixture;
    fixture.root.writeFile("/scenario.json", file);
    // Starts as the opposite of the expected answer, so a reload that returned without setting the
    // flag would fail in every row, the refused file included.
    bool reported = !changed;
    QCOMPARE(fixture.unit->reloadScenario(fixture.root.path("/scenario.json"), &reported).errorCode, errorCode);
    QCOMPARE(reported, changed);
    QCOMPARE(fixture.unit->scenario().frequency, frequency);
    // The frequency is held by the unit's scenario, by its line frequency and by the core's own
    // scenario; a reload has to move them together.
    QCOMPARE(fixture.unit->lineFrequency(), frequency);
    QCOMPARE(fixture.unit->companionCore().scenario().frequency, frequency);
}

void tst_SimKevaru::coreRunsOnceLoaded()
{
    SimUnitFixture fixture;
    SimKevaruCompanionCore& core = fixture.unit->companionCore();
    // Time that passes before the start is not caught up later: after startUp() the next 20 ms
    // give a heartbeat of 20, not 120.
    core.advanceMs(100);
    QCOMPARE(core.sharedMemory()->heartbeat_M4, quint64(0));
    fixture.startUp();
    QCOMPARE(fixture.loaded, ErrorCodeString());
    core.advanceMs(20);
    QCOMPARE(core.sharedMemory()->heartbeat_M4, quint64(20));
    core.advanceMs(20);
    QCOMPARE(core.sharedMemory()->heartbeat_M4, quint64(40));
}

void tst_SimKevaru::convertersGateTheRecords_data()
{
    QTest::addColumn<quint8>("control");
    QTest::addColumn<quint8>("divider");
    QTest::addColumn<bool>("meEnabled");
    QTest::addColumn<int>("records");
    // The converters take 256 samples a cycle: 60 Hz gives 15360 a second and so 1536 in 100 ms,
    // 50 Hz gives 12800 and so 1280.
    QTest::newRow("60 Hz") << quint8(0x18) << quint8(3) << true << 1536;
    QTest::newRow("50 Hz") << quint8(0x18) << quint8(4) << true << 1280;
    // 0x18 is 0x10 and 0x08 together. This row and the next give one bit each, and neither is
    // enough to produce records.
    QTest::newRow("not started") << quint8(0x10) << quint8(3) << true << 0;
    QTest::newRow("not enabled") << quint8(0x08) << quint8(3) << true << 0;
    QTest::newRow("unknown clock") << quint8(0x18) << quint8(7) << true << 0;
    QTest::newRow("streaming off") << quint8(0x18) << quint8(3) << false << 0;
}

void tst_SimKevaru::convertersGateTheRecords()
{
    QFETCH(quint8, control);
    QFETCH(quint8, divider);
    QFETCH(bool, meEnabled);
    QFETCH(int, records);
    SimUnitFixture fixture;
    fixture.startUp();
    MBoardFpga fpga(fixture.clock);
    fpga.setMClkDivider(divider);
    fpga.writeReg(MBoardFpga::controlReg, control);
    M4Shared* shared = fixture.unit->companionCore().sharedMemory();
    shared->meEnabled = meEnabled;
    fixture.unit->companionCore().advanceMs(100);
    QCOMPARE(fixture.unit->companionCore().recordsWritten(), qint64(records));
    // The index counts words, 12 to a record. 1536 records end at 18432, short of the ring's end,
    // so no wrap enters the comparison.
    QCOMPARE(shared->meWriteDataIndex, quint32(records * 12));
}

// Closing a phase's relays onto the instrument's drive takes the customer's
// secondary off that current channel; the others keep theirs.
void tst_SimKevaru::relaysRouteTheCurrents()
{
    SimUnitFixture fixture;
    fixture.startUp();
    MBoardFpga fpga(fixture.clock);
    fpga.setMClkDivider(3);
    fpga.writeReg(MBoardFpga::controlReg, 0x18);
    M4Shared* shared = fixture.unit->companionCore().sharedMemory();
    shared->meEnabled = true;
    fixture.unit->companionCore().advanceMs(100);
    QVERIFY(std::abs(ringRms(shared, 4, 0, shared->meWriteDataIndex) - 2.5) < 1e-3);
    // Records from here on belong to the new relay state. The two stretches of 100 ms come to
    // 36864 words and still fit the ring without wrapping, which ringRms() relies on.
    const quint32 mark = shared->meWriteDataIndex;

    CtBoardRelayController relays(fixture.clock);
    // Clears the values kept for the write-only registers, so the relay change starts from a known
    // state.
    relays.getWriteOnlyRegs().fill(0);
    // The states are given in the order of phases A, B and C; B alone goes to drive.
    QCOMPARE(relays.enterRelayState(CtBoardFpga::RLY_STATE_CUSTOMER_LOAD, CtBoardFpga::RLY_STATE_DRIVE_FROM_LOADBOX,
                                    CtBoardFpga::RLY_STATE_CUSTOMER_LOAD, false),
             ErrorCodeString());
    fixture.unit->companionCore().advanceMs(100);
    // The zero is exact because no generator has been set up: phase B's loop is closed onto a
    // drive that delivers nothing.
    QCOMPARE(ringRms(shared, 4, mark, shared->meWriteDataIndex), 0.0);
    QVERIFY(std::abs(ringRms(shared, 3, mark, shared->meWriteDataIndex) - 2.5) < 1e-3);
    QVERIFY(std::abs(ringRms(shared, 7, mark, shared->meWriteDataIndex) * 1000 - 100) < 0.05);
}

// 900 W for 60 s is 15 Wh; the meter registers 0.20 % more and pulses at
// every 1.8 Wh of its own register.
void tst_SimKevaru::meterRegistersWithItsError()
{
    SimKevaruPhysics physics{SimKevaruScenario()};
    // 256 samples a cycle at 60 Hz, the pace the converters have in the other tests.
    const double rate = 15360;
    const std::array<quint8, 3> customer{0, 0, 0};
    SimKevaruPhysics::Sample sample;
    int rises = 0;
    bool high = false;
    // Starts at 1 because a sample stands for the interval that ends at its time. The 921600 steps
    // then cover exactly 60 s of energy.
    for (int k = 1; k <= 60 * int(rate); ++k) {
        physics.sample(k / rate, 1 / rate, customer, sample);
        const bool now = sample.levels & 1;
        // Counts changes from low to high of level bit 0, so a pulse that stays high over many
        // samples counts once.
        rises += now && !high;
        high = now;
    }
    QVERIFY(std::abs(physics.meterRegisteredWh() / (15 * 1.002) - 1) < 1e-6);
    // The register ends at 15.03 Wh, and 15.03 / 1.8 is 8.35, so eight pulses are complete and the
    // ninth is still filling.
    QCOMPARE(physics.meterPulses(), qint64(8));
    QCOMPARE(rises, 8);
}

void tst_SimKevaru::blockSamplesKeepTheValues_data()
{
    QTest::addColumn<SimKevaruScenario>("site");
    QTest::addColumn<bool>("burdenInLoop");
    QTest::addColumn<int>("relayB");
    SimKevaruScenario defaults;
    QTest::newRow("60 Hz, customer loads") << defaults << false << 0;
    // This site gives the channels unequal angles and gains: a shifted VA, a current of its own on
    // phase B, a CT that errs with its burden, and a probe moved to another phase. A mix-up
    // between phases would show as a difference of many counts.
    SimKevaruScenario loaded;
    loaded.frequency = 50;
    loaded.voltages[0].degrees = 7.3;
    loaded.currents[1] = {4.2, -131.5};
    loaded.cts[1].ratioErrorPercentPerOhm = 0.5;
    loaded.cts[1].phaseErrorDegreesPerOhm = 0.2;
    loaded.probes[1].turns = 2;
    loaded.probes[1].phase = 2;
    loaded.probes[2].present = false;
    QTest::newRow("50 Hz, burden in phase B's loop, a probe wrapped twice") << loaded << true << 6;
}

// The samples of a stretch rotate the line's angle on instead of computing
// it per sample: they round to each channel's value as value() computes it,
// through a gap in time, a relay switched and a change of scenario. Two hours
// in, either angle is good to about 1e-3 of a count, so a value near the half
// may round the other way: one count off, and rarely.
void tst_SimKevaru::blockSamplesKeepTheValues()
{
    QFETCH(SimKevaruScenario, site);
    QFETCH(bool, burdenInLoop);
    QFETCH(int, relayB);
    SimKevaruPhysics physics(site);
    SimKevaruPhysics::Board board;
    board.burden = burdenInLoop;
    board.burdenRelay = burdenInLoop;
    board.rdac = 100;
    physics.setBoard(board);
    std::array<quint8, 3> relays{0, quint8(relayB), 0};
    // The converters' clock stays when the site's frequency moves.
    const double rate = 256 * site.frequency;
    const double dt = 1 / rate;
    // Three seconds of samples, 46080 at 60 Hz. The gap, the relay change and the new scenario
    // come after one third, one half and two thirds of them.
    const int count = 3 * int(rate);
    double t = 7200; // two hours in: the angle must keep its precision
    SimKevaruPhysics::Sample sample;
    qint64 worst = 0;
    int off = 0;
    for (int k = 0; k < count; ++k) {
        // The time jumps while dt stays the same, so an angle that is merely turned on by one step
        // per sample would be wrong from here on.
        if (k == count / 3)
            t += 0.1234567;
        if (k == count / 2)
            relays[0] = 6; // phase A's loop into its burden state
        // From here the sampling no longer fits the line: 15360 samples a second at 50 Hz are
        // 307.2 a cycle, so the angles do not repeat from one cycle to the next.
        if (k == 2 * count / 3) {
            SimKevaruScenario other = site;
            other.frequency = site.frequency == 60 ? 50 : 60;
            physics.setScenario(other);
        }
        t += dt;
        physics.sample(t, dt, relays, sample);
        for (int c = 0; c < SimKevaruPhysics::channels; ++c) {
            // value() gets the same time and relays as the sample just taken, so the two differ
            // only in how the angle was reached.
            const double exact = physics.value(c, t, relays) / SimKevaruPhysics::unitsPerCount(c);
            const qint64 difference = std::llabs(sample.counts[size_t(c)] - std::llround(exact));
            worst = qMax(worst, difference);
            off += difference != 0;
        }
    }
    // Two limits hold together: no value may be more than one count off, and at most one value in
    // a hundred may be off at all.
    QVERIFY2(worst <= 1 && off * 100 <= count * SimKevaruPhysics::channels,
             qPrintable(QString("%1 counts off, %2 values").arg(worst).arg(off)));
}

void tst_SimKevaru::fullRingDropsRecords()
{
    SimUnitFixture fixture;
    fixture.startUp();
    MBoardFpga fpga(fixture.clock);
    fpga.setMClkDivider(3);
    fpga.writeReg(MBoardFpga::controlReg, 0x18);
    fixture.unit->companionCore().sharedMemory()->meEnabled = true;
    fixture.unit->companionCore().advanceMs(1000);
    // Nothing moves the read index, so writing stops when the ring is full. 39679 / 12 leaves 3306
    // whole records, and the other 12054 of the second's 15360 are counted as dropped. The write
    // index may not catch up with the read index, since collect() takes equal indices for an empty
    // ring.
    QCOMPARE(fixture.unit->companionCore().recordsWritten(), qint64(39679 / 12));
    QCOMPARE(fixture.unit->companionCore().recordsDropped(), qint64(15360 - 39679 / 12));
}

void tst_SimKevaru::generatorPlaysAtItsPace_data()
{
    QTest::addColumn<double>("frequency");
    QTest::addColumn<bool>("dacs");
    QTest::addColumn<QString>("fault");
    QTest::addColumn<double>("framesPerSecond");
    // The clock over the divider gives 30720 frames a second, which is 512 frames for each of 60
    // cycles.
    QTest::newRow("60 Hz") << 60.0 << true << "" << 157286400.0 / 5120;
    QTest::newRow("50 Hz") << 50.0 << true << "" << 157286400.0 / 6144;
    // The exact divider would be 157286400 / (512 * 45) = 6826.67. Rounded to 6827 it gives
    // 23038.87 frames a second, so the expected pace follows the divider and not the frequency
    // asked for.
    QTest::newRow("45 Hz, divider 6827") << 45.0 << true << "" << 157286400.0 / 6827;
    QTest::newRow("DACs off") << 60.0 << false << "" << 0.0;
    QTest::newRow("read index stalled") << 60.0 << true << "wfgStall" << 0.0;
}

// 512 frames a cycle at the DAC clock's pace, whether or not the converters
// run; the read index moves six words a frame round the ring.
void tst_SimKevaru::generatorPlaysAtItsPace()
{
    QFETCH(double, frequency);
    QFETCH(bool, dacs);
    QFETCH(QString, fault);
    QFETCH(double, framesPerSecond);
    SimKevaruScenario scenario;
    // The fault is switched on by its name through the catalogue. This must happen before the
    // fixture is built, since the fixture takes the scenario in its constructor.
    if (!fault.isEmpty())
        QCOMPARE(scenario.faults.read(QJsonArray{fault}, scenario.faultCatalogue()), ErrorCodeString());
    SimUnitFixture fixture(scenario);
    fixture.startUp();
    fixture.setUpGenerator(frequency, false, dacs);
    SimKevaruCompanionCore& core = fixture.unit->companionCore();
    // Lets the generator get going before the count starts; the frames of this first millisecond
    // are subtracted.
    core.advanceMs(1);
    const qint64 before = core.wfgFramesPlayed();
    core.advanceMs(1000);
    const qint64 frames = core.wfgFramesPlayed() - before;
    // The second can begin and end in the middle of a frame, hence one frame of tolerance.
    QVERIFY2(std::abs(double(frames) - framesPerSecond) <= 1, qPrintable(QString::number(frames)));
    // The index follows from the frames played since the start, so the total is used here and not
    // the difference.
    QCOMPARE(core.sharedMemory()->wfgBufferIndex, quint32(core.wfgFramesPlayed() * 6 % M4Shared::wfgWords));
}

void tst_SimKevaru::amplifierDrivesThePhase_data()
{
    QTest::addColumn<bool>("drive");
    QTest::addColumn<bool>("amplifier");
    QTest::addColumn<bool>("dacs");
    QTest::addColumn<QString>("loop");
    QTest::addColumn<double>("amps");
    // 2.0 and 1.8 are also keys: amplifierDrivesThePhase() replaces them with the figure that
    // follows from the exact code and gain.
    QTest::newRow("all on") << true << true << true << "" << 2.0;
    QTest::newRow("customer load") << false << true << true << "" << 2.5;
    QTest::newRow("amplifier off") << true << false << true << "" << 0.0;
    QTest::newRow("DACs off") << true << true << false << "" << 0.0;
    QTest::newRow("loop open") << true << true << true << "open" << 0.0;
    QTest::newRow("gain 10 % low") << true << true << true << "low" << 1.8;
    // Noise has no fixed phase to the sine, so the squares add: the root of 2.0² + 0.1² is 2.0025
    // A.
    QTest::newRow("noise of 0.1 A") << true << true << true << "noisy" << std::hypot(2.0, 0.1);
}

// The phase's relays in drive, its amplifier and the DACs on: IA's channel
// reads the amplitude code over the amplifier's counts per ampere, and the
// meter under test registers what flows.
void tst_SimKevaru::amplifierDrivesThePhase()
{
    QFETCH(bool, drive);
    QFETCH(bool, amplifier);
    QFETCH(bool, dacs);
    QFETCH(QString, loop);
    QFETCH(double, amps);
    SimKevaruScenario scenario;
    scenario.amplifiers[0].open = loop == QLatin1String("open");
    scenario.amplifiers[0].gainErrorPercent = loop == QLatin1String("low") ? -10 : 0;
    scenario.amplifiers[0].noiseAmps = loop == QLatin1String("noisy") ? 0.1 : 0;
    // With so many watt-hours to a pulse none can fall within the test, which reads the register
    // itself.
    scenario.meter.kt = 1e9;
    SimUnitFixture fixture(scenario);
    fixture.startUp();
    fixture.setUpGenerator(60, true, dacs);
    fillRing(fixture.unit->companionCore().sharedMemory(), 19318, WfgSynthesis::synthesizePureSineWave(0, 512));
    CtBoardFpga ct(fixture.clock);
    // The amplifier is addressed by its current channel, 3 for IA, but the relay register and the
    // scenario's amplifiers by phase, 0 for A.
    ct.setAmplifierEnabled(3, amplifier);
    if (drive)
        ct.setRelayControlReg(0, CtBoardFpga::RLY_STATE_DRIVE_FROM_LOADBOX);
    startConverters(fixture);
    // The first 100 ms are thrown away, so the start is not measured. The energy is noted after
    // them and therefore covers the same second as the samples.
    collect(fixture, 3, 100);
    const double registered = fixture.unit->companionCore().meterRegisteredWh();
    // One second holds 60 whole cycles, so no part of a cycle biases the RMS.
    const double measured = rms(collect(fixture, 3, 1000));
    const double full = 19318 / 9659.02107492927;
    // 19318 counts are 1.999996 A, not quite 2. Against a tolerance of 1e-4 A the expected value
    // is formed from the code, while rows whose current does not come from the generator keep
    // their figure.
    const double expected = amps == 2.0 ? full : amps == 1.8 ? 0.9 * full : loop == QLatin1String("noisy") ? std::hypot(full, 0.1) : amps;
    QVERIFY2(std::abs(measured - expected) < (loop == QLatin1String("noisy") ? 2e-3 : 1e-4),
             qPrintable(QString::number(measured, 'f', 6)));
    // A second of 120 V in phase with IA (the line lock starts each cycle at
    // VA's zero crossing), and phases B and C on their customer load.
    const double wh = fixture.unit->companionCore().meterRegisteredWh() - registered;
    // Noise raises the RMS but carries no net power with the voltage, so the energy is worked out
    // from the sine alone.
    const double inPhase = loop == QLatin1String("noisy") ? full : measured;
    // With all on this is (240 + 600) / 3600 * 1.002 = 0.2338 Wh; the last factor is the meter's
    // error of 0.20 %.
    const double expectedWh = (120 * inPhase + 2 * 120 * 2.5) / 3600 * 1.002;
    QVERIFY2(std::abs(wh / expectedWh - 1) < 1e-4, qPrintable(QString::number(wh, 'f', 6)));
}

// Unlocked at 63 Hz, off any harmonic of the site's 60 Hz, the generator's
// fundamental and its 25th harmonic are where numpy finds them in what the
// converters sample.
void tst_SimKevaru::toneAtTheGeneratorsOwnFrequency()
{
    SimUnitFixture fixture;
    fixture.startUp();
    fixture.setUpGenerator(63, false, true);
    MetHarmonics harm;
    harm[1] = Complex(1, 0);
    // The entries are amplitude and phase: a fifth of the fundamental, turned by 30 degrees. The
    // index is the harmonic's order.
    harm[25] = Complex(0.2, 30);
    fillRing(fixture.unit->companionCore().sharedMemory(), 19318, WfgSynthesis::synthesizeAmpPhaseSineWave(harm, 0, 512));
    CtBoardFpga ct(fixture.clock);
    ct.setAmplifierEnabled(3, true);
    ct.setRelayControlReg(0, CtBoardFpga::RLY_STATE_DRIVE_FROM_LOADBOX);
    startConverters(fixture);
    collect(fixture, 3, 100);
    // Two seconds at 15360 a second are 30720 samples, which puts the spectrum's bins 0.5 Hz
    // apart.
    const QVector<double> samples = collect(fixture, 3, 2000);
    QJsonArray values;
    for (double v : samples)
        values.append(v);
    QProcess python;
    // The script looks for the fundamental between 10 and 500 Hz and for the harmonic between 1000
    // and 2000 Hz. The Hann window keeps the fundamental's skirt low, so the bin at 60 Hz, six
    // bins away, can show whether the site's own frequency leaks in.
    python.start(debianPython(), {"-c", R"PY(
import json, sys
import numpy as np
x = np.array(json.loads(sys.stdin.read()))
spectrum = np.abs(np.fft.rfft(x * np.hanning(len(x))))
f = np.fft.rfftfreq(len(x), 1 / 15360.0)
def peak(lo, hi):
    band = (f > lo) & (f < hi)
    k = np.argmax(np.where(band, spectrum, 0))
    # the centre of the peak from its neighbours (a Hann window's bins)
    a, b, c = spectrum[k - 1], spectrum[k], spectrum[k + 1]
    return float(f[k] + (c - a) / (a + b + c) * 2 * (f[1] - f[0])), float(b)
fundamental, height = peak(10, 500)
twentyfifth, height25 = peak(1000, 2000)
print(json.dumps({'fundamental': fundamental, 'twentyfifth': twentyfifth, 'ratio': height25 / height,
                  'sixty': float(spectrum[np.argmin(np.abs(f - 60))] / height)}))
)PY"});
    python.write(QJsonDocument(values).toJson(QJsonDocument::Compact));
    // The script reads until its input ends; with the channel left open it would wait and the test
    // would run into the timeout.
    python.closeWriteChannel();
    QVERIFY(python.waitForFinished(60000));
    const QJsonObject found = QJsonDocument::fromJson(python.readAllStandardOutput()).object();
    // If the script fails its output is no JSON object, the key is missing, and Python's own error
    // text becomes the failure message.
    QVERIFY2(found.contains("fundamental"), python.readAllStandardError().constData());
    // The divider for 63 Hz is 4876.19, rounded to 4876, so the tone really lies at 63.0025 Hz and
    // its 25th harmonic near 1575.06 Hz.
    const double generator = 157286400.0 / 512 / 4876;
    QVERIFY2(std::abs(found.value("fundamental").toDouble() - generator) < 0.05,
             qPrintable(QString::number(found.value("fundamental").toDouble(), 'f', 4)));
    QVERIFY2(std::abs(found.value("twentyfifth").toDouble() - 25 * generator) < 0.05,
             qPrintable(QString::number(found.value("twentyfifth").toDouble(), 'f', 4)));
    QVERIFY(std::abs(found.value("ratio").toDouble() - 0.2) < 0.02);
    // Nothing at the site's own frequency.
    QVERIFY(found.value("sixty").toDouble() < 0.01);
}

// The class with Q_OBJECT is defined in this source, so the moc output has to be included after
// it.
ORVANE_TEST_GUILESS_MAIN(tst_SimKevaru)
#include "tst_SimKevaru.moc"
