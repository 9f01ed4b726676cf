#include "Sim/SimMcBus.h"
#include "helpers/TestRegistry.h"

#include "Common/structs/mcStructs/McCommands.h"
#include "Linux/drivers/serial/BppFrame.h"
#include "Linux/drivers/serial/McController.h"
#include "Sim/SimMcBoard.h"
#include "Sim/SimPlatformFactory.h"
#include "Sim/SimPty.h"
#include "helpers/SimBoardFixture.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTest>

#include <memory>

#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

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
    void lineContinuesInAnotherBus();
    void addressedLineWakesOnlyItsBoard_data();
    void addressedLineWakesOnlyItsBoard();
};

namespace {
constexpr qint32 kBaud = 230400;
constexpr int kAnswerTimeout = 2000;

// A line's far end opened as a program opens its port: raw, not blocking.
int openRaw(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    termios settings{};
    if (fd >= 0 && ::tcgetattr(fd, &settings) == 0) {
        ::cfmakeraw(&settings);
        ::tcsetattr(fd, TCSANOW, &settings);
    }
    return fd;
}

QByteArray readSome(int fd)
{
    char buffer[256];
    const ssize_t count = ::read(fd, buffer, sizeof buffer);
    return count > 0 ? QByteArray(buffer, int(count)) : QByteArray();
}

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
    // Both hear on the line's thread, before any answer leaves it.
    QCOMPARE(first->received(), second->received());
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
    QCOMPARE(platform.serialPortNames(), QStringList({"ttymxc0", "ttymxc1"}));

    printer.removeLink();
    QCOMPARE(platform.serialPortNames(), QStringList({"ttymxc0"}));
    destroyWorker(bus);
}

// Two lines joined as two programs join theirs: what one line's host sends
// reaches the other's host through the offered terminal, and back; a board
// of the first line hears it too and answers its own address only.
void tst_SimMcBus::lineContinuesInAnotherBus()
{
    ScratchRoot root;
    auto* unitLine = new SimMcBus("/dev/ttymxc3", kBaud);
    unitLine->addOfferedLine("/sim/stationLine");
    unitLine->startWorker(true);
    auto* stationLine = new SimMcBus("/dev/ttymxc0", kBaud);
    SimMcBoard* local = stationLine->addBoard(SimMcBoardState(193));
    stationLine->addLineTo(root.path("/sim/stationLine"));
    stationLine->startWorker(true);
    QVERIFY(unitLine->isReady() && stationLine->isReady());

    const int unitEnd = openRaw(root.path("/dev/ttymxc3"));
    QVERIFY(unitEnd >= 0);
    const auto station = controllerFor(193);
    QCOMPARE(station->MC_ComCheck(), ErrorCodeString());
    QCOMPARE(local->requests().size(), 1);
    const QByteArray request = BppFrame::encode(193, MC_CMN_COM_CHECK, 0, QByteArray());
    QByteArray heard;
    QTRY_VERIFY2((heard += readSome(unitEnd)).size() >= request.size(), heard.toHex().constData());
    QCOMPARE(heard, request);

    // What the far host sends reaches this line's host.
    const int stationEnd = openRaw(root.path("/dev/ttymxc0"));
    QVERIFY(stationEnd >= 0);
    const QByteArray answer("from the unit");
    QCOMPARE(::write(unitEnd, answer.constData(), size_t(answer.size())), ssize_t(answer.size()));
    QByteArray back;
    QTRY_VERIFY2((back += readSome(stationEnd)).size() >= answer.size(), back.constData());
    QCOMPARE(back, answer);
    ::close(stationEnd);
    ::close(unitEnd);
    destroyWorker(stationLine);
    destroyWorker(unitLine);
}

void tst_SimMcBus::addressedLineWakesOnlyItsBoard_data()
{
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<bool>("everyBoardHears");
    const QByteArray forFirst = BppFrame::encode(193, MC_CMN_COM_CHECK, 0, QByteArray());
    const QByteArray forSecond = BppFrame::encode(194, MC_CMN_COM_CHECK, 0, QByteArray());
    const QByteArray echo = BppFrame::encode(193, MC_CMN_ECHO, 0, QByteArray("abc"));
    QTest::newRow("one frame") << forFirst << false;
    QTest::newRow("two frames, one address") << forFirst + echo << false;
    QTest::newRow("frames for two addresses") << forFirst + forSecond << true;
    QTest::newRow("a frame cut short") << forFirst.left(forFirst.size() - 1) << true;
    QTest::newRow("bytes after a frame") << forFirst + QByteArray("\x55") << true;
    QTest::newRow("no frame") << QByteArray("\xff\x00\x55") << true;
}

// What the host sends that the line cannot tell is for one board alone
// still reaches every board.
void tst_SimMcBus::addressedLineWakesOnlyItsBoard()
{
    QFETCH(QByteArray, sent);
    QFETCH(bool, everyBoardHears);
    ScratchRoot root;
    auto* bus = new SimMcBus("/dev/ttymxc0", kBaud);
    SimMcBoard* first = bus->addBoard(SimMcBoardState(193));
    SimMcBoard* second = bus->addBoard(SimMcBoardState(194));
    bus->deliverByAddress(true);
    bus->startWorker(true);
    const int host = openRaw(root.path("/dev/ttymxc0"));
    QVERIFY(host >= 0);

    QCOMPARE(::write(host, sent.constData(), size_t(sent.size())), ssize_t(sent.size()));
    QTRY_COMPARE(first->received(), sent);
    // A frame for the second board alone: once it has heard that, it has
    // heard all it was going to of what went before.
    const QByteArray marker = BppFrame::encode(194, MC_CMN_COM_CHECK, 0, QByteArray());
    QCOMPARE(::write(host, marker.constData(), size_t(marker.size())), ssize_t(marker.size()));
    QTRY_COMPARE(second->received(), (everyBoardHears ? sent : QByteArray()) + marker);
    QCOMPARE(first->received(), sent);
    ::close(host);
    destroyWorker(bus);
}

ORVANE_TEST_GUILESS_MAIN(tst_SimMcBus)
#include "tst_SimMcBus.moc"
