/*
 * Checks one request and its answer at a time: sendRecievePacket sends a frame to a simulated
 * board, waits for the acknowledgement and the reply, and the tests compare its error, the
 * caller's buffer and the number of requests the board saw. Faults set on the board before the
 * exchange decide how it misbehaves, and table rows pair each fault with a time-out that should
 * expire or should not. Later tests turn to what outlasts an exchange: whether the port stays
 * open, which lock files are left, and the level of the GPIO line that enables transmitting. In
 * each test the fixture is declared ahead of the link, so the link is destroyed first.
 */
#include "Linux/drivers/serial/SerialPacketController.h"
#include "helpers/TestRegistry.h"

#include "Common/structs/mcStructs/McCommands.h"
#include "Common/structs/mcStructs/McDeviceAddress.h"
#include "helpers/BusyHost.h"
#include "helpers/HostLockFiles.h"
#include "helpers/IntelHexText.h"
#include "helpers/SimBoardFixture.h"

#include <QCoreApplication>
#include <QTest>

#include <memory>

// The host end against a simulated board on a real pty, through its serial port.
// Time-outs are short: every wait that should expire is provoked by a fault.
class tst_SerialPacketController : public QObject
{
    Q_OBJECT

private slots:
    void emptyBodyOnTheWire();
    void largestBodyGoesBothWays();
    void oversizedBodyIsNotSent();
    void boardReceiveTimeoutIsRetried_data();
    void boardReceiveTimeoutIsRetried();
    void failuresAreNotRetried_data();
    void failuresAreNotRetried();
    void lateAckOnABusyHost_data();
    void lateAckOnABusyHost();
    void renumberedBoardCodes_data();
    void renumberedBoardCodes();
    void acknowledgementOfFourZeroBytes();
    void replyLength_data();
    void replyLength();
    void replyLongerThanTheBufferIsRefused();
    void replyPastTheUsualBound_data();
    void replyPastTheUsualBound();
    void portIsClosedAfterEachExchange_data();
    void portIsClosedAfterEachExchange();
    void openLineLeavesNothingOnTheHost();
    void vanishedBoardFailsToOpen();
    void withoutAcksNothingIsRead();
    void transmitEnableLine();
    void transmitEnableLineSharedByLinks();
    void transmitEnableLineExportedLate();

private:
    // For waits that must expire; answers are awaited with answerTimeout.
    static constexpr int shortTimeout = 100;
    // Long enough that a slow test machine does not turn an answer into a time-out, and not waited
    // out in full when the answer comes.
    static constexpr int answerTimeout = 2000;
};

namespace {
// The third argument is the number of the transmit-enable GPIO. The tests of that line construct
// their links themselves, with 42 or 43.
std::unique_ptr<SerialPacketController> controllerFor(quint8 address)
{
    return std::make_unique<SerialPacketController>("/dev/ttymxc1", 115200, 0, address);
}

// A board command whose reply is longer than the protocol's usual bound, as
// some boards' result tables are.
class LongReplyCommand : public I_SimMcCommandSet
{
public:
    static constexpr quint8 command = 0x70;
    // Shared by the board's answer and the test's comparison, so both sides always mean the same
    // 8192 bytes.
    static QByteArray reply() { return countingBytes(8192); }

    bool handles(quint8 cmd0) const override { return cmd0 == command; }
    SimMcAnswer execute(const BppFrame&, SimMcBoardState&) override { return SimMcAnswer::withReply(reply()); }
};

// Counts the frames the board took in, repeats included, which makes it the measure of whether a
// request was retried.
int requestCount(const SimBoardFixture& sim)
{
    return sim.board->requests().size();
}
}

void tst_SerialPacketController::emptyBodyOnTheWire()
{
    SimBoardFixture sim{SimMcBoardState(0xaa)};
    auto link = controllerFor(0xaa);
    const ErrorCodeString result = link->sendRecievePacket(0xc0, 0xc1, nullptr, 0, nullptr, 0, answerTimeout, 1);
    QCOMPARE(result, ErrorCodeString(ERR_BPP_UNKNOWN_CMD, "From 170: Unknown command"));
    // A request without a body is nine bytes long: 02 opens it, aa is address 170, c0 and c1 are
    // the two command arguments, and 03 closes it. The board knows no such command, but its
    // refusal shows that the frame itself was accepted.
    QCOMPARE(sim.board->received().toHex(' '), QByteArray("02 aa c0 c1 00 00 ff ff 03"));
}

