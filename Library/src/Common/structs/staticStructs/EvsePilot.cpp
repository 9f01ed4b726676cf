/*
 * Classifies pilot readings by comparing them with fixed tables and turns the resulting states
 * into JSON names and back. The CP state needs both plateau voltages and the frequency to fit one
 * row, while the proximity status needs a single voltage. A reading that fits no row gives the
 * unknown or invalid state instead of the nearest match.
 */
#include "EvsePilot.h"

#include "Common/structs/jsonable/EnumNameMap.h"

#include <cmath>

namespace {
// Built on the first call and then shared. These strings are the JSON form, so after a change to
// one, data saved with the old string reads as EVSE_CP_STATE_UNKNOWN.
const EnumNameMap<EVSE_CP_STATE>& evseStateValMap()
{
    static const EnumNameMap<EVSE_CP_STATE> names = {
        {EVSE_CP_STATE_A, "STATE A"},
        {EVSE_CP_STATE_B1, "STATE B1"},
        {EVSE_CP_STATE_B2, "STATE B2"},
        {EVSE_CP_STATE_C, "STATE C"},
        {EVSE_CP_STATE_D, "STATE D"},
        {EVSE_CP_STATE_E, "STATE E"},
        {EVSE_CP_STATE_F, "STATE F"},
        {EVSE_CP_STATE_A_DF, "STATE A DF"},
        {EVSE_CP_STATE_B2_DF, "STATE B2 DF"},
        {EVSE_CP_STATE_C_DF, "STATE C DF"},
        {EVSE_CP_STATE_F_DF, "STATE F DF"},
        {EVSE_CP_STATE_UNKNOWN, "UNKNOWN"},
    };
    return names;
}

const EnumNameMap<EVSE_PROX_STATUS>& proxStateValMap()
{
    static const EnumNameMap<EVSE_PROX_STATUS> names = {
        {EVSE_PROX_NOT_CONNECTED, "NOT CONNECTED"},
        {EVSE_PROX_CONNECTED, "CONNECTED"},
        {EVSE_PROX_BUTTON_PRESSED, "BUTTON PRESSED"},
        {EVSE_PROX_LEVEL_INVALID, "LEVEL INVALID"},
    };
    return names;
}

// A plateau voltage within 1.5 V of a centre; the window is open (<) or
// closed (<=) at its ends. NaN falls in no window.
struct Window
{
    double centre;
    // Decides who owns a shared edge. 10.5 V is 1.5 V from both 12 and 9; the window at 12 is open
    // and the one at 9 closed, so 10.5 V belongs to the 9 V plateau alone.
    bool open;

    bool holds(double volts) const
    {
        const double distance = std::abs(volts - centre);
        return open ? distance < 1.5 : distance <= 1.5;
    }
};
constexpr bool open = true;
constexpr bool closed = false;

enum class Pwm { None, Running };

bool pwmMatches(Pwm pwm, double frequency)
{
    // Exactly 0 is required, as that is how callers report a line that does not oscillate.
    if (pwm == Pwm::None)
        return frequency == 0;
    // Accepts 980 to 1020 Hz inclusive. A frequency such as 500 Hz fits neither kind of row, so
    // the state becomes unknown.
    return std::abs(frequency - 1000) <= 20;
}

// One decodable state; all three conditions must hold together.
struct CpRow
{
    EVSE_CP_STATE state;
    Window high;
    Window low;
    Pwm pwm;
};

// Tested in order; where windows overlap, the earlier row wins.
// clang-format off
constexpr CpRow cpRows[] = {
    // state               high              low               PWM
    {EVSE_CP_STATE_A,      {12,    open},    {12,    open},    Pwm::None},
    {EVSE_CP_STATE_B1,     {9,     closed},  {9,     closed},  Pwm::None},
    {EVSE_CP_STATE_B2,     {9,     closed},  {-11.5, closed},  Pwm::Running},
    {EVSE_CP_STATE_C,      {6,     open},    {-11.5, closed},  Pwm::Running},
    {EVSE_CP_STATE_D,      {3,     closed},  {-11.5, closed},  Pwm::Running},
    {EVSE_CP_STATE_E,      {0,     closed},  {0,     closed},  Pwm::None},
    {EVSE_CP_STATE_F,      {-11.5, closed},  {-11.5, closed},  Pwm::None},
    {EVSE_CP_STATE_B2_DF,  {9,     closed},  {-9,    closed},  Pwm::Running},
    {EVSE_CP_STATE_C_DF,   {6,     open},    {-6,    open},    Pwm::Running},
    {EVSE_CP_STATE_F_DF,   {-9,    closed},  {-9,    closed},  Pwm::None},
};
// clang-format on

struct ProxRow
{
    EVSE_PROX_STATUS status;
    double lowest;
    double highest;
};

// Inclusive bounds in volts; readings between the windows are invalid.
constexpr ProxRow proxRows[] = {
    {EVSE_PROX_NOT_CONNECTED, 4.13, 4.78},
    {EVSE_PROX_BUTTON_PRESSED, 2.38, 3.16},
    {EVSE_PROX_CONNECTED, 1.23, 1.82},
};
}

// Row order matters for low plateaus from -10.5 to -10 V, where the windows at -11.5 and -9
// overlap. With 9 V high, -10.2 V low and 1000 Hz both B2 and B2_DF fit, and B2 is returned
// because it comes first.
EVSE_CP_STATE deriveEvseCpState(double cpHighVoltage, double cpLowVoltage, double cpFrequency)
{
    for (const CpRow& row : cpRows) {
        if (row.high.holds(cpHighVoltage) && row.low.holds(cpLowVoltage) && pwmMatches(row.pwm, cpFrequency))
            return row.state;
    }
    return EVSE_CP_STATE_UNKNOWN;
}

double deriveEvseMaxCurrentFromCpLine(double cpDutyCycle)
{
    // 85 % belongs to this range and gives 51 A; 50 % gives 30 A.
    if (cpDutyCycle >= 9.5 && cpDutyCycle <= 85)
        return cpDutyCycle * 0.6;
    // The steeper upper range: 90 % gives (90 - 64) * 2.5 = 65 A, and the end at 96.5 % gives
    // 81.25 A.
    if (cpDutyCycle > 85 && cpDutyCycle <= 96.5)
        return (cpDutyCycle - 64) * 2.5;
    // Duty cycles below 9.5 % or above 96.5 %, and NaN, offer no current.
    return 0;
}

// The windows do not overlap, so their order has no effect. A reading of 3.5 V lies between
// "button pressed" and "not connected" and is reported as invalid, as is NaN.
EVSE_PROX_STATUS deriveEvseProxStatus(double ppVoltage)
{
    for (const ProxRow& row : proxRows) {
        if (ppVoltage >= row.lowest && ppVoltage <= row.highest)
            return row.status;
    }
    return EVSE_PROX_LEVEL_INVALID;
}

QJsonValue toQJsonValue(EVSE_CP_STATE state)
{
    return evseStateValMap().toJson(state, EVSE_CP_STATE_UNKNOWN);
}

void fromQJsonVal(const QJsonValue& json, EVSE_CP_STATE& state)
{
    evseStateValMap().fromJson(json, state, EVSE_CP_STATE_UNKNOWN);
}

QJsonValue toQJsonValue(EVSE_PROX_STATUS status)
{
    return proxStateValMap().toJson(status, EVSE_PROX_LEVEL_INVALID);
}

void fromQJsonVal(const QJsonValue& json, EVSE_PROX_STATUS& status)
{
    proxStateValMap().fromJson(json, status, EVSE_PROX_LEVEL_INVALID);
}
