#include "FpgaProgrammer.h"

#include "Linux/drivers/deviceDrivers/JedecReader.h"

#include <QDebug>
#include <QMutex>
#include <QMutexLocker>

#include <functional>
#include <utility>

namespace {
constexpr int kPageBytes = 16;
constexpr int kMaxPages = 1 << 14; // the page address has 14 bits
constexpr int kBusyReadAllowance = 10;
constexpr quint8 kBusyBit = 0x80;

struct SectorCommands
{
    const char* name;
    quint8 eraseOperand;
    quint8 program;
    quint8 read;
    quint8 addressSelect;
};

const SectorCommands& sector(XO2SectorMode_t mode)
{
    static const SectorCommands cfg{"CFG", 0x04, 0x70, 0x73, 0x00};
    static const SectorCommands ufm{"UFM", 0x08, 0xC9, 0xCA, 0x40};
    return mode == UFM_SECTOR ? ufm : cfg;
}

// The quiet time that the last command of any programmer asked for, timed on
// the clock that programmer used.
struct QuietTime
{
    QMutex mutex;
    std::weak_ptr<I_Clock> clock;
    qint64 lastCommandMs = 0;
    qint64 sleepTimeMin = 0;
};

QuietTime& quietTime()
{
    static QuietTime instance;
    return instance;
}

QByteArray hex(const QByteArray& bytes)
{
    return "0x" + bytes.toHex().toUpper();
}
}

FpgaProgrammer::FpgaProgrammer(quint8 port, quint8 address, std::shared_ptr<I_Clock> clockToUse)
    : I2C(port, address), clock(clockToUse ? std::move(clockToUse) : SteadyClock::shared())
{
}

ErrorCodeString FpgaProgrammer::XO2ECAcmd(quint8* ret, quint32 lenRet, quint8 cmd, quint8 op0, quint8 op1, quint8 op2,
                                          qint32 numOps, const quint8* wrData, quint32 lenWrData, quint32 sleep_ms)
{
    QuietTime& quiet = quietTime();
    qint64 remaining = 0;
    {
        QMutexLocker locker(&quiet.mutex);
        if (quiet.clock.lock() == clock)
            remaining = quiet.sleepTimeMin - (clock->nowMs() - quiet.lastCommandMs);
    }
    clock->sleepMs(remaining);
    {
        QMutexLocker locker(&quiet.mutex);
        quiet.clock = clock;
        quiet.lastCommandMs = clock->nowMs();
        quiet.sleepTimeMin = sleep_ms;
    }

    const quint8 operands[] = {op0, op1, op2};
    QByteArray tx(1, char(cmd));
    tx.append(reinterpret_cast<const char*>(operands), qBound(0, numOps, 3));
    if (wrData && lenWrData > 0)
        tx.append(reinterpret_cast<const char*>(wrData), int(lenWrData));
    return sendReceive(reinterpret_cast<const quint8*>(tx.constData()), quint32(tx.size()), ret, ret ? lenRet : 0);
}

ErrorCodeString FpgaProgrammer::waitBusyFlag(quint32 maxTime_ms, qint32* timeSlept)
{
    const qint64 start = clock->nowMs();
    int allowance = kBusyReadAllowance;
    for (;;) {
        quint8 flag = kBusyBit;
        const ErrorCodeString result = readBusyFlag(&flag);
        const qint64 elapsed = clock->nowMs() - start;
        if (result.errorCode != 0) {
            if (--allowance <= 0)
                return result;
        } else if (flag & kBusyBit) {
            allowance = kBusyReadAllowance;
        } else {
            if (timeSlept)
                *timeSlept = qint32(elapsed);
            return ErrorCodeString();
        }
        if (elapsed >= qint64(maxTime_ms)) {
            if (timeSlept)
                *timeSlept = qint32(elapsed);
            return ErrorCodeString(ERR_INTERNAL, QStringLiteral("Busy flag timed out"));
        }
        clock->sleepMs(1);
    }
}

ErrorCodeString FpgaProgrammer::setAddress(XO2SectorMode_t mode, quint16 pageNum)
{
    const quint8 address[] = {sector(mode).addressSelect, 0x00, quint8((pageNum >> 8) & 0x3F), quint8(pageNum & 0xFF)};
    return XO2ECAcmd(nullptr, 0, 0xB4, 0, 0, 0, 3, address, sizeof address, 0);
}

ErrorCodeString FpgaProgrammer::readPage(XO2SectorMode_t mode, QByteArray& data)
{
    data = QByteArray(kPageBytes, '\0');
    return XO2ECAcmd(reinterpret_cast<quint8*>(data.data()), kPageBytes, sector(mode).read, 0, 0, 0x01, 3, nullptr, 0, 0);
}

