#pragma once

#include "Common/structs/CallbackTypes.h"
#include "Common/structs/SerialMcDeviceInfo.h"
#include "Projects/Pazzik/AmpXfrmState.h"
#include "Projects/Pazzik/AuxXfrmState.h"
#include "Projects/Pazzik/PazzikFixedConfig.h"
#include "Projects/Pazzik/PazzikStatus.h"
#include "Projects/Pazzik/VrmStatus.h"
#include "Projects/Pazzik/XfrmStatus.h"
#include "Projects/Pazzik/currentModeFlags.h"

#include <QByteArray>
#include <QMap>
#include <QMetaType>
#include <QString>

#include <functional>

// Completion callbacks of the meter test board's workers; each is answered
// once, on the requester's thread.
using eSerialMcDeviceInfoLambda = std::function<void(ErrorCodeString, SerialMcDeviceInfo)>;
using eVrmStatusLambda = std::function<void(ErrorCodeString, VrmStatus)>;
using eXfrmCtrlBrdStatusLambda = std::function<void(ErrorCodeString, XfrmStatus)>;
using ePazzikFixedConfigLambda = std::function<void(ErrorCodeString, PazzikFixedConfig)>;
using ePazzikStatusLambda = std::function<void(ErrorCodeString, PazzikStatus)>;
using ErrorBoolLambda = std::function<void(ErrorCodeString, bool)>;
using ErrorStringBoolMapLambda = std::function<void(ErrorCodeString, QMap<QString, bool>)>;
using ErrorIntStringLambda = std::function<void(ErrorCodeString, qint32, QString)>;

namespace PazzikCallbackTypes {
// Makes the callbacks above and the module states known to queued
// connections; PazzikMetaTypes calls it once with the program's records.
void registerAll();
}

Q_DECLARE_METATYPE(eSerialMcDeviceInfoLambda)
Q_DECLARE_METATYPE(eVrmStatusLambda)
Q_DECLARE_METATYPE(eXfrmCtrlBrdStatusLambda)
Q_DECLARE_METATYPE(ePazzikFixedConfigLambda)
Q_DECLARE_METATYPE(ePazzikStatusLambda)
Q_DECLARE_METATYPE(ErrorBoolLambda)
Q_DECLARE_METATYPE(ErrorStringBoolMapLambda)
Q_DECLARE_METATYPE(ErrorIntStringLambda)
Q_DECLARE_METATYPE(AmpXfrmState)
Q_DECLARE_METATYPE(AuxXfrmState)
Q_DECLARE_METATYPE(currentModeFlags)
