#include "workers/PortCalibrationFile.h"

#include "Common/drivers/RootPath.h"
#include "Common/structs/staticStructs/DromilModel.h"
#include "workers/MetrologyEngine.h"

#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

const QString PortCalibrationFile::fexo2Default = QStringLiteral(":/resources/defaultCals/MET_Calibration_Fexo2.json");
// Beside the library's generic default, which keeps its own name.
const QString PortCalibrationFile::otherDefault = QStringLiteral(":/resources/defaultCals/MET_Calibration_Dromil.json");

namespace {
MetCalibration parsePortCalibration(QFile& file)
{
    return MetCalibration(QJsonDocument::fromJson(file.readAll()).object());
}
}

QString PortCalibrationFile::pathOf(PortType::PORT_TYPE type)
{
    switch (type) {
    case PortType::CCS1_AC:
    case PortType::CCS1_DC:
        return QStringLiteral("/home/root//Dromil//MET_Calibration_CCS1.json");
    case PortType::TESLA_AC:
    case PortType::TESLA_DC:
        return QStringLiteral("/home/root//Dromil//MET_Calibration_NACS.json");
    case PortType::CHADEMO:
        return QStringLiteral("/home/root//Dromil//MET_Calibration_CHAdeMO.json");
    default:
        qInfo() << "Unsupported port type";
        return MetrologyEngine::calibrationFile;
    }
}

QString PortCalibrationFile::defaultResourceFor(const QString& model)
{
    return model == DromilModel::model_Fexo2().model() ? fexo2Default : otherDefault;
}

MetCalibration PortCalibrationFile::read(PortType::PORT_TYPE type, const QString& model, const QString& unitSerial)
{
    QFile file(RootPath::resolve(pathOf(type)));
    if (file.exists()) {
        if (!file.open(QIODevice::ReadOnly))
            return MetCalibration();
        return parsePortCalibration(file);
    }
    QFile resource(defaultResourceFor(model));
    if (!resource.open(QIODevice::ReadOnly))
        return MetCalibration();
    qInfo() << "Using default calibration for" << PortType::toQString(type);
    MetCalibration calibration = parsePortCalibration(resource);
    calibration.serialNo = unitSerial;
    return calibration;
}

void PortCalibrationFile::seedCcs1FromMain()
{
    const QString main = QStringLiteral("/home/root//Dromil//MET_Calibration.json");
    for (const QString& file : {QStringLiteral("/home/root//Dromil/MET_Calibration_CCS1_AC.json"),
                                QStringLiteral("/home/root//Dromil/MET_Calibration_CCS1_DC.json")}) {
        if (!QFileInfo::exists(RootPath::resolve(file)))
            QFile::copy(RootPath::resolve(main), RootPath::resolve(file));
    }
}
