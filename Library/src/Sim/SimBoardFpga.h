#pragma once

#include "Common/drivers/I_Clock.h"
#include "Common/structs/Version.h"
#include "Sim/I_SimI2cDevice.h"
#include "Sim/PriorityInheritingMutex.h"
#include "Sim/SimFpgaRegisterFile.h"

#include <QVector>

#include <memory>

// A board FPGA on the simulated I2C bus: the design's register file under a
// given identity, with every accepted register write stamped on the
// simulation's clock, so that the models behind it (the companion core, the
// relays) act on what was written and tests see when.
// Thread-safe.
class SimBoardFpga : public I_SimI2cDevice
{
public:
    struct Write
    {
        qint64 ms = 0;
        quint8 reg = 0;
        quint8 value = 0;
    };
    static constexpr int writeHistory = 4096; // the latest writes kept

    SimBoardFpga(const Version& revision, const QByteArray& name, std::shared_ptr<I_Clock> clock,
                 int readableCount = 8, int writableCount = 10);

    bool write(const QByteArray& data) override;
    QByteArray read(int length) override;
    void stop() override;

    quint8 writable(quint8 reg) const;
    bool bit(quint8 reg, quint8 bit) const { return (writable(reg) >> bit) & 1; }
    SimFpgaRegisterFile& registers() { return file; }
    QVector<Write> writes() const;
    void clearWrites();

private:
    SimFpgaRegisterFile file;
    std::shared_ptr<I_Clock> clock;
    mutable PriorityInheritingMutex mutex;
    QVector<Write> history;
};
