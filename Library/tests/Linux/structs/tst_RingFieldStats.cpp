#include "Linux/structs/RingFieldStats.h"
#include "helpers/TestRegistry.h"

#include "Common/drivers/math/BufferedStatsCalculator.h"

#include <QTest>

#include <cmath>
#include <limits>
#include <vector>

// Every field must give what a ring calculator of its own gives, to the bit.
class tst_RingFieldStats : public QObject
{
    Q_OBJECT

private slots:
    void sameAsOneRingPerField_data();
    void sameAsOneRingPerField();
    void clearKeepsNothingCounted();
};

namespace {
constexpr double inf = std::numeric_limits<double>::infinity();

bool sameBits(double a, double b)
{
    return (std::isnan(a) && std::isnan(b)) || a == b;
}
}

void tst_RingFieldStats::sameAsOneRingPerField_data()
{
    QTest::addColumn<int>("depth");
    QTest::addColumn<std::vector<double>>("values"); // field 0's; field 1 gets 1e6 - v, field 2 v * v
    QTest::newRow("filling") << 60 << std::vector<double>{1.5, 2.25, -3.125, 4e8};
    QTest::newRow("round the ring") << 3 << std::vector<double>{0.1, 0.2, 0.3, 0.4, 0.5, 0.6, 0.7, 0.8};
    QTest::newRow("one slot") << 1 << std::vector<double>{7, -7, 1e-9};
    QTest::newRow("not finite, then dropped") << 3 << std::vector<double>{1, inf, 2, 3, 4, 5, 6};
    QTest::newRow("not finite at the end") << 4 << std::vector<double>{1, 2, 3, 4, 5, -inf};
    QTest::newRow("nan") << 2 << std::vector<double>{1, std::nan(""), 3, 4, 5};
}

void tst_RingFieldStats::sameAsOneRingPerField()
{
    QFETCH(int, depth);
    QFETCH(std::vector<double>, values);
    RingFieldStats fields(3, depth);
    std::vector<BufferedStatsCalculator> rings(3, BufferedStatsCalculator(depth));
    for (double v : values) {
        const double record[3] = {v, 1e6 - v, v * v};
        fields.add(record);
        for (int f = 0; f < 3; ++f)
            rings[size_t(f)].computeStats(record[f]);
        for (int f = 0; f < 3; ++f) {
            const BufferedStatsCalculator& ring = rings[size_t(f)];
            QCOMPARE(fields.count(), ring.getNum());
            QVERIFY2(sameBits(fields.average(f), ring.getAvg()), qPrintable(QString::number(f)));
            QVERIFY2(sameBits(fields.stdev(f), ring.getStdev()), qPrintable(QString::number(f)));
        }
    }
}

void tst_RingFieldStats::clearKeepsNothingCounted()
{
    RingFieldStats fields(1, 2);
    const double ten = 10;
    fields.add(&ten);
    fields.add(&ten);
    fields.clear();
    QCOMPARE(fields.count(), 0);
    QCOMPARE(fields.average(0), 0.0);
    const double four = 4;
    fields.add(&four);
    QCOMPARE(fields.average(0), 4.0);
    fields.resize(5);
    QCOMPARE(fields.count(), 0);
}

ORVANE_TEST_GUILESS_MAIN(tst_RingFieldStats)
#include "tst_RingFieldStats.moc"
