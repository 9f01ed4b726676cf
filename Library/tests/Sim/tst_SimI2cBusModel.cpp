/*
 * Sends transactions through SimI2cBusModel to two register chips at 0x10 and 0x20 and checks the
 * result, the chips' registers and the log. One call of transfer is one transaction, however many
 * messages it holds: it makes one log record and counts once for a narrowed fault. Faults are set
 * for each address. The bus outlives the single test, so init brings it back to a known state
 * every time.
 */
#include "Sim/SimI2cBusModel.h"
#include "Sim/SimRecentLog.h"
#include "helpers/TestRegistry.h"

#include "helpers/SimRegisterChip.h"

#include <QTest>
#include <QVector>

#include <memory>

namespace {
// The message points into data instead of holding a copy, so the array must stay alive and
// unchanged until the transfer is done; a temporary would leave the pointer dangling.
I2cMessage writeMessage(quint8 address, const QByteArray& data)
{
    I2cMessage message;
    message.address = address;
    message.length = static_cast<quint16>(data.size());
    message.writeData = reinterpret_cast<const quint8*>(data.constData());
    return message;
}

// The buffer's size is the number of bytes asked for, so it has to be sized before the call. The
// bus writes straight into it, and resizing it before the transfer would leave the pointer stale.
I2cMessage readMessage(quint8 address, QByteArray& buffer)
{
    I2cMessage message;
    message.address = address;
    message.read = true;
    message.length = static_cast<quint16>(buffer.size());
    message.readData = reinterpret_cast<quint8*>(buffer.data());
    return message;
}
}

class tst_SimI2cBusModel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void shortAnswerReadsAsIdleBus();
    void transactionStopsAtFirstFailure();
    void nakOnWriteStillReads();
    void faultsStayOnTheirAddress();
    void ioErrorOnceClearsItself();
    void narrowedFault_data();
    void narrowedFault();
    void removedDeviceNoLongerAnswers();
    void logKeepsTheNewestTransactions();

private:
    // Qt Test runs all tests on one object, so log, faults and devices stay from one test to the
    // next unless init resets them.
    SimI2cBusModel bus;
    std::shared_ptr<SimRegisterChip> a;
    std::shared_ptr<SimRegisterChip> b;
};

// Runs before each test and each data row. Adding the chips again gives empty registers and also
// brings back the device at 0x20 after the test that removes it.
void tst_SimI2cBusModel::init()
{
    bus.clearLog();
    bus.setFault(0x10, SimI2cFault::None);
    bus.setFault(0x20, SimI2cFault::None);
    a = std::make_shared<SimRegisterChip>();
    b = std::make_shared<SimRegisterChip>();
    bus.addDevice(0x10, a);
    bus.addDevice(0x20, b);
}

void tst_SimI2cBusModel::shortAnswerReadsAsIdleBus()
{
    a->registers[0] = '\x01';
    // The chip supplies one of the three bytes asked for. The bus fills the others with 0xFF,
    // still reports success, and logs the filled bytes.
    a->answerLimit = 1;
    QByteArray rx(3, '\0');
    I2cMessage message = readMessage(0x10, rx);
    QVERIFY(bus.transfer(&message, 1));
    QCOMPARE(rx, QByteArray("\x01\xFF\xFF"));
    QCOMPARE(bus.log().last().messages.last().data, rx);
}

void tst_SimI2cBusModel::transactionStopsAtFirstFailure()
{
    const QByteArray first("\x05\x11");
    const QByteArray third("\x05\x33");
    QByteArray rx(1, '\0');
    // Nothing answers at 0x30, so the second message fails and the third must not reach chip b.
    // The writes carry a register number and a value: 0x05 0x11 puts 0x11 into register 5.
    I2cMessage messages[] = {writeMessage(0x10, first), readMessage(0x30, rx), writeMessage(0x20, third)};
    QVERIFY(!bus.transfer(messages, 3));
    QCOMPARE(a->registers.at(5), '\x11');
    QCOMPARE(b->registers.at(5), '\0');
    // The chip already spoken to still gets its stop after the failure; the one never reached gets
    // none.
    QCOMPARE(a->stops, 1);
    QCOMPARE(b->stops, 0);
    const auto record = bus.log().last();
    QVERIFY(!record.ok);
    // The message that failed is logged too, which makes two of the three.
    QCOMPARE(record.messages.size(), 2);
}

void tst_SimI2cBusModel::nakOnWriteStillReads()
{
    bus.setFault(0x10, SimI2cFault::NakOnWrite);
    // The length is given because the first byte is zero: without it the array would end there and
    // be empty.
    const QByteArray tx("\x00\x42", 2);
    I2cMessage write = writeMessage(0x10, tx);
    QVERIFY(!bus.transfer(&write, 1));
    QCOMPARE(a->registers.at(0), '\0');
    QByteArray rx(1, '\x7F');
    I2cMessage read = readMessage(0x10, rx);
    QVERIFY(bus.transfer(&read, 1));
}

void tst_SimI2cBusModel::faultsStayOnTheirAddress()
{
    bus.setFault(0x10, SimI2cFault::NoAck);
    QByteArray rx(1, '\0');
    I2cMessage toA = readMessage(0x10, rx);
    I2cMessage toB = readMessage(0x20, rx);
    QVERIFY(!bus.transfer(&toA, 1));
    // The same read again, since this fault stays on, unlike the one that clears itself after an
    // error.
    QVERIFY(!bus.transfer(&toA, 1));
    QVERIFY(bus.transfer(&toB, 1));
}

