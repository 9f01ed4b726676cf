/*
 * Turns each named fault into a one-line scenario file, starts the simulated unit from it and
 * checks the symptom a driver would meet. The data function pairs a fault name with a Seen value,
 * faultFromTheFile() builds and starts the fixture, and check() branches on the value to read
 * shared memory, I2C, SPI or the GPS port. Most branches depend on startUp() having run, since it
 * loads the companion core and keeps the results of the loader and of the main-board FPGA check.
 * The static list of row names links the table to the test that compares it with the fault
 * catalogue.
 */
#include "helpers/SimUnitFixture.h"
#include "helpers/TestRegistry.h"

#include "drivers/CtBoardFpga.h"
#include "sim/SimKevaruFaults.h"

#include <QTest>

#include <fcntl.h>
#include <unistd.h>

// Every fault the field tester's scenario names, switched on from a scenario
// file as the simulated unit starts, and what it is seen to do through the
// drivers' own devices, in the companion core's stepped time.
class tst_ScenarioFaults : public QObject
{
    Q_OBJECT

private slots:
    void faultFromTheFile_data();
    void faultFromTheFile();
    // Reads the names that faultFromTheFile_data() stored, so it has to stay declared after that
    // test: Qt Test runs the slots in the order of their declaration.
    void everyNamedFaultHasARow();
    void reloadedScenarioClearsTheFault();

private:
    static QStringList rows;
};

QStringList tst_ScenarioFaults::rows;

