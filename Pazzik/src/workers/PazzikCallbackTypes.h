#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/SerialMcDeviceInfo.h"
#include "Common/structs/WfgCalibration_1_0_0.h"
#include "Projects/Pazzik/PazzikFixedConfig.h"
#include "Projects/Pazzik/PazzikStatus.h"
#include "Projects/Pazzik/VrmStatus.h"
#include "Projects/Pazzik/XfrmStatus.h"

#include <QByteArray>
#include <QMap>
#include <QString>

#include <functional>

// The meter test board's callbacks beyond the library's, by the names its
// queued signals carry them under.
using ErrorBoolLambda = std::function<void(ErrorCodeString, bool)>;
using ErrorIntStringLambda = std::function<void(ErrorCodeString, qint32, QString)>;
using ErrorStringBoolMapLambda = std::function<void(ErrorCodeString, QMap<QString, bool>)>;
using WfgCalLambda = std::function<void(WfgCalibration_1_0_0)>;
using eSerialMcDeviceInfoLambda = std::function<void(ErrorCodeString, SerialMcDeviceInfo)>;
using eVrmStatusLambda = std::function<void(ErrorCodeString, VrmStatus)>;
using eXfrmCtrlBrdStatusLambda = std::function<void(ErrorCodeString, XfrmStatus)>;
using ePazzikFixedConfigLambda = std::function<void(ErrorCodeString, PazzikFixedConfig)>;
using ePazzikStatusLambda = std::function<void(ErrorCodeString, PazzikStatus)>;
using ErrorByteArrayLambda = std::function<void(ErrorCodeString, QByteArray)>;
