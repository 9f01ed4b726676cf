/*
 * Runs each transfer against the chip model on its chip select, under the bus lock, and logs the
 * outcome. A fault is looked up first and can keep the transfer from reaching the chip.
 */
#include "SimSpiBusModel.h"

#include <QMutexLocker>

#include <cstring>

namespace {
constexpr quint32 kMaxTransfer = 1u << 20;
}

bool SimSpiBusModel::isPresent(quint8 chipSelect) const
{
    QMutexLocker locker(&mutex);
    return isPresentLocked(chipSelect);
}

bool SimSpiBusModel::isPresentLocked(quint8 chipSelect) const
{
    return devices.contains(chipSelect) && faults.value(chipSelect) != SimSpiFault::Vanished;
}

bool SimSpiBusModel::transfer(quint8 chipSelect, const quint8* tx, quint8* rx, quint32 length,
                              quint32 speedHz, quint8 bitsPerWord)
{
    // Far beyond any spidev buffer; keeps the sizes below within QByteArray's range.
    if (length > kMaxTransfer)
        return false;
    QMutexLocker locker(&mutex);
    SimSpiTransfer record;
    record.chipSelect = chipSelect;
    record.bitsPerWord = bitsPerWord;
    record.speedHz = speedHz;
    const int size = static_cast<int>(length);
    record.mosi = tx ? QByteArray(reinterpret_cast<const char*>(tx), size) : QByteArray(size, '\0');
    // With nothing to send, -1 stands in for the first byte, a value no real byte has.
    const SimSpiFault fault = actingFaultLocked(chipSelect, tx && length > 0 ? tx[0] : -1);
    // The chip does not see this transfer, and clearing the fault here lets a retry through.
    if (fault == SimSpiFault::IoErrorOnce) {
        clearFaultLocked(chipSelect);
    } else if (isPresentLocked(chipSelect)) {
        record.miso = devices.value(chipSelect)->transfer(record.mosi, bitsPerWord, speedHz).left(size);
        // Pads a short answer with zeros; with the cut above, miso is exactly as long as the copy
        // into rx needs.
        record.miso.append(QByteArray(size - record.miso.size(), '\0'));
        if (rx)
            std::memcpy(rx, record.miso.constData(), length);
        record.ok = true;
    }
    // Failed transfers are logged too, with ok false and miso empty.
    records.append(record);
    return record.ok;
}
