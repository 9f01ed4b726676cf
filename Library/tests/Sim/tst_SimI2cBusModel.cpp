#include "Sim/SimI2cBusModel.h"
#include "helpers/TestRegistry.h"

#include "helpers/SimRegisterChip.h"

#include <QTest>

#include <memory>

namespace {
I2cMessage writeMessage(quint8 address, const QByteArray& data)
{
    I2cMessage message;
    message.address = address;
    message.length = static_cast<quint16>(data.size());
    message.writeData = reinterpret_cast<const quint8*>(data.constData());
    return message;
}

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
    void removedDeviceNoLongerAnswers();

private:
    SimI2cBusModel bus;
    std::shared_ptr<SimRegisterChip> a;
    std::shared_ptr<SimRegisterChip> b;
};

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
    I2cMessage messages[] = {writeMessage(0x10, first), readMessage(0x30, rx), writeMessage(0x20, third)};
    QVERIFY(!bus.transfer(messages, 3));
    QCOMPARE(a->registers.at(5), '\x11');
    QCOMPARE(b->registers.at(5), '\0');
    QCOMPARE(a->stops, 1);
    QCOMPARE(b->stops, 0);
    const auto record = bus.log().last();
    QVERIFY(!record.ok);
    QCOMPARE(record.messages.size(), 2);
}

void tst_SimI2cBusModel::nakOnWriteStillReads()
{
    bus.setFault(0x10, SimI2cFault::NakOnWrite);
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

void tst_SimI2cBusModel::removedDeviceNoLongerAnswers()
{
    QByteArray rx(1, '\0');
    I2cMessage message = readMessage(0x20, rx);
    QVERIFY(bus.transfer(&message, 1));
    bus.removeDevice(0x20);
    QVERIFY(!bus.transfer(&message, 1));
}

ORVANE_TEST_GUILESS_MAIN(tst_SimI2cBusModel)
#include "tst_SimI2cBusModel.moc"
