#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/MetCalibration_3_0_0.h"

#include <QString>

class I_MetrologyEngine;

// The once-only move from the old fixed-layout calibration record (the
// console's ME_CAL_STRUCT, 15872 bytes) to the JSON calibration file of the
// programs that started out with it. The old file goes only once the new one
// is safely written and taken on; a file too short for the record, or one
// that cannot be converted or saved, stays for the next start and is logged.
class OldMetCalibrationImport
{
public:
    // Both paths are system paths ("/home/root/..."), resolved under the root.
    // Nothing happens when the old file is absent or cannot be opened.
    static void run(I_MetrologyEngine& engine, const QString& oldFile, const QString& calibrationFile,
                    qint32 channels);

private:
    static ErrorCodeString convert(const QByteArray& bytes, qint32 channels, MetCalibration& converted);
};
