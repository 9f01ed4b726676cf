/*
 * Tests two configuration fields in a fixed order and returns at the first empty one, so a single
 * call never reports more than one gap.
 */
#include "workers/ConfigurationCheck.h"

ErrorCodeString ConfigurationCheck::startError(const DromilConfig& config)
{
    if (config.mainBoardPN.toString().isEmpty())
        return ErrorCodeString(ERR_INTERNAL, QStringLiteral("Set the main board part number!"));
    if (config.availableChargerTypes.isEmpty())
        return ErrorCodeString(
            ERR_INTERNAL,
            QStringLiteral("Available charger types is empty, please add supported charger types in the config file!"));
    return ErrorCodeString();
}
