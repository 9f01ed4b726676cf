/*
 * Maps each operation of the burden board to one command, sent or read through the base class with
 * a time limit and a number of attempts. One-byte values travel in the command's parameter, wider
 * ones as a little-endian payload.
 */
#include "ActiveBurdenController.h"

#include "Common/structs/mcStructs/McDeviceAddress.h"

#include <QtEndian>

namespace {
constexpr qint32 kComparatorStatusTimeoutMs = 150;
constexpr qint32 kComparatorStatusAttempts = 3;

// The payload length follows the argument's type: a quint16 of 0x0102 gives the two bytes 02 01,
// and a quint32 gives four. Changing a setter's parameter type therefore changes what goes over
// the bus.
template <typename T>
QByteArray littleEndian(T value)
{
    QByteArray bytes(int(sizeof(T)), '\0');
    qToLittleEndian(value, bytes.data());
    return bytes;
}
}

ActiveBurdenController::ActiveBurdenController(QObject* parent) : ConsoleBoardController(ACTIVE_BURDEN_ADDRESS, parent)
{
}

qint32 ActiveBurdenController::calResultsTimeoutMs()
{
    // The limit grows with the size of the reply: a line time of 50 ms would give 250 ms.
    return lineTimeMs(BurdenMeas::wireSize) + calResultsTurnaroundMs;
}

ErrorCodeString ActiveBurdenController::getStatus(ActiveBurdenStatus& status)
{
    return readStatus(ACTIVE_BURDEN_GET_STATUS, status);
}

ErrorCodeString ActiveBurdenController::sendComparatorStatus(const ActiveBurdenCompStatus& compStatus)
{
    return send(ACTIVE_BURDEN_SEND_COMPARATOR_STATUS, 0, compStatus.toWire(), kComparatorStatusTimeoutMs,
                kComparatorStatusAttempts);
}

ErrorCodeString ActiveBurdenController::setTargetBurdenIndex(quint8 index)
{
    return send(ACTIVE_BURDEN_SET_TARGET_BURDEN_INDEX, index, QByteArray(), commandTimeoutMs, commandAttempts);
}

ErrorCodeString ActiveBurdenController::setInductorIndex(quint16 index)
{
    return send(ACTIVE_BURDEN_SET_INDUCTOR_INDEX, 0, littleEndian(index), commandTimeoutMs, commandAttempts);
}

ErrorCodeString ActiveBurdenController::setResistorIndex(quint32 index)
{
    return send(ACTIVE_BURDEN_SET_RESISTOR_INDEX, 0, littleEndian(index), commandTimeoutMs, commandAttempts);
}

ErrorCodeString ActiveBurdenController::startInductorCalTest()
{
    return send(ACTIVE_BURDEN_START_CAL_TEST_INDUCTORS, 0, QByteArray(), commandTimeoutMs, commandAttempts);
}

ErrorCodeString ActiveBurdenController::startResistorCalTest()
{
    return send(ACTIVE_BURDEN_START_CAL_TEST_RESISTORS, 0, QByteArray(), commandTimeoutMs, commandAttempts);
}

ErrorCodeString ActiveBurdenController::toggleAl6Resistor(bool value)
{
    // The wanted state is sent as 1 or 0, so repeating a call sends the same value.
    return send(ACTIVE_BURDEN_TOGGLE_AL6_RESISTOR, value ? 1 : 0, QByteArray(), commandTimeoutMs, commandAttempts);
}

ErrorCodeString ActiveBurdenController::getCalResults(BurdenMeas& results)
{
    // A single attempt is allowed, so asking again after a failure is left to the caller.
    return read(ACTIVE_BURDEN_GET_CAL_RESULTS, 0, results, calResultsTimeoutMs(), 1);
}