void tst_SerialPacketController::largestBodyGoesBothWays()
{
    SimBoardFixture sim{SimMcBoardState(PZ_ADDRESS)};
    auto link = controllerFor(PZ_ADDRESS);
    QByteArray body(SerialPacketController::maxBodyLength, '\0');
    // As 7 is odd, the pattern runs through all 256 byte values before it repeats. The body
    // therefore contains 02 and 03, the bytes that open and close a frame, as well as control
    // characters that a terminal line could swallow or change if it were not in raw mode.
    for (int i = 0; i < body.size(); ++i)
        body[i] = char(i * 7);
    QByteArray echoed(body.size(), '\0');
    QCOMPARE(link->sendRecievePacket(MC_CMN_ECHO, 0, body.constData(), quint16(body.size()), echoed.data(),
                                     body.size(), answerTimeout, 1),
             ErrorCodeString());
    QVERIFY(echoed == body);
    QCOMPARE(link->getLengthOfLastResponse(), quint16(body.size()));
}

void tst_SerialPacketController::oversizedBodyIsNotSent()
{
    SimBoardFixture sim{SimMcBoardState(PZ_ADDRESS)};
    auto link = controllerFor(PZ_ADDRESS);
    const QByteArray body(SerialPacketController::maxBodyLength + 1, 'x');
    // Three attempts are allowed, but a body one byte over the limit is refused before anything is
    // written, so there is nothing to repeat.
    QCOMPARE(link->sendRecievePacket(MC_CMN_ECHO, 0, body.constData(), quint16(body.size()), nullptr, 0, 100, 3),
             ErrorCodeString(ERR_BPP_MAX_PACKET_SIZE, "Packet is too large. SendPacket canceled"));
    // A request that does go out proves the line works and that nothing came before it.
    QCOMPARE(link->sendRecievePacket(MC_CMN_COM_CHECK, 0, nullptr, 0, nullptr, 0, answerTimeout, 1), ErrorCodeString());
    // An exact comparison of everything received: a single stray byte of the refused packet would
    // stand in front of this frame and fail it.
    QCOMPARE(sim.board->received(), BppFrame::encode(PZ_ADDRESS, MC_CMN_COM_CHECK, 0, QByteArray()));
}

void tst_SerialPacketController::boardReceiveTimeoutIsRetried_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("failures");
    QTest::addColumn<int>("attempts");
    QTest::addColumn<int>("requests");
    QTest::addColumn<ErrorCodeString>("result");
    // The four codes by which a board reports that its own receive timed out. The request did not
    // get through whole, so it is sent again. A failure count of -1 keeps the fault on for every
    // request, and the last error is what the caller gets.
    for (int code = 205; code <= 208; ++code)
        QTest::addRow("%d until attempts run out", code)
            << code << -1 << 3 << 3 << ErrorCodeString(code, "From 170: Rx timeout");
    // The fault covers two requests and the third goes through, so three attempts are just enough.
    QTest::newRow("207 twice, then done") << 207 << 2 << 3 << 3 << ErrorCodeString();
    QTest::newRow("one attempt is one request") << 207 << -1 << 1 << 1 << ErrorCodeString(207, "From 170: Rx timeout");
    // An attempt count of zero still sends the request once and does not turn the call into a
    // silent no-op.
    QTest::newRow("no attempts count as one") << 207 << -1 << 0 << 1 << ErrorCodeString(207, "From 170: Rx timeout");
}

void tst_SerialPacketController::boardReceiveTimeoutIsRetried()
{
    QFETCH(int, code);
    QFETCH(int, failures);
    QFETCH(int, attempts);
    QFETCH(int, requests);
    QFETCH(ErrorCodeString, result);
    SimBoardFixture sim{SimMcBoardState(PZ_ADDRESS)};
    sim.board->setFault(SimMcFault::nak(SimMcFault::RetryCode, code, "Rx timeout").times(failures));
    auto link = controllerFor(PZ_ADDRESS);
    QCOMPARE(link->sendRecievePacket(MC_CMN_COM_CHECK, 0, nullptr, 0, nullptr, 0, answerTimeout, attempts), result);
    QCOMPARE(requestCount(sim), requests);
}

