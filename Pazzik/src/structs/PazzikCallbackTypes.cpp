/*
 * Registers the callback and state types with Qt's meta-type system, so that they can travel as
 * arguments of queued connections.
 */
#include "PazzikCallbackTypes.h"

void PazzikCallbackTypes::registerAll()
{
    // Queued connections look types up by name, so each string must match the spelling used in
    // signal and slot signatures.
    qRegisterMetaType<eSerialMcDeviceInfoLambda>("eSerialMcDeviceInfoLambda");
    qRegisterMetaType<eVrmStatusLambda>("eVrmStatusLambda");
    qRegisterMetaType<eXfrmCtrlBrdStatusLambda>("eXfrmCtrlBrdStatusLambda");
    qRegisterMetaType<ePazzikFixedConfigLambda>("ePazzikFixedConfigLambda");
    qRegisterMetaType<ePazzikStatusLambda>("ePazzikStatusLambda");
    qRegisterMetaType<ErrorBoolLambda>("ErrorBoolLambda");
    qRegisterMetaType<ErrorStringBoolMapLambda>("ErrorStringBoolMapLambda");
    qRegisterMetaType<ErrorIntStringLambda>("ErrorIntStringLambda");
    qRegisterMetaType<AmpXfrmState>("AmpXfrmState");
    qRegisterMetaType<AuxXfrmState>("AuxXfrmState");
    qRegisterMetaType<currentModeFlags>("currentModeFlags");
}
