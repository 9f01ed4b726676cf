#pragma once

#include "Common/drivers/SteadyClock.h"
#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/Version.h"
#include "Linux/drivers/deviceDrivers/AdcClockSelect.h"
#include "Linux/drivers/deviceDrivers/BoardFpga.h"

#include <QStringList>

#include <memory>

// The meter test board's main-board FPGA: the waveform generator's sample
// clock and line synchronisation, the buzzer, and the metrology converters'
// enable and master clock. Its design name tells the hardware model.
//
// The core, the metrology engine and the waveform-generator engine each own
// one, in their own threads, over the class-wide register copies: every
// access to the copies (the base's register reads and writes, the identity
// getters, the read-modify-writes below) holds the one class-wide lock.
//
// The five-character name field (registers 3-7) holds the revision letter
// (register 3) and "Lud" and the model digit: "PLud3" is a Ludran3 design
// at a P revision.
class PazzikFpga : public BoardFpga<PazzikFpga, 10, 10>, public AdcClockSelect
{
public:
    static constexpr quint8 i2cBus = 2;
    static constexpr quint8 i2cAddress = 9;
    static constexpr qint32 resetGpio = 57;
    // Processor pins that stand in for registers on designs before 1.4.0A.
    static constexpr qint32 lineSyncGpio = 56;
    static constexpr qint32 adcEnableGpio = 53;
    static constexpr int registerCount = 10;

    static const QStringList knownFpgaRevs;
    // Model names, as the fans and the core know them.
    static const QStringList modelNames;
    // Name fields for every known revision letter and model.
    static const QStringList knownFpgaNames;
    // The first design with the line sync, converter enable and buzzer in registers.
    static const Version firstRegisterDesign;

    explicit PazzikFpga(std::shared_ptr<I_Clock> clock = SteadyClock::shared());

    Version getFpgaVersion() const override;
    QString getFpgaName() const override;
    const QStringList& getKnownFpgaRevs() const override { return knownFpgaRevs; }
    const QStringList& getKnownFpgaNames() const override { return knownFpgaNames; }
    QString getFpgaSimpleName() const override;
    QString getJedFilePath() const override;

    QString getFpgaNameRev() const;
    // "Ludran1" to "Ludran4" from the name field; empty for another field.
    QString getModelName() const;
    static QString modelNameOfField(const QString& nameField);
    static QString nameFieldOf(char revisionLetter, const QString& modelName);

    // Divider 157286400 / (points x frequency), its low 16 bits.
    ErrorCodeString setWfgFrequency(double frequency, quint32 pointsPerCycle, bool enableLineSync);
    ErrorCodeString setBuzzerEnabled(bool enabled);
    ErrorCodeString setAdcsEnabled(bool enabled);
    // The decimation is not written: the converters always run at 256.
    ErrorCodeString setMclk(double fundamentalFrequency, qint32 pointsPerCycle, ADC_Dec_Sel dec);

    // The class-wide lock, for a test that shows who holds it.
    static QMutex& fpgaLock() { return mutex; }

protected:
    QMutex* registerLock() const override { return &mutex; }

private:
    using Base = BoardFpga<PazzikFpga, 10, 10>;

    // Callers hold the lock.
    Version versionHeld() const { return Base::getFpgaVersion(); }
    bool isOldDesignHeld() const { return versionHeld() < firstRegisterDesign; }
    static void drivePin(qint32 gpio, bool high);
};