void tst_SerialPacketController::failuresAreNotRetried_data()
{
    QTest::addColumn<SimMcFault>("fault");
    QTest::addColumn<int>("timeout");
    QTest::addColumn<ErrorCodeString>("result");
    QTest::newRow("no ACK") << SimMcFault::of(SimMcFault::NoAck) << shortTimeout
                            << ErrorCodeString(ERR_BPP_ACK_STX_TIMEOUT, "Wait for STX timeout");
    // The acknowledgement comes after 1000 ms against a wait of 100 ms, so for the caller it looks
    // the same as none at all.
    QTest::newRow("slow ACK") << SimMcFault::slow(10 * shortTimeout) << shortTimeout
                              << ErrorCodeString(ERR_BPP_ACK_STX_TIMEOUT, "Wait for STX timeout");
    // The code is that of a missing acknowledgement and only the text tells them apart: a frame
    // from another address does not count as the answer awaited.
    QTest::newRow("another board answers") << SimMcFault::of(SimMcFault::WrongAddress) << answerTimeout
                                           << ErrorCodeString(ERR_BPP_ACK_STX_TIMEOUT, "Packet is not for me");
    QTest::newRow("wrong ACK CRC") << SimMcFault::of(SimMcFault::WrongCrc) << answerTimeout
                                   << ErrorCodeString(ERR_BPP_CRC, "Invalid CRC16");
    QTest::newRow("NAK") << SimMcFault::nak(SimMcFault::Nak, ERR_MC_FLASH_FAILED, "Flash write failed") << answerTimeout
                         << ErrorCodeString(ERR_MC_FLASH_FAILED, "From 170: Flash write failed");
    QTest::newRow("wrong reply CRC") << SimMcFault::of(SimMcFault::WrongReplyCrc) << answerTimeout
                                     << ErrorCodeString(ERR_BPP_CRC, "Invalid CRC16");
    // The ACK must arrive in time, the reply wait must expire.
    QTest::newRow("reply missing") << SimMcFault::of(SimMcFault::NoReply) << 3 * shortTimeout
                                   << ErrorCodeString(ERR_BPP_DATA_STX_TIMEOUT, "Wait for STX timeout");
    // Bytes ahead of the frame are passed over until its start is found, so noise costs neither an
    // error nor a second request.
    QTest::newRow("noise before the answer is skipped") << SimMcFault::of(SimMcFault::LineNoise) << answerTimeout
                                                        << ErrorCodeString();
    QTest::newRow("slow but in time") << SimMcFault::slow(shortTimeout) << answerTimeout << ErrorCodeString();
}

void tst_SerialPacketController::failuresAreNotRetried()
{
    QFETCH(SimMcFault, fault);
    QFETCH(int, timeout);
    QFETCH(ErrorCodeString, result);
    SimBoardFixture sim{SimMcBoardState(PZ_ADDRESS)};
    sim.board->setFault(fault);
    auto link = controllerFor(PZ_ADDRESS);
    McSwRevName identity;
    // All rows allow three attempts, which is what gives the count of one request its meaning. The
    // expected length is the size of the structure, so a reply of another length would be an error
    // and would not half fill it.
    QCOMPARE(link->sendRecievePacket(MC_CMN_GET_SW_REV_INFO, 0, nullptr, 0, &identity, sizeof identity, timeout, 3),
             result);
    QCOMPARE(requestCount(sim), 1);
    // The identity is looked at only on success; after a failure its content is not part of what
    // is checked.
    if (result.errorCode == 0)
        QCOMPARE(identity.getSwName(), QString("SimBootLoader"));
}

// The ACK's wait follows the busy-host rule: as defined on the instrument and
// on a quiet host, up to the grace longer on a busy one, a fault past it.
void tst_SerialPacketController::lateAckOnABusyHost_data()
{
    QTest::addColumn<qint64>("graceMs");
    QTest::addColumn<bool>("busy");
    QTest::addColumn<int>("lateMs");
    QTest::addColumn<ErrorCodeString>("result");
    const ErrorCodeString noAck(ERR_BPP_ACK_STX_TIMEOUT, "Wait for STX timeout");
    // With a wait of 100 ms an acknowledgement 300 ms late is lost unless the grace applies, and
    // that takes both a grace above zero and a busy host. A grace of 1000 stretches the wait to
    // 1100 ms and lets it in; a grace of 300 ends at 400 ms, before the one that is 600 ms late.
    QTest::newRow("instrument: late is lost, busy or not") << qint64(0) << true << 3 * shortTimeout << noAck;
    QTest::newRow("quiet host: late is lost") << qint64(1000) << false << 3 * shortTimeout << noAck;
    QTest::newRow("busy host: late within the grace") << qint64(1000) << true << 3 * shortTimeout << ErrorCodeString();
    QTest::newRow("busy host: later than the grace") << qint64(300) << true << 6 * shortTimeout << noAck;
}

