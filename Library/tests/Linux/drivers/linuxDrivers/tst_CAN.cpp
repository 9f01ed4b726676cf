/*
 * Tests the CAN class over three kinds of socket: the simulated bus, a socket that passes on
 * frames of any length, and real SocketCAN. The factory installed in PlatformFactory decides which
 * one setEnable() opens, so a test that needs another kind replaces the factory before enabling.
 * Received frames arrive as newCanRx signals, which is why most tests spy on that signal and let
 * the event loop run. The link commands go to a scripted runner, whose recorded calls are checked
 * too.
 */
#include "Linux/drivers/linuxDrivers/CAN.h"
#include "helpers/LogCounter.h"
#include "helpers/TestRegistry.h"
#include "Linux/drivers/linuxDrivers/LinuxCanSocket.h"
#include "Linux/drivers/linuxDrivers/PlatformFactory.h"
#include "Sim/SimPlatformFactory.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTest>

#include <memory>

#include <fcntl.h>
#include <net/if.h>
#include <sched.h>
#include <unistd.h>

namespace {
const QString kCan0 = QStringLiteral("can0");

// Counts up from 0xA0, so bytes(3) is A0 A1 A2 and a lost or swapped byte is visible.
QByteArray bytes(int count)
{
    QByteArray data;
    for (int i = 0; i < count; ++i)
        data.append(static_cast<char>(0xA0 + i));
    return data;
}

// Points into the array's own storage, so callers keep the array in a named variable. For an empty
// array the pointer is still not null, which sets "no data" apart from "no buffer".
const quint8* raw(const QByteArray& data)
{
    return reinterpret_cast<const quint8*>(data.constData());
}

// The data must fit the frame's 8 bytes, as the copy has no limit of its own. Frames claiming more
// are made with frameOfLength().
CanFrame frameOf(quint32 id, const QByteArray& data)
{
    CanFrame frame;
    frame.id = id;
    frame.length = static_cast<quint8>(data.size());
    std::copy(data.begin(), data.end(), frame.data.begin());
    return frame;
}

// Real SocketCAN sockets on a host interface; "ip link" still goes to the
// scripted runner, so nothing reconfigures the host.
class HostCanFactory : public SimPlatformFactory
{
public:
    explicit HostCanFactory(const QString& hostInterface) : hostInterface(hostInterface) {}
    // The requested name is ignored: CAN asks for its usual interface and gets the host's.
    std::unique_ptr<I_CanSocket> openCanSocket(const QString&) override
    {
        return std::make_unique<LinuxCanSocket>(hostInterface);
    }

private:
    QString hostInterface;
};

// A socket that hands on every frame as it holds it, whatever its length;
// frames are read when the test says, its descriptor never becomes readable.
class RawFrameSocket : public I_CanSocket
{
public:
    // The write end stays open and unused. Closing it would make the read end report end of file,
    // which counts as readable.
    RawFrameSocket() { QVERIFY(::pipe2(idle, O_CLOEXEC) == 0); }
    ~RawFrameSocket() override
    {
        ::close(idle[0]);
        ::close(idle[1]);
    }
    CanSocketFailure failure() const override { return CanSocketFailure::None; }
    int descriptor() const override { return idle[0]; }
    // False means that nothing is queued, and the frame is then left as it was.
    bool readFrame(CanFrame& frame) override
    {
        if (queued.isEmpty())
            return false;
        frame = queued.takeFirst();
        return true;
    }
    bool writeFrame(const CanFrame&) override { return true; }