namespace {
// Names the symptom, not the fault: a table row ties a fault to one of these, and check() holds
// one branch for each.
enum class Seen {
    RecordsStop,
    HeartbeatStops,
    DetectedError,
    StrayWord,
    RecordLost,
    GeneratorStands,
    FpgaCheckFails,
    CtFpgaCheckFails,
    ChipSilent,
    ChipBusyOnce,
    ChipFailsOnce,
    TemperatureStays,
    AdcKeepsResetValues,
    AdcGone,
    GpsWithoutFix,
    GpsBadChecksum,
    LoaderFails,
};

struct Chip
{
    quint8 bus;
    quint8 address;
};

// A register read as the drivers make it: the register written, two bytes read.
bool readRegister(const Chip& chip, quint8 reg, quint8 (&rx)[2])
{
    // Both messages go in a single transfer, so that the register number and the read that depends
    // on it stay together. The array reference fixes rx at two bytes, matching the length asked
    // for.
    auto bus = PlatformFactory::get()->openI2cBus(chip.bus);
    I2cMessage messages[2];
    messages[0].address = chip.address;
    messages[0].length = 1;
    messages[0].writeData = &reg;
    messages[1].address = chip.address;
    messages[1].read = true;
    messages[1].length = 2;
    messages[1].readData = rx;
    return bus->transfer(messages, 2);
}

bool chipAnswers(const Chip& chip, quint8 reg = 0)
{
    quint8 rx[2] = {};
    return readRegister(chip, reg, rx);
}

// The two bytes are a signed big-endian number in 1/256 degree: 0x1E 0x00 is 7680, giving 30.0,
// and 0xFF 0x00 gives -1.0. A failed read gives NaN, which cannot pass for an expected
// temperature.
double sensorDegC(const Chip& chip)
{
    quint8 rx[2] = {};
    return readRegister(chip, 0, rx) ? qint16(rx[0] << 8 | rx[1]) / 256.0 : qQNaN();
}

// Sets up the converters and then moves the core on by ms. Without a fault, 100 ms brings 1536
// records, the figure the checks below count from.
void runConverters(SimUnitFixture& fixture, int ms)
{
    MBoardFpga fpga(fixture.clock);
    fpga.setMClkDivider(3);
    fpga.writeReg(MBoardFpga::controlReg, 0x18);
    fixture.unit->companionCore().sharedMemory()->meEnabled = true;
    fixture.unit->companionCore().advanceMs(ms);
}

// The receiver powered, one RMC sentence of its output.
QByteArray gpsSentence(SimUnitFixture& fixture)
{
    fixture.root.writeFile("/sys/class/gpio/gpio139/value", "1\n");
    if (fixture.unit->startGps().errorCode != ERR_NONE)
        return QByteArray();
    // Non-blocking, so that a read with nothing waiting returns at once and qWaitFor() can go on
    // processing events until its 5 s are up.
    const int fd = ::open(qPrintable(fixture.root.path("/dev/ttymxc3")), O_RDONLY | O_NONBLOCK | O_NOCTTY);
    QByteArray seen;
    const auto rmcLine = [&seen, fd] {
        char buffer[512];
        const ssize_t n = fd >= 0 ? ::read(fd, buffer, sizeof buffer) : -1;
        if (n > 0)
            seen.append(buffer, int(n));
        // A sentence may arrive in pieces, so the search runs over everything gathered so far. The
        // line end is looked for from the start of the sentence, as one left by an earlier
        // sentence would not close this one.
        const int start = seen.indexOf("$GPRMC");
        return start >= 0 && seen.indexOf("\r\n", start) > start;
    };
    const bool read = QTest::qWaitFor(rmcLine, 5000);
    if (fd >= 0)
        ::close(fd);
    const int start = seen.indexOf("$GPRMC");
    // Without the line end; empty when no whole sentence came in time.
    return !read ? QByteArray() : seen.mid(start, seen.indexOf("\r\n", start) - start);
}

// XORs the characters between '$' and '*' and compares the result with the two hex digits after
// the star. For "$AB*03", 0x41 ^ 0x42 is 3, padded to "03". A sentence without a star counts as
// wrong.
bool checksumRight(const QByteArray& sentence)
{
    const int star = sentence.indexOf('*');
    quint8 sum = 0;
    for (int i = 1; i < star; ++i)
        sum ^= quint8(sentence.at(i));
    return star > 0 && sentence.mid(star + 1, 2).toUpper() == QByteArray::number(sum, 16).rightJustified(2, '0').toUpper();
}

// A failed QVERIFY or QCOMPARE in here returns from this function only, so a caller that goes on
// after it would run with the failure already recorded.
void check(Seen seen, SimUnitFixture& fixture)
{
    SimKevaruCompanionCore& core = fixture.unit->companionCore();
    M4Shared* shared = core.sharedMemory();
    const Chip battery{1, SimSmartBattery::kDefaultAddress};
    switch (seen) {
    case Seen::RecordsStop:
        runConverters(fixture, 100);
        QCOMPARE(core.recordsWritten(), qint64(0));
        // The heartbeat still counts one per millisecond, which shows that the core runs and only
        // its records are held.
        QCOMPARE(shared->heartbeat_M4, quint64(100));
        break;
    case Seen::HeartbeatStops:
        runConverters(fixture, 100);
        QCOMPARE(core.recordsWritten(), qint64(1536));
        QCOMPARE(shared->heartbeat_M4, quint64(0));
        break;
    case Seen::DetectedError:
        QCOMPARE(shared->meDetectedError, quint16(1));
        break;
    case Seen::StrayWord:
        runConverters(fixture, 100);
        // Twelve words a record, plus the stray one: 18433 in place of 18432.
        QCOMPARE(shared->meWriteDataIndex, quint32(1536 * 12 + 1));
        break;
    case Seen::RecordLost:
        runConverters(fixture, 100);
        QCOMPARE(core.recordsWritten(), qint64(1535));
        // The first record written carries count 1: record 0 never came.
        QCOMPARE((shared->meDataBuffer[11] >> 21) & 0x7, quint32(1));
        break;
    case Seen::GeneratorStands:
        fixture.setUpGenerator(60, false, true);
        core.advanceMs(100);
        QCOMPARE(core.wfgFramesPlayed(), qint64(0));
        break;
    case Seen::FpgaCheckFails:
        QVERIFY(fixture.fpgaChecked.errorCode != ERR_NONE);
        break;
    case Seen::CtFpgaCheckFails: {
        CtBoardFpga ct(fixture.clock);
        QVERIFY(ct.verifyAndResetFpga().errorCode != ERR_NONE);
        break;
    }
    case Seen::ChipSilent:
        QVERIFY(!chipAnswers(battery));
        // Asked twice, to tell a missing chip from one that only misses its first read.
        QVERIFY(!chipAnswers(battery));
        break;
    case Seen::ChipBusyOnce:
        QVERIFY(!chipAnswers(battery, 0x0D));
        QVERIFY(chipAnswers(battery, 0x0D));
        break;
    case Seen::ChipFailsOnce: {
        const SimKevaru::I2cPlace probeA = SimKevaru::probePlace(0);
        QVERIFY(!chipAnswers({probeA.bus, probeA.address}));
        QVERIFY(chipAnswers({probeA.bus, probeA.address}));
        break;
    }
    case Seen::TemperatureStays: {
        const SimKevaru::I2cPlace place = SimKevaru::sensorPlace(3);
        QCOMPARE(sensorDegC({place.bus, place.address}), 30.0);
        // A copy of the running scenario keeps its fault in force, so only the burden temperature
        // changes.
        SimKevaruScenario hotter = fixture.unit->scenario();
        hotter.unit.burdenDegC = 70;
        fixture.unit->setScenario(hotter);
        QCOMPARE(sensorDegC({place.bus, place.address}), 30.0);
        // Another sensor still gives its own value, so the fault holds just the one.
        const SimKevaru::I2cPlace adc0 = SimKevaru::sensorPlace(4);
        QCOMPARE(sensorDegC({adc0.bus, adc0.address}), 38.0);
        break;
    }
    case Seen::AdcKeepsResetValues: {
        auto adc = PlatformFactory::get()->openSpiDevice(2, 0);
        const QByteArray word("\x01\x55", 2);
        QByteArray rx(2, '\0');
        // The transfer itself must succeed; the fault shows in register 1 still holding what a
        // fresh converter has.
        QVERIFY(adc->transfer(reinterpret_cast<const quint8*>(word.constData()), reinterpret_cast<quint8*>(rx.data()),
                              2, 1000000, 16));
        QCOMPARE(fixture.unit->adc(0).registerValue(0x01), SimAd7768().registerValue(0x01));
        break;
    }
    case Seen::AdcGone:
        QVERIFY(!PlatformFactory::get()->openSpiDevice(2, 1)->isOpen());
        QVERIFY(PlatformFactory::get()->openSpiDevice(2, 0)->isOpen());
        break;
    case Seen::GpsWithoutFix:
        QVERIFY(gpsSentence(fixture).contains(",V,"));
        break;
    case Seen::GpsBadChecksum: {
        const QByteArray sentence = gpsSentence(fixture);
        // An empty sentence also fails the checksum, so this first makes sure that a real one,
        // with a fix, was received.
        QVERIFY(sentence.contains(",A,"));
        QVERIFY(!checksumRight(sentence));
        break;
    }
    case Seen::LoaderFails:
        QVERIFY(fixture.loaded.errorCode != ERR_NONE);
        break;
    }
}
}

