/*
 * Sends each transformer state to the board as the raw bytes of its struct, in one exchange that
 * reads no reply, so the struct layouts are part of the wire format.
 */
#include "XfrmController.h"

#include "drivers/deviceDrivers/OldPzCommands.h"

#include "Projects/Pazzik/WireBody.h"

namespace {
constexpr qint32 kXfrmTimeout = 30;
}

XfrmController::XfrmController(QObject* parent)
    : OldPzMcController(QStringLiteral("/dev/ttymxc0"), 115200, 92, XFRM_ADDRESS, parent)
{
}

ErrorCodeString XfrmController::XFRM_SetAmpXfrmState(const AmpXfrmState& nState)
{
    return send(OLD_PZ_XFRM_SET_AMP_XFRM_STATE, 0, WireBody::bytes(nState), kXfrmTimeout);
}

ErrorCodeString XfrmController::XFRM_SetAuxXfrmState(const AuxXfrmState& nState)
{
    return send(OLD_PZ_XFRM_SET_AUX_XFRM_STATE, 0, WireBody::bytes(nState), kXfrmTimeout);
}
