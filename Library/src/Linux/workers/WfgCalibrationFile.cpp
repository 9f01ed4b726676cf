/*
 * Loads and stores the generator calibration as JSON. Reading starts from a default calibration
 * and replaces it with whatever source could be opened, then fixes the channel count; saving
 * serialises first and leaves the replacement of the file to FileReplacer.
 */
#include "Linux/workers/WfgCalibrationFile.h"

#include "Linux/workers/FileReplacer.h"

#include <QDebug>
#include <QFile>
#include <QJsonDocument>

const QString WfgCalibrationFile::defaultResource = QStringLiteral(":/resources/defaultCals/WFG_Calibration.json");

namespace {
WfgCalibration parseWfgCalibration(QFile& file)
{
    // Text that does not parse gives a null document, whose object is empty, so the calibration is
    // then built from an empty object.
    return WfgCalibration(QJsonDocument::fromJson(file.readAll()).object());
}
}

WfgCalibration WfgCalibrationFile::read(const QString& path)
{
    WfgCalibration calibration;
    QFile file(path);
    // Only a missing file leads to the default resource; one that exists but cannot be opened
    // leaves the calibration default-constructed.
    if (file.exists()) {
        if (file.open(QIODevice::ReadOnly))
            calibration = parseWfgCalibration(file);
    } else {
        QFile resource(defaultResource);
        if (resource.exists() && resource.open(QIODevice::ReadOnly)) {
            qInfo() << Q_FUNC_INFO << "Using default calibration";
            calibration = parseWfgCalibration(resource);
        }
    }
    // A shorter list is padded and a longer one cut.
    calibration.chan.resize(channels);
    return calibration;
}

ErrorCodeString WfgCalibrationFile::save(const QString& path, const WfgCalibration& calibration)
{
    const QByteArray json = QJsonDocument(calibration.toJsonObj()).toJson(QJsonDocument::Indented);
    switch (FileReplacer::replace(path, json)) {
    case FileReplacer::OpenFailed:
        return ErrorCodeString(ERR_FILE_OPEN, QStringLiteral("Failed to open ") + path);
    case FileReplacer::WriteFailed:
        return ErrorCodeString(ERR_FILE_IO, QStringLiteral("Failed to write to ") + path);
    case FileReplacer::Replaced:
        break;
    }
    qInfo() << Q_FUNC_INFO << "Saving new WFG cal";
    return ErrorCodeString();
}
