/*
 * Reads and writes a probe's calibration record as raw bytes over I2C. A read is one transfer from
 * address 0, followed by an upgrade of older layouts and a validity check; a write checks first,
 * then fills the first bank and after it the second. A bus error ends either at once, so a failed
 * write can leave the memory partly written.
 */
#include "ProbeEeprom.h"

#include <cstring>
#include <utility>

namespace {
constexpr quint8 startAddr = 0;
constexpr int recordSize = int(sizeof(ProbeCalStruct_1_1_1));
}

ProbeEeprom::ProbeEeprom(quint8 bus, quint8 upperAddr, std::shared_ptr<I_Clock> clockToUse)
    : firstBank(bus, upperAddr), secondBank(bus, quint8(upperAddr + 1)),
      clock(clockToUse ? std::move(clockToUse) : SteadyClock::shared())
{
}

bool ProbeEeprom::ping()
{
    return firstBank.sendReceive(nullptr, 0, nullptr, 0).errorCode == ERR_NONE;
}

ErrorCodeString ProbeEeprom::readMemory(ProbeCalStruct_1_1_1& probeCal)
{
    ProbeCalStruct_1_1_1 rxBuf;
    const ErrorCodeString result =
        firstBank.sendReceive(&startAddr, 1, reinterpret_cast<quint8*>(&rxBuf), quint32(recordSize));
    if (result.errorCode != ERR_NONE)
        return result;
    // The upgrade comes before the check, so that an older record is judged in its new layout.
    rxBuf.updateFromPrevRev();
    probeCal = rxBuf.isStructValid() ? rxBuf : ProbeCalStruct_1_1_1();
    return ErrorCodeString();
}

ErrorCodeString ProbeEeprom::writeBank(I2C& bank, const quint8* bytes)
{
    quint8 page[1 + pageSize];
    // Addresses run 0, 16, up to 240, so each fits the single address byte and starts a page. The
    // 16 waits of 4 ms make at least 64 ms a bank.
    for (int address = 0; address < bankSize; address += pageSize) {
        page[0] = quint8(address);
        std::memcpy(page + 1, bytes + address, pageSize);
        const ErrorCodeString result = bank.sendReceive(page, sizeof page, nullptr, 0);
        if (result.errorCode != ERR_NONE)
            return result;
        clock->sleepMs(pageWriteMs); // the chip's write cycle
    }
    return ErrorCodeString();
}

ErrorCodeString ProbeEeprom::writMemory(const ProbeCalStruct_1_1_1& probeCal)
{
    if (!probeCal.isStructValid())
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Not a valid probe calibration."));
    const auto* bytes = reinterpret_cast<const quint8*>(&probeCal);
    const ErrorCodeString first = writeBank(firstBank, bytes);
    if (first.errorCode != ERR_NONE)
        return first;
    // The record must fill both banks, as bytes 256 to 511 are read from here.
    return writeBank(secondBank, bytes + bankSize);
}
