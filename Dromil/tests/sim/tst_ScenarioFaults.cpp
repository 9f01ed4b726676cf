/*
 * Runs each named fault on a simulated bench and compares one line of text that a probe returns
 * with the text expected in its row. The data slot ties a fault name to a scenario, a probe and
 * that text, and records the name in a static list. The test slot builds a BenchRig twice, first
 * without the fault and then with it, and loads the scenario through a file both times. The last
 * slot compares the recorded names with the fault catalogue, so it needs the data slot to have run
 * before it in the same process. Time comes from a virtual clock that the probes advance
 * themselves.
 */
#include "sim/SimDromilBench.h"
#include "helpers/TestRegistry.h"

#include "Common/structs/ErrorCodes.h"
#include "Linux/drivers/linuxDrivers/M4MemoryMapper.h"
#include "Linux/drivers/linuxDrivers/PlatformFactory.h"
#include "Linux/drivers/serial/McController.h"
#include "Projects/Dornel7MainApp/Dornel7ChargeParameter.h"
#include "Projects/Dornel7MainApp/Dornel7Status.h"
#include "Projects/GfciMainApp/GfciGroundFaultParams.h"
#include "Sim/SimClock.h"
#include "Sim/SimPlatformFactory.h"
#include "drivers/deviceDrivers/MBoardFpga.h"
#include "workers/M4Simulator.h"
#include "sim/SimChargerModel.h"
#include "sim/SimDornel7Commands.h"
#include "sim/SimDromilFaults.h"
#include "sim/SimDromilInstrument.h"
#include "sim/SimDromilSampler.h"
#include "sim/SimLoadBox.h"
#include "structs/M4Shared.h"

#include "helpers/ScratchRoot.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <map>
#include <memory>

// Every fault the charger tester's scenario names, switched on from the
// scenario file of the running bench, and what it is seen to do: the error a
// board's client gets, the firmware or code a board reports, what the
// charger under test does and what the companion core writes.
class tst_ScenarioFaults : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs slots in the order declared here, which is why the check on the recorded names
    // stands last.
    void faultFromTheFile_data();
    void faultFromTheFile();
    void everyNamedFaultHasARow();

private:
    // Static so that the names outlive the data slot; the last test reads them.
    static QStringList rows;
};

QStringList tst_ScenarioFaults::rows;

namespace dromilScenarioFaultsTest {
// Generous for an answer: a loaded host may pause the simulated line.
constexpr int answerMs = 2000;
// A silent board uses up the whole timeout, so its probe waits a tenth of the usual time.
constexpr int silenceMs = 200;

const QByteArray stateB = QByteArray::fromHex("0101000100000000000000");
const QByteArray stateC = QByteArray::fromHex("0101000101000000000000");

// The bench with its boards on the line and its instrument on the installed
// simulated platform, stepped on a virtual clock, the ring enabled and the
// converters clocked for 60 Hz as the program leaves them.
struct BenchRig
{
    BenchRig()
    {
        // Must come before the mapper and the FPGA driver are created below, so that they find the
        // simulated platform installed.
        PlatformFactory::set(platform);
        bench.attachInstrument(platform);
        // Kept for the test to verify: a failed QVERIFY only returns from the function it is in,
        // so here it would not end the test.
        started = bench.start().errorCode == ERR_NONE;
        mapper = std::make_unique<M4MemoryMapper>();
        // Points into the mapper's memory and owns nothing, so it is valid only while the mapper
        // lives.
        shared = reinterpret_cast<M4Shared*>(mapper->sharedMemPtr);
        // The record width is set before the ring is enabled, so the first frame already has the
        // right number of words.
        shared->meNumChannels = M4Shared::recordWords;
        shared->meEnabled = true;
        MBoardFpga fpga(clock);
        fpga.setMClkDivider(3);
        fpga.setAdcStartCmd(true);
    }
    // Clients and mapper go first, while the simulated platform is still installed; only then is
    // the process-wide factory reset.
    ~BenchRig()
    {
        clients.clear();
        mapper.reset();
        PlatformFactory::set(nullptr);
    }
    // A copy would reset the shared factory a second time, so copying is ruled out.
    BenchRig(const BenchRig&) = delete;
    BenchRig& operator=(const BenchRig&) = delete;

