/*
 * Keeps the last amplifier and auxiliary transformer states sent to the board. execute() stores a
 * request's body whole under the mutex, and the accessors return copies under the same mutex, so a
 * reader never sees a half-written state.
 */
#include "SimXfrmCommands.h"

#include "drivers/deviceDrivers/OldPzCommands.h"

#include "Common/structs/ErrorCodes.h"

#include <QMutexLocker>

#include <cstring>

bool SimXfrmCommands::handles(quint8 cmd0) const
{
    return cmd0 == OLD_PZ_XFRM_SET_AMP_XFRM_STATE || cmd0 == OLD_PZ_XFRM_SET_AUX_XFRM_STATE;
}

SimMcAnswer SimXfrmCommands::execute(const BppFrame& request, SimMcBoardState&)
{
    QMutexLocker locker(&mutex);
    // Equal sizes let the single length test below guard both copies.
    static_assert(sizeof(AmpXfrmState) == sizeof(AuxXfrmState), "both bodies are 40 bytes");
    if (request.body.size() != int(sizeof(AmpXfrmState)))
        return SimMcAnswer::error(ERR_BAD_DATA, QStringLiteral("Invalid body length"));
    if (request.cmd0 == OLD_PZ_XFRM_SET_AMP_XFRM_STATE)
        std::memcpy(&amp, request.body.constData(), sizeof amp);
    else
        std::memcpy(&aux, request.body.constData(), sizeof aux);
    return SimMcAnswer::ok();
}

AmpXfrmState SimXfrmCommands::ampState() const
{
    QMutexLocker locker(&mutex);
    return amp;
}

AuxXfrmState SimXfrmCommands::auxState() const
{
    QMutexLocker locker(&mutex);
    return aux;
}
