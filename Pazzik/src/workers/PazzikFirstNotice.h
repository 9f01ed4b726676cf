#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/MetCalibration_3_0_0.h"
#include "Projects/Pazzik/PazzikFixedConfig.h"
#include "Projects/Pazzik/PazzikPreferences.h"

#include <QDateTime>
#include <QVector>

// What the operator sees first once the unit started: the first problem
// the start left, else a notice (the generator unit's other software, the
// calibration falling due), else nothing.
class PazzikFirstNotice
{
public:
    struct Problems
    {
        QVector<ErrorCodeString> initErrors;
        ErrorCodeString serialBusError;
        ErrorCodeString metCalError;
        ErrorCodeString wfgCalError;
    };
    struct Notice
    {
        ErrorCodeString error;
        QString information;
    };

    static Notice choose(const Problems& problems, const PazzikFixedConfig& fixedConfig, bool generatorUnit,
                         const MetCalibration_3_0_0& metCal, const PazzikPreferences& prefs, const QDateTime& now);
};
