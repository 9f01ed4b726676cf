#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/MetCalibration_3_0_0.h"
#include "Projects/Yarlo/YarloConfig.h"
#include "Projects/Yarlo/YarloFixedConfig.h"

#include <QDateTime>
#include <QVector>

// What the console checks once its settings and calibration are in: that
// they name the same unit.
class ConsoleStartChecks
{
public:
    ConsoleStartChecks() = delete;

    static QVector<ErrorCodeString> plausibility(const MetCalibration& metCal, const YarloConfig& config,
                                                 const YarloFixedConfig& fixedConfig);
};
