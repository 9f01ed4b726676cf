#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/MetCalibration_3_0_0.h"
#include "Common/structs/Version.h"
#include "Projects/Kevaru/KevaruConfig_2_0_0.h"
#include "Projects/Kevaru/KevaruFixedConfig.h"
#include "Projects/Kevaru/KevaruPreferences1_0_1.h"

#include <QDateTime>
#include <QString>

// The field tester's settings as they are taken: a configuration or
// preferences checked, stamped with who and when and written to their file
// only when they differ from the current ones; and the fixed configuration
// the unit reports of itself.
class UnitSettings
{
public:
    UnitSettings() = delete;

    static ErrorCodeString takeConfig(KevaruConfig_2_0_0& next, const KevaruConfig_2_0_0& current,
                                      const QString& userName, const QDateTime& now);
    static ErrorCodeString takePrefs(KevaruPreferences1_0_1& next, const KevaruPreferences1_0_1& current,
                                     const QDateTime& now);
    static KevaruFixedConfig fixedConfig(const Version& mbFpgaRev, const Version& ctFpgaRev,
                                         const Version& dbSchemaRev, const MetCalibration_3_0_0& metCal);
};
