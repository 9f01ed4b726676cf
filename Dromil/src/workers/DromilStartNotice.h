#pragma once

#include "Common/structs/staticStructs/PortType.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>

// The information the unit shows once its start-up went without error: the
// calibration coming due (the library's notice), and the charger families whose calibration file is
// missing. A later notice replaces an earlier one, so the last of them is the
// one shown; empty when there is nothing to say.
class DromilStartNotice
{
public:
    DromilStartNotice() = delete;

    // The system path of a type's calibration file; logs types of no family.
    static QString calibrationFileOf(PortType::PORT_TYPE type);
    // The notice of the last type whose file is missing.
    static QString missingCalibrationFile(const QVector<PortType::PORT_TYPE>& types,
                                          const std::function<bool(const QString& systemPath)>& exists);
    // Both, in the order shown, the calibration files looked for under the root.
    static QStringList notices(const QDateTime& calDate, qint32 notifyDays, const QDateTime& now,
                               const QVector<PortType::PORT_TYPE>& types);
};
