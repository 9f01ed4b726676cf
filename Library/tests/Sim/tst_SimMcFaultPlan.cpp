/*
 * Feeds command numbers to SimMcFaultPlan::take and checks which faults it returns for each.
 * take() is no plain query: a call uses up the skips set by after() and the uses set by times(),
 * so the same command can get different results in a row.
 */
#include "Sim/SimMcFaultPlan.h"
#include "helpers/TestRegistry.h"

#include <QTest>

class tst_SimMcFaultPlan : public QObject
{
    Q_OBJECT

private slots:
    void acting_data();
    void acting();
    void severalFaultsActTogether();
};

void tst_SimMcFaultPlan::acting_data()
{
    QTest::addColumn<SimMcFault>("fault");
    QTest::addColumn<QList<int>>("commands");
    QTest::addColumn<QList<bool>>("acts");
    // Being const, it stays as it is while times(), after() and onCommand() return changed copies
    // for the rows.
    const SimMcFault noAck = SimMcFault::of(SimMcFault::NoAck);
    QTest::newRow("until cleared") << noAck << QList<int>{1, 2, 3} << QList<bool>{true, true, true};
    QTest::newRow("twice") << noAck.times(2) << QList<int>{1, 2, 3} << QList<bool>{true, true, false};
    QTest::newRow("after two") << noAck.after(2) << QList<int>{1, 2, 3, 4} << QList<bool>{false, false, true, true};
    QTest::newRow("one command") << noAck.onCommand(9) << QList<int>{8, 9, 9, 10} << QList<bool>{false, true, true, false};
    // Only command 9 counts: the first two are skipped, the third gets the fault, and the fourth
    // finds it spent.
    QTest::newRow("the third page, once")
        << noAck.onCommand(9).after(2).times(1) << QList<int>{8, 9, 9, 9, 9, 10}
        << QList<bool>{false, false, false, true, false, false};
}

void tst_SimMcFaultPlan::acting()
{
    QFETCH(SimMcFault, fault);
    QFETCH(QList<int>, commands);
    QFETCH(QList<bool>, acts);
    SimMcFaultPlan plan;
    plan.add(fault);
    QList<bool> acted;
    for (int command : commands)
        acted.append(!plan.take(quint8(command)).isEmpty());
    QCOMPARE(acted, acts);
}

void tst_SimMcFaultPlan::severalFaultsActTogether()
{
    SimMcFaultPlan plan;
    plan.add(SimMcFault::slow(20));
    plan.add(SimMcFault::of(SimMcFault::WrongCrc).times(1));
    // Uses up the single WrongCrc, so the next call returns the slow reply alone.
    QCOMPARE(plan.take(2).size(), 2);
    const QVector<SimMcFault> second = plan.take(2);
    QCOMPARE(second.size(), 1);
    QCOMPARE(second[0].kind, SimMcFault::SlowReply);
    QCOMPARE(second[0].delayMs, 20);
    plan.clear();
    QVERIFY(plan.take(2).isEmpty());
}

ORVANE_TEST_GUILESS_MAIN(tst_SimMcFaultPlan)
#include "tst_SimMcFaultPlan.moc"
