/*
 * Draws timestamps from one shared source, first in a tight loop and then from two threads at
 * once, and compares them as whole milliseconds. Because each stamp must be later than the one
 * before, a fast burst has to run ahead of the real clock.
 */
#include "Common/database/RowTimestamp.h"
#include "helpers/TestRegistry.h"

#include <QSet>
#include <QTest>
#include <QThread>

#include <algorithm>

// Stamps never tie and never go back, even when many are asked for within one
// millisecond and from several threads.
class tst_RowTimestamp : public QObject
{
    Q_OBJECT

private slots:
    void stampsStrictlyIncreaseWithinOneMillisecond();
    void threadsNeverShareAStamp();
};

void tst_RowTimestamp::stampsStrictlyIncreaseWithinOneMillisecond()
{
    const qint64 before = QDateTime::currentMSecsSinceEpoch();
    qint64 previous = 0;
    for (int i = 0; i < 1000; ++i) {
        const qint64 stamp = RowTimestamp::next().toMSecsSinceEpoch();
        QVERIFY(stamp > previous);
        previous = stamp;
    }
    // This is stamp 1001. The first is expected no earlier than `before`, and 1000 steps of at
    // least one millisecond follow it.
    QVERIFY(RowTimestamp::next().toMSecsSinceEpoch() >= before + 1000);
}

void tst_RowTimestamp::threadsNeverShareAStamp()
{
    constexpr int perThread = 2000;
    // Both vectors have their full size before the threads start, so each thread writes only into
    // its own existing elements.
    QVector<qint64> first(perThread), second(perThread);
    auto fill = [](QVector<qint64>* stamps) {
        return QThread::create([stamps] {
            for (qint64& stamp : *stamps)
                stamp = RowTimestamp::next().toMSecsSinceEpoch();
        });
    };
    QScopedPointer<QThread> a(fill(&first)), b(fill(&second));
    a->start();
    b->start();
    QVERIFY(a->wait(10000));
    QVERIFY(b->wait(10000));
    // Sorting alone would let equal neighbours pass; the set size below rules out ties within and
    // between the threads.
    QVERIFY(std::is_sorted(first.cbegin(), first.cend()));
    QSet<qint64> all(first.cbegin(), first.cend());
    all.unite(QSet<qint64>(second.cbegin(), second.cend()));
    QCOMPARE(all.size(), 2 * perThread);
}

ORVANE_TEST_GUILESS_MAIN(tst_RowTimestamp)
#include "tst_RowTimestamp.moc"