ErrorCodeString FpgaProgrammer::writePage(XO2SectorMode_t mode, const QByteArray& page)
{
    const quint8* bytes = reinterpret_cast<const quint8*>(page.constData());
    return mode == UFM_SECTOR ? writeUfmPage(bytes) : writeCfgPage(bytes);
}

ErrorCodeString FpgaProgrammer::flashFPGA(const QString& jedFileName)
{
    JedecReader reader;
    ErrorCodeString result = reader.readJedec(jedFileName);
    if (result.errorCode != 0)
        return result;
    const XO2_JEDEC_Orvane& jedec = reader.getJedec();

    const std::function<ErrorCodeString()> steps[] = {
        // Does anything answer at the configuration address?
        [this] { return sendReceive(nullptr, 0, nullptr, 0); },
        [this] { return noopCommand(); },
        [this] { return waitBusyFlag(kBusyTimeoutMs, nullptr); },
        [this] { return enterOfflineMode(); },
        [this] { return eraseSector(CFG_SECTOR); },
        [this, &jedec] { return flashSector(CFG_SECTOR, jedec.cfgData); },
        [this] { return eraseSector(UFM_SECTOR); },
        [this, &jedec] { return flashSector(UFM_SECTOR, jedec.ufmData); },
        [this] { return setDoneFlag(); },
        [this] { return refreshFPGA(); },
        [this] { return waitBusyFlag(kBusyTimeoutMs, nullptr); },
    };
    for (const auto& step : steps) {
        result = step();
        if (result.errorCode != 0)
            break;
    }
    return result;
}

ErrorCodeString FpgaProgrammer::eraseSector(XO2SectorMode_t mode)
{
    const char* name = sector(mode).name;
    for (int attempt = 0; attempt < kMaxEraseAttempts; ++attempt) {
        ErrorCodeString result = mode == UFM_SECTOR ? eraseUfmSector() : eraseCfgSector();
        if (result.errorCode != 0)
            return result;
        qint32 took = 0;
        result = waitBusyFlag(kBusyTimeoutMs, &took);
        if (result.errorCode != 0)
            return result;
        if (took > kMinEraseMs) {
            qInfo() << Q_FUNC_INFO << "Clear" << name << "took" << took << "ms";
            return ErrorCodeString();
        }
    }
    qCritical() << Q_FUNC_INFO << "Clear" << name << "did not take effect";
    return ErrorCodeString(ERR_INTERNAL, QStringLiteral("Clear %1 did not take effect").arg(QLatin1String(name)));
}

ErrorCodeString FpgaProgrammer::flashSector(XO2SectorMode_t mode, const QByteArray& image)
{
    const int pages = image.size() / kPageBytes; // a trailing partial page is dropped
    if (pages > kMaxPages)
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("%1 image is larger than the flash").arg(QLatin1String(sector(mode).name)));
    const QByteArray erased(kPageBytes, '\0');
    for (int i = 0; i < pages; ++i) {
        qInfo() << Q_FUNC_INFO << "Flashing" << sector(mode).name << "page" << i;
        const QByteArray page = image.mid(i * kPageBytes, kPageBytes);
        if (page == erased)
            continue;
        const ErrorCodeString result = flashPage(mode, quint16(i), page);
        if (result.errorCode != 0)
            return result;
    }
    return ErrorCodeString();
}

ErrorCodeString FpgaProgrammer::flashPage(XO2SectorMode_t mode, quint16 pageNum, const QByteArray& page)
{
    ErrorCodeString result;
    for (int attempt = 1; attempt <= kPageAttempts; ++attempt) {
        QByteArray readBack;
        result = writeAndReadBack(mode, pageNum, page, readBack);
        if (result.errorCode != 0)
            continue;
        if (readBack == page)
            return ErrorCodeString();
        qCritical().noquote() << Q_FUNC_INFO << "\n\tRead bytes do not match expected!"
                              << (attempt < kPageAttempts ? "Trying again" : "Flash failed!")
                              << "\n\tWrote -" << hex(page) << "\n\tRead  -" << hex(readBack);
        result = ErrorCodeString(ERR_INTERNAL, QStringLiteral("Read back %1 bytes do not match flashed bytes")
                                                   .arg(QLatin1String(sector(mode).name)));
    }
    return result;
}

ErrorCodeString FpgaProgrammer::writeAndReadBack(XO2SectorMode_t mode, quint16 pageNum, const QByteArray& page,
                                                 QByteArray& readBack)
{
    ErrorCodeString result = waitBusyFlag(kBusyTimeoutMs, nullptr);
    if (result.errorCode == 0)
        result = setAddress(mode, pageNum);
    if (result.errorCode == 0)
        result = writePage(mode, page);
    // Programming advanced the page address: point it back at the page.
    if (result.errorCode == 0)
        result = setAddress(mode, pageNum);
    if (result.errorCode == 0)
        result = readPage(mode, readBack);
    return result;
}
