/*
 * Saves a calibration only where no file exists yet, so a stored one survives later calls, and
 * creates the directory first.
 */
#include "Sim/SimRootSeed.h"

#include "Linux/workers/MetCalibrationFile.h"

#include <QDir>

ErrorCodeString SimRootSeed::calibrationOnce(const QString& systemPath, const MetCalibration& calibration)
{
    const QString path = RootPath::resolve(systemPath);
    if (QFileInfo::exists(path))
        return ErrorCodeString();
    QDir().mkpath(QFileInfo(path).absolutePath());
    return MetCalibrationFile::save(path, calibration);
}
