/*
 * Turns three requests to the compensation board into bus commands, hands them to the base-class
 * helpers and passes back their error code.
 */
#include "ActiveCompController.h"

#include "Common/structs/mcStructs/McDeviceAddress.h"

namespace {
constexpr qint32 kAdcBufferTimeoutMs = 200;
constexpr qint32 kAdcBufferAttempts = 3;
}

ActiveCompController::ActiveCompController(QObject* parent) : ConsoleBoardController(ACTIVE_COMP_ADDRESS, parent) {}

ErrorCodeString ActiveCompController::getStatus(ActiveCompStatus& status)
{
    return readStatus(ACTIVE_COMP_GET_STATUS, status);
}

ErrorCodeString ActiveCompController::setCompensating(bool compensate)
{
    return send(ACTIVE_COMP_GOTO_ACTIVE_MODE, compensate ? 1 : 0, QByteArray(), commandTimeoutMs, commandAttempts);
}

// The channel travels as cmd1, and this exchange gets a 200 ms timeout instead of the 30 ms of
// setCompensating.
ErrorCodeString ActiveCompController::getAdc1Buffer(ACTIVE_COMP_ADC1 channel, ActiveCompAdcResultsBuffer& buffer)
{
    return read(ACTIVE_COMP_GET_ADC_BUFFER, quint8(channel), buffer, kAdcBufferTimeoutMs, kAdcBufferAttempts);
}