    // Writes the whole scenario again on each call and has the bench reload it, so a fault takes
    // the same path as an edited file. The changed flag is not needed; callers check the returned
    // error.
    ErrorCodeString switchOn(const QJsonObject& scenario)
    {
        root.writeFile(QStringLiteral("/scenario.json"), QJsonDocument(scenario).toJson());
        bool changed = false;
        return bench.reloadScenario(root.path(QStringLiteral("/scenario.json")), &changed);
    }

    // Creates one controller per address on first use and keeps it for the life of the rig.
    McController& client(quint8 address, int timeoutMs = answerMs)
    {
        auto& slot = clients[address];
        if (!slot) {
            slot = std::make_unique<McController>("/dev/ttymxc1", SimDromilBench::lineBaud, 0, address);
            slot->setWarningsEnabled(false);
        }
        // Timeouts are set again on every call, so a short one does not stick: client(a, 200)
        // followed by client(a) is back at 2000 ms.
        for (int command = 0; command < MC_CMN_COMMAND_COUNT; ++command)
            slot->setCommandTimeout(MC_COMMANDS(command), timeoutMs);
        return *slot;
    }
    // Drops any reply body; only the error of the exchange is returned.
    ErrorCodeString send(quint8 address, quint8 cmd0, quint8 cmd1 = 0, const QByteArray& body = QByteArray())
    {
        return client(address).sendRecievePacket(cmd0, cmd1, body.constData(), quint16(body.size()), nullptr, 0,
                                                 answerMs, 1);
    }
    // Moves the instrument along with the clock, one millisecond at a time. Advancing the clock
    // directly, as some probes do, lets time pass without stepping the instrument.
    void step(int ms)
    {
        for (int i = 0; i < ms; ++i) {
            clock->advance(1);
            bench.instrument()->step();
        }
    }

