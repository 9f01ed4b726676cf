#include "sim/SimConsole.h"
#include "helpers/TestRegistry.h"

#include "Common/structs/mcStructs/McCommands.h"
#include "Common/structs/mcStructs/McDeviceAddress.h"
#include "Linux/drivers/linuxDrivers/PlatformFactory.h"
#include "Linux/drivers/serial/SerialPacketController.h"
#include "Sim/SimPlatformFactory.h"
#include "sim/SimConsoleFaults.h"
#include "workers/M4Simulator.h"

#include "Linux/drivers/linuxDrivers/M4MemoryMapper.h"
#include "Sim/SimClock.h"

#include "helpers/LogCapture.h"
#include "helpers/RingEngine.h"
#include "helpers/ScratchRoot.h"

#include <QTest>

// Every fault the console's scenario names, switched on from a scenario file
// as the simulated console starts, seen through the drivers' own devices;
// the same scenario without it, set while running, takes it away.
class tst_ScenarioFaults : public QObject
{
    Q_OBJECT

private slots:
    void faultFromTheFile_data();
    void faultFromTheFile();
    void everyNamedFaultHasARow();
    void companionCoreFaultWithoutASimulator();

private:
    static QStringList rows;
};

QStringList tst_ScenarioFaults::rows;

namespace {
// The console's sample stream in stepped time: the simulator the console is
// given fills the ring every millisecond, the engine drains it every 15 ms.
class CoreLoop
{
public:
    CoreLoop() { engine._initializeHardware(); }

    // "ok" when samples flow, the heartbeat moves and the engine finds no
    // fault in the stream over the next 200 ms; else what went wrong.
    QString seen()
    {
        LogCapture log;
        const qint64 samples = engine.gotDataCounter();
        const quint64 heartbeat = shared().heartbeat_M4.load();
        I_MetrologyEngine::AdcData adc;
        I_MetrologyEngine::StatusData status;
        for (int ms = 1; ms <= 200; ++ms) {
            clock->advance(1);
            simulator.readSpiSim();
            if (ms % 15 == 0 || ms == 200)
                while (engine._getNextAdcData(adc, status)) {
                }
        }
        QStringList wrong;
        if (engine.gotDataCounter() == samples)
            wrong << QStringLiteral("no samples");
        if (shared().heartbeat_M4.load() == heartbeat)
            wrong << QStringLiteral("heartbeat stands");
        for (const char* error : {"ME_ENGINE - Chan error:", "ME_ENGINE - CNT error:"})
            if (log.count(QLatin1String(error), QtCriticalMsg) > 0)
                wrong << QLatin1String(error);
        return wrong.isEmpty() ? QStringLiteral("ok") : wrong.join(QStringLiteral(", "));
    }

    M4Simulator* core() { return &simulator; }

private:
    M4Shared& shared() { return *reinterpret_cast<M4Shared*>(mapper.sharedMemPtr); }

    std::shared_ptr<SimClock> clock = std::make_shared<SimClock>();
    RingEngine engine{clock};
    M4Simulator simulator{clock};
    M4MemoryMapper mapper;
};
}

// What the device shows: "ok" once the fault is gone, else its failure.
using Probe = std::function<QString(SimConsole&, CoreLoop&)>;
Q_DECLARE_METATYPE(Probe)

namespace {
// A board's answer to the common line check; time-outs stay short where
// no answer comes.
ErrorCodeString boardCheck(quint8 address, int timeoutMs)
{
    SerialPacketController line(QStringLiteral("/dev/ttymxc0"), SimConsoleBoards::busBaud, 0, address);
    return line.sendRecievePacket(MC_CMN_COM_CHECK, 0, nullptr, 0, nullptr, 0, timeoutMs, 1);
}

bool chipAnswers(quint8 bus, quint8 address)
{
    auto adapter = PlatformFactory::get()->openI2cBus(bus);
    quint8 rx[2] = {};
    I2cMessage read;
    read.address = address;
    read.read = true;
    read.length = 2;
    read.readData = rx;
    return adapter->transfer(&read, 1);
}

QString answer(const ErrorCodeString& result)
{
    return result.errorCode == ERR_NONE ? QStringLiteral("ok") : QString::number(result.errorCode);
}

Probe board(quint8 address)
{
    return [address](SimConsole&, CoreLoop&) {
        const ErrorCodeString quick = boardCheck(address, 300);
        return answer(quick.errorCode == ERR_NONE ? quick : boardCheck(address, 300));
    };
}

Probe chip(quint8 bus, quint8 address)
{
    return [bus, address](SimConsole&, CoreLoop&) { return chipAnswers(bus, address) ? QStringLiteral("ok") : QStringLiteral("silent"); };
}

// Front end 0's sensor told a new temperature: "ok" when it follows.
QString sensorFollows(SimConsole& console, CoreLoop&)
{
    static double degC = 30;
    degC += 1;
    console.hardware().sensor(0)->setTemperature(degC);
    auto adapter = PlatformFactory::get()->openI2cBus(SimConsoleHardware::sensorBus);
    const quint8 pointer = 0;
    quint8 rx[2] = {};
    I2cMessage messages[2];
    messages[0].address = SimConsoleHardware::sensorAddresses[0];
    messages[0].length = 1;
    messages[0].writeData = &pointer;
    messages[1].address = SimConsoleHardware::sensorAddresses[0];
    messages[1].read = true;
    messages[1].length = 2;
    messages[1].readData = rx;
    if (!adapter->transfer(messages, 2))
        return QStringLiteral("silent");
    return qint16(rx[0] << 8 | rx[1]) / 256.0 == degC ? QStringLiteral("ok") : QStringLiteral("stays");
}

QString coreStream(SimConsole&, CoreLoop& core)
{
    return core.seen();
}
}

