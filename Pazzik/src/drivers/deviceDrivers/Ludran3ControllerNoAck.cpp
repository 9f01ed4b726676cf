#include "Ludran3ControllerNoAck.h"

#include "drivers/deviceDrivers/Ludran3Feedback.h"
#include "drivers/deviceDrivers/Ludran3SerialCommands.h"

namespace {
constexpr qint32 kFeedbackTimeout = 30;
}

Ludran3ControllerNoAck::Ludran3ControllerNoAck(QObject* parent)
    : PazzikSerialClient(QStringLiteral("/dev/ttymxc0"), 115200, 92, LUDRAN3_NO_ACK_ADDRESS, parent)
{
    setWaitForAcksEnabled(false);
}

ErrorCodeString Ludran3ControllerNoAck::WfgMetTdData(const MetTdResults& data)
{
    QByteArray body;
    const ErrorCodeString built = Ludran3Feedback::body(data, body);
    if (built.errorCode != 0)
        return built;
    return send(LUDRAN3_WFG_MET_TD_DATA, 0, body, kFeedbackTimeout);
}

ErrorCodeString Ludran3ControllerNoAck::WfgMetFdData(const MetFdResults& data)
{
    QByteArray body;
    const ErrorCodeString built = Ludran3Feedback::body(data, body);
    if (built.errorCode != 0)
        return built;
    return send(LUDRAN3_WFG_MET_FD_DATA, 0, body, kFeedbackTimeout);
}