    ScratchRoot root; // first: outlives the line
    // Members are built in this order, and the bench takes the clock, so the clock has to be
    // declared before it.
    std::shared_ptr<SimClock> clock = std::make_shared<SimClock>();
    std::shared_ptr<SimPlatformFactory> platform = std::make_shared<SimPlatformFactory>();
    SimDromilBench bench{clock};
    std::map<quint8, std::unique_ptr<McController>> clients;
    std::unique_ptr<M4MemoryMapper> mapper;
    M4Shared* shared = nullptr;
    bool started = false;
};

// What the row's device shows once the fault is on.
using Probe = std::function<QString(BenchRig&)>;

QString answerOf(const ErrorCodeString& result)
{
    return result.errorCode == ERR_NONE ? QStringLiteral("ok") : result.errorString;
}

Probe silence(quint8 address)
{
    // The address is captured by value because the row keeps the probe long after this function
    // has returned.
    return [address](BenchRig& rig) { return answerOf(rig.client(address, silenceMs).MC_ComCheck()); };
}

Probe runningFirmware(quint8 address)
{
    return [address](BenchRig& rig) {
        McSwRevName name;
        const ErrorCodeString read = rig.client(address).MC_GetSwRevInfo(name);
        // A failed read returns its error text, so a mismatch in the test output shows the reason.
        return read.errorCode == ERR_NONE ? name.toString() : read.errorString;
    };
}

// Read straight from the simulated box and not over the line, so it works without an exchange.
Dornel7Status boxStatus(BenchRig& rig)
{
    return rig.bench.dornel7().status();
}

QString selfTest(BenchRig& rig)
{
    const ErrorCodeString started = rig.send(SimDromilBench::dornel7Address, 102);
    if (started.errorCode != ERR_NONE)
        return started.errorString;
    // The code is read only after the full self-test duration; the command alone just starts it.
    rig.clock->advance(SimLoadBox::selfTestMs);
    return QStringLiteral("self-test code %1").arg(boxStatus(rig).selfTestErrCode);
}

// The box told to draw 25 A at 400 V DC, two of its steps later.
QString boxAfterTwoSteps(BenchRig& rig)
{
    rig.send(SimDromilBench::gfciAddress, 101, 0, stateC);
    rig.send(SimDromilBench::dornel7Address, 104, 0, Dornel7ChargeParameter(DORNEL7_MODE_DC_400V, 400, 25).toWire());
    rig.clock->advance(2 * SimLoadBox::stepMs);
    // The status is taken after the clock has moved, so it shows what the box did with the request
    // and not how it was received.
    const Dornel7Status status = boxStatus(rig);
    return QStringLiteral("%1, last error %2")
        .arg(status.dornel7Mode == DORNEL7_MODE_IDLE ? QStringLiteral("idle") : QStringLiteral("working"))
        .arg(status.lastErrCode);
}

// 35 mA of ground fault on a 11 mA breaker.
QString breakerAfterAFault(BenchRig& rig)
{
    rig.send(SimDromilBench::gfciAddress, 101, 0, stateC);
    GfciGroundFaultParams fault;
    fault.isEnabled = true;
    fault.voltage = 240;
    // 0.035 A is about three times the 0.011 A rating set in the row, so a healthy breaker clearly
    // has to trip.
    fault.current = 0.035f;
    rig.send(SimDromilBench::gfciAddress, 104, 0, fault.toWire());
    return rig.bench.charger().tripped() ? QStringLiteral("tripped") : QStringLiteral("line stays closed");
}

// No session is started and the pilot is left alone, so any line voltage seen here comes from the
// charger by itself.
QString lineBeforeASession(BenchRig& rig)
{
    rig.step(5);
    return QStringLiteral("%1 V on VA").arg(rig.bench.instrument()->sampler().levels().va);
}

QString contactorWithTheDiodeBypassed(BenchRig& rig)
{
    // The bypass goes on before the pilot moves to C, so the charger meets state C with the diode
    // already missing.
    rig.send(SimDromilBench::gfciAddress, 110, 1);
    rig.send(SimDromilBench::gfciAddress, 101, 0, stateC);
    return rig.bench.charger().contactorClosed() ? QStringLiteral("contactor closed") : QStringLiteral("contactor open");
}

QString contactorOnceTheVehicleLeavesC(BenchRig& rig)
{
    rig.send(SimDromilBench::gfciAddress, 101, 0, stateB);
    rig.send(SimDromilBench::gfciAddress, 101, 0, stateC);
    rig.clock->advance(100);
    rig.send(SimDromilBench::gfciAddress, 101, 0, stateB);
    // Gives the charger 20 s after the return to B to open its contactor. Still closed after that
    // counts as the fault.
    rig.clock->advance(20000);
    return rig.bench.charger().contactorClosed() ? QStringLiteral("contactor closed") : QStringLiteral("contactor open");
}

// 100 ms of the companion core: 1536 frames of 12 words.
QString coreStream(BenchRig& rig)
{
    // Counter, frames and index are read before the run, so the checks below use differences and
    // earlier activity does not matter.
    const quint64 counter = rig.shared->heartbeat_M4;
    const qint64 before = rig.bench.instrument()->simulator().framesWritten();
    const quint32 index = rig.shared->meWriteDataIndex;
    rig.step(100);
    const qint64 frames = rig.bench.instrument()->simulator().framesWritten() - before;
    QStringList seen;
    // 1535 frames in the 100 ms give "1 frames lost". None at all gets its own text, so the two
    // faults stay apart.
    if (frames == 0)
        seen << QStringLiteral("no frames");
    else if (frames != 1536)
        seen << QStringLiteral("%1 frames lost").arg(1536 - frames);
    if (rig.shared->heartbeat_M4 == counter)
        seen << QStringLiteral("counter stands");
    if (rig.shared->meDetectedError != 0)
        seen << QStringLiteral("error code %1").arg(rig.shared->meDetectedError);
    // The words expected follow from the frames actually written: 1536 frames make 18432 words, so
    // an index moved by 18433 gives "1 stray words". A lost frame lowers both sides by 12 and is
    // not reported twice.
    const qint64 words = qint64(rig.shared->meWriteDataIndex - index) - frames * M4Shared::recordWords;
    if (frames > 0 && words != 0)
        seen << QStringLiteral("%1 stray words").arg(words);
    return seen.isEmpty() ? QStringLiteral("ok") : seen.join(QStringLiteral(", "));
}
} // namespace dromilScenarioFaultsTest
using namespace dromilScenarioFaultsTest;

