/*
 * Builds the list of start-up messages from the calibration date and the calibration files on
 * disk. The file check is passed in as a function, so the search for a missing file does not
 * itself touch the file system; only notices supplies the real check.
 */
#include "workers/DromilStartNotice.h"

#include "Common/drivers/RootPath.h"
#include "Common/rules/CalibrationDue.h"

#include <QDebug>
#include <QFileInfo>

QString DromilStartNotice::calibrationFileOf(PortType::PORT_TYPE type)
{
    switch (type) {
    case PortType::CCS1_AC:
    case PortType::CCS1_DC:
        return QStringLiteral("/home/root//Dromil/MET_Calibration_CCS1.json");
    case PortType::TESLA_AC:
    case PortType::TESLA_DC:
        return QStringLiteral("/home/root//Dromil/MET_Calibration_NACS.json");
    case PortType::CHADEMO:
        return QStringLiteral("/home/root//Dromil/MET_Calibration_CHAdeMO.json");
    default:
        // A type of no family still gets a path, made from its own name, so the caller can look
        // for it like the others.
        qWarning() << "Unsupported port type";
        return QStringLiteral("/home/root//Dromil//MET_Calibration_") + PortType::toQString(type) + QStringLiteral(".json");
    }
}

QString DromilStartNotice::missingCalibrationFile(const QVector<PortType::PORT_TYPE>& types,
                                                  const std::function<bool(const QString&)>& exists)
{
    QString notice;
    for (PortType::PORT_TYPE type : types) {
        // Each miss overwrites the one before: with CCS1_AC and CHADEMO both missing, only CHADEMO
        // is named.
        if (!exists(calibrationFileOf(type)))
            notice = QStringLiteral("Failed to find calibration file for ") + PortType::toQString(type);
    }
    return notice;
}

QStringList DromilStartNotice::notices(const QDateTime& calDate, qint32 notifyDays, const QDateTime& now,
                                       const QVector<PortType::PORT_TYPE>& types)
{
    QStringList shown{CalibrationDue::notice(calDate, notifyDays, now),
                      missingCalibrationFile(types, [](const QString& path) {
                          return QFileInfo::exists(RootPath::resolve(path));
                      })};
    // Either notice may be empty; dropping those leaves zero to two entries.
    shown.removeAll(QString());
    return shown;
}