    // Filled by the test once the socket is open.
    QVector<CanFrame> queued;

private:
    int idle[2] = {-1, -1};
};

class RawFrameFactory : public SimPlatformFactory
{
public:
    std::unique_ptr<I_CanSocket> openCanSocket(const QString&) override
    {
        auto socket = std::make_unique<RawFrameSocket>();
        opened = socket.get();
        return socket;
    }
    // Does not own the socket: the CAN object does, so this pointer is good only while that object
    // keeps the socket open.
    RawFrameSocket* opened = nullptr;
};

// A frame claiming `length` bytes whose 8 data bytes are bytes(8).
CanFrame frameOfLength(quint32 id, int length)
{
    CanFrame frame = frameOf(id, bytes(8));
    // Changes the claimed length alone; a frame of length 9 still has just the 8 bytes A0 to A7
    // behind it.
    frame.length = static_cast<quint8>(length);
    return frame;
}

// Three frames of the row's length, one that fits, the row's once more (a
// second run of them), one that fits.
QVector<CanFrame> twoRunsOf(int length)
{
    const CanFrame row = frameOfLength(0x1B0, length);
    const CanFrame fits = frameOf(0x1B1, bytes(2));
    // Runs of three and one tell the ways of logging apart: once per run gives 2 messages, once
    // per frame would give 4 and once in all just 1.
    return {row, row, row, fits, row, fits};
}

// What the reader passed on: the frames of twoRunsOf that it keeps.
QVector<QPair<quint32, QByteArray>> keptOf(int length, bool kept)
{
    QVector<QPair<quint32, QByteArray>> frames;
    for (const CanFrame& frame : twoRunsOf(length)) {
        // Without the row's frames two of the six remain, the ones with identifier 0x1B1.
        if (frame.id != 0x1B0 || kept)
            frames.append({frame.id, bytes(8).left(frame.length)});
    }
    return frames;
}

// Turns the recorded signals into the same shape as keptOf(), identifier first and data second, so
// the two can be compared directly.
QVector<QPair<quint32, QByteArray>> heardOf(const QSignalSpy& spy)
{
    QVector<QPair<quint32, QByteArray>> frames;
    for (const QList<QVariant>& arguments : spy)
        frames.append({arguments.at(0).value<quint32>(), arguments.at(1).toByteArray()});
    return frames;
}

// vcan0 in a network namespace of this test process alone, made only when
// the kernel already has vcan (nothing gets loaded into it) and we may.
QString prepareVcan()
{
    // An empty result means that vcan0 can be used; any other text is the reason for skipping. An
    // interface that already exists is used as it is.
    if (::if_nametoindex("vcan0") != 0)
        return QString();
    // Checked before "ip link add", which could otherwise make the kernel load the module.
    if (::access("/sys/module/vcan", F_OK) != 0)
        return QStringLiteral("the kernel has no vcan module loaded");
    // unshare() is tried only as root. It moves the calling thread for good, and the ip processes
    // started below inherit the new namespace; the one test that calls this is the last slot.
    if (::geteuid() != 0 || ::unshare(CLONE_NEWNET) != 0)
        return QStringLiteral("vcan0 is missing and a private network namespace cannot be made for it");
    for (const QStringList& arguments : {QStringList{"link", "add", "vcan0", "type", "vcan"},
                                         QStringList{"link", "set", "vcan0", "up"}}) {
        // Run for real through QProcess and not by the scripted runner, since the interface has to
        // exist in the kernel.
        if (QProcess::execute(QStringLiteral("ip"), arguments) != 0)
            return QStringLiteral("could not create vcan0 in a private network namespace");
    }
    return QString();
}
}

class tst_CAN : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void sendBeforeEnable();
    void enableConfiguresInterface();
    void disableTakesInterfaceDown();
    void framesCrossTheBus_data();
    void framesCrossTheBus();
    void invalidFrames_data();
    void invalidFrames();
    void receivesFromOtherNodes_data();
    void receivesFromOtherNodes();
    void socketFailures_data();
    void socketFailures();
    void sendFailures_data();
    void sendFailures();
    void wireHearsOnlyItsBitRate();
    void frameLengthsThroughSimulatedSocket_data();
    void frameLengthsThroughSimulatedSocket();
    void frameLengthsFromAnySocket_data();
    void frameLengthsFromAnySocket();
    void linuxSocketWithoutInterface();
    void linuxSocketOnVcan();

