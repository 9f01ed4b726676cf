#pragma once

#include <QMutex>
#include <QString>
#include <QVector>

#include <functional>

// Makes the 64-bit record keys of stored rows: a key is made once, on the unit
// that first stores the row, and must differ from every other key of every
// unit whose databases meet. Layout (bit 0 least significant):
//   63      0
//   48..62  node: low 15 bits of the XOR of the three 16-bit words of the MAC
//   20..47  seconds since 1970 UTC, modulo 2^28
//   0..19   microseconds of the second rounded down to the millisecond, plus a
//           counter 0..998 for further keys within the same millisecond
// At most 999 keys a millisecond; a caller that wants more spins, under the
// generator's own lock, until the next millisecond.
class RecordKeyGenerator
{
public:
    struct Interface
    {
        QString hardwareAddress; // "AA:BB:CC:DD:EE:FF"
        bool isLoopBack = false;
    };
    using InterfaceLister = std::function<QVector<Interface>()>;
    // Microseconds since 1970-01-01 UTC.
    using Clock = std::function<qint64()>;

    // The system's network interfaces and wall clock.
    RecordKeyGenerator();
    RecordKeyGenerator(InterfaceLister interfaces, Clock clock);

    qint64 generate();

    static QVector<Interface> systemInterfaces();
    static qint64 systemMicroseconds();

    // The node part (already in bits 48-62) of a hardware address; 0 for one
    // that is not six hexadecimal groups.
    static qint64 nodeBits(const QString& hardwareAddress);

private:
    qint64 nodePart();

    QMutex keyGenMutex;
    InterfaceLister listInterfaces;
    Clock readClock;
    qint64 xorMac = 0;
    qint64 prevSeconds = -1;
    qint64 prevMicros = 0;
    qint64 prevKey = 0;
};
