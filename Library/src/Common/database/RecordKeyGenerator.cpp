/*
 * Builds record keys from a node number, the time and a counter within the millisecond. generate()
 * takes the lock, gets the node from nodePart() and reads the clock until it has an unused value.
 * The previous second and microsecond carry the counter from one call to the next, so keys are
 * distinct only among calls on the same generator. The interface list and the clock are passed in
 * as functions and can be replaced.
 */
#include "RecordKeyGenerator.h"

#include <QMutexLocker>
#include <QNetworkInterface>
#include <QRegularExpression>

#include <chrono>

namespace {
constexpr qint64 timeMask = (qint64(1) << 48) - 1;
constexpr qint64 nodeMask = 0x7FFF;
}

RecordKeyGenerator::RecordKeyGenerator()
    : RecordKeyGenerator(&RecordKeyGenerator::systemInterfaces, &RecordKeyGenerator::systemMicroseconds)
{
}

RecordKeyGenerator::RecordKeyGenerator(InterfaceLister interfaces, Clock clock)
    : listInterfaces(std::move(interfaces)), readClock(std::move(clock))
{
}

QVector<RecordKeyGenerator::Interface> RecordKeyGenerator::systemInterfaces()
{
    QVector<Interface> found;
    const auto all = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& interface : all)
        found.append({interface.hardwareAddress(), interface.flags().testFlag(QNetworkInterface::IsLoopBack)});
    return found;
}

qint64 RecordKeyGenerator::systemMicroseconds()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

qint64 RecordKeyGenerator::nodeBits(const QString& hardwareAddress)
{
    static const QRegularExpression mac(QStringLiteral("^([0-9A-Fa-f]{2}:){5}[0-9A-Fa-f]{2}$"));
    if (!mac.match(hardwareAddress).hasMatch())
        return 0;
    // Two groups make one word. 00:1A:2B:3C:4D:5E gives 0x001A, 0x2B3C and 0x4D5E, whose XOR is
    // 0x6678; the mask drops bit 15, so bit 63 of a key stays 0.
    qint64 word[3] = {0, 0, 0};
    for (int group = 0; group < 6; ++group) {
        const qint64 byte = hardwareAddress.midRef(group * 3, 2).toInt(nullptr, 16);
        word[group / 2] = (word[group / 2] << 8) | byte;
    }
    return ((word[0] ^ word[1] ^ word[2]) & nodeMask) << 48;
}

qint64 RecordKeyGenerator::nodePart()
{
    // The first interface that is no loop-back and has a MAC: an interface
    // without one (a CAN or tunnel device listed first) would give every unit
    // node 0. Without any, keys carry node 0 and the scan is tried again.
    if (xorMac != 0)
        return xorMac;
    // Runs under the lock of generate(), which guards xorMac. Once found, the node is kept for the
    // generator's life, even if the interfaces change.
    const QVector<Interface> interfaces = listInterfaces();
    for (const Interface& interface : interfaces) {
        if (!interface.isLoopBack && (xorMac = nodeBits(interface.hardwareAddress)) != 0)
            break;
    }
    return xorMac;
}

qint64 RecordKeyGenerator::generate()
{
    QMutexLocker locker(&keyGenMutex);
    const qint64 node = nodePart();
    qint64 key = 0;
    for (;;) {
        const qint64 now = readClock();
        const qint64 seconds = now / 1000000;
        qint64 micros = (now % 1000000) / 1000 * 1000;
        // With 123456 microseconds on the clock the first key takes 123000, the next ones in that
        // millisecond 123001, 123002 and so on up to 123998.
        if (seconds == prevSeconds && micros == prevMicros / 1000 * 1000)
            micros = prevMicros + 1;
        // The previous values are left untouched here, so each further pass arrives at 999 again
        // until the clock shows another millisecond.
        if (micros % 1000 == 999) // this millisecond is used up
            continue;
        prevSeconds = seconds;
        prevMicros = micros;
        // micros stays below 1000000, which is less than 2^20, so it never carries into the
        // seconds; the mask clears bits 48 and up for the node.
        key = (((seconds << 20) + micros) & timeMask) + node;
        if (key != prevKey)
            break;
    }
    prevKey = key;
    return key;
}
