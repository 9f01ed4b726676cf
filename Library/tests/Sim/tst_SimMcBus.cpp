#include "Sim/SimMcBus.h"
#include "helpers/TestRegistry.h"

#include "Common/structs/mcStructs/McCommands.h"
#include "Linux/drivers/serial/McController.h"
#include "Sim/SimMcBoard.h"
#include "Sim/SimPlatformFactory.h"
#include "Sim/SimPty.h"
#include "helpers/SimBoardFixture.h"

#include <QElapsedTimer>
#include <QTest>

#include <memory>

// Boards sharing one simulated line, as the boards of a multi-drop bus do,
// and the line's own pace.
class tst_SimMcBus : public QObject
{
    Q_OBJECT

private slots:
    void boardsShareOneLine();
    void lineCarriesTenBitsPerByte();
    void silentBoardLeavesTheOtherAnswering();
    void serialPortsAreTheLinesUnderTheRoot();
};

namespace {
constexpr qint32 kBaud = 230400;
constexpr int kAnswerTimeout = 2000;

// Generous time-outs: a loaded host may pause the simulated line.
std::unique_ptr<McController> controllerFor(quint8 address)
{
    auto controller = std::make_unique<McController>("/dev/ttymxc0", kBaud, 0, address);
    for (MC_COMMANDS command : {MC_CMN_ECHO, MC_CMN_COM_CHECK, MC_CMN_GET_SW_REV_INFO})
        controller->setCommandTimeout(command, kAnswerTimeout);
    return controller;
}
}

void tst_SimMcBus::boardsShareOneLine()
{
    ScratchRoot root;
    auto* bus = new SimMcBus("/dev/ttymxc0", kBaud);
    SimMcBoard* first = bus->addBoard(SimMcBoardState(193));
    SimMcBoard* second = bus->addBoard(SimMcBoardState(194));
    bus->startWorker(true);
    QVERIFY(bus->isReady());

    const auto one = controllerFor(193);
    const auto two = controllerFor(194);
    McSwRevName name;
    QCOMPARE(one->MC_ComCheck(), ErrorCodeString());
    QCOMPARE(two->MC_GetSwRevInfo(name), ErrorCodeString());
    QCOMPARE(name.getSwName(), QString("SimBootLoader"));

    // Each board heard everything and answered only what was its own.
    QCOMPARE(first->requests().size(), 1);
    QCOMPARE(first->requests().first().cmd0, quint8(MC_CMN_COM_CHECK));
    QCOMPARE(second->requests().size(), 1);
    QCOMPARE(second->requests().first().cmd0, quint8(MC_CMN_GET_SW_REV_INFO));
    // Each board takes the line on its own thread: the one not addressed may
    // still be taking the last request's bytes when the answer is back.
    QTRY_COMPARE(first->received(), second->received());
    QCOMPARE(bus->board(194), second);
    QCOMPARE(bus->board(7), nullptr);
    destroyWorker(bus);
}

void tst_SimMcBus::lineCarriesTenBitsPerByte()
{
    ScratchRoot root;
    auto* bus = new SimMcBus("/dev/ttymxc0", kBaud);
    bus->addBoard(SimMcBoardState(193));
    bus->startWorker(true);
    const auto link = controllerFor(193);

    const QByteArray body(4000, 'e');
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(link->MC_Echo(body), ErrorCodeString());
    const qint64 elapsedMs = timer.elapsed();

    // Request, acknowledgement (an empty code and message) and the echoed reply.
    const qint64 bytes = (BppFrame::overhead + body.size()) * 2 + BppFrame::overhead + 4;
    QCOMPARE(bus->bytesCarried(), bytes);
    QVERIFY2(elapsedMs >= bytes * 10 * 1000 / kBaud, qPrintable(QString::number(elapsedMs)));
    destroyWorker(bus);
}

void tst_SimMcBus::silentBoardLeavesTheOtherAnswering()
{
    ScratchRoot root;
    auto* bus = new SimMcBus("/dev/ttymxc0", kBaud);
    SimMcBoard* silent = bus->addBoard(SimMcBoardState(193));
    bus->addBoard(SimMcBoardState(194));
    bus->startWorker(true);
    silent->setFault(SimMcFault::of(SimMcFault::NoAck));

    const auto quiet = controllerFor(193);
    quiet->setCommandTimeout(MC_CMN_COM_CHECK, 50);
    const auto talking = controllerFor(194);
    QCOMPARE(quiet->MC_ComCheck().errorCode, qint32(ERR_BPP_ACK_STX_TIMEOUT));
    QCOMPARE(talking->MC_ComCheck(), ErrorCodeString());
    destroyWorker(bus);
}

void tst_SimMcBus::serialPortsAreTheLinesUnderTheRoot()
{
    ScratchRoot root;
    SimPlatformFactory platform;
    QCOMPARE(platform.serialPortNames(), QStringList());

    auto* bus = new SimMcBus("/dev/ttymxc0", kBaud);
    bus->addBoard(SimMcBoardState(193));
    bus->startWorker(true);
    SimPty printer("/dev/ttymxc1");
    root.writeFile("/dev/ttyNotALine", "plain file");
    // The boards' private links are no ports of the console.
    QCOMPARE(platform.serialPortNames(), QStringList({"ttymxc0", "ttymxc1"}));

    printer.removeLink();
    QCOMPARE(platform.serialPortNames(), QStringList({"ttymxc0"}));
    destroyWorker(bus);
}

ORVANE_TEST_GUILESS_MAIN(tst_SimMcBus)
#include "tst_SimMcBus.moc"