void tst_ScenarioFaults::faultFromTheFile_data()
{
    QTest::addColumn<Probe>("probe");
    QTest::addColumn<QString>("seen");
    rows.clear();
    const auto row = [](const char* name, const Probe& probe, const QString& seen) {
        QTest::newRow(name) << probe << seen;
        rows << QLatin1String(name);
    };
    row("fpgaNoAck", chip(2, 9), "silent");
    row("frontEndSensorFrozen", sensorFollows, "stays");
    row("ctSensorMissing", chip(SimConsoleHardware::sensorBus, SimConsoleHardware::sensorAddresses[6]), "silent");
    row("compBoardSilent", board(ACTIVE_COMP_ADDRESS), QString::number(ERR_BPP_ACK_STX_TIMEOUT));
    row("compBoardRefuses", board(ACTIVE_COMP_ADDRESS), QString::number(ERR_BPP_UNKNOWN_CMD));
    row("burdenBoardBadCrc", board(ACTIVE_BURDEN_ADDRESS), QString::number(ERR_BPP_CRC));
    row("burdenBoardGone", board(ACTIVE_BURDEN_ADDRESS), QString::number(ERR_BPP_ACK_STX_TIMEOUT));
    row("stall", coreStream, "no samples");
    row("frozenHeartbeat", coreStream, "heartbeat stands");
    row("slip", coreStream, "ME_ENGINE - Chan error:");
    row("countGap", coreStream, "ME_ENGINE - CNT error:");
}

void tst_ScenarioFaults::faultFromTheFile()
{
    QFETCH(Probe, probe);
    QFETCH(QString, seen);
    const QString name = QString::fromLatin1(QTest::currentDataTag());
    ScratchRoot root;
    const auto platform = std::make_shared<SimPlatformFactory>();
    PlatformFactory::set(platform);
    {
        root.writeFile("/scenario.json", "{\"faults\": [\"" + name.toLatin1() + "\"]}");
        CoreLoop core;
        SimConsole console(platform, core.core());
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression("^Simulated fault on: " + name + " "));
        QCOMPARE(console.prepare(root.path("/scenario.json")), ErrorCodeString());
        // Samples flow before the faults come: a gap in the count shows
        // only against a count the engine has seen.
        QCOMPARE(core.seen(), QStringLiteral("ok"));
        QCOMPARE(console.start(), ErrorCodeString());
        QCOMPARE(probe(console, core), seen);

        QCOMPARE(console.setScenario(SimBenchScenario()), ErrorCodeString());
        QCOMPARE(probe(console, core), QStringLiteral("ok"));
    }
    PlatformFactory::set(nullptr);
}

void tst_ScenarioFaults::everyNamedFaultHasARow()
{
    QStringList named = SimConsoleFaults::catalogue().names();
    QStringList tested = rows;
    named.sort();
    tested.sort();
    QCOMPARE(tested, named);
}

// The console's unit tests build it without a sample-stream simulator: the
// companion core's faults are then left out, said so, and the rest start.
void tst_ScenarioFaults::companionCoreFaultWithoutASimulator()
{
    ScratchRoot root;
    const auto platform = std::make_shared<SimPlatformFactory>();
    PlatformFactory::set(platform);
    {
        root.writeFile("/scenario.json", "{\"faults\": [\"stall\", \"fpgaNoAck\"]}");
        SimConsole console(platform, nullptr);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("No simulated device \"companionCore\" for the fault \"stall\""));
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression("^Simulated fault on: fpgaNoAck "));
        QCOMPARE(console.prepare(root.path("/scenario.json")), ErrorCodeString());
        QCOMPARE(console.start(), ErrorCodeString());
        QVERIFY(!chipAnswers(2, 9));
    }
    PlatformFactory::set(nullptr);
}

ORVANE_TEST_GUILESS_MAIN(tst_ScenarioFaults)
#include "tst_ScenarioFaults.moc"
