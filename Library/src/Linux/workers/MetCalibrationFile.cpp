#include "Linux/workers/MetCalibrationFile.h"

#include "Linux/drivers/linuxDrivers/ComplexSystemCommand.h"

#include <QDebug>
#include <QFile>
#include <QJsonDocument>
#include <QSaveFile>

const QString MetCalibrationFile::defaultResource = QStringLiteral(":/resources/defaultCals/MET_Calibration.json");

namespace {
MetCalibration parse(QFile& file)
{
    return MetCalibration(QJsonDocument::fromJson(file.readAll()).object());
}
}

MetCalibration MetCalibrationFile::read(const QString& path, qint32 channels)
{
    MetCalibration calibration;
    QFile file(path);
    if (!file.exists()) {
        QFile resource(defaultResource);
        if (resource.exists() && resource.open(QIODevice::ReadOnly)) {
            qInfo() << Q_FUNC_INFO << "Using default calibration";
            calibration = parse(resource);
        }
    } else if (file.open(QIODevice::ReadOnly)) {
        calibration = parse(file);
    }
    calibration.chan.resize(channels);
    return calibration;
}

ErrorCodeString MetCalibrationFile::save(const QString& path, const MetCalibration& calibration)
{
    QSaveFile file(path);
    // Unbuffered: a buffered write that fails only when commit() flushes it
    // is not noticed there, and the short file would replace the old one.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return ErrorCodeString(ERR_FILE_OPEN, QStringLiteral("Failed to open ") + path);
    const QByteArray json = QJsonDocument(calibration.toJsonObj()).toJson(QJsonDocument::Indented);
    // commit() flushes the temporary file to storage before the rename; an
    // uncommitted one is removed.
    if (file.write(json) != json.size() || !file.commit())
        return ErrorCodeString(ERR_FILE_IO, QStringLiteral("Failed to write to ") + path);
    qInfo() << Q_FUNC_INFO << "Saving new MET cal";
    ComplexSystemCommand::execute(QStringLiteral("sync"), {});
    return ErrorCodeString();
}
