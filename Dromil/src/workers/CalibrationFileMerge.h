#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/MetCalibration_3_0_0.h"

#include <QString>

// The older per-charger calibration files (CCS1 AC and DC, Tesla AC and DC)
// merged into one file per port family: the AC file gives the identity and
// the AC channels (0 and 3), the DC file the DC channels (6 and 7), the rest
// stay as the family file had them. A family file is replaced whole or not
// at all; the older files go only once their family file exists.
class CalibrationFileMerge
{
public:
    CalibrationFileMerge() = delete;

    static constexpr qint32 channels = 8;

    // The first failure (101 or 103 with the family file's name), which
    // stops the merge; success otherwise.
    static ErrorCodeString mergeAll();
    // One family: target and the older AC and DC files, system paths.
    static ErrorCodeString merge(const QString& target, const QString& acFile, const QString& dcFile);

private:
    static MetCalibration readIfPresent(const QString& systemPath, bool* present);
};