private:
    // Stays the simulated platform even in tests that install another factory; its bus then sees
    // none of their frames.
    std::shared_ptr<SimPlatformFactory> sim;
};

void tst_CAN::init()
{
    sim = std::make_shared<SimPlatformFactory>();
    sim->canBus(kCan0);
    PlatformFactory::set(sim);
}

void tst_CAN::cleanup()
{
    PlatformFactory::set(nullptr);
}

void tst_CAN::sendBeforeEnable()
{
    CAN can;
    const QByteArray data = bytes(2);
    // The frame itself is valid, so the refusal comes from the socket not being open.
    QCOMPARE(can.sendFrame(0x100, raw(data), 2), ErrorCodeString(800, "CAN has not been initialized!"));
}

void tst_CAN::enableConfiguresInterface()
{
    CAN can;
    QCOMPARE(can.setEnable(true, 500000), ErrorCodeString());
    const auto calls = sim->simRunner().calls();
    // QCOMPARE leaves the test on a mismatch, so the indexing below cannot run past a shorter
    // list.
    QCOMPARE(calls.size(), 3);
    for (const auto& call : calls)
        QCOMPARE(call.program, QStringLiteral("ip"));
    QCOMPARE(calls[0].arguments, QStringList({"link", "set", "can0", "down"}));
    QCOMPARE(calls[1].arguments, QStringList({"link", "set", "can0", "type", "can", "bitrate", "500000"}));
    QCOMPARE(calls[2].arguments, QStringList({"link", "set", "can0", "up"}));
    QVERIFY(sim->canBus(kCan0)->isUp());

    // A new bit rate is a full restart: down first, so the kernel takes it.
    QCOMPARE(can.setEnable(true, 250000), ErrorCodeString());
    QCOMPARE(sim->canBus(kCan0)->bitrate(), 250000);
    QVERIFY(sim->canBus(kCan0)->isUp());
}

void tst_CAN::disableTakesInterfaceDown()
{
    CAN can;
    QCOMPARE(can.setEnable(true, 500000), ErrorCodeString());
    // Without this the three commands from enabling would be counted as well.
    sim->simRunner().clearCalls();
    QCOMPARE(can.setEnable(false, 500000), ErrorCodeString());
    const auto calls = sim->simRunner().calls();
    QCOMPARE(calls.size(), 1);
    QCOMPARE(calls[0].arguments, QStringList({"link", "set", "can0", "down"}));
    QVERIFY(!sim->canBus(kCan0)->isUp());
    const QByteArray data = bytes(1);
    // After disabling, sending fails with the same code as before the first enable.
    QCOMPARE(can.sendFrame(0x100, raw(data), 1).errorCode, 800);
}

void tst_CAN::framesCrossTheBus_data()
{
    QTest::addColumn<quint32>("id");
    QTest::addColumn<QByteArray>("data");

    QTest::newRow("eight bytes") << quint32(0x102) << bytes(8);
    // 0x7FF is the highest 11-bit identifier.
    QTest::newRow("no data") << quint32(0x7FF) << QByteArray("");
    // Bit 31 marks an extended 29-bit identifier; it travels inside the id and has to come out at
    // the other end.
    QTest::newRow("extended identifier keeps its flag") << quint32(0x80000000u | 0x18DAF110u) << bytes(3);
}

void tst_CAN::framesCrossTheBus()
{
    QFETCH(quint32, id);
    QFETCH(QByteArray, data);
    CAN sender;
    CAN listener;
    QCOMPARE(sender.setEnable(true, 500000), ErrorCodeString());
    // Enabling the second object takes the shared interface down and up again under the sender's
    // open socket, and the sender must still work afterwards.
    QCOMPARE(listener.setEnable(true, 500000), ErrorCodeString());
    QSignalSpy heard(&listener, &CAN::newCanRx);
    QSignalSpy echoed(&sender, &CAN::newCanRx);

    QCOMPARE(sender.sendFrame(id, raw(data), static_cast<quint32>(data.size())), ErrorCodeString());
    QVERIFY(heard.wait(2000));
    QCOMPARE(heard.size(), 1);
    QCOMPARE(heard[0][0].value<quint32>(), id);
    QCOMPARE(heard[0][1].toByteArray(), data);
    QCOMPARE(sim->canBus(kCan0)->log(), QVector<CanFrame>{frameOf(id, data)});
    // The sender has its own socket on the same bus but must not hear its own frame.
    QCOMPARE(echoed.size(), 0);
}

