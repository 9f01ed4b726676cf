#include "Linux/workers/SpareListPool.h"
#include "helpers/TestRegistry.h"

#include <QTest>

#include <deque>

class tst_SpareListPool : public QObject
{
    Q_OBJECT

private slots:
    void handedListsStayAsHanded_data();
    void handedListsStayAsHanded();
};

void tst_SpareListPool::handedListsStayAsHanded_data()
{
    QTest::addColumn<int>("held");    // generations the receivers hold at once
    QTest::addColumn<bool>("keeping"); // the writer folds into the old contents
    QTest::newRow("nothing held, overwritten") << 0 << false;
    QTest::newRow("the last held, overwritten") << 1 << false;
    QTest::newRow("the last held, folded into") << 1 << true;
    QTest::newRow("three held, folded into") << 3 << true;
    // More generations held than there are spares: still right, allocating.
    QTest::newRow("eight held, folded into") << 8 << true;
}

// A list rewritten after each hand-over: it is the writer's own before the
// write (no copy on write), every receiver's copy keeps what it was handed,
// and the writer's list carries on from its own last contents.
void tst_SpareListPool::handedListsStayAsHanded()
{
    QFETCH(int, held);
    QFETCH(bool, keeping);
    SpareListPool<double> pool;
    QVector<double> list(64, 0.0);
    std::deque<QVector<double>> receivers;
    for (int round = 1; round <= 40; ++round) {
        if (keeping)
            pool.unshareKeeping(list);
        else
            pool.unshare(list);
        QVERIFY(list.isDetached() || list.isEmpty());
        list.resize(64);
        for (int k = 0; k < list.size(); ++k)
            list[k] = keeping ? list.at(k) + 1 : round;
        QCOMPARE(list.at(63), double(round));

        receivers.push_back(list);
        if (int(receivers.size()) > held)
            receivers.pop_front();
        for (size_t r = 0; r < receivers.size(); ++r) {
            const double handedIn = round - double(receivers.size() - 1 - r);
            QCOMPARE(receivers[r].constFirst(), handedIn);
            QCOMPARE(receivers[r].constLast(), handedIn);
        }
    }
}

ORVANE_TEST_GUILESS_MAIN(tst_SpareListPool)
#include "tst_SpareListPool.moc"
