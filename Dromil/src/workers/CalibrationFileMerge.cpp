/*
 * Folds the separate AC and DC calibration files of two port families into one file each, then
 * deletes the older ones. mergeAll() runs merge() for both families before it removes anything, so
 * a failure in either leaves every older file in place for another run. Names stay system paths
 * until RootPath::resolve() is applied at the file access.
 */
#include "workers/CalibrationFileMerge.h"

#include "Common/drivers/RootPath.h"
#include "Linux/workers/MetCalibrationFile.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace {
const QString folder = QStringLiteral("/home/root//Dromil/");

QString fileOf(const QString& name)
{
    return folder + QStringLiteral("MET_Calibration_") + name + QStringLiteral(".json");
}
}

ErrorCodeString CalibrationFileMerge::mergeAll()
{
    struct Family
    {
        const char* target;
        const char* ac;
        const char* dc;
    };
    static const Family families[] = {{"CCS1", "CCS1_AC", "CCS1_DC"}, {"NACS", "Tesla_AC", "Tesla_DC"}};
    for (const Family& family : families) {
        const ErrorCodeString merged = merge(fileOf(QLatin1String(family.target)), fileOf(QLatin1String(family.ac)),
                                             fileOf(QLatin1String(family.dc)));
        if (merged.errorCode != ERR_NONE)
            return merged;
    }
    for (const Family& family : families) {
        // merge() also succeeds when there was nothing to merge, so its success does not prove
        // that the family file exists.
        if (!QFileInfo::exists(RootPath::resolve(fileOf(QLatin1String(family.target)))))
            continue;
        QFile::remove(RootPath::resolve(fileOf(QLatin1String(family.ac))));
        QFile::remove(RootPath::resolve(fileOf(QLatin1String(family.dc))));
    }
    return ErrorCodeString();
}

ErrorCodeString CalibrationFileMerge::merge(const QString& target, const QString& acFile, const QString& dcFile)
{
    bool hasAc = false;
    bool hasDc = false;
    bool hasTarget = false;
    const MetCalibration ac = readIfPresent(acFile, &hasAc);
    const MetCalibration dc = readIfPresent(dcFile, &hasDc);
    // With neither older file, the family file is left untouched and is not created.
    if (!hasAc && !hasDc)
        return ErrorCodeString();
    MetCalibration merged = readIfPresent(target, &hasTarget);
    // The AC file wins when both are there; the DC file gives the identity only when it is alone.
    const MetCalibration& identity = hasAc ? ac : dc;
    merged.calDate = identity.calDate;
    merged.technician = identity.technician;
    merged.model = identity.model;
    merged.serialNo = identity.serialNo;
    merged.standardModel = identity.standardModel;
    merged.standardSerialNo = identity.standardSerialNo;
    merged.calibratedFrequency = identity.calibratedFrequency;
    merged.meteringPhasors = true;
    // A new or short list is grown to eight and all eight get their position as index, so that
    // take() can write up to channel 7.
    if (merged.chan.size() < channels) {
        merged.chan.resize(channels);
        for (qint32 i = 0; i < channels; ++i)
            merged.chan[i]._chanIndex = i;
    }
    const auto take = [&merged](const MetCalibration& from, std::initializer_list<int> chans) {
        for (int c : chans) {
            // A DC file with seven channels gives channel 6 but not 7, which then keeps what
            // merged already had.
            if (c < from.chan.size())
                merged.chan[c] = from.chan.at(c);
        }
    };
    if (hasAc)
        take(ac, {0, 3});
    if (hasDc)
        take(dc, {6, 7});
    const QString name = QFileInfo(target).fileName();
    ErrorCodeString saved = MetCalibrationFile::save(RootPath::resolve(target), merged);
    // A failure to open keeps its own code; any other failure is reported as ERR_FILE_IO.
    if (saved.errorCode == ERR_FILE_OPEN)
        return ErrorCodeString(ERR_FILE_OPEN, QStringLiteral("Failed to open ") + name);
    if (saved.errorCode != ERR_NONE)
        return ErrorCodeString(ERR_FILE_IO, QStringLiteral("Failed to write to ") + name);
    qInfo().noquote() << "Saving new" << QFileInfo(target).completeBaseName() << "cal";
    return ErrorCodeString();
}

// A file that is not there, or does not open, leaves a default calibration.
MetCalibration CalibrationFileMerge::readIfPresent(const QString& systemPath, bool* present)
{
    const QString path = RootPath::resolve(systemPath);
    *present = QFileInfo::exists(path);
    QFile file(path);
    if (!*present || !file.open(QIODevice::ReadOnly))
        return MetCalibration();
    return MetCalibration(QJsonDocument::fromJson(file.readAll()).object());
}
