#pragma once

#include "Common/drivers/SteadyClock.h"
#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/Version.h"
#include "Linux/drivers/deviceDrivers/AdcClockSelect.h"
#include "Linux/drivers/deviceDrivers/I_FpgaController.h"

#include <QMutex>
#include <QStringList>
#include <QVector>

#include <memory>

// The console's main-board FPGA: it clocks the measurement converters and
// drives the buzzer. The core and the metrology engine each hold one; the
// register shadows and the lock are class-wide, so the read-modify-write of
// register 0 cannot interleave between the two threads.
class YarloFpga : public I_FpgaController, public AdcClockSelect
{
public:
    static constexpr quint8 i2cBus = 2;
    static constexpr quint8 i2cAddress = 9;
    static constexpr qint32 resetGpio = 57;
    static constexpr qint32 adcEnableGpio = 53;

    // Register 0: bit 7 buzzer, bits 5-6 decimation, bit 4 line frequency,
    // bits 2-3 converter master clock.
    static constexpr quint8 controlRegister = 0;
    static constexpr quint8 buzzerBit = 7;

    static const QStringList knownFpgaRevs;
    static const QStringList knownFpgaNames;
    static const Version latestRev;

    explicit YarloFpga(std::shared_ptr<I_Clock> clock = SteadyClock::shared());

    Version getFpgaVersion() const override;
    QString getFpgaName() const override;
    QVector<quint8>& getReadOnlyRegs() override { return readOnlyRegs; }
    QVector<quint8>& getWriteOnlyRegs() override { return writeOnlyRegs; }
    const QStringList& getKnownFpgaRevs() const override { return knownFpgaRevs; }
    const QStringList& getKnownFpgaNames() const override { return knownFpgaNames; }
    QString getFpgaSimpleName() const override;
    QString getJedFilePath() const override;
    bool needsFlashUpdate() const override { return false; }

    // High on the enable line runs the converters; cannot fail.
    ErrorCodeString setAdcsEnabled(bool enabled);
    // Master clock for 256 or 512 points per cycle at the given line
    // frequency (above 55 Hz counts as 60 Hz). The converters always
    // decimate by 256: the decimation bits are written 0 whatever is asked.
    ErrorCodeString setMclk(double fundamentalFrequency, qint32 pointsPerCycle, ADC_Dec_Sel decimation);
    ErrorCodeString setBuzzerEnabled(bool enabled);
    ErrorCodeString beep();

private:
    static QVector<quint8> readOnlyRegs;
    static QVector<quint8> writeOnlyRegs;
    static QMutex mutex;
};