void tst_SerialPacketController::lateAckOnABusyHost()
{
    QFETCH(qint64, graceMs);
    QFETCH(bool, busy);
    QFETCH(int, lateMs);
    QFETCH(ErrorCodeString, result);
    SimBoardFixture sim{SimMcBoardState(PZ_ADDRESS)};
    sim.board->setFault(SimMcFault::slow(lateMs));
    // Has to be in place before the exchange and stay alive through it, hence a named object and
    // not a temporary.
    const BusyHost host(graceMs, busy);
    auto link = controllerFor(PZ_ADDRESS);
    QCOMPARE(link->sendRecievePacket(MC_CMN_COM_CHECK, 0, nullptr, 0, nullptr, 0, shortTimeout, 1), result);
}

void tst_SerialPacketController::renumberedBoardCodes_data()
{
    QTest::addColumn<int>("address");
    QTest::addColumn<int>("boardCode");
    QTest::addColumn<int>("code");
    // Some boards number their errors differently, and the link translates by address: 8001 from
    // GFCI becomes ERR_MC_UNKNOWN_BOARD, but from PZ or DORNEL5 it is passed on as it is. A code
    // without a translation, such as 9001, also stays.
    QTest::newRow("GFCI 8001") << int(GFCI_ADDRESS) << 8001 << int(ERR_MC_UNKNOWN_BOARD);
    QTest::newRow("GFCI 8000") << int(GFCI_ADDRESS) << 8000 << int(ERR_MC_FLASH_FAILED);
    QTest::newRow("DORNEL7X 8002") << int(DORNEL7X_ADDRESS) << 8002 << int(ERR_MC_INVALID_APP);
    // On other boards 205 is one of the codes that are retried. Here it means a wrong length, so
    // the translation has to come before the decision to retry.
    QTest::newRow("GFCI 205 is no receive time-out") << int(GFCI_ADDRESS) << 205 << int(ERR_BPP_EXPECTED_LENGTH);
    QTest::newRow("GFCI 211") << int(GFCI_ADDRESS) << 211 << int(ERR_BPP_ACK_TAIL_TIMEOUT);
    QTest::newRow("GFCI 213") << int(GFCI_ADDRESS) << 213 << int(ERR_BPP_UNKNOWN_CMD);
    QTest::newRow("GFCI 9001 stays") << int(GFCI_ADDRESS) << 9001 << 9001;
    QTest::newRow("other board 8001 stays") << int(PZ_ADDRESS) << 8001 << 8001;
    QTest::newRow("DORNEL5 8001 stays") << int(DORNEL5_ADDRESS) << 8001 << 8001;
}

void tst_SerialPacketController::renumberedBoardCodes()
{
    QFETCH(int, address);
    QFETCH(int, boardCode);
    QFETCH(int, code);
    SimBoardFixture sim{SimMcBoardState(quint8(address))};
    sim.board->setFault(SimMcFault::nak(SimMcFault::Nak, boardCode, "refused"));
    auto link = controllerFor(quint8(address));
    // The text and the sender's address are kept and only the number is replaced. Three attempts
    // are offered so that a code wrongly taken for a receive time-out could show up as extra
    // requests.
    QCOMPARE(link->sendRecievePacket(MC_CMN_COM_CHECK, 0, nullptr, 0, nullptr, 0, answerTimeout, 3),
             ErrorCodeString(code, QString("From %1: refused").arg(address)));
    QCOMPARE(requestCount(sim), 1);
}

void tst_SerialPacketController::acknowledgementOfFourZeroBytes()
{
    SimBoardFixture sim{SimMcBoardState(PZ_ADDRESS)};
    auto link = controllerFor(PZ_ADDRESS);
    const ErrorCodeString result = link->sendRecievePacket(MC_CMN_COM_CHECK, 0, nullptr, 0, nullptr, 0, answerTimeout, 1);
    // The four bytes are just the 32-bit error code. Nothing is left over for a text, so the
    // string must come out empty.
    QCOMPARE(result.errorCode, 0);
    QVERIFY(result.errorString.isEmpty());
    QCOMPARE(link->getLengthOfLastResponse(), quint16(4));
}

