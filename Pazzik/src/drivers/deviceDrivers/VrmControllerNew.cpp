/*
 * Sends the three firmware-dependent commands in the current firmware's format, each as a single
 * exchange.
 */
#include "VrmControllerNew.h"

#include "drivers/deviceDrivers/OldPzCommands.h"

#include "Projects/Pazzik/WireBody.h"

namespace {
constexpr qint32 kVrmNewTimeout = 30;
}

ErrorCodeString VrmControllerNew::VRM_SetVxfrmSorP(quint8 nState)
{
    return command(OLD_PZ_VRM_SET_VXFRMSORP, nState, QByteArray(), kVrmNewTimeout);
}

ErrorCodeString VrmControllerNew::VRM_SetSynthType(quint8 sType)
{
    return command(OLD_PZ_VRM_SET_SYNTH_TYPE, sType, QByteArray(), kVrmNewTimeout);
}

ErrorCodeString VrmControllerNew::VRM_SetPLCForm(qint64 form, qint32 voltage)
{
    // Only the low byte of the form is sent, so 0x102 goes out as 2; the voltage follows as the
    // body.
    return command(OLD_PZ_VRM_SET_PLC_FORM, quint8(form & 0xFF), WireBody::bytes(voltage), kVrmNewTimeout);
}
