#include "helpers/TestRegistry.h"
#include "workers/PortAcquisition.h"

#include <QTest>

// The acquisition by port type: which pairs are on with which channels, the
// disabled ones off with no channel and factor 0.
class tst_PortAcquisition : public QObject
{
    Q_OBJECT

private slots:
    void pairsByPortType_data();
    void pairsByPortType();
};

void tst_PortAcquisition::pairsByPortType_data()
{
    QTest::addColumn<int>("portType");
    QTest::addColumn<QVector<int>>("pairs"); // voltage, current of each enabled pair
    QTest::addColumn<int>("referenceChannel");
    QTest::newRow("CHAdeMO") << int(PortType::CHADEMO) << QVector<int>{6, 7} << 6;
    QTest::newRow("GB/T DC") << int(PortType::GBT_DC) << QVector<int>{6, 7} << 6;
    QTest::newRow("CCS2 AC") << int(PortType::CCS2_AC) << QVector<int>{0, 3, 1, 4, 2, 5} << 0;
    QTest::newRow("Tesla AC") << int(PortType::TESLA_AC) << QVector<int>{0, 3} << 0;
    QTest::newRow("unknown: a pair without channels") << int(PortType::UNKNOWN) << QVector<int>{NA, NA} << 0;
}

void tst_PortAcquisition::pairsByPortType()
{
    QFETCH(int, portType);
    QFETCH(QVector<int>, pairs);
    QFETCH(int, referenceChannel);
    const MetAcquire acquire = PortAcquisition::forPort(PortType::PORT_TYPE(portType), false);
    QCOMPARE(acquire.fundamentalFrequency, 60.0);
    QVector<int> enabled;
    for (const MetPowerPair& pair : acquire.powerPair) {
        if (pair.ena) {
            enabled << pair.v1 << pair.i1;
            QCOMPARE(pair.f, 1.0);
        } else {
            QCOMPARE(pair.v1, int(NA));
            QCOMPARE(pair.i1, int(NA));
            QCOMPARE(pair.f, 0.0);
        }
        QCOMPARE(pair.v2, int(NA));
        QCOMPARE(pair.i2, int(NA));
    }
    QCOMPARE(enabled, pairs);
    QCOMPARE(acquire.referenceChannel, referenceChannel);
    QCOMPARE(acquire.referencePowPair, 0);
}

ORVANE_TEST_MAIN(tst_PortAcquisition)
#include "tst_PortAcquisition.moc"