void tst_SerialPacketController::replyLength_data()
{
    QTest::addColumn<int>("expected");
    QTest::addColumn<ErrorCodeString>("result");
    // The identity reply is 68 bytes long. An expected length of -1 accepts any length, while a
    // stated one must match exactly, so 10 fails even though the buffer has ample room.
    QTest::newRow("exact") << 68 << ErrorCodeString();
    QTest::newRow("any") << -1 << ErrorCodeString();
    QTest::newRow("other") << 10
                           << ErrorCodeString(ERR_BPP_EXPECTED_LENGTH, "Unexpected packet length. Expected 10 got 68");
}

void tst_SerialPacketController::replyLength()
{
    QFETCH(int, expected);
    QFETCH(ErrorCodeString, result);
    SimBoardFixture sim{SimMcBoardState(PZ_ADDRESS)};
    auto link = controllerFor(PZ_ADDRESS);
    QByteArray reply(SerialPacketController::maxBodyLength, '\0');
    QCOMPARE(link->sendRecievePacket(MC_CMN_GET_SW_REV_INFO, 0, nullptr, 0, reply.data(), expected, answerTimeout, 1), result);
    if (result.errorCode == 0)
        QCOMPARE(link->getLengthOfLastResponse(), quint16(68));
}

void tst_SerialPacketController::replyLongerThanTheBufferIsRefused()
{
    SimBoardFixture sim{SimMcBoardState(PZ_ADDRESS)};
    auto link = controllerFor(PZ_ADDRESS);
    QByteArray buffer(200, '\x5A');
    // The last argument is the room in the buffer. With -1 any length is expected, so this limit
    // alone stands between a reply of 1024 bytes and a buffer of 200.
    QCOMPARE(link->sendRecievePacket(MC_CMN_GET_DEVICE_DATA, 0, nullptr, 0, buffer.data(), -1, answerTimeout, 1, 100),
             ErrorCodeString(ERR_BPP_MAX_PACKET_SIZE, "Packet is too large for its buffer. Expected at most 100 got 1024"));
    // The whole buffer must keep its fill, including the first 100 bytes that were allowed: the
    // reply is refused before any of it is copied, not cut to fit.
    QCOMPARE(buffer, QByteArray(200, '\x5A'));
}

void tst_SerialPacketController::replyPastTheUsualBound_data()
{
    QTest::addColumn<int>("expected");
    QTest::addColumn<int>("capacity");
    QTest::addColumn<ErrorCodeString>("result");
    // Stating the expected length of 8192 is enough to lift the usual bound. With -1 for both
    // values the bound stays in force, and a capacity of 8191 fails by a single byte.
    QTest::newRow("buffer holds it") << 8192 << -1 << ErrorCodeString();
    QTest::newRow("any length, usual buffer")
        << -1 << -1 << ErrorCodeString(ERR_BPP_MAX_PACKET_SIZE, "Packet is too large");
    QTest::newRow("buffer one short") << -1 << 8191 << ErrorCodeString(ERR_BPP_MAX_PACKET_SIZE, "Packet is too large");
}

void tst_SerialPacketController::replyPastTheUsualBound()
{
    QFETCH(int, expected);
    QFETCH(int, capacity);
    QFETCH(ErrorCodeString, result);
    SimBoardFixture sim{SimMcBoardState(PZ_ADDRESS)};
    sim.board->addCommandSet(std::make_unique<LongReplyCommand>());
    auto link = controllerFor(PZ_ADDRESS);
    QByteArray buffer(8192, '\x5A');
    QCOMPARE(link->sendRecievePacket(LongReplyCommand::command, 0, nullptr, 0, buffer.data(), expected,
                                     answerTimeout, 1, capacity),
             result);
    // Either the full reply or the untouched fill; a partly written buffer fails in both cases.
    QVERIFY(buffer == (result.errorCode == 0 ? LongReplyCommand::reply() : QByteArray(8192, '\x5A')));
}

