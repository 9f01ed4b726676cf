#pragma once

#include "Linux/drivers/deviceDrivers/I_FpgaController.h"

#include <QMutex>
#include <QMutexLocker>

// What a program's board FPGA drivers share: register shadows and a lock that
// are class data of each board (every object of a main-board driver sees one
// main-board FPGA, every CT-board driver one CT-board FPGA), the identity read
// from registers 0 to 3, and single-bit changes of a register under the lock.
template<typename Board>
class BoardFpga : public I_FpgaController
{
public:
    static constexpr int readOnlyCount = 8;
    static constexpr int writeOnlyCount = 10;

    Version getFpgaVersion() const override
    {
        return Version(readOnlyRegs.at(0), readOnlyRegs.at(1), readOnlyRegs.at(2), char(readOnlyRegs.at(3)));
    }
    QVector<quint8>& getReadOnlyRegs() override { return readOnlyRegs; }
    QVector<quint8>& getWriteOnlyRegs() override { return writeOnlyRegs; }
    bool needsFlashUpdate() const override { return false; }

protected:
    BoardFpga(quint8 bus, quint8 address, qint32 resetGpio, std::shared_ptr<I_Clock> clock)
        : I_FpgaController(bus, address, resetGpio, std::move(clock))
    {
    }

    ErrorCodeString setBit(quint8 reg, quint8 bit, bool value)
    {
        QMutexLocker locker(&mutex);
        return writeBitInReg(reg, bit, value);
    }
    bool shadowBit(quint8 reg, quint8 bit) const
    {
        QMutexLocker locker(&mutex);
        return (writeOnlyRegs.at(reg) >> bit) & 1;
    }
    // The name's four characters, from the given registers.
    QString nameFrom(std::initializer_list<int> regs) const
    {
        QString name;
        for (int reg : regs)
            name += QLatin1Char(char(readOnlyRegs.at(reg)));
        return name;
    }

    static inline QMutex mutex;
    static inline QVector<quint8> readOnlyRegs = QVector<quint8>(readOnlyCount, 0);
    static inline QVector<quint8> writeOnlyRegs = QVector<quint8>(writeOnlyCount, 0);
};
