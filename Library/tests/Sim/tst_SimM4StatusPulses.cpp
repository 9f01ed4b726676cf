/*
 * Plays runs of record numbers through one SimM4StatusPulses object and compares each level byte
 * with SimM4StatusFlags::levels, which gets the same number, rate and pulse period but no object
 * to remember earlier records. The stretches of a data row go through the same object in order, so
 * whatever it carries over from one stretch meets the next. Most of the rows therefore put a
 * restart, a jump or a changed rate or period at the seam between two stretches.
 */
#include "helpers/TestRegistry.h"

#include "Sim/SimM4StatusPulses.h"

#include <QTest>

// A stretch of records: from `first`, `count` of them one after another.
struct Stretch
{
    qint64 first = 0;
    qint64 count = 0;
    double rate = 0;
    double meterPulsePeriod = 0;
};
Q_DECLARE_METATYPE(QVector<Stretch>)

class tst_SimM4StatusPulses : public QObject
{
    Q_OBJECT

private slots:
    void sameLevelsAsEachRecordAlone_data();
    void sameLevelsAsEachRecordAlone();
};

void tst_SimM4StatusPulses::sameLevelsAsEachRecordAlone_data()
{
    QTest::addColumn<QVector<Stretch>>("stretches");
    // 46087 records: three seconds at 15360 a second and 7 more, so the run ends off a whole
    // second.
    QTest::newRow("60 Hz over three seconds") << QVector<Stretch>{{0, 3 * 15360 + 7, 15360, 1.5}};
    QTest::newRow("50 Hz, short pulse period") << QVector<Stretch>{{0, 2 * 12800, 12800, 0.01}};
    QTest::newRow("pulse period below a sample: no pulses") << QVector<Stretch>{{0, 20000, 15360, 0.001}};
    // The record number falls from 16999 back to 0, so the object may not count on it rising.
    QTest::newRow("stream restarts at 0") << QVector<Stretch>{{0, 17000, 15360, 1.5}, {0, 17000, 15360, 1.5}};
    QTest::newRow("stream jumps ahead") << QVector<Stretch>{{0, 5000, 15360, 1.5}, {123456, 20000, 15360, 1.5}};
    QTest::newRow("rate changes mid-stream")
        << QVector<Stretch>{{0, 9000, 15360, 1.5}, {9000, 20000, 12800, 1.5}, {29000, 100, 0, 1.5}};
    QTest::newRow("pulse period changes mid-stream")
        << QVector<Stretch>{{0, 9000, 15360, 1.5}, {9000, 30000, 15360, 0.25}};
    QTest::newRow("converters stopped") << QVector<Stretch>{{0, 1000, 0, 1.5}, {1000, 16000, 15360, 1.5}};
    QTest::newRow("an hour into the stream") << QVector<Stretch>{{3600LL * 15360 - 5, 16000, 15360, 1.5}};
}

void tst_SimM4StatusPulses::sameLevelsAsEachRecordAlone()
{
    QFETCH(QVector<Stretch>, stretches);
    // Made once for all stretches: a new object for each would leave the seams untested.
    SimM4StatusPulses pulses;
    int highs = 0;
    for (const Stretch& stretch : stretches) {
        for (qint64 i = stretch.first; i < stretch.first + stretch.count; ++i) {
            const quint8 expected = SimM4StatusFlags::levels(i, stretch.rate, stretch.meterPulsePeriod);
            const quint8 levels = pulses.levels(i, stretch.rate, stretch.meterPulsePeriod);
            if (levels != expected)
                QFAIL(qPrintable(QStringLiteral("record %1: %2, alone %3").arg(i).arg(levels).arg(expected)));
            highs += levels != 0;
        }
    }
    // Each table plays some pulses: the comparison is not of zeros alone.
    QVERIFY(highs > 0);
}

ORVANE_TEST_GUILESS_MAIN(tst_SimM4StatusPulses)
#include "tst_SimM4StatusPulses.moc"
