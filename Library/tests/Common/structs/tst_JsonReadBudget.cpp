/*
 * Tests the limit on how much memory reading JSON arrays may take. A JsonReadBudget takes effect
 * when it is constructed and stays in force for its scope; fromQJsonVal finds it without being
 * passed it, and the newest one counts. The tests use a record that is large in memory but tiny as
 * JSON, so small inputs reach the limits.
 */
#include "Common/structs/ErrorCodeString.h"
#include "helpers/TestRegistry.h"
#include "Common/structs/jsonable/JsonConvert.h"

#include <QJsonArray>
#include <QTest>

namespace {
// A record of a kilobyte that reads from any JSON value, "{}" included.
struct Kilobyte
{
    Kilobyte() = default;
    explicit Kilobyte(const QJsonValue& json)
    {
        // For a value that is not an object, toObject gives an empty one and inner stays empty.
        // Otherwise this reads further records of the same type, so nesting can go to any depth.
        fromQJsonVal(json.toObject().value("inner"), inner);
    }
    QJsonValue toJsonVal() const { return QJsonObject(); }
    char bytes[1024] = {};
    QVector<Kilobyte> inner;
};

QJsonArray empties(int count)
{
    QJsonArray array;
    for (int i = 0; i < count; ++i)
        array.append(QJsonObject());
    return array;
}
}

class tst_JsonReadBudget : public QObject
{
    Q_OBJECT

private slots:
    void vectorsReadWithinTheBudget_data();
    void vectorsReadWithinTheBudget();
    void nestedArraysCountToo();
    void innermostBudgetCounts();
    void withoutBudgetOneAllocationIsBounded();
};

void tst_JsonReadBudget::vectorsReadWithinTheBudget_data()
{
    QTest::addColumn<int>("entries");
    QTest::addColumn<int>("read");
    // The size is a little over 1024 because of the inner vector's own handle. At 1032 bytes, for
    // example, 16384 / 1032 gives 15 whole entries, and a sixteenth is refused.
    const int perEntry = int(sizeof(Kilobyte));
    QTest::newRow("fits") << 10 << 10;
    QTest::newRow("exactly") << 16 * 1024 / perEntry << 16 * 1024 / perEntry;
    QTest::newRow("one entry past") << 16 * 1024 / perEntry + 1 << 0;
}

// Refused before anything is reserved: the vector stays empty, and the
// budget says so.
void tst_JsonReadBudget::vectorsReadWithinTheBudget()
{
    QFETCH(int, entries);
    QFETCH(int, read);
    // The limit is in bytes; the refusal text states it as 16 KiB.
    const JsonReadBudget budget(16 * 1024);
    QVector<Kilobyte> values;
    fromQJsonVal(empties(entries), values);
    QCOMPARE(values.size(), read);
    QCOMPARE(budget.exceeded(), read != entries);
    QCOMPARE(JsonReadBudget::exhausted(), read != entries);
    QCOMPARE(JsonReadBudget::refusal().errorString,
             read != entries ? QString("Bad data: request would take more than 16 KiB") : QString());
}

void tst_JsonReadBudget::nestedArraysCountToo()
{
    const JsonReadBudget budget(100 * 1024);
    QJsonArray outer = empties(10);
    // Either array fits alone, but not both: at 1032 bytes a record, 10 + 95 entries need 108360
    // bytes against a limit of 102400.
    outer[3] = QJsonObject{{"inner", empties(95)}};
    QVector<Kilobyte> values;
    fromQJsonVal(outer, values);
    // The outer array was already accepted, so it keeps all ten entries and only the inner one is
    // left empty.
    QCOMPARE(values.size(), 10);
    QVERIFY(values.at(3).inner.isEmpty());
    QVERIFY(budget.exceeded());
}

void tst_JsonReadBudget::innermostBudgetCounts()
{
    const JsonReadBudget outer(1024 * 1024);
    {
        const JsonReadBudget inner(1024);
        QVector<Kilobyte> values;
        fromQJsonVal(empties(2), values);
        QVERIFY(values.isEmpty());
        QVERIFY(inner.exceeded());
    }
    // What the inner budget refused is not held against the outer one, which takes over again once
    // the inner scope ends.
    QVERIFY(!outer.exceeded());
    QVector<Kilobyte> values;
    fromQJsonVal(empties(2), values);
    QCOMPARE(values.size(), 2);
    QCOMPARE(outer.used(), qint64(2 * sizeof(Kilobyte)));
}

// The program's own files are read without a budget; a single array still
// cannot ask for more than the ceiling.
void tst_JsonReadBudget::withoutBudgetOneAllocationIsBounded()
{
    // The division rounds down, so adding one gives the smallest count that exceeds the ceiling.
    const int past = int(JsonReadBudget::ceilingWithoutBudget / qint64(sizeof(Kilobyte))) + 1;
    QVector<Kilobyte> values;
    fromQJsonVal(empties(past), values);
    QVERIFY(values.isEmpty());
    // The array was refused, but with no budget in force there is none to report as exhausted, and
    // later reads carry on as usual.
    QVERIFY(!JsonReadBudget::exhausted());
    fromQJsonVal(empties(1000), values);
    QCOMPARE(values.size(), 1000);
}

ORVANE_TEST_GUILESS_MAIN(tst_JsonReadBudget)
#include "tst_JsonReadBudget.moc"