void tst_SerialPacketController::portIsClosedAfterEachExchange_data()
{
    QTest::addColumn<bool>("close");
    QTest::addColumn<bool>("fail");
    QTest::newRow("closed after success") << true << false;
    QTest::newRow("closed after failure") << true << true;
    // A failed exchange does not close the port by itself: the setting alone decides, so the
    // result is the same in both rows.
    QTest::newRow("kept open") << false << false;
    QTest::newRow("kept open after failure") << false << true;
}

void tst_SerialPacketController::portIsClosedAfterEachExchange()
{
    QFETCH(bool, close);
    QFETCH(bool, fail);
    SimBoardFixture sim{SimMcBoardState(PZ_ADDRESS)};
    if (fail)
        sim.board->setFault(SimMcFault::of(SimMcFault::NoAck));
    auto link = controllerFor(PZ_ADDRESS);
    link->closePortAfterExchange(close);
    // Only the missing acknowledgement should run into its time-out, so the short wait is kept for
    // the failing rows.
    const int timeout = fail ? shortTimeout : answerTimeout;
    QCOMPARE(link->sendRecievePacket(MC_CMN_COM_CHECK, 0, nullptr, 0, nullptr, 0, timeout, 1).errorCode == 0, !fail);
    QCOMPARE(link->getSerialPortPtr()->isOpen(), !close);
}

// The line stays open between exchanges; its lock must not be among the host's.
void tst_SerialPacketController::openLineLeavesNothingOnTheHost()
{
    SimBoardFixture sim{SimMcBoardState(PZ_ADDRESS)};
    auto link = controllerFor(PZ_ADDRESS);
    link->closePortAfterExchange(false);
    QCOMPARE(link->sendRecievePacket(MC_CMN_COM_CHECK, 0, nullptr, 0, nullptr, 0, answerTimeout, 1), ErrorCodeString());
    // The port must be seen open first, as an empty list of lock files would prove nothing about a
    // closed one. The list is narrowed to this process, so locks held by other programs do not
    // disturb it.
    QVERIFY(link->getSerialPortPtr()->isOpen());
    QCOMPARE(hostLockFilesOf(QCoreApplication::applicationPid()), QStringList());
}

void tst_SerialPacketController::vanishedBoardFailsToOpen()
{
    SimBoardFixture sim{SimMcBoardState(PZ_ADDRESS)};
    sim.board->setFault(SimMcFault::of(SimMcFault::Vanished));
    auto link = controllerFor(PZ_ADDRESS);
    // The port cannot be opened at all, which is reported with an error of its own and not as a
    // missing answer.
    QCOMPARE(link->sendRecievePacket(MC_CMN_COM_CHECK, 0, nullptr, 0, nullptr, 0, shortTimeout, 3),
             ErrorCodeString(ERR_SERIAL_PORT_OPEN_FAILED, "Failed to open serial port"));
    sim.board->clearFaults();
    // The same link is used again, so a failed open must not leave it in a state that keeps the
    // next exchange from opening the port.
    QCOMPARE(link->sendRecievePacket(MC_CMN_COM_CHECK, 0, nullptr, 0, nullptr, 0, answerTimeout, 1), ErrorCodeString());
}

void tst_SerialPacketController::withoutAcksNothingIsRead()
{
    SimBoardFixture sim{SimMcBoardState(PZ_ADDRESS)};
    auto link = controllerFor(PZ_ADDRESS);
    link->setWaitForAcksEnabled(false);
    link->closePortAfterExchange(false);
    McSwRevName identity;
    QCOMPARE(link->sendRecievePacket(MC_CMN_GET_SW_REV_INFO, 0, nullptr, 0, &identity, sizeof identity, answerTimeout, 1),
             ErrorCodeString());
    // The call reports success once the request is written, and the structure keeps its empty name
    // even though the board knows the command. With acknowledgements off, success says nothing
    // about delivery.
    QCOMPARE(identity.getSwName(), QString());
    // Nobody waited for the board, so it may not have taken the request in yet; the count has to
    // be polled.
    QTRY_COMPARE(requestCount(sim), 1);
}

