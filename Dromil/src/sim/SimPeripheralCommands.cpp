/*
 * Gives a peripheral's command set its supply, its boot time and the commands for reset and device
 * data, and leaves the others to the subclass. handles() says whether a command belongs to the set
 * and execute() answers it. The mutex is held for the whole of execute(), so executeOwn() and
 * reservedBlock() run under it, as does restarted(), which setSupply() calls as well.
 */
#include "SimPeripheralCommands.h"

#include "Common/structs/ErrorCodes.h"
#include "Common/structs/mcStructs/McCommands.h"
#include "Common/structs/mcStructs/McRawBytes.h"

#include <mutex>

#include <cstring>

SimPeripheralCommands::SimPeripheralCommands(std::shared_ptr<I_Clock> clock) : clock(std::move(clock)) {}

bool SimPeripheralCommands::handles(quint8 cmd0) const
{
    {
        // Without supply every command is this set's: none is answered.
        std::lock_guard<PriorityInheritingMutex> locker(mutex);
        if (!awakeLocked())
            return true;
    }
    // The supply may change once the lock is released, so execute() checks again under its own.
    return cmd0 == MC_CMN_SYSTEM_RESET || cmd0 == MC_CMN_GET_DEVICE_DATA || handlesOwn(cmd0);
}

void SimPeripheralCommands::setSupply(bool on)
{
    std::lock_guard<PriorityInheritingMutex> locker(mutex);
    // Only a change counts: repeating "on" does not start the boot time again, and repeating "off"
    // does not restart the set twice.
    if (on && !supplied)
        suppliedSinceMs = now();
    if (!on && supplied)
        restarted();
    supplied = on;
}

void SimPeripheralCommands::setBootMs(qint64 ms)
{
    std::lock_guard<PriorityInheritingMutex> locker(mutex);
    bootMs = ms;
}

bool SimPeripheralCommands::isAwake() const
{
    std::lock_guard<PriorityInheritingMutex> locker(mutex);
    return awakeLocked();
}

SimMcAnswer SimPeripheralCommands::execute(const BppFrame& request, SimMcBoardState& state)
{
    std::lock_guard<PriorityInheritingMutex> locker(mutex);
    if (!awakeLocked())
        return SimMcAnswer::none();
    if (request.cmd0 == MC_CMN_SYSTEM_RESET) {
        const SimMcAnswer answer = state.reset();
        // Without a valid main application the board stays where reset() left it.
        if (state.isValid(SimMcBoardState::MainApp))
            state.setRunning(SimMcBoardState::MainApp);
        restarted();
        return answer;
    }
    // Answered whichever program is running, hence ahead of the main application check.
    if (request.cmd0 == MC_CMN_GET_DEVICE_DATA)
        return deviceData(state);
    if (state.running() != SimMcBoardState::MainApp)
        return SimMcAnswer::error(ERR_BPP_UNKNOWN_CMD, QStringLiteral("Unknown command"));
    return executeOwn(request);
}

SimMcAnswer SimPeripheralCommands::deviceData(const SimMcBoardState& state) const
{
    McDeviceData data = state.deviceData();
    const QByteArray block = reservedBlock();
    if (!block.isEmpty()) {
        // A block longer than the padding is cut, a shorter one leaves the remaining bytes as they
        // were. The CRC is renewed after the copy, since the record has changed.
        std::memcpy(data.padding, block.constData(), size_t(qMin(block.size(), McDeviceData::paddingSize)));
        data.updateCRC16();
    }
    return SimMcAnswer::withReply(McRawBytes::of(data));
}

SimMcAnswer SimPeripheralCommands::wrongLength(const BppFrame& request, int expected)
{
    return SimMcAnswer::error(ERR_BPP_EXPECTED_LENGTH, QStringLiteral("Unexpected packet length. Expected %1 got %2")
                                                           .arg(expected)
                                                           .arg(request.body.size()));
}
