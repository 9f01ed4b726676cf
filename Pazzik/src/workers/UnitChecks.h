#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/MetCalibration_3_0_0.h"
#include "Common/structs/SerialMcDeviceInfo.h"
#include "Common/structs/WfgCalibration_1_0_0.h"
#include "Projects/Pazzik/PazzikConfig.h"
#include "Projects/Pazzik/PazzikFixedConfig.h"

#include <QStringList>
#include <QVector>

// Whether what the unit found fits what it is configured to be: the modules
// on the serial bus, the generator calibration and the metrology
// calibration. Each check answers its first failure (code 3) or success.
class UnitChecks
{
public:
    UnitChecks() = delete;

    // The older socket-module software still accepted.
    static const QStringList oldVrmVersions;

    static ErrorCodeString serialBusError(const QVector<SerialMcDeviceInfo>& vrms, const SerialMcDeviceInfo& xfrm,
                                          const PazzikConfig& config, const PazzikFixedConfig& fixedConfig);
    static ErrorCodeString wfgCalibrationError(const WfgCalibration_1_0_0& cal, const PazzikConfig& config,
                                               const PazzikFixedConfig& fixedConfig);
    // A tested channel whose linear term is exactly 1.0 was never calibrated.
    static ErrorCodeString metrologyCalibrationError(const MetCalibration_3_0_0& cal, const QString& model);
};