void tst_CAN::invalidFrames_data()
{
    QTest::addColumn<quint32>("id");
    QTest::addColumn<bool>("nullBuffer");
    QTest::addColumn<int>("length");

    QTest::newRow("nine bytes") << quint32(0x100) << false << 9;
    QTest::newRow("identifier 0") << quint32(0) << false << 1;
    // Refused although the length is 0; an empty frame is accepted when the pointer is not null,
    // as framesCrossTheBus() shows.
    QTest::newRow("no buffer") << quint32(0x100) << true << 0;
}

void tst_CAN::invalidFrames()
{
    QFETCH(quint32, id);
    QFETCH(bool, nullBuffer);
    QFETCH(int, length);
    CAN can;
    QCOMPARE(can.setEnable(true, 500000), ErrorCodeString());
    // Longer than any length in the table, so the nine-byte row is refused for its length and not
    // for a short buffer.
    const QByteArray data = bytes(16);
    QCOMPARE(can.sendFrame(id, nullBuffer ? nullptr : raw(data), static_cast<quint32>(length)),
             ErrorCodeString(801, "CAN frame is invalid!"));
    QVERIFY(sim->canBus(kCan0)->log().isEmpty());
}

void tst_CAN::receivesFromOtherNodes_data()
{
    QTest::addColumn<QByteArray>("data");

    QTest::newRow("empty frame gives an empty array") << QByteArray("");
    QTest::newRow("full frame") << bytes(8);
}

void tst_CAN::receivesFromOtherNodes()
{
    QFETCH(QByteArray, data);
    CAN can;
    QCOMPARE(can.setEnable(true, 500000), ErrorCodeString());
    QSignalSpy received(&can, &CAN::newCanRx);
    sim->canBus(kCan0)->inject(frameOf(0x1A0, data));
    sim->canBus(kCan0)->inject(frameOf(0x1A1, data));
    // Both frames are waiting before the event loop runs, so neither may be lost and their order
    // must hold.
    QTRY_COMPARE(received.size(), 2);
    QCOMPARE(received[0][0].value<quint32>(), quint32(0x1A0));
    QCOMPARE(received[0][1].toByteArray(), data);
    QCOMPARE(received[1][0].value<quint32>(), quint32(0x1A1));
}

void tst_CAN::socketFailures_data()
{
    // Passed as an int, so the enum needs no meta-type declaration.
    QTest::addColumn<int>("fault");
    QTest::addColumn<QString>("message");

    // The rows follow the steps of opening: create the socket, look up the interface, bind. All
    // share code 800 and differ in the message.
    QTest::newRow("no socket") << int(SimCanFault::SocketFails) << "Error while opening socket!";
    QTest::newRow("interface gone") << int(SimCanFault::Vanished) << "Error in IO control setting!";
    QTest::newRow("bind refused") << int(SimCanFault::BindFails) << "Error in socket bind!";
}

void tst_CAN::socketFailures()
{
    QFETCH(int, fault);
    QFETCH(QString, message);
    sim->canBus(kCan0)->setFault(static_cast<SimCanFault>(fault));
    CAN can;
    QCOMPARE(can.setEnable(true, 500000), ErrorCodeString(800, message));
    const QByteArray data = bytes(1);
    QCOMPARE(can.sendFrame(0x100, raw(data), 1), ErrorCodeString(800, "CAN has not been initialized!"));

    // A healthy bus afterwards: the failed attempt left nothing half open.
    sim->canBus(kCan0)->setFault(SimCanFault::None);
    QCOMPARE(can.setEnable(true, 500000), ErrorCodeString());
    QCOMPARE(can.sendFrame(0x100, raw(data), 1), ErrorCodeString());
}