// Lets QFETCH and addColumn carry the enum; it has to stand at global scope, ahead of their first
// use.
Q_DECLARE_METATYPE(Seen)

void tst_ScenarioFaults::faultFromTheFile_data()
{
    QTest::addColumn<Seen>("seen");
    const QList<QPair<const char*, Seen>> table{
        {"stall", Seen::RecordsStop},
        {"frozenHeartbeat", Seen::HeartbeatStops},
        {"detectedError", Seen::DetectedError},
        {"slip", Seen::StrayWord},
        {"countGap", Seen::RecordLost},
        {"wfgStall", Seen::GeneratorStands},
        {"mainBoardFpgaNoAck", Seen::FpgaCheckFails},
        {"ctBoardFpgaNoAck", Seen::CtFpgaCheckFails},
        {"batteryMissing", Seen::ChipSilent},
        {"batteryBusy", Seen::ChipBusyOnce},
        {"burdenSensorFrozen", Seen::TemperatureStays},
        {"probeAMemoryError", Seen::ChipFailsOnce},
        {"adcUnpowered", Seen::AdcKeepsResetValues},
        {"adcVanished", Seen::AdcGone},
        {"gpsNoFix", Seen::GpsWithoutFix},
        {"gpsBadChecksum", Seen::GpsBadChecksum},
        {"memoryUnavailable", Seen::LoaderFails},
    };
    // Filled afresh, so that a second call leaves no duplicates for the comparison with the
    // catalogue.
    rows.clear();
    for (const auto& row : table) {
        QTest::newRow(row.first) << row.second;
        rows << QLatin1String(row.first);
    }
}

void tst_ScenarioFaults::faultFromTheFile()
{
    QFETCH(Seen, seen);
    // The row's tag is itself the fault name written to the file, so a misspelt tag gives a wrong
    // scenario, not just a wrong label.
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    QTemporaryDir dir;
    const QString path = dir.filePath("scenario.json");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("{\"faults\": [\"" + name.toLatin1() + "\"]}");
    file.close();
    ErrorCodeString error;
    const SimKevaruScenario scenario = SimKevaruScenario::fromFile(path, &error);
    QCOMPARE(error, ErrorCodeString());
    // Must come before the fixture, whose unit logs the line as it starts. Qt Test also fails the
    // test if the message does not come, so this checks that the named fault was switched on.
    QTest::ignoreMessage(QtInfoMsg, QRegularExpression("^Simulated fault on: " + name + " "));
    SimUnitFixture fixture(scenario);
    fixture.startUp();
    check(seen, fixture);
}

void tst_ScenarioFaults::everyNamedFaultHasARow()
{
    QStringList named = SimKevaruFaults::catalogue().names();
    QStringList tested = rows;
    named.sort();
    tested.sort();
    // Sorted on both sides, so order is free, but a fault without a row, a row without a fault or
    // a name listed twice fails.
    QCOMPARE(tested, named);
}

// The same file without the fault, read again, takes it away.
void tst_ScenarioFaults::reloadedScenarioClearsTheFault()
{
    ErrorCodeString error;
    const SimKevaruScenario stalled = SimKevaruScenario::fromJson(QJsonObject{{"faults", QJsonArray{"stall"}}}, &error);
    QCOMPARE(error, ErrorCodeString());
    SimUnitFixture fixture(stalled);
    fixture.startUp();
    runConverters(fixture, 10);
    QCOMPARE(fixture.unit->companionCore().recordsWritten(), qint64(0));
    fixture.unit->setScenario(SimKevaruScenario::fromJson(QJsonObject{{"faults", QJsonArray{}}}, &error));
    fixture.unit->companionCore().advanceMs(100);
    // Just the 100 ms after the reload count: the 10 ms spent stalled are not made up, or there
    // would be about 1689. The converters were left running, so they need no second set-up.
    QCOMPARE(fixture.unit->companionCore().recordsWritten(), qint64(1536));
}

ORVANE_TEST_GUILESS_MAIN(tst_ScenarioFaults)
#include "tst_ScenarioFaults.moc"
