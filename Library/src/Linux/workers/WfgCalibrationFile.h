#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/WfgCalibration_1_0_0.h"

#include <QString>

// The generator calibration's JSON file. Reading never fails: a missing file
// falls back to the program's default resource, anything unreadable to empty
// channels; the result always holds six channels.
class WfgCalibrationFile
{
public:
    WfgCalibrationFile() = delete;

    static const QString defaultResource;
    static constexpr int channels = 6;

    static WfgCalibration read(const QString& path);
    // ERR_FILE_OPEN or ERR_FILE_IO naming the path; the old file stays as it
    // was unless the new one is wholly on storage.
    static ErrorCodeString save(const QString& path, const WfgCalibration& calibration);
};