void tst_SimI2cBusModel::ioErrorOnceClearsItself()
{
    bus.setFault(0x20, SimI2cFault::IoErrorOnce);
    QByteArray rx(1, '\0');
    I2cMessage message = readMessage(0x20, rx);
    QVERIFY(!bus.transfer(&message, 1));
    QVERIFY(bus.transfer(&message, 1));
    QVERIFY(bus.transfer(&message, 1));
}

void tst_SimI2cBusModel::narrowedFault_data()
{
    QTest::addColumn<int>("fault");
    QTest::addColumn<int>("command");
    QTest::addColumn<int>("after");
    QTest::addColumn<int>("times");
    QTest::addColumn<QString>("outcomes"); // of register writes 1, 2, 1, 2, 1: '+' done, '-' failed
    // A command of -1 matches any register, and times of -1 sets no end.
    QTest::newRow("on one register") << int(SimI2cFault::NoAck) << 2 << 0 << -1 << "+-+-+";
    QTest::newRow("after two") << int(SimI2cFault::NoAck) << -1 << 2 << -1 << "++---";
    QTest::newRow("twice") << int(SimI2cFault::NakOnWrite) << -1 << 0 << 2 << "--+++";
    // Register 1 is written in transactions 1, 3 and 5. The first is skipped, the third uses up
    // the single failure, and the fifth passes.
    QTest::newRow("second write of register 1, once") << int(SimI2cFault::NoAck) << 1 << 1 << 1 << "++-++";
    // Clears itself after its one error although times sets no end.
    QTest::newRow("I/O error after one, then cleared") << int(SimI2cFault::IoErrorOnce) << -1 << 1 << -1 << "+-+++";
}

// The fault counts transactions, each by the first byte it writes (a
// register write and its read-back are one), and lets the others through.
void tst_SimI2cBusModel::narrowedFault()
{
    QFETCH(int, fault);
    QFETCH(int, command);
    QFETCH(int, after);
    QFETCH(int, times);
    QFETCH(QString, outcomes);
    SimFaultNarrowing when;
    when.onlyCommand = command;
    when.skip = after;
    when.count = times;
    bus.setFault(0x10, SimI2cFault(fault), when);
    QString seen;
    for (char reg : {1, 2, 1, 2, 1}) {
        const QByteArray tx = QByteArray(1, reg) + char(0x40 + reg);
        QByteArray rx(1, '\0');
        // Write and read-back go in one transfer. Sent as two they would count twice, and the
        // outcomes would shift.
        I2cMessage transaction[] = {writeMessage(0x10, tx), readMessage(0x10, rx)};
        seen += bus.transfer(transaction, 2) ? '+' : '-';
    }
    QCOMPARE(seen, outcomes);
    QByteArray rx(1, '\0');
    I2cMessage other = readMessage(0x20, rx);
    QVERIFY(bus.transfer(&other, 1));
}

void tst_SimI2cBusModel::removedDeviceNoLongerAnswers()
{
    QByteArray rx(1, '\0');
    I2cMessage message = readMessage(0x20, rx);
    // Shows that the device answers first, so the failure below can only come from its removal.
    QVERIFY(bus.transfer(&message, 1));
    bus.removeDevice(0x20);
    QVERIFY(!bus.transfer(&message, 1));
}

// A unit's buses are polled for weeks: the log keeps the newest
// transactions, in order, and never more than twice the number kept.
void tst_SimI2cBusModel::logKeepsTheNewestTransactions()
{
    constexpr int kept = SimRecentLog<SimI2cTransaction>::defaultKept;
    // More than twice the number kept, so old records must have been dropped by the end, and not a
    // multiple of it, so the end does not fall on a round count.
    constexpr int total = 3 * kept + 5;
    for (int i = 0; i < total; ++i) {
        // Register 0, then the running number as high and low byte, so each record can be told
        // apart. Two bytes hold numbers up to 65535.
        const char bytes[] = {0x00, char(i >> 8), char(i & 0xFF)};
        const QByteArray data(bytes, sizeof bytes);
        I2cMessage message = writeMessage(0x10, data);
        QVERIFY(bus.transfer(&message, 1));
    }
    const QVector<SimI2cTransaction> log = bus.log();
    QVERIFY2(log.size() >= kept && log.size() <= 2 * kept, qPrintable(QString::number(log.size())));
    const auto index = [](const SimI2cTransaction& t) {
        const QByteArray& data = t.messages.first().data;
        // The casts keep a byte of 0x80 or more from turning negative where char is signed; 0xFF
        // would otherwise be read as -1 and spoil the sum.
        return (quint8(data.at(1)) << 8) | quint8(data.at(2));
    };
    QCOMPARE(index(log.last()), total - 1);
    // The last record is number total - 1, so a log of n records without gaps has to begin at
    // total - n: with 10 records and a total of 35, from 25 to 34.
    QCOMPARE(index(log.first()), total - log.size());
}

ORVANE_TEST_GUILESS_MAIN(tst_SimI2cBusModel)
#include "tst_SimI2cBusModel.moc"
