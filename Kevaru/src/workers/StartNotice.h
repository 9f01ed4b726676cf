#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/MetCalibration_3_0_0.h"

#include <QDateTime>
#include <QString>
#include <QVector>

class KevaruConfig_2_0_0;

// What the unit tells the operator once it has started: the first start-up
// error, a calibration the engines refused, else that it runs on the
// default calibration or that its calibration is (or was) due within the
// preferred number of days. At most one of error and info.
class StartNotice
{
public:
    StartNotice(const QVector<ErrorCodeString>& initErrors, const ErrorCodeString& metCalError,
                const ErrorCodeString& wfgCalError, const MetCalibration_3_0_0& metCal, qint32 calDueNotifyDays,
                const QDateTime& now);

    // A board part number the configuration lacks, the main board's first.
    static ErrorCodeString missingPartNumber(const KevaruConfig_2_0_0& config);

    ErrorCodeString error;
    QString info;
};
