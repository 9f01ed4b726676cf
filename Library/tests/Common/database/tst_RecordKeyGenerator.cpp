/*
 * Checks how record keys are packed into 64 bits: a 15-bit node from a MAC address above bit 48,
 * 28 bits of seconds from bit 20, and microseconds in the low 20 bits. Most tests build a
 * generator from a fixed interface list and a scripted clock, so that each expected key can be
 * worked out exactly. The microsecond part is the millisecond times 1000 plus a running number.
 * The last test instead draws keys through the shared static entry point from two threads and
 * looks for duplicates.
 */
#include "Common/database/DatabaseHandle.h"
#include "helpers/TestRegistry.h"
#include "Common/database/RecordKeyGenerator.h"

#include <QSet>
#include <QTest>

#include <thread>

using Interfaces = QVector<RecordKeyGenerator::Interface>;
// QTest carries the list through a data column as a QVariant, which needs the type to be declared.
Q_DECLARE_METATYPE(Interfaces)

namespace {
constexpr qint64 second = 1000000;
// Twenty bits hold values up to 1048575, enough for the 999999 microseconds of a second.
constexpr qint64 lowBits = (qint64(1) << 20) - 1;

RecordKeyGenerator::InterfaceLister fixed(const Interfaces& interfaces)
{
    return [interfaces] { return interfaces; };
}

// Successive readings, the last one repeated.
RecordKeyGenerator::Clock readings(const QVector<qint64>& values)
{
    // The counter sits behind a shared pointer because the lambda's call operator is const and
    // copies of the clock must advance together. The list needs at least one reading, since the
    // index is capped at size - 1.
    auto index = std::make_shared<int>(0);
    return [values, index] { return values.at(qMin((*index)++, values.size() - 1)); };
}

// The same reading `count` times, then one millisecond later.
RecordKeyGenerator::Clock standingFor(int count, qint64 start)
{
    auto reads = std::make_shared<int>(0);
    return [count, start, reads] { return ++*reads <= count ? start : start + 1000; };
}

constexpr qint64 epoch = 1700000000 * second;
}

class tst_RecordKeyGenerator : public QObject
{
    Q_OBJECT

private slots:
    void nodeFromFirstInterfaceWithMac_data();
    void nodeFromFirstInterfaceWithMac();
    void timeBits();
    void sequenceWithinOneMillisecond();
    void laterMillisecondStartsAgain();
    void distinctKeysFromTwoThreads();
};

void tst_RecordKeyGenerator::nodeFromFirstInterfaceWithMac_data()
{
    QTest::addColumn<Interfaces>("interfaces");
    QTest::addColumn<qint64>("node");
    // The three 16-bit halves of the MAC are combined by XOR to 0xDEF0, and the mask clears bit
    // 15, which gives 0x5EF0. Keeping 15 bits leaves the sign bit of the key clear.
    const qint64 eth0 = (0x1234 ^ 0x5678 ^ 0x9ABC) & 0x7FFF;
    QTest::newRow("loop-back skipped") << Interfaces{{QStringLiteral("00:00:00:00:00:00"), true},
                                                     {QStringLiteral("12:34:56:78:9A:BC"), false}}
                                       << eth0;
    QTest::newRow("no MAC skipped") << Interfaces{{QString(), false}, {QStringLiteral("12:34:56:78:9a:bc"), false}}
                                    << eth0;
    QTest::newRow("first MAC wins") << Interfaces{{QStringLiteral("12:34:56:78:9A:BC"), false},
                                                  {QStringLiteral("FF:FF:00:00:00:01"), false}}
                                    << eth0;
    // 0x8000 is the only non-zero group, so nothing is left of it once bit 15 is masked off.
    QTest::newRow("top bit dropped") << Interfaces{{QStringLiteral("80:00:00:00:00:00"), false}} << qint64(0);
    // Without a usable MAC the node is 0 and keys are still produced, kept positive by the
    // seconds.
    QTest::newRow("only loop-back") << Interfaces{{QStringLiteral("00:00:00:00:00:00"), true}} << qint64(0);
}