// Needed for a probe to be a test data column. The macro has to stand outside any namespace, hence
// the qualified name.
Q_DECLARE_METATYPE(dromilScenarioFaultsTest::Probe)

void tst_ScenarioFaults::faultFromTheFile_data()
{
    QTest::addColumn<QJsonObject>("scenario");
    QTest::addColumn<Probe>("probe");
    QTest::addColumn<QString>("seen");
    // Starts the list afresh, so a second call does not record each name twice.
    rows.clear();
    // The name serves three purposes: row tag, fault name written to the scenario and entry in the
    // recorded list. It must therefore match the catalogue exactly.
    const auto row = [](const char* name, const QJsonObject& scenario, const Probe& probe, const char* seen) {
        QTest::newRow(name) << scenario << probe << QString::fromLatin1(seen);
        rows << QLatin1String(name);
    };
    const QJsonObject plain;
    row("gfciSilent", plain, silence(SimDromilBench::gfciAddress), "Wait for STX timeout");
    row("loadBoxSilent", plain, silence(SimDromilBench::dornel7Address), "Wait for STX timeout");
    row("oldGfciFirmware", plain, runningFirmware(SimDromilBench::gfciAddress), "GFCI-MA, 1.0.1r");
    row("oldLoadBoxFirmware", plain, runningFirmware(SimDromilBench::dornel7Address), "Dornel7-MA, 1.0.0r");
    row("selfTestFails", plain, selfTest, "self-test code 20219");
    // The scenario gives the charger the same 400 V that the probe asks the box to draw at.
    row("loadBoxDropsToIdle", QJsonObject{{"dcVoltage", 400}}, boxAfterTwoSteps, "idle, last error 0");
    row("chargerNeverTrips", QJsonObject{{"gfRatingAmps", 0.011}, {"lineVoltage", 240}}, breakerAfterAFault,
        "line stays closed");
    row("lineLive", plain, lineBeforeASession, "230 V on VA");
    row("energisesWithoutDiode", plain, contactorWithTheDiodeBypassed, "contactor closed");
    row("chargerHoldsStateC", plain, contactorOnceTheVehicleLeavesC, "contactor closed");
    row("noFrames", plain, coreStream, "no frames");
    row("frozenCounter", plain, coreStream, "counter stands");
    row("m4ErrorCode", plain, coreStream, "error code 1");
    row("wordSlip", plain, coreStream, "1 stray words");
    row("sequenceGap", plain, coreStream, "1 frames lost");
}

// The same probe on the bench without the fault shows the device well, so
// each row shows the fault and not the probe.
void tst_ScenarioFaults::faultFromTheFile()
{
    QFETCH(QJsonObject, scenario);
    QFETCH(Probe, probe);
    QFETCH(QString, seen);
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    {
        // The inner block destroys this rig before the next is built. Its destructor resets the
        // platform factory, which would otherwise pull the platform from under the second rig.
        BenchRig healthy;
        QVERIFY(healthy.started);
        QCOMPARE(healthy.switchOn(scenario), ErrorCodeString());
        QVERIFY(probe(healthy) != seen);
    }
    BenchRig rig;
    QVERIFY(rig.started);
    // Lets the bench run for 10 ms first, so the fault is switched on in a running bench and not
    // at its start.
    rig.step(10);
    // Changes only this row's local copy of the scenario; the stored row stays without the fault.
    scenario.insert(QStringLiteral("faults"), QJsonArray{name});
    QCOMPARE(rig.switchOn(scenario), ErrorCodeString());
    QCOMPARE(probe(rig), seen);
}

void tst_ScenarioFaults::everyNamedFaultHasARow()
{
    QStringList named = SimDromilFaults::catalogue().names();
    QStringList tested = rows;
    named.sort();
    tested.sort();
    // Sorted, the lists must match entry by entry. A catalogue fault without a row, a row without
    // a catalogue fault and a duplicate all fail.
    QCOMPARE(tested, named);
}

ORVANE_TEST_GUILESS_MAIN(tst_ScenarioFaults)
#include "tst_ScenarioFaults.moc"
