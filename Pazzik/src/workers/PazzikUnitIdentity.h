#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/MetCalibration_3_0_0.h"
#include "Common/structs/SerialMcDeviceInfo.h"
#include "Common/structs/WfgCalibration_1_0_0.h"
#include "Common/structs/Version.h"
#include "Projects/Pazzik/PazzikConfig.h"
#include "Projects/Pazzik/PazzikFixedConfig.h"

#include <QVector>

#include <optional>

class PazzikFpga;

// The unit's identity as its boards report it: the socket modules, the
// transformer board and a station's generator unit, from which the fixed
// configuration is built and the bus checked.
class PazzikUnitIdentity
{
public:
    static constexpr int socketModules = 4;
    static constexpr quint8 transformerBoardAddress = 175;

    PazzikUnitIdentity();

    void takeModule(const SerialMcDeviceInfo& info);
    void takeDiscovery(const QVector<SerialMcDeviceInfo>& modules, const SerialMcDeviceInfo& transformer,
                       const PazzikFixedConfig& unitFixedConfig);
    void takeUnitFixedConfig(const PazzikFixedConfig& unitFixedConfig) { generatorUnit = unitFixedConfig; }

    PazzikFixedConfig build(const PazzikConfig& config, PazzikFpga& fpga, const MetCalibration_3_0_0& metCal,
                            const WfgCalibration_1_0_0& wfgCal, const Version& dbSchemaRev);
    ErrorCodeString serialBusError(const PazzikConfig& config, const PazzikFixedConfig& fixedConfig) const;

private:
    // A module's identity as its forms are known by.
    void remember(const SerialMcDeviceInfo& info);

    QVector<SerialMcDeviceInfo> modules;
    // Each module's last identity: a poll that loses a module for a while
    // does not take its forms from the unit.
    QVector<SerialMcDeviceInfo> identifiedModules;
    SerialMcDeviceInfo transformer;
    PazzikFixedConfig generatorUnit;
    // The kernel does not change while the program runs: asked once.
    std::optional<QString> linuxRev;
};
