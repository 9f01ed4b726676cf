/*
 * Turns each socket-module operation into one packet exchange. Settings go through command, which
 * reads no reply; queries go through request and copy the reply out only when the error code is 0,
 * so a caller's variable keeps its value on failure. Small arguments such as a form or relay state
 * travel in the second command byte, larger ones in the body.
 */
#include "VrmController.h"

#include "drivers/deviceDrivers/OldPzCommands.h"

#include "Projects/Pazzik/WireBody.h"

#include <cstring>

namespace {
// The short time-out serves relays and quick checks; the long one serves forms, current modes,
// auxiliary power and the revision query.
constexpr qint32 kVrmShortTimeout = 30;
constexpr qint32 kVrmLongTimeout = 100;
}

// XfrmController passes the same first three arguments, so the address is what sets the two apart.
VrmController::VrmController(quint8 addr, QObject* parent)
    : OldPzMcController(QStringLiteral("/dev/ttymxc0"), 115200, 92, addr, parent)
{
}

ErrorCodeString VrmController::command(quint8 cmd0, quint8 cmd1, const QByteArray& body, qint32 timeout)
{
    return send(cmd0, cmd1, body, timeout);
}

ErrorCodeString VrmController::VRM_SetRelay(qint32 relay, quint8 nState)
{
    return command(OLD_PZ_RC_SET_RELAY, nState, WireBody::bytes(relay), kVrmShortTimeout);
}

ErrorCodeString VrmController::VRM_GetRelay(qint32 relay, qint32& nState)
{
    QByteArray reply;
    const ErrorCodeString result = request(OLD_PZ_RC_GET_RELAY, 0, WireBody::bytes(relay),
                                                           reply, int(sizeof nState), kVrmShortTimeout);
    if (result.errorCode == 0)
        std::memcpy(&nState, reply.constData(), sizeof nState);
    return result;
}

ErrorCodeString VrmController::VRM_SetForm(quint8 form)
{
    return command(OLD_PZ_VRM_SET_FORM, form, QByteArray(), kVrmLongTimeout);
}

ErrorCodeString VrmController::VRM_ComCheck()
{
    return command(OLD_PZ_VRM_COM_CHECK_OLD, 0, QByteArray(), kVrmShortTimeout);
}

ErrorCodeString VrmController::VRM_GetSwRevInfo(OLD_PZ_McSwRevInfo& info)
{
    QByteArray reply;
    // The reply is copied over the struct byte for byte, so the layout of OLD_PZ_McSwRevInfo has
    // to match what the module sends.
    const ErrorCodeString result = request(OLD_PZ_VRM_GET_SW_REV_INFO_OLD, 0, QByteArray(),
                                                           reply, int(sizeof info), kVrmLongTimeout);
    if (result.errorCode == 0)
        std::memcpy(&info, reply.constData(), sizeof info);
    return result;
}

ErrorCodeString VrmController::VRM_GetMeterConnected(MeterConnStatus& status)
{
    QByteArray reply;
    // Exactly one byte is asked for, which is what reply.at(0) relies on.
    const ErrorCodeString result =
        request(OLD_PZ_VRM_METER_CONNECTED, 0, QByteArray(), reply, 1, kVrmShortTimeout);
    if (result.errorCode == 0)
        status = MeterConnStatus(quint8(reply.at(0)));
    return result;
}

ErrorCodeString VrmController::VRM_GetAllRelays(QByteArray& relays)
{
    return request(OLD_PZ_RC_GET_ALL_RELAYS, 0, QByteArray(), relays, relayCount,
                                   kVrmShortTimeout);
}

ErrorCodeString VrmController::VRM_SetDisconnectForm(quint8 form)
{
    return command(OLD_PZ_VRM_SET_DISCONNECT_FORM, form, QByteArray(), kVrmLongTimeout);
}

ErrorCodeString VrmController::VRM_WasReleasePressed()
{
    // The answer is the error code itself: 105 means pressed, so a caller must not treat every
    // nonzero code as a failed exchange.
    return command(OLD_PZ_VRM_WAS_BUTTON_PRESSED, 0, QByteArray(), kVrmShortTimeout);
}

ErrorCodeString VrmController::VRM_SetCurrentMode(const currentModeFlags& flags)
{
    return command(OLD_PZ_VRM_SET_CURRENT_MODE, 0, WireBody::bytes(flags), kVrmLongTimeout);
}

ErrorCodeString VrmController::VRM_EnableAuxPower(quint8 enable)
{
    return command(OLD_PZ_VRM_SET_AUX_POWER_ENABLED, enable, QByteArray(), kVrmLongTimeout);
}
