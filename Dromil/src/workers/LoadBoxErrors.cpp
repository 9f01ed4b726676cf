/*
 * Turns a load box's numeric error code into a code with a readable text, by searching a fixed
 * table from the top. The result carries the caller's number whether or not a text is found, so an
 * unknown code can still be reported by its number.
 */
#include "workers/LoadBoxErrors.h"

namespace {
// Pairs a code with a string literal, so the pointer stays valid for the whole run and nothing has
// to be freed.
struct Text
{
    ERROR_CODES code;
    const char* text;
};

// Order matters only if a code is listed twice, when the first entry wins. Similar names are
// separate entries with their own texts, such as ERR_E_STOP_CLOSED and ERR_E_STOP_IS_CLOSED. The
// texts are plain ASCII, which the Latin-1 conversion below relies on.
const Text kTexts[] = {
    {ERR_E_STOP_CLOSED, "[Load box] E-Stop has been pressed!"},
    {ERR_E_STOP_DISCONNECTED, "[Load box] E-Stop has been disconnected!"},
    {ERR_LID_CLOSED, "[Load box] Lid top cover has been closed!"},
    {ERR_OVER_TEMP, "[Load box] Unit has reached over the temperature limit!"},
    {ERR_BUS_VOLTAGE_TOO_HIGH, "[Load box] DC bus voltage is too high!"},
    {ERR_EXTERNAL_SUPPLIES_ARE_NOT_ON, "[Load box] External supplies are not on!"},
    {ERR_REG_FAN_IS_NOT_SPINNING_FAST_ENOUGH, "[Load box] Regulator fan is not spinning fast enough!"},
    {ERR_HTR_FAN_IS_NOT_SPINNING_FAST_ENOUGH, "[Load box] Heater fans are not spinning fast enough!"},
    {ERR_WRONG_OPERATING_MODE, "[Load box] In wrong operating mode!"},
    {ERR_24V_S1_IS_NOT_TURNING_ON, "[Load box] 24V S1 supply is not on!"},
    {ERR_24V_IS_NOT_TURNING_ON, "[Load box] 24V supply is not on!"},
    {ERR_24V_SAFETY_IS_NOT_TURNING_ON, "[Load box] 24V safety supply is not on!"},
    {ERR_E_STOP_IS_DISCONNECTED, "[Load box] E-Stop is disconnected!"},
    {ERR_E_STOP_IS_CLOSED, "[Load box] E-Stop is closed!"},
    {ERR_E_STOP_STATUS_IS_UNKNOWN, "[Load box] E-Stop status is unknown!"},
    {ERR_LID_TOP_COVER_IS_CLOSED, "[Load box] Lid top cover is closed!"},
    {ERR_LID_TOP_COVER_STATUS_IS_UNKNOWN, "[Load box] Lid top cover status is unknown!"},
    {ERR_REGULATOR_TEMP_SENSOR_IS_OPEN, "[Load box] Regulator temp sensor is not connected!"},
    {ERR_ONE_OF_THE_HEATER_TEMP_SENSOR_IS_NOT_CONNECTED,
     "[Load box] One of the load box heater temp sensor is not connected!"},
    {ERR_AMBIENT_TEMP_SENSOR_IS_NOT_WORKING, "[Load box] Ambient temp sensor is not working!"},
    {ERR_HUMIDITY_SENSOR_IS_NOT_WORKING, "[Load box] Humidity sensor is not working!"},
    {ERR_AC_DPT_IS_NOT_WORKING, "[Load box] AC Test DPT is not working!"},
    {ERR_DC_TEST_DAC_IS_NOT_WORKING, "[Load box] DC Test DAC is not working!"},
    {ERR_DEBUG_DAC_IS_NOT_WORKING, "[Load box] Debug DAC is not working!"},
    {ERR_REGULATOR_FAN_IS_NOT_WORKING, "[Load box] Regulator fan is not working!"},
    {ERR_BOARD_HEATER_FAILED_DIAGNOSTICS, "[Load box] Heater board failed diagnostics!"},
    {ERR_BUS_ADCS_NOT_WORKING, "[Load box] DC+ bus ADC is not working!"},
    {ERR_VREG_ADCS_NOT_WORKING, "[Load box] VREG ADC is not working!"},
    {ERR_SELF_TEST_SHORT_SENSED, "[Load box] Self test short is detected!"},
    {ERR_REG_RESISTOR_NOT_WORKING, "[Load box] Self test: Failed to meet expected resistance!"},
    {ERR_SELF_TEST_CURRENT_IS_NOT_WITHIN_IN_RANGE, "[Load box] Self test: Self test current is not within the range!"},
};
}

ErrorCodeString LoadBoxErrors::getErrorCodeString(int32_t code)
{
    for (const Text& entry : kTexts) {
        // Both sides are widened to 64 bits, so the comparison does not depend on the enum's
        // underlying type: -1 and 4294967295 stay different here, though they share the same 32
        // bits.
        if (qint64(entry.code) == qint64(code))
            return ErrorCodeString(code, QString::fromLatin1(entry.text));
    }
    // An empty text tells the caller that the code is not in the table.
    return ErrorCodeString(code, QString());
}
