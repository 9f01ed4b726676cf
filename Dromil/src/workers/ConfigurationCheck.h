#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Projects/Dromil/DromilConfig.h"

// What a configuration must name before the unit can test: its main board's
// part number and at least one charger type. The first gap as a start error.
class ConfigurationCheck
{
public:
    ConfigurationCheck() = delete;

    static ErrorCodeString startError(const DromilConfig& config);
};
