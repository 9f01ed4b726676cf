/*
 * Answers a socket module's commands from state held in memory. A request enters at execute(),
 * which takes the mutex and either answers at once or passes it to relayCommand() or setting().
 * The other public methods let a simulation on another thread read what was set, or stage the
 * meter and the release button. The firmware generation is fixed at construction and decides which
 * body lengths and synthesizer types are accepted.
 */
#include "SimVrmCommands.h"

#include "drivers/deviceDrivers/OldPzCommands.h"

#include "Common/structs/ErrorCodes.h"
#include "Projects/Pazzik/WireBody.h"

#include <QMutexLocker>

#include <cstring>

namespace {
SimMcAnswer badBody()
{
    return SimMcAnswer::error(ERR_BAD_DATA, QStringLiteral("Invalid body length"));
}

// Copies the bytes in the host's byte order, whatever their alignment. The caller must have
// checked that the body holds four bytes.
qint32 int32Of(const QByteArray& body)
{
    qint32 value = 0;
    std::memcpy(&value, body.constData(), sizeof value);
    return value;
}
}

SimVrmCommands::SimVrmCommands(bool newFirmware) : newer(newFirmware), relayMap(relayCount, char(noRelay))
{
    // A new module starts with relays 0 to 255 present and off, and the rest of the map marked as
    // absent.
    fitRelays(256);
}

bool SimVrmCommands::handles(quint8 cmd0) const
{
    // This list must match what execute() and setting() deal with: a command added only here would
    // be acknowledged by the default branch of setting() without any effect.
    switch (cmd0) {
    case OLD_PZ_RC_SET_RELAY:
    case OLD_PZ_RC_GET_RELAY:
    case OLD_PZ_RC_GET_ALL_RELAYS:
    case OLD_PZ_VRM_SET_FORM:
    case OLD_PZ_VRM_METER_CONNECTED:
    case OLD_PZ_VRM_SET_DISCONNECT_FORM:
    case OLD_PZ_VRM_SET_SYNTH_TYPE:
    case OLD_PZ_VRM_SET_VXFRMSORP:
    case OLD_PZ_VRM_SET_PLC_FORM:
    case OLD_PZ_VRM_WAS_BUTTON_PRESSED:
    case OLD_PZ_VRM_SET_CURRENT_MODE:
    case OLD_PZ_VRM_SET_AUX_POWER_ENABLED: return true;
    default: return false;
    }
}

SimMcAnswer SimVrmCommands::execute(const BppFrame& request, SimMcBoardState&)
{
    // The lock is held through relayCommand() and setting(). The mutex is not recursive, so
    // neither may call the public accessors, which lock it too.
    QMutexLocker locker(&mutex);
    switch (request.cmd0) {
    case OLD_PZ_RC_SET_RELAY:
    case OLD_PZ_RC_GET_RELAY: return relayCommand(request);
    case OLD_PZ_RC_GET_ALL_RELAYS: return SimMcAnswer::withReply(relayMap);
    case OLD_PZ_VRM_METER_CONNECTED: return SimMcAnswer::withReply(QByteArray(1, char(meter)));
    case OLD_PZ_VRM_WAS_BUTTON_PRESSED: {
        // Reading and clearing happen under one lock, so a press is reported by one request only.
        // Several presses before the next question count as one.
        const bool pressed = released;
        released = false;
        return pressed ? SimMcAnswer::error(releasePressedCode, QString()) : SimMcAnswer::ok();
    }
    default: return setting(request);
    }
}

SimMcAnswer SimVrmCommands::relayCommand(const BppFrame& request)
{
    if (request.body.size() != 4)
        return badBody();
    const qint32 relay = int32Of(request.body);
    // The range test must come before the index. The map stores char, which may be signed, so the
    // entry is cast back to quint8 before it is compared with 255. On a new module relay 201
    // passes, while 256 is in range but absent.
    if (relay < 0 || relay >= relayCount || quint8(relayMap[relay]) == noRelay)
        return SimMcAnswer::error(ERR_BAD_DATA, QStringLiteral("No such relay"));
    if (request.cmd0 == OLD_PZ_RC_GET_RELAY)
        return SimMcAnswer::withReply(WireBody::bytes(qint32(relayMap[relay])));
    // Any nonzero cmd1 is stored as 1, so a present relay can never take on the value that marks
    // an absent one.
    relayMap[relay] = char(request.cmd1 != 0 ? 1 : 0);
    return SimMcAnswer::ok();
}

