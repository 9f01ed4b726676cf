// The keys and the stamp a save gives a sequence result and its tests: a key
// drawn only where a record has none, the result first, each test linked to
// its result.

#include "Common/structs/db/results/EvseSequenceResult.h"
#include "Common/structs/db/results/SequenceResultStamp.h"
#include "helpers/TestRegistry.h"

#include <QTest>

class tst_SequenceResultStamp : public QObject
{
    Q_OBJECT

private slots:
    void keys_data();
    void keys();
};

using Keys = QVector<qint64>;
Q_DECLARE_METATYPE(Keys)

void tst_SequenceResultStamp::keys_data()
{
    QTest::addColumn<qint64>("resultKey");
    QTest::addColumn<Keys>("testKeys");
    QTest::addColumn<qint64>("storedResultKey");
    QTest::addColumn<Keys>("storedTestKeys");
    QTest::addColumn<QString>("storedId");
    // Keys are drawn from 101 on.
    QTest::newRow("new result and tests") << qint64(0) << Keys{0, 0} << qint64(101) << Keys{102, 103} << "101";
    QTest::newRow("a test added to a saved result")
        << qint64(7) << Keys{8, 0} << qint64(7) << Keys{8, 101} << "old-id";
    QTest::newRow("saved again draws nothing") << qint64(7) << Keys{8, 9} << qint64(7) << Keys{8, 9} << "old-id";
    QTest::newRow("no tests") << qint64(0) << Keys{} << qint64(101) << Keys{} << "101";
}

void tst_SequenceResultStamp::keys()
{
    QFETCH(qint64, resultKey);
    QFETCH(Keys, testKeys);
    QFETCH(qint64, storedResultKey);
    QFETCH(Keys, storedTestKeys);
    QFETCH(QString, storedId);
    EvseSequenceResult result;
    result.recordKey = resultKey;
    result.sequenceResultId = QStringLiteral("old-id");
    for (qint64 key : testKeys) {
        EvseTestResult test;
        test.recordKey = key;
        test.evseSequenceResultKey = 55; // a stale link
        result.results << test;
    }
    qint64 next = 100;
    const QDateTime when(QDate(2026, 3, 4), QTime(5, 6, 7), Qt::UTC);
    SequenceResultStamp(QStringLiteral("tech"), when, [&next] { return ++next; })
        .stamp(result, &EvseTestResult::evseSequenceResultKey);

    QCOMPARE(result.recordKey, storedResultKey);
    QCOMPARE(result.sequenceResultId, storedId);
    QCOMPARE(result.insertedBy, QStringLiteral("tech"));
    QCOMPARE(result.insertedDateTime, when);
    QCOMPARE(result.results.size(), storedTestKeys.size());
    for (int i = 0; i < result.results.size(); ++i) {
        const EvseTestResult& test = result.results.at(i);
        QCOMPARE(test.recordKey, storedTestKeys.at(i));
        QCOMPARE(test.evseSequenceResultKey, storedResultKey);
        QCOMPARE(test.insertedBy, QStringLiteral("tech"));
        QCOMPARE(test.insertedDateTime, when);
    }
}

ORVANE_TEST_MAIN(tst_SequenceResultStamp)
#include "tst_SequenceResultStamp.moc"
