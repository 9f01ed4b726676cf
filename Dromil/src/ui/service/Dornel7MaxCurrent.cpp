/*
 * Tries each combination of bank settings that bankModes allows at the voltage, turns each setting
 * into ohms and adds the volts over ohms of the six paths to the fixed current. A path that is
 * switched off counts as infinite ohms, so it adds exactly 0 A and the sum needs no special case.
 */
#include "Dornel7MaxCurrent.h"

#include <limits>

namespace {
constexpr double openBank = std::numeric_limits<double>::infinity();

using M = DORNEL7_BANK_BURDEN_MODE;
const QVector<M> fullBankLowV = {DORNEL7_BANK_BURDEN_NONE, DORNEL7_BANK_BURDEN_R1, DORNEL7_BANK_BURDEN_R2,
                                 DORNEL7_BANK_BURDEN_PARALLEL, DORNEL7_BANK_BURDEN_SERIES};
const QVector<M> b4ConfigsLowV = {DORNEL7_BANK_BURDEN_NONE, DORNEL7_BANK_BURDEN_R1};
const QVector<M> b5ConfigsLowV = {DORNEL7_BANK_BURDEN_R2_FET, DORNEL7_BANK_BURDEN_PARALLEL_FET,
                                  DORNEL7_BANK_BURDEN_SERIES_FET};
const QVector<M> fullBankHighV = {DORNEL7_BANK_BURDEN_NONE, DORNEL7_BANK_BURDEN_SERIES};
const QVector<M> b4ConfigsHighV = {DORNEL7_BANK_BURDEN_NONE, DORNEL7_BANK_BURDEN_R1};
const QVector<M> b5ConfigsHighV = {DORNEL7_BANK_BURDEN_SERIES_FET};
}

double Dornel7MaxCurrent::bankOhms(float r1, float r2, Mode mode)
{
    switch (mode) {
    case DORNEL7_BANK_BURDEN_R1: return double(r1);
    case DORNEL7_BANK_BURDEN_R2: return double(r2);
    case DORNEL7_BANK_BURDEN_PARALLEL: return double(r1 * r2 / (r1 + r2));
    case DORNEL7_BANK_BURDEN_SERIES: return double(r1 + r2);
    default: return openBank;
    }
}

double Dornel7MaxCurrent::getOhmsBank1(Mode mode) const
{
    return bankOhms(cal.B1R1, cal.B1R2, mode);
}

double Dornel7MaxCurrent::getOhmsBank2(Mode mode) const
{
    return bankOhms(cal.B2R1, cal.B2R2, mode);
}

double Dornel7MaxCurrent::getOhmsBank3(Mode mode) const
{
    return bankOhms(cal.B3R1, cal.B3R2, mode);
}

double Dornel7MaxCurrent::getOhmsBank4(Mode mode) const
{
    return mode == DORNEL7_BANK_BURDEN_R1 ? double(cal.B4R1) : openBank;
}

double Dornel7MaxCurrent::getOhmsBank5(Mode mode) const
{
    // In this mode getOhmsFets counts B5R2, so only B5R1 belongs here; the two currents then add
    // up as for parallel resistors. The other FET modes end in bankOhms' default and count as
    // open.
    if (mode == DORNEL7_BANK_BURDEN_PARALLEL_FET)
        return double(cal.B5R1);
    return bankOhms(cal.B5R1, cal.B5R2, mode);
}

double Dornel7MaxCurrent::getOhmsFets(Mode mode) const
{
    switch (mode) {
    case DORNEL7_BANK_BURDEN_R2_FET:
    case DORNEL7_BANK_BURDEN_PARALLEL_FET: return double(cal.B5R2);
    case DORNEL7_BANK_BURDEN_SERIES_FET: return double(cal.B5R1 + cal.B5R2);
    default: return openBank;
    }
}

double Dornel7MaxCurrent::getMaXCurrentOfRelayCombination(double volts, double r1, double r2, double r3, double r4,
                                                           double r5, double rf)
{
    return volts / r1 + volts / r2 + volts / r3 + volts / r4 + volts / r5 + volts / rf;
}

double Dornel7MaxCurrent::fixedCurrent(double volts) const
{
    const float amps = cal.bigfansAmps + cal.smallfanAmps + cal.psAmps;
    // Scales as constant power: 2 A measured at 240 V counts as 4 A at 120 V.
    return double(amps) * (double(cal.calVoltage) / volts);
}

const QVector<DORNEL7_BANK_BURDEN_MODE>& Dornel7MaxCurrent::bankModes(int bank, double volts)
{
    // The limit itself counts as low, so exactly 300 V still gets the longer lists.
    const bool low = volts <= lowVoltageLimit;
    switch (bank) {
    case 3: return low ? b4ConfigsLowV : b4ConfigsHighV;
    case 4: return low ? b5ConfigsLowV : b5ConfigsHighV;
    default: return low ? fullBankLowV : fullBankHighV;
    }
}

double Dornel7MaxCurrent::maxCurrent(double volts) const
{
    // Written as a negation so that NaN is turned away too.
    if (!(volts > 0))
        return 0;
    const double fixed = fixedCurrent(volts);
    double maximum = 0;
    // That is 5 x 5 x 5 x 2 x 3 = 750 sums up to the limit and 2 x 2 x 2 x 2 x 1 = 16 above it.
    for (Mode m1 : bankModes(0, volts))
        for (Mode m2 : bankModes(1, volts))
            for (Mode m3 : bankModes(2, volts))
                for (Mode m4 : bankModes(3, volts))
                    for (Mode m5 : bankModes(4, volts)) {
                        const double amps =
                            fixed + getMaXCurrentOfRelayCombination(volts, getOhmsBank1(m1), getOhmsBank2(m2),
                                                                    getOhmsBank3(m3), getOhmsBank4(m4),
                                                                    getOhmsBank5(m5), getOhmsFets(m5));
                        // A parallel setting with one infinite resistor gives infinity / infinity,
                        // which is NaN, and this test is false for NaN. No maximum is lost, since
                        // the other resistor's own setting is tried as well.
                        if (amps > maximum)
                            maximum = amps;
                    }
    return maximum;
}
