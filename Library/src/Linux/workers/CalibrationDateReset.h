#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/MetCalibration_3_0_0.h"

#include <QDate>
#include <QString>
#include <QVector>

// A technician's new calibration date: refused in the future, before 2000
// or without a name; the calibration then carries the date at midnight,
// local time, and who set it.
class CalibrationDateReset
{
public:
    CalibrationDateReset() = delete;

    // What a core holds against any new calibration: a mode in progress, a
    // start error, a metrology calibration that is not the unit's.
    struct Unit
    {
        bool idle = true;
        QVector<ErrorCodeString> initErrors;
        ErrorCodeString metCalError;
    };

    static ErrorCodeString refusal(const QDate& date, const QString& user, const QDate& today);
    // The unit's refusal first, then the date's.
    static ErrorCodeString requestRefusal(const Unit& unit, const QDate& date, const QString& user, const QDate& today);
    static MetCalibration_3_0_0 reset(const MetCalibration_3_0_0& calibration, const QDate& date, const QString& user);
};
