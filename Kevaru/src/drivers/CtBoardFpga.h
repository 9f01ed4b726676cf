#pragma once

#include "Linux/drivers/deviceDrivers/BoardFpga.h"

// The CT board's FPGA: the generator's DAC clock and line lock, the DAC and
// amplifier enables, the output relays of each phase, the burden
// potentiometers and the burden and admittance circuits. Every object of the
// class shares one set of register shadows and one lock, so bit changes made
// from different threads never undo each other.
class CtBoardFpga : public BoardFpga<CtBoardFpga>
{
public:
    static constexpr quint8 bus = 3;
    static constexpr quint8 address = 9;
    static constexpr qint32 resetGpio = 130;
    static constexpr double dividedClockHz = 157286400.0;

    enum RELAY_STATE : quint8 {
        RLY_STATE_CUSTOMER_LOAD = 0,
        RLY_STATE_DRIVE_FROM_LOADBOX = 3,
        RLY_STATE_TRANSITION = 4,
        RLY_STATE_BURDEN_TEST = 6,
    };

    // Register 0's bits.
    enum ControlBit : quint8 {
        LineLockBit = 0,
        BurdenLoadBit = 1,
        AdmittanceBit = 3,
        BurdenRelayBit = 4,
        BurdenBit = 5,
        DacBit = 6,
    };
    static constexpr quint8 controlReg = 0;
    static constexpr quint8 relayABReg = 1;
    static constexpr quint8 relayCAmpReg = 2;
    static constexpr quint8 rdac1Reg = 3;
    static constexpr quint8 rdac2Reg = 4;
    static constexpr quint8 dacDividerLowReg = 5;
    static constexpr quint8 ampDividerLowReg = 7;

    explicit CtBoardFpga(std::shared_ptr<I_Clock> clock = SteadyClock::shared());

    ErrorCodeString setWfgFrequency(double frequency, quint32 pointsPerCycle, bool enableLineLock);
    ErrorCodeString setAmplifierSyncFrequency(double frequency);
    ErrorCodeString setDacEnabled(bool enabled);
    bool getDacsEnabled() const;
    ErrorCodeString setAdmittanceEnabled(bool enabled);
    ErrorCodeString setBurdenRelayEnabled(bool enabled);
    ErrorCodeString setBurdenEnabled(bool enabled);
    // Takes no lock: setBurdenResistance calls it while holding it.
    ErrorCodeString setBurdenSpiEnabled(bool enabled);
    // Both codes, then a rising edge of the load strobe.
    ErrorCodeString setBurdenResistance(quint8 rdac1, quint8 rdac2);
    void getRDacs(quint8& rdac1, quint8& rdac2) const;
    // chan 3, 4, 5: IA, IB, IC.
    ErrorCodeString setAmplifierEnabled(quint8 chan, bool enabled);
    ErrorCodeString setRelayControlReg(quint8 phase, RELAY_STATE nState);
    // Another phase than 0 to 2 logs a warning and gives phase A's state.
    RELAY_STATE getRelayState(quint8 phase) const;

    QString getFpgaName() const override;
    const QStringList& getKnownFpgaRevs() const override;
    const QStringList& getKnownFpgaNames() const override;
    QString getFpgaSimpleName() const override { return QStringLiteral("CT"); }
    QString getJedFilePath() const override { return QStringLiteral(":/Kevaru_FPGA/CTBoard/Kevaru_CTBoard.jed"); }

    static bool isRelayState(quint8 value);

private:
    ErrorCodeString writeDivider(quint8 lowReg, double divider);
};