void tst_CAN::sendFailures_data()
{
    QTest::addColumn<bool>("refuseWrites");

    QTest::newRow("write refused") << true;
    // The scripted "up" command ends with exit code 2, so the interface stays down and the trouble
    // first shows when a frame is sent.
    QTest::newRow("interface did not come up") << false;
}

void tst_CAN::sendFailures()
{
    QFETCH(bool, refuseWrites);
    // Both faults are set before setEnable(), because the second one has to be in place when the
    // ip command runs.
    if (refuseWrites)
        sim->canBus(kCan0)->setFault(SimCanFault::SendFails);
    else
        sim->simRunner().script("ip", {"link", "set", "can0", "up"}, CommandResult{2, QByteArray()});
    CAN can;
    // The "ip link" results are not looked at: the socket still opens.
    QCOMPARE(can.setEnable(true, 500000), ErrorCodeString());
    const QByteArray data = bytes(8);
    QCOMPARE(can.sendFrame(0x100, raw(data), 8), ErrorCodeString(802, "Failed to send CAN frame!"));
}

void tst_CAN::wireHearsOnlyItsBitRate()
{
    const auto bus = sim->canBus(kCan0);
    // The other nodes run at 250000 while the object starts at 500000, so at first neither side
    // hears the other.
    bus->setNodeBitrate(250000);
    CAN can;
    QSignalSpy received(&can, &CAN::newCanRx);
    QCOMPARE(can.setEnable(true, 500000), ErrorCodeString());
    const QByteArray data = bytes(2);
    // Success means that the socket took the frame, not that a node received it; the log checked
    // below stays empty.
    QCOMPARE(can.sendFrame(0x100, raw(data), 2), ErrorCodeString());
    bus->inject(frameOf(0x200, data));
    QVERIFY(bus->log().isEmpty());

    // The spy watches the CAN object and not its socket, so it keeps working across this restart.
    QCOMPARE(can.setEnable(true, 250000), ErrorCodeString());
    bus->inject(frameOf(0x201, data));
    QCOMPARE(can.sendFrame(0x101, raw(data), 2), ErrorCodeString());
    QCOMPARE(bus->log(), QVector<CanFrame>{frameOf(0x101, data)});
    QTRY_COMPARE(received.size(), 1);
    // One signal, and it carries 0x201: the earlier 0x200 was lost and not merely late.
    QCOMPARE(received[0][0].value<quint32>(), quint32(0x201));
}

// A classic frame carries 8 data bytes at most: a longer length (a CAN FD
// frame, a socket that lets one through) drops the frame, its bytes unread,
// and each run of such frames is logged once.
void tst_CAN::frameLengthsThroughSimulatedSocket_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("kept");

    QTest::newRow("0") << 0 << true;
    // 8 and 9 are the two sides of the limit.
    QTest::newRow("8") << 8 << true;
    QTest::newRow("9") << 9 << false;
    QTest::newRow("15, the longest length code") << 15 << false;
    // The highest value the frame's length field can hold.
    QTest::newRow("255") << 255 << false;
}

void tst_CAN::frameLengthsThroughSimulatedSocket()
{
    QFETCH(int, length);
    QFETCH(bool, kept);
    CAN can;
    QCOMPARE(can.setEnable(true, 500000), ErrorCodeString());
    QSignalSpy received(&can, &CAN::newCanRx);
    // Created before the frames go in, so that it sees the messages logged while they are read.
    const LogCounter dropped(QStringLiteral("Dropped a CAN frame"));
    for (const CanFrame& frame : twoRunsOf(length))
        sim->canBus(kCan0)->inject(frame);
    const auto expected = keptOf(length, kept);
    // The frames that fit come last: once they are in, all is read.
    QTRY_COMPARE(received.size() > 0 ? received.last().at(1).toByteArray() : QByteArray(), bytes(2));
    QTRY_COMPARE(heardOf(received), expected);
    // One message for each of the two runs, though four frames were dropped.
    QCOMPARE(dropped.seen(), kept ? 0 : 2);
}

