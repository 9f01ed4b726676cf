#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/MetCalibration_3_0_0.h"

#include <QString>

// The metrology calibration's JSON file. Reading never fails: a missing file
// falls back to the default compiled into the program, anything unreadable
// to default channels. Saving replaces the file only once the new one is
// wholly on storage.
class MetCalibrationFile
{
public:
    MetCalibrationFile() = delete;

    static const QString defaultResource;

    // Always exactly `channels` channels: surplus ones are dropped, missing
    // ones are default channels (raw counts as engineering values).
    static MetCalibration read(const QString& path, qint32 channels);

    // Written to a temporary file beside the old one, flushed, then renamed
    // over it: a failed write leaves the old file as it was.
    static ErrorCodeString save(const QString& path, const MetCalibration& calibration);
};
