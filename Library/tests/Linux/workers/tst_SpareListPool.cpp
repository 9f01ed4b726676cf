#include "Linux/workers/SpareListPool.h"
#include "helpers/TestRegistry.h"

#include <QTest>

#include <QSet>

#include <deque>
#include <vector>

class tst_SpareListPool : public QObject
{
    Q_OBJECT

private slots:
    void handedListsStayAsHanded_data();
    void handedListsStayAsHanded();
    void storedListsComeBackAsSpares_data();
    void storedListsComeBackAsSpares();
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

void tst_SpareListPool::storedListsComeBackAsSpares_data()
{
    QTest::addColumn<int>("ringSize"); // records that share a written list
    QTest::addColumn<int>("held");     // generations the receivers hold at once
    QTest::newRow("ring of eight, nothing held") << 8 << 0;
    QTest::newRow("ring of eight, the last held") << 8 << 1;
    QTest::newRow("ring of four, three held") << 4 << 3;
    QTest::newRow("ring of two, the last held") << 2 << 1;
}

// A ring of records stores the written list by sharing it; the storage a
// record lets go of comes back as the writer's next list. Every record keeps
// what it was given, and once the ring has gone round the writer writes only
// into storage it had before (no allocation).
void tst_SpareListPool::storedListsComeBackAsSpares()
{
    QFETCH(int, ringSize);
    QFETCH(int, held);
    SpareListPool<double> pool;
    QVector<double> list;
    std::vector<QVector<double>> ring(static_cast<size_t>(ringSize));
    std::deque<QVector<double>> receivers;
    QSet<const double*> storage;
    const int settled = 2 * (ringSize + held) + 5;
    for (int round = 1; round <= 60; ++round) {
        pool.unshare(list);
        list.resize(64);
        std::fill(list.begin(), list.end(), double(round));
        if (round > settled)
            QVERIFY2(storage.contains(list.constData()), qPrintable(QString::number(round)));
        storage.insert(list.constData());

        QVector<double>& record = ring[size_t(round % ringSize)];
        pool.recycle(record);
        QVERIFY(record.isEmpty());
        record = list;
        receivers.push_back(list);
        if (int(receivers.size()) > held)
            receivers.pop_front();

        for (int back = 0; back < std::min(round, ringSize); ++back) {
            const QVector<double>& stored = ring[size_t((round - back) % ringSize)];
            QCOMPARE(stored.constFirst(), double(round - back));
            QCOMPARE(stored.constLast(), double(round - back));
        }
    }
}

ORVANE_TEST_GUILESS_MAIN(tst_SpareListPool)
#include "tst_SpareListPool.moc"
