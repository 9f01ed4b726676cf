/*
 * Checks how StdOutIncrement turns a pulse count per result and a result rate in Hz into whole
 * increments, with the rounding remainder carried from call to call. Because of that carry the
 * order of calls matters, and each test starts with an object of its own. Two tests compare a few
 * results and the residue with worked values. The third pipes a long run to a Python script that
 * plays the accumulator and prints its verdict.
 */
#include "Linux/workers/StdOutIncrement.h"
#include "helpers/DebianPython.h"
#include "helpers/TestRegistry.h"

#include <QProcess>
#include <QTest>

#include <cmath>
#include <limits>

class tst_StdOutIncrement : public QObject
{
    Q_OBJECT

private slots:
    void firstIncrements_data();
    void firstIncrements();
    void notANumberIsDropped();
    void longRunMatchesA32BitAccumulator_data();
    void longRunMatchesA32BitAccumulator();
};

void tst_StdOutIncrement::firstIncrements_data()
{
    QTest::addColumn<double>("frequency");
    QTest::addColumn<double>("pulses");
    QTest::addColumn<QVector<quint32>>("increments");
    QTest::addColumn<double>("residue");
    // 4294967295 / 1048576 = 4095.999999
    QTest::newRow("60 Hz, one pulse") << 60.0 << 1.0 << QVector<quint32>{4096, 4096} << -2 * 9.5367e-7;
    // 1706.67 ideal: the dropped thirds are made up every third result
    QTest::newRow("50 Hz, half a pulse")
        << 50.0 << 0.5 << QVector<quint32>{1707, 1706, 1707, 1707, 1706, 1707} << 0.0;
    QTest::newRow("no pulses") << 60.0 << 0.0 << QVector<quint32>{0, 0} << 0.0;
}

void tst_StdOutIncrement::firstIncrements()
{
    QFETCH(double, frequency);
    QFETCH(double, pulses);
    QFETCH(QVector<quint32>, increments);
    QFETCH(double, residue);
    StdOutIncrement increment;
    QVector<quint32> written;
    for (int i = 0; i < increments.size(); ++i)
        written << increment.next(pulses, frequency);
    QCOMPARE(written, increments);
    // The residue is ideal minus written, so it is negative after rounding up: 1706.67 written as
    // 1707 leaves -0.33, the next ideal becomes 1706.33, and the third comes out at 1707 with
    // nothing left.
    QVERIFY2(std::abs(increment.residue() - residue) < 1e-4, qPrintable(QString::number(increment.residue())));
}

void tst_StdOutIncrement::notANumberIsDropped()
{
    StdOutIncrement increment;
    // Leaves a residue of about -0.33, so that the NaN call has something to clear.
    increment.next(0.5, 50);
    QCOMPARE(increment.next(std::numeric_limits<double>::quiet_NaN(), 50), 0u);
    QCOMPARE(increment.residue(), 0.0);
    QCOMPARE(increment.next(1, 60), 4096u);
}

// Both ideals have a fraction, 1706.67 and 1365.33, so the carry is at work throughout: rounding
// each result by itself would end about 33,333 off.
void tst_StdOutIncrement::longRunMatchesA32BitAccumulator_data()
{
    QTest::addColumn<double>("frequency");
    QTest::addColumn<double>("pulses");
    QTest::newRow("50 Hz, half a pulse") << 50.0 << 0.5;
    QTest::newRow("60 Hz, a third of a pulse") << 60.0 << 1.0 / 3;
}

// Over 100,000 results the increments add up to within 1 of the exact ideal
// sum, and a 32-bit accumulator fed each of them for its result's share of
// generator ticks (Python's exact arithmetic) overflows as often as the
// results asked for pulses, give or take one.
void tst_StdOutIncrement::longRunMatchesA32BitAccumulator()
{
    QFETCH(double, frequency);
    QFETCH(double, pulses);
    const QString python = debianPython();
    if (python.isEmpty())
        QSKIP("python3 not installed");
    const int results = 100000;
    StdOutIncrement increment;
    // 17 significant digits identify a double. With the default six, a third would arrive as
    // 0.333333 and move the ideal sum by about 136, far beyond the allowed 1.
    QByteArray lines = QByteArray::number(frequency, 'g', 17) + ' ' + QByteArray::number(pulses, 'g', 17) + '\n';
    for (int i = 0; i < results; ++i)
        lines += QByteArray::number(increment.next(pulses, frequency)) + '\n';
    QProcess process;
    // Ticks per result need not be whole: at 50 Hz they are 1258291.2, so the difference of
    // truncated products gives 1258291 four times, then 1258292.
    process.start(python, {"-c", "import sys\n"
                                 "from fractions import Fraction as F\n"
                                 "head = sys.stdin.readline().split()\n"
                                 "f, p = F(head[0]), F(head[1])\n"
                                 "per = F(62914560) / f\n"
                                 "acc = overflows = n = total = 0\n"
                                 "for line in sys.stdin:\n"
                                 "    inc = int(line)\n"
                                 "    assert 0 <= inc < 2**32\n"
                                 "    ticks = int((n + 1) * per) - int(n * per)\n"
                                 "    acc += inc * ticks\n"
                                 "    overflows += acc >> 32\n"
                                 "    acc &= 0xFFFFFFFF\n"
                                 "    n += 1\n"
                                 "    total += inc\n"
                                 "ideal = n * p * (2**32 - 1) / per\n"
                                 "print(int(abs(total - ideal) <= 1), int(abs(overflows - n * p) <= 1))\n"});
    QVERIFY(process.waitForStarted());
    process.write(lines);
    // The script reads until end of input, so it prints nothing before this.
    process.closeWriteChannel();
    QVERIFY(process.waitForFinished(60000));
    // Compared before the output so that a failed assert in the script shows its traceback.
    QCOMPARE(process.readAllStandardError(), QByteArray());
    QCOMPARE(process.readAllStandardOutput().trimmed(), QByteArray("1 1"));
}

ORVANE_TEST_GUILESS_MAIN(tst_StdOutIncrement)
#include "tst_StdOutIncrement.moc"