SimMcAnswer SimVrmCommands::setting(const BppFrame& request)
{
    switch (request.cmd0) {
    case OLD_PZ_VRM_SET_FORM: socketForm = request.cmd1; break;
    case OLD_PZ_VRM_SET_DISCONNECT_FORM: disconnect = request.cmd1; break;
    case OLD_PZ_VRM_SET_SYNTH_TYPE:
        // The older firmware takes only types 1 and 3; the newer one stores whatever value it is
        // sent.
        if (!newer && request.cmd1 != 1 && request.cmd1 != 3)
            return SimMcAnswer::error(ERR_BAD_DATA, QStringLiteral("Unknown synthesizer"));
        synth = request.cmd1;
        break;
    case OLD_PZ_VRM_SET_VXFRMSORP:
        if (request.body.size() != (newer ? 0 : 4))
            return badBody();
        sorp = request.cmd1;
        break;
    case OLD_PZ_VRM_SET_PLC_FORM:
        // The lengths are the reverse of the wiring command's: here the newer firmware sends four
        // bytes, the voltage, and the older one none, which leaves the voltage at 0.
        if (request.body.size() != (newer ? 4 : 0))
            return badBody();
        plc = request.cmd1;
        voltage = newer ? int32Of(request.body) : 0;
        break;
    case OLD_PZ_VRM_SET_CURRENT_MODE:
        // The length must equal the structure's size exactly, since the bytes are copied straight
        // over it.
        if (request.body.size() != int(sizeof modes))
            return badBody();
        std::memcpy(&modes, request.body.constData(), sizeof modes);
        break;
    case OLD_PZ_VRM_SET_AUX_POWER_ENABLED: aux = request.cmd1 != 0; break;
    default: break;
    }
    return SimMcAnswer::ok();
}

void SimVrmCommands::fitRelays(int count)
{
    QMutexLocker locker(&mutex);
    // Every entry is first marked absent, so fitting again also forgets relays that were on. A
    // count above 1024 is capped, and zero or less leaves no relays.
    relayMap.fill(char(noRelay));
    for (int i = 0; i < qMin(count, relayCount); ++i)
        relayMap[i] = 0;
}

QByteArray SimVrmCommands::relays() const
{
    QMutexLocker locker(&mutex);
    // The returned array shares its data until one side writes, so later relay changes do not show
    // in the caller's copy.
    return relayMap;
}

void SimVrmCommands::setMeter(MeterConnStatus status)
{
    QMutexLocker locker(&mutex);
    meter = status;
}

void SimVrmCommands::pressRelease()
{
    QMutexLocker locker(&mutex);
    released = true;
}

quint8 SimVrmCommands::form() const
{
    QMutexLocker locker(&mutex);
    return socketForm;
}

quint8 SimVrmCommands::disconnectForm() const
{
    QMutexLocker locker(&mutex);
    return disconnect;
}

quint8 SimVrmCommands::plcForm() const
{
    QMutexLocker locker(&mutex);
    return plc;
}

qint32 SimVrmCommands::plcVoltage() const
{
    QMutexLocker locker(&mutex);
    return voltage;
}

quint8 SimVrmCommands::synthType() const
{
    QMutexLocker locker(&mutex);
    return synth;
}

quint8 SimVrmCommands::vxfrmSorP() const
{
    QMutexLocker locker(&mutex);
    return sorp;
}

currentModeFlags SimVrmCommands::currentModes() const
{
    QMutexLocker locker(&mutex);
    return modes;
}

bool SimVrmCommands::auxPower() const
{
    QMutexLocker locker(&mutex);
    return aux;
}
