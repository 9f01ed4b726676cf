#pragma once

#include "Common/drivers/I_Clock.h"
#include "Common/drivers/SteadyClock.h"
#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/Version.h"
#include "Linux/drivers/deviceDrivers/FpgaFlashMarker.h"
#include "Linux/drivers/linuxDrivers/GPIO.h"
#include "Linux/drivers/linuxDrivers/I2C.h"

#include <QMutex>
#include <QString>
#include <QStringList>
#include <QVector>

#include <memory>

// A board's MachXO2 FPGA: the I2C register interface of its design (a file
// of readable and one of writable registers, kept as shadows), its reset line
// (high = running) and in-place re-flashing from the program's JEDEC image
// through the configuration port one address below. Each board's driver
// supplies its register tables, its identity rules and its image. A driver
// whose shadows are shared between threads names its lock (registerLock):
// every register access of the base then holds it, and the driver's own
// read-modify-writes hold it around the *Held accessors.
class I_FpgaController : public I2C
{
public:
    static constexpr int kFlashAttempts = 100;

    // Nothing is sent. The clock times the reset pulse and the programming.
    I_FpgaController(quint8 bus, quint8 addr, qint32 rstPin,
                     std::shared_ptr<I_Clock> clock = SteadyClock::shared());
    ~I_FpgaController() override;

    virtual Version getFpgaVersion() const = 0;
    virtual QString getFpgaName() const = 0;
    // Shadows, one byte a register, indexed by register number: the value last
    // read, and the value last written (writable registers are never read).
    virtual QVector<quint8>& getReadOnlyRegs() = 0;
    virtual QVector<quint8>& getWriteOnlyRegs() = 0;
    // Revisions as Version prints them ("2.0.1r").
    virtual const QStringList& getKnownFpgaRevs() const = 0;
    virtual const QStringList& getKnownFpgaNames() const = 0;
    // Short board name for messages: "Main" gives "Main-board FPGA".
    virtual QString getFpgaSimpleName() const = 0;
    virtual QString getJedFilePath() const = 0;
    virtual bool needsFlashUpdate() const = 0;

    ErrorCodeString readReg(quint8 reg);
    ErrorCodeString writeReg(quint8 reg, quint8 value);

    static quint8 setBitEnabled(quint8 value, quint8 bit, bool enabled)
    {
        return enabled ? quint8(value | (1u << bit)) : quint8(value & ~(1u << bit));
    }
    static quint8 toggleBit(quint8 value, quint8 bit) { return quint8(value ^ (1u << bit)); }
    // Start from the last value written successfully.
    ErrorCodeString writeBitInReg(quint8 reg, quint8 bit, bool enabled);
    ErrorCodeString toggleBitInReg(quint8 reg, quint8 bit);
    void setFpgaEnabled(bool enabled) { resetPin.setValue(enabled ? GPIO_HIGH : GPIO_LOW); }
    bool isEnabled() const { return resetPin.getValue() != 0; }

    // Resets the FPGA, reads and checks its identity and clears its writable
    // registers; 1200 when it must be re-flashed first. On any failure the
    // FPGA is left held in reset.
    ErrorCodeString verifyAndResetFpga();
    // Re-flashes when the image is newer or an earlier flash did not finish,
    // then verifies.
    ErrorCodeString flashFpga();

    QString flashMarkerPath() const { return marker.path(); }

protected:
    // The lock that guards the shadows; none by default.
    virtual QMutex* registerLock() const { return nullptr; }
    // For a driver that already holds its registerLock().
    ErrorCodeString readRegHeld(quint8 reg);
    ErrorCodeString writeRegHeld(quint8 reg, quint8 value);
    quint8 writtenValue(quint8 reg);

    GPIO resetPin;

private:
    ErrorCodeString communicationError() const;
    void holdInReset();

    FpgaFlashMarker marker;
    std::shared_ptr<I_Clock> clock;
};
