/*
 * Compares the metrology calibration with the stored configurations and collects a message for
 * each disagreement.
 */
#include "workers/ConsoleStartChecks.h"

QVector<ErrorCodeString> ConsoleStartChecks::plausibility(const MetCalibration& metCal, const YarloConfig& config,
                                                          const YarloFixedConfig& fixedConfig)
{
    // Serial text that is not a number converts to 0 and so also ends the check with an empty
    // list.
    QVector<ErrorCodeString> errors;
    // An unset or default calibration has no serial above 30: nothing to compare.
    if (metCal.serialNo.toLongLong() <= 30)
        return errors;
    // The tests are independent: a wrong model and a wrong serial number give two entries in one
    // pass.
    if (config.mainBoardPN.toString().isEmpty())
        errors << ErrorCodeString(ERR_INTERNAL, QStringLiteral("Set the main board part number!"));
    if (metCal.model != fixedConfig.deviceModel)
        errors << ErrorCodeString(ERR_INTERNAL, QStringLiteral("Metrology and fixed config models do not match")
                                                    + metCal.model + QLatin1Char(' ') + fixedConfig.deviceModel);
    if (metCal.serialNo != fixedConfig.deviceSerial)
        errors << ErrorCodeString(ERR_INTERNAL, QStringLiteral("Metrology and fixed config serial numbers do not match"));
    return errors;
}
