/*
 * Decides whether a new calibration date may be taken and builds the calibration that carries it.
 * The checks return the first refusal they meet, or an empty ErrorCodeString when nothing stands
 * against the request. The unit's own state is judged before the user's input. Building the new
 * record does no checking of its own, so a caller has to ask for the refusal first.
 */
#include "Linux/workers/CalibrationDateReset.h"


ErrorCodeString CalibrationDateReset::refusal(const QDate& date, const QString& user, const QDate& today)
{
    // Today itself passes, because only a strictly later date is refused.
    if (date > today)
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Please fix: Calibration date can't be set to a future date"));
    // 1999-12-31 is refused and 2000-01-01 accepted. An invalid QDate reports year 0, so it is
    // turned away here too.
    if (date.year() < 2000)
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Please fix: input year too old!"));
    if (user.isEmpty())
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Please fix: input User can't be blank"));
    return ErrorCodeString();
}

MetCalibration_3_0_0 CalibrationDateReset::reset(const MetCalibration_3_0_0& calibration, const QDate& date,
                                                 const QString& user)
{
    MetCalibration_3_0_0 reset = calibration;
    reset.calDate = QDateTime(date, QTime(0, 0), Qt::LocalTime);
    reset.technician = user;
    return reset;
}

ErrorCodeString CalibrationDateReset::requestRefusal(const Unit& unit, const QDate& date, const QString& user,
                                                     const QDate& today)
{
    if (!unit.idle)
        return ErrorCodeString(ERR_BUSY,
                               QStringLiteral("Device is busy! Cannot set calibration information while not in Idle Mode"));
    if (!unit.initErrors.isEmpty())
        return ErrorCodeString(ERR_INTERNAL, QStringLiteral("Please fix initialization error and reboot.\r\n\r\n")
                                                 + unit.initErrors.first().toString());
    if (unit.metCalError.errorCode != ERR_NONE)
        return ErrorCodeString(ERR_INTERNAL,
                               QStringLiteral("Please fix: MET error and try again.\r\n\r\n") + unit.metCalError.toString());
    return refusal(date, user, today);
}
