#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/MetCalibration_3_0_0.h"
#include "Projects/Yarlo/YarloConfig.h"
#include "Projects/Yarlo/YarloFixedConfig.h"

#include <QDateTime>
#include <QVector>

// What the console checks once its settings and calibration are in: that
// they name the same unit, and whether the calibration is due.
class ConsoleStartChecks
{
public:
    ConsoleStartChecks() = delete;

    static QVector<ErrorCodeString> plausibility(const MetCalibration& metCal, const YarloConfig& config,
                                                 const YarloFixedConfig& fixedConfig);
    // The calibration-due notice for a calibration made at calDate, or an
    // empty text when it is further away than notifyDays.
    static QString calDueNotice(const QDateTime& calDate, const QDateTime& now, qint32 notifyDays);
};
