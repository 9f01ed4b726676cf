#pragma once

#include "Projects/Dornel7MainApp/Dornel7CalibrationData.h"
#include "Projects/Dornel7MainApp/Dornel7Modes.h"

#include <QVector>

// The largest current the Dornel7 load box can draw at a line voltage: its
// fixed current (power supply and fans, measured at the calibration voltage)
// plus the most its five banks draw over every allowed combination of
// settings. The resistances are single precision as the load box stores
// them; an uncalibrated one is +infinity and draws nothing.
class Dornel7MaxCurrent
{
public:
    using Mode = DORNEL7_BANK_BURDEN_MODE;
    // Up to this line voltage the banks may take every setting.
    static constexpr double lowVoltageLimit = 300.0;

    explicit Dornel7MaxCurrent(const Dornel7CalibrationData& cal) : cal(cal) {}

    double getOhmsBank1(Mode mode) const;
    double getOhmsBank2(Mode mode) const;
    double getOhmsBank3(Mode mode) const;
    double getOhmsBank4(Mode mode) const;
    // Bank 5's resistor path and its switched (FET) path.
    double getOhmsBank5(Mode mode) const;
    double getOhmsFets(Mode mode) const;
    static double getMaXCurrentOfRelayCombination(double volts, double r1, double r2, double r3, double r4,
                                                  double r5, double rf);

    // The fixed current at this voltage.
    double fixedCurrent(double volts) const;
    // The maximum over the combinations. No line (0 V or less) draws no
    // current: the fixed current's scaling has no value there.
    double maxCurrent(double volts) const;

    // The settings tried per bank (index 0 to 4) at this voltage.
    static const QVector<Mode>& bankModes(int bank, double volts);

private:
    static double bankOhms(float r1, float r2, Mode mode);

    Dornel7CalibrationData cal;
};