void tst_RecordKeyGenerator::nodeFromFirstInterfaceWithMac()
{
    QFETCH(Interfaces, interfaces);
    QFETCH(qint64, node);
    // Readings one millisecond apart let three keys be made without waiting, and each must carry
    // the same node.
    RecordKeyGenerator generator(fixed(interfaces), readings({epoch, epoch + 1000, epoch + 2000}));
    for (int i = 0; i < 3; ++i) {
        const qint64 key = generator.generate();
        QVERIFY(key > 0);
        QCOMPARE(key >> 48, node);
    }
}

void tst_RecordKeyGenerator::timeBits()
{
    RecordKeyGenerator generator(fixed({}), readings({epoch + 654321}));
    const qint64 key = generator.generate();
    // The seconds wrap at 2^28 = 268435456: 1700000000 leaves 89387264.
    QCOMPARE((key >> 20) & ((qint64(1) << 28) - 1), qint64(1700000000) % (qint64(1) << 28));
    QCOMPARE(key & lowBits, qint64(654000));
}

void tst_RecordKeyGenerator::sequenceWithinOneMillisecond()
{
    // 999 keys take 999 readings; the 1000th reading finds the millisecond used
    // up, and the key after it waits for the next millisecond.
    RecordKeyGenerator generator(fixed({}), standingFor(1000, epoch + 123456));
    const qint64 first = generator.generate();
    QCOMPARE(first & lowBits, qint64(123000));
    qint64 previous = first;
    // Numbers 0 to 998 are handed out within one millisecond, so the low bits run from 123000 to
    // 123998.
    for (int n = 2; n <= 999; ++n) {
        const qint64 key = generator.generate();
        QCOMPARE(key, previous + 1);
        previous = key;
    }
    QCOMPARE(previous & lowBits, qint64(123998));
    QCOMPARE(generator.generate() & lowBits, qint64(124000));
}

void tst_RecordKeyGenerator::laterMillisecondStartsAgain()
{
    // The first two readings share millisecond 123, so the second key only counts up to 123001.
    // Each later reading opens a new millisecond and starts again at its thousand. The last one
    // crosses into the next second, where the low bits return to 0 and the seconds field grows by
    // 1.
    RecordKeyGenerator generator(fixed({}), readings({epoch + 123456, epoch + 123700, epoch + 125100,
                                                      epoch + 999999, epoch + second + 5}));
    QCOMPARE(generator.generate() & lowBits, qint64(123000));
    QCOMPARE(generator.generate() & lowBits, qint64(123001));
    QCOMPARE(generator.generate() & lowBits, qint64(125000));
    const qint64 last = generator.generate();
    const qint64 next = generator.generate();
    QCOMPARE(last & lowBits, qint64(999000));
    QCOMPARE(next & lowBits, qint64(0));
    QCOMPARE((next >> 20) - (last >> 20), qint64(1));
}

void tst_RecordKeyGenerator::distinctKeysFromTwoThreads()
{
    constexpr int perThread = 10000;
    QVector<qint64> keys[2];
    auto make = [](QVector<qint64>* out) {
        out->reserve(perThread);
        for (int i = 0; i < perThread; ++i)
            out->append(DatabaseHandle::generateUniqueKey());
    };
    std::thread first(make, &keys[0]);
    std::thread second(make, &keys[1]);
    first.join();
    second.join();
    // A repeated key would collapse in the set and leave it smaller than 20000. The checks run
    // after both joins, on the test's own thread.
    QSet<qint64> all;
    for (const auto& list : keys) {
        for (qint64 key : list) {
            QVERIFY(key > 0);
            all.insert(key);
        }
    }
    QCOMPARE(all.size(), 2 * perThread);
    const qint64 node = keys[0].first() >> 48;
    QCOMPARE(keys[1].last() >> 48, node);
}

ORVANE_TEST_GUILESS_MAIN(tst_RecordKeyGenerator)
#include "tst_RecordKeyGenerator.moc"
