/*
 * Checks a simulated physical address space, in which the model holds the memory and
 * SimPhysicalMemory handles read, write and map it. Before each test init() builds a new model
 * with one region, 0x1000 to 0x10FF, and the address arithmetic in the tests rests on those
 * bounds. Accesses made through a handle are checked in the model itself, by its stored bytes and
 * its log of writes.
 */
#include "Sim/SimPhysicalMemory.h"
#include "helpers/TestRegistry.h"
#include "Sim/SimPhysicalMemoryModel.h"
#include "Sim/SimM4ResetControl.h"

#include <QTest>

#include <memory>

class tst_SimPhysicalMemoryModel : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void regionsDoNotOverlap();
    void wordsOutsideRegionsReadBack();
    void mappingOnlyWithinARegion();
    void mappingOutlivesTheHandle();
    void unavailableDeviceFailsEverything();
    void selfClearingResetBits_data();
    void selfClearingResetBits();

private:
    std::shared_ptr<SimPhysicalMemoryModel> model;
};

void tst_SimPhysicalMemoryModel::init()
{
    model = std::make_shared<SimPhysicalMemoryModel>();
    QVERIFY(model->addRegion(0x1000, 0x100));
}

void tst_SimPhysicalMemoryModel::regionsDoNotOverlap()
{
    // 0x10FC to 0x1103 shares four bytes with the region, and 0x0F00 to 0x1000 shares one. The two
    // ranges accepted after them only touch its ends.
    QVERIFY(!model->addRegion(0x10FC, 8));
    QVERIFY(!model->addRegion(0x0F00, 0x101));
    QVERIFY(model->addRegion(0x1100, 4));
    QVERIFY(model->addRegion(0x0F00, 0x100));
}

void tst_SimPhysicalMemoryModel::wordsOutsideRegionsReadBack()
{
    SimPhysicalMemory memory(model);
    quint32 value = 1;
    QVERIFY(memory.readWord(0x30000000, value));
    QCOMPARE(value, 0u);
    QVERIFY(memory.writeWord(0x30000000, 0xCAFE));
    QVERIFY(memory.writeWord(0x1010, 0x04030201));
    QVERIFY(memory.readWord(0x30000000, value));
    QCOMPARE(value, 0xCAFEu);
    // Words are stored low byte first, so 0x04030201 lies in memory as 01 02 03 04.
    QCOMPARE(model->peekBytes(0x1010, 4), QByteArray("\x01\x02\x03\x04"));
    // 0x1011 is not on a word boundary. The refused write leaves no entry, so the log stays at the
    // two writes to 0x30000000 and 0x1010.
    QVERIFY(!memory.writeWord(0x1011, 0));
    QCOMPARE(model->writes().size(), 2);
}

void tst_SimPhysicalMemoryModel::mappingOnlyWithinARegion()
{
    SimPhysicalMemory memory(model);
    QVERIFY(memory.map(0x1000, 0x100));
    // One byte too far: 0x1001 plus 0x100 ends at 0x1101, past the region's end at 0x1100.
    QVERIFY(!memory.map(0x1001, 0x100));
    QVERIFY(!memory.map(0x2000, 4));
    const auto window = memory.map(0x1080, 2);
    // Offset 1 is address 0x1081, the second lowest byte of the word at 0x1080, hence 0x4200.
    window->data()[1] = 0x42;
    QCOMPARE(model->peekWord(0x1080), 0x4200u);
}

void tst_SimPhysicalMemoryModel::mappingOutlivesTheHandle()
{
    std::unique_ptr<MemoryMapping> window;
    {
        SimPhysicalMemory memory(model);
        window = memory.map(0x1000, 16);
    }
    // Drops the fixture's reference after the handle is gone, so the window alone has to keep its
    // bytes alive.
    model.reset();
    window->data()[15] = 1; // still valid memory, as a real mapping after close()
    QCOMPARE(window->data()[15], quint8(1));
}

void tst_SimPhysicalMemoryModel::unavailableDeviceFailsEverything()
{
    // Opened while the device is still there: losing it must also fail handles that already exist.
    SimPhysicalMemory opened(model);
    model->setUnavailable(true);
    SimPhysicalMemory memory(model);
    QVERIFY(!memory.isOpen());
    quint32 value = 0;
    QVERIFY(!opened.readWord(0x1000, value));
    QVERIFY(!opened.writeWord(0x1000, 1));
    QVERIFY(!opened.map(0x1000, 4));
    QVERIFY(model->writes().isEmpty());
}

void tst_SimPhysicalMemoryModel::selfClearingResetBits_data()
{
    QTest::addColumn<int>("clearAfterReads");
    QTest::addColumn<bool>("stuck");
    QTest::addColumn<QVector<quint32>>("reads");
    // 0xAF and 0xA9 differ in 0x06, the bits that clear themselves. With a count of 1 the first
    // read still shows them and the second does not.
    QTest::newRow("seen once") << 1 << false << QVector<quint32>{0xAF, 0xA9, 0xA9};
    QTest::newRow("at once") << 0 << false << QVector<quint32>{0xA9, 0xA9};
    QTest::newRow("seen three times") << 3 << false << QVector<quint32>{0xAF, 0xAF, 0xAF, 0xA9};
    QTest::newRow("stuck") << 1 << true << QVector<quint32>{0xAF, 0xAF, 0xAF};
}

void tst_SimPhysicalMemoryModel::selfClearingResetBits()
{
    QFETCH(int, clearAfterReads);
    QFETCH(bool, stuck);
    QFETCH(QVector<quint32>, reads);
    auto reset = std::make_shared<SimM4ResetControl>();
    reset->setClearAfterReads(clearAfterReads);
    reset->setFault(stuck ? SimM4ResetFault::StuckReset : SimM4ResetFault::None);
    model->addRegister(0x3039000C, reset);
    SimPhysicalMemory memory(model);
    QVERIFY(memory.writeWord(0x3039000C, 0xAF));
    QVector<quint32> seen;
    for (int i = 0; i < reads.size(); ++i) {
        quint32 value = 0;
        QVERIFY(memory.readWord(0x3039000C, value));
        seen << value;
    }
    QCOMPARE(seen, reads);
    QVERIFY(!reset->isReleased());
}

ORVANE_TEST_GUILESS_MAIN(tst_SimPhysicalMemoryModel)
#include "tst_SimPhysicalMemoryModel.moc"