// The reader's own bound, for a socket that does not keep to classic frames.
void tst_CAN::frameLengthsFromAnySocket_data()
{
    frameLengthsThroughSimulatedSocket_data();
}

void tst_CAN::frameLengthsFromAnySocket()
{
    QFETCH(int, length);
    QFETCH(bool, kept);
    // This name hides the raw() helper for the rest of the test.
    const auto raw = std::make_shared<RawFrameFactory>();
    PlatformFactory::set(raw);
    CAN can;
    QCOMPARE(can.setEnable(true, 500000), ErrorCodeString());
    // Set when setEnable() asks the factory for a socket, so this also shows that the replaced
    // factory was used.
    QVERIFY(raw->opened);
    QSignalSpy received(&can, &CAN::newCanRx);
    const LogCounter dropped(QStringLiteral("Dropped a CAN frame"));
    raw->opened->queued = twoRunsOf(length);
    // The socket never signals readiness, so the reader is called directly. The loop ends only
    // because a call takes at least one frame from the queue.
    while (!raw->opened->queued.isEmpty())
        can.readSocket();
    QCOMPARE(heardOf(received), keptOf(length, kept));
    QCOMPARE(dropped.seen(), kept ? 0 : 2);
}

// The kernel path without CAN hardware: either the kernel has no SocketCAN
// or it has no interface of that name; both leave the object closed.
void tst_CAN::linuxSocketWithoutInterface()
{
    // Twelve characters, within the 15 that Linux allows for an interface name, so the name is not
    // refused for its length.
    PlatformFactory::set(std::make_shared<HostCanFactory>(QStringLiteral("orvanenocan0")));
    CAN can;
    const ErrorCodeString result = can.setEnable(true, 500000);
    QCOMPARE(result.errorCode, 800);
    QVERIFY2(result.errorString == "Error while opening socket!" || result.errorString == "Error in IO control setting!",
             qPrintable(result.toString()));
    const QByteArray data = bytes(1);
    QCOMPARE(can.sendFrame(0x100, raw(data), 1).errorCode, 800);
}

void tst_CAN::linuxSocketOnVcan()
{
    const QString missing = prepareVcan();
    // QSKIP leaves the test here, before another factory is installed.
    if (!missing.isEmpty())
        QSKIP(qPrintable(QStringLiteral("SocketCAN on vcan0 not tried: %1").arg(missing)));
    PlatformFactory::set(std::make_shared<HostCanFactory>(QStringLiteral("vcan0")));
    CAN sender;
    CAN listener;
    QCOMPARE(sender.setEnable(true, 500000), ErrorCodeString());
    QCOMPARE(listener.setEnable(true, 500000), ErrorCodeString());
    QSignalSpy heard(&listener, &CAN::newCanRx);

    // One buffer serves all three sends: 9 bytes are refused, 8 go through and 0 make an empty
    // frame.
    const QByteArray data = bytes(9);
    QCOMPARE(sender.sendFrame(0x123, raw(data), 9).errorCode, 801);
    QCOMPARE(sender.sendFrame(0x123, raw(data), 8), ErrorCodeString());
    QCOMPARE(sender.sendFrame(0x124, raw(data), 0), ErrorCodeString());
    // Two frames and not three: the refused one never reached the interface.
    QTRY_COMPARE(heard.size(), 2);
    QCOMPARE(heard[0][0].value<quint32>(), quint32(0x123));
    QCOMPARE(heard[0][1].toByteArray(), data.left(8));
    QCOMPARE(heard[1][1].toByteArray(), QByteArray());
}

ORVANE_TEST_GUILESS_MAIN(tst_CAN)
#include "tst_CAN.moc"
