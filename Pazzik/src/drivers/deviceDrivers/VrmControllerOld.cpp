/*
 * Adapts the three firmware-dependent commands to the older firmware, replacing values it does not
 * know and splitting the PLC form into a form command and a relay command.
 */
#include "VrmControllerOld.h"

#include "drivers/deviceDrivers/OldPzCommands.h"

namespace {
constexpr qint32 kVrmOldTimeout = 30;
constexpr quint8 kOldSinglePhase = 1;
constexpr quint8 kThreePhase = 3;
}

ErrorCodeString VrmControllerOld::VRM_SetVxfrmSorP(quint8 nState)
{
    return command(OLD_PZ_VRM_SET_VXFRMSORP, nState, QByteArray(4, '\0'), kVrmOldTimeout);
}

ErrorCodeString VrmControllerOld::VRM_SetSynthType(quint8 sType)
{
    // Anything but 3 is sent as single phase, so a type of 2 goes out as 1.
    return command(OLD_PZ_VRM_SET_SYNTH_TYPE, sType == kThreePhase ? kThreePhase : kOldSinglePhase, QByteArray(),
                   kVrmOldTimeout);
}

ErrorCodeString VrmControllerOld::VRM_SetPLCForm(qint64 form, qint32 voltage)
{
    if (voltage != 0 && voltage != 120 && voltage != 240) {
        // No form rather than one at a voltage the module cannot switch to.
        command(OLD_PZ_VRM_SET_PLC_FORM, 0, QByteArray(), kVrmOldTimeout);
        return ErrorCodeString(ERR_CUSTOM_MSG, QStringLiteral("Unknown voltage"));
    }
    const ErrorCodeString result = command(OLD_PZ_VRM_SET_PLC_FORM, quint8(form & 0xFF), QByteArray(), kVrmOldTimeout);
    // Voltage 0 sets the form alone. A refused form also stops here, before the relay is touched.
    if (result.errorCode != 0 || voltage == 0)
        return result;
    return VRM_SetRelay(plcVoltageRelay, voltage == 120 ? 1 : 0);
}
