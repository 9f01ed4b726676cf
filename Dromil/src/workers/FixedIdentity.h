#pragma once

#include "Common/structs/MetCalibration_3_0_0.h"
#include "Common/structs/Version.h"
#include "Projects/Dromil/DromilFixedConfig.h"

// The unit's identities and revisions in its fixed configuration: the
// software, the kernel, the FPGA, the database schema and the build, the
// device's model, serial and calibration date from its calibration. What
// the serial worker reports and the thermal limits are left as they are.
class FixedIdentity
{
public:
    FixedIdentity() = delete;

    static void refresh(DromilFixedConfig& fixed, const MetCalibration& cal, const Version& fpgaRev,
                        const Version& schemaRev);
};