void tst_SerialPacketController::transmitEnableLine()
{
    SimBoardFixture sim{SimMcBoardState(PZ_ADDRESS)};
    sim.root.writeFile("/sys/class/gpio/export", "");
    for (const char* attribute : {"direction", "value"})
        sim.root.writeFile(QStringLiteral("/sys/class/gpio/gpio42/") + attribute, "");
    {
        SerialPacketController link("/dev/ttymxc1", 115200, 42, PZ_ADDRESS);
        // Making the link is enough to set the pin as an output and drive it low, before any
        // exchange.
        QCOMPARE(sim.root.readFile("/sys/class/gpio/gpio42/direction"), QByteArray("out"));
        QCOMPARE(sim.root.readFile("/sys/class/gpio/gpio42/value"), QByteArray("0"));
        QCOMPARE(link.sendRecievePacket(MC_CMN_COM_CHECK, 0, nullptr, 0, nullptr, 0, answerTimeout, 1), ErrorCodeString());
        // The line stays high after the exchange. It is the link's destructor, at the end of this
        // inner block, that lowers it again.
        QCOMPARE(sim.root.readFile("/sys/class/gpio/gpio42/value"), QByteArray("1"));
    }
    QCOMPARE(sim.root.readFile("/sys/class/gpio/gpio42/value"), QByteArray("0"));
}

namespace {
// Creates the files by which the link recognises an exported pin. They start out empty, so
// whatever is read from them later was written by a link.
void makeGpioLine(ScratchRoot& root, int pin)
{
    root.writeFile("/sys/class/gpio/export", "");
    for (const char* attribute : {"direction", "value"})
        root.writeFile(QStringLiteral("/sys/class/gpio/gpio%1/").arg(pin) + attribute, "");
}
}

// Links on one bus share its line: one that drops it at its start or end
// leaves the next exchange of another to raise it again.
void tst_SerialPacketController::transmitEnableLineSharedByLinks()
{
    SimBoardFixture sim{SimMcBoardState(PZ_ADDRESS)};
    makeGpioLine(sim.root, 42);
    const QString value = "/sys/class/gpio/gpio42/value";
    SerialPacketController first("/dev/ttymxc1", 115200, 42, PZ_ADDRESS);
    QCOMPARE(first.sendRecievePacket(MC_CMN_COM_CHECK, 0, nullptr, 0, nullptr, 0, answerTimeout, 1), ErrorCodeString());
    QCOMPARE(sim.root.readFile(value), QByteArray("1"));
    {
        SerialPacketController second("/dev/ttymxc1", 115200, 42, PZ_ADDRESS);
        QCOMPARE(sim.root.readFile(value), QByteArray("0"));
        // The second link lowered the line when it was made. The first must therefore raise it
        // again for each exchange and cannot rely on having done so before.
        QCOMPARE(first.sendRecievePacket(MC_CMN_COM_CHECK, 0, nullptr, 0, nullptr, 0, answerTimeout, 1),
                 ErrorCodeString());
        QCOMPARE(sim.root.readFile(value), QByteArray("1"));
    }
    // The second link has just been destroyed and took the line down with it, although the first
    // is still in use.
    QCOMPARE(sim.root.readFile(value), QByteArray("0"));
    QCOMPARE(first.sendRecievePacket(MC_CMN_COM_CHECK, 0, nullptr, 0, nullptr, 0, answerTimeout, 1), ErrorCodeString());
    QCOMPARE(sim.root.readFile(value), QByteArray("1"));
}

// A line whose files appear only after the link was made is raised by the
// first exchange that finds them.
void tst_SerialPacketController::transmitEnableLineExportedLate()
{
    SimBoardFixture sim{SimMcBoardState(PZ_ADDRESS)};
    SerialPacketController link("/dev/ttymxc1", 115200, 43, PZ_ADDRESS);
    // A pin without files is no error: the link can be made and the exchange succeeds with the
    // line left alone.
    QCOMPARE(link.sendRecievePacket(MC_CMN_COM_CHECK, 0, nullptr, 0, nullptr, 0, answerTimeout, 1), ErrorCodeString());
    makeGpioLine(sim.root, 43);
    // The link looks for the files again at this exchange; had it settled the matter when it was
    // made, the value would still be empty.
    QCOMPARE(link.sendRecievePacket(MC_CMN_COM_CHECK, 0, nullptr, 0, nullptr, 0, answerTimeout, 1), ErrorCodeString());
    QCOMPARE(sim.root.readFile("/sys/class/gpio/gpio43/value"), QByteArray("1"));
}

ORVANE_TEST_GUILESS_MAIN(tst_SerialPacketController)
#include "tst_SerialPacketController.moc"
