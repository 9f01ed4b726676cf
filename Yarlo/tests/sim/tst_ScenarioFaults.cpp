#include "sim/SimConsole.h"
#include "helpers/TestRegistry.h"

#include "Common/structs/mcStructs/McCommands.h"
#include "Common/structs/mcStructs/McDeviceAddress.h"
#include "Linux/drivers/linuxDrivers/PlatformFactory.h"
#include "Linux/drivers/serial/SerialPacketController.h"
#include "Sim/SimPlatformFactory.h"
#include "sim/SimConsoleFaults.h"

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

private:
    static QStringList rows;
};

QStringList tst_ScenarioFaults::rows;

// What the device shows: "ok" once the fault is gone, else its failure.
using Probe = std::function<QString(SimConsole&)>;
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
    return [address](SimConsole&) {
        const ErrorCodeString quick = boardCheck(address, 300);
        return answer(quick.errorCode == ERR_NONE ? quick : boardCheck(address, 300));
    };
}

Probe chip(quint8 bus, quint8 address)
{
    return [bus, address](SimConsole&) { return chipAnswers(bus, address) ? QStringLiteral("ok") : QStringLiteral("silent"); };
}

// Front end 0's sensor told a new temperature: "ok" when it follows.
QString sensorFollows(SimConsole& console)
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
        SimConsole console(platform, nullptr);
        QTest::ignoreMessage(QtInfoMsg, QRegularExpression("^Simulated fault on: " + name + " "));
        QCOMPARE(console.prepare(root.path("/scenario.json")), ErrorCodeString());
        QCOMPARE(console.start(), ErrorCodeString());
        QCOMPARE(probe(console), seen);

        QCOMPARE(console.setScenario(SimBenchScenario()), ErrorCodeString());
        QCOMPARE(probe(console), QStringLiteral("ok"));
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

ORVANE_TEST_GUILESS_MAIN(tst_ScenarioFaults)
#include "tst_ScenarioFaults.moc"
