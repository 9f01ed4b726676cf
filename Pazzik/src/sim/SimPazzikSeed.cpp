/*
 * Writes the files a simulated unit finds at start-up, shaped mostly by the scenario's model.
 * seed() works in a fixed order, from unit configuration through metrology and generator
 * calibration to the device-tree volume, and returns the first error without trying the rest. The
 * steps share the model and serial constants, so the records agree with one another. A step whose
 * file is already there leaves it alone, which lets seed() run again on the same root.
 */
#include "sim/SimPazzikSeed.h"

#include "Common/drivers/RootPath.h"
#include "Sim/SimRootSeed.h"
#include "Linux/workers/MetCalibrationFile.h"
#include "Linux/workers/WfgCalibrationFile.h"
#include "drivers/PazzikSettingsFiles.h"
#include "sim/SimPazzikCalibration.h"
#include "workers/DeviceTreeUpdate.h"
#include "workers/MetrologyEngine.h"
#include "workers/WfgEngine.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// A three-phase model whose calibration the start-up checks leave alone.
const QString SimPazzikSeed::calibrationModel = QStringLiteral("Fexo12");
const QString SimPazzikSeed::unitSerial = QStringLiteral("SIM-00001");

namespace {
// Only Ludran1 and Ludran4 have numbers of their own; any other model text, even an unknown one,
// gets the last number.
QString mainBoardPartNumber(const QString& model)
{
    if (model == QLatin1String("Ludran1"))
        return QStringLiteral("846-0546-0001-0A01");
    if (model == QLatin1String("Ludran4"))
        return QStringLiteral("846-0013-0001-0D01");
    return QStringLiteral("846-0027-0001-0D01");
}

// The generator calibrated for this unit: its amplifiers, stamped
// with the board, model and serial the start-up compares.
ErrorCodeString writeGeneratorCalibration(const SimPazzikScenario& scenario)
{
    const QString path = RootPath::resolve(WfgEngine::calibrationFile);
    if (QFileInfo::exists(path))
        return ErrorCodeString();
    // A Ludran4 is given the Ludran3 board's calibration, and the same name is stamped into
    // cal.board so that data and label match. Every other model uses its own name.
    const QString board = scenario.model == QLatin1String("Ludran4") ? QStringLiteral("Ludran3") : scenario.model;
    WfgCalibration cal = SimPazzikCalibration::generatorCalibration(board);
    cal.board = board;
    cal.model = SimPazzikSeed::calibrationModel;
    cal.serial = SimPazzikSeed::unitSerial;
    cal.calibrated = true;
    QDir().mkpath(QFileInfo(path).absolutePath());
    return WfgCalibrationFile::save(path, cal);
}

ErrorCodeString writeVolume(const SimPazzikScenario& scenario)
{
    const QString volume = RootPath::resolve(DeviceTreeUpdate::volume);
    const QString resource = DeviceTreeUpdate::resourceOf(scenario.model, scenario.fpgaNameRevision);
    // An empty resource name means there is no tree to copy for this model and revision, which
    // counts as success.
    if (QFileInfo::exists(volume) || resource.isEmpty())
        return ErrorCodeString();
    QDir().mkpath(QFileInfo(volume).absolutePath());
    // exists() follows links, so a dangling link passes as missing; removing it lets the copy
    // create a plain file. With nothing there the call merely fails, and its result is ignored.
    QFile::remove(volume);
    // A copy takes over its source's permissions, so they are set explicitly to keep the volume
    // writable by its owner.
    if (!QFile::copy(resource, volume) || !QFile::setPermissions(volume, QFile::ReadOwner | QFile::WriteOwner))
        return ErrorCodeString(ERR_FILE_IO, QStringLiteral("Failed to write ") + volume);
    return ErrorCodeString();
}
}

PazzikConfig SimPazzikSeed::configuration(const SimPazzikScenario& scenario)
{
    PazzikConfig config;
    config.sysProduct = QStringLiteral("Pazzik ") + scenario.model;
    config.sysSerialNumber = unitSerial;
    config.mainBoardSN = SerialNumber("30001-01-2025");
    config.mainBoardPN = PartNumber(mainBoardPartNumber(scenario.model));
    // A bench has one voltage and one current amplifier for all its sockets.
    const bool bench = scenario.model == QLatin1String("Ludran1") || scenario.model == QLatin1String("Ludran2");
    config.synthType = bench ? PazzikConfig::SeriesParallelUnit : PazzikConfig::ThreePhaseUnit;
    config.accuracyCapable = true;
    config.disconnectCapable = scenario.disconnectCapable;
    config.plcCapable = scenario.plcCapable;
    // Serials count from 1: two scenario sockets give SOCKET-1 and SOCKET-2, and no sockets leave
    // the list empty.
    for (int socket = 0; socket < scenario.sockets.size(); ++socket)
        config.socketSerials << QStringLiteral("SOCKET-%1").arg(socket + 1);
    return config;
}

ErrorCodeString SimPazzikSeed::seed(const SimPazzikScenario& scenario)
{
    const ErrorCodeString config = SimRootSeed::configOnce<PazzikSettingsFiles>(configuration(scenario));
    if (config.errorCode != ERR_NONE)
        return config;
    MetCalibration cal = SimPazzikCalibration::unitCalibration();
    cal.calDate = QDateTime::currentDateTimeUtc();
    cal.model = calibrationModel;
    cal.serialNo = unitSerial;
    const ErrorCodeString calibration = SimRootSeed::calibrationOnce(MetrologyEngine::calibrationFile, cal);
    if (calibration.errorCode != ERR_NONE)
        return calibration;
    const ErrorCodeString generator = writeGeneratorCalibration(scenario);
    if (generator.errorCode != ERR_NONE)
        return generator;
    return writeVolume(scenario);
}
