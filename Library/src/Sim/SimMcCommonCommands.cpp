/*
 * Answers a request by using its first command byte as an index into a table of handlers. A
 * handler either replies from the request alone or calls the SimMcBoardState it is given, so the
 * command set keeps no state of its own. Bodies that must be one fixed record go through
 * withRecord, which turns a wrong size into an error answer before the board state is touched.
 */
#include "SimMcCommonCommands.h"

#include "Common/structs/ErrorCodes.h"
#include "Common/structs/mcStructs/McCommands.h"
#include "Common/structs/mcStructs/McRawBytes.h"

namespace {
SimMcAnswer wrongLength(const BppFrame& request, int expected)
{
    return SimMcAnswer::error(ERR_BPP_EXPECTED_LENGTH, QStringLiteral("Unexpected packet length. Expected %1 got %2")
                                                           .arg(expected)
                                                           .arg(request.body.size()));
}

// A command whose body is one fixed-size record.
template <typename Record, typename Apply>
SimMcAnswer withRecord(const BppFrame& request, Apply apply)
{
    // The size has to match exactly: a body one byte longer than the record is refused as well,
    // and apply does not run.
    Record record;
    if (request.body.size() != int(sizeof(Record)) || !McRawBytes::read(request.body, record))
        return wrongLength(request, int(sizeof(Record)));
    return apply(record);
}

using Handler = SimMcAnswer (*)(const BppFrame&, SimMcBoardState&);

// Indexed by MC_COMMANDS.
const Handler kHandlers[MC_CMN_COMMAND_COUNT] = {
    // MC_CMN_ECHO
    [](const BppFrame& request, SimMcBoardState&) { return SimMcAnswer::withReply(request.body); },
    // MC_CMN_COM_CHECK
    [](const BppFrame&, SimMcBoardState&) { return SimMcAnswer::ok(); },
    // MC_CMN_GET_SW_REV_INFO
    [](const BppFrame&, SimMcBoardState& state) { return SimMcAnswer::withReply(McRawBytes::of(state.runningIdentity())); },
    // MC_CMN_GET_DEVICE_DATA
    [](const BppFrame&, SimMcBoardState& state) { return SimMcAnswer::withReply(McRawBytes::of(state.deviceData())); },
    // MC_CMN_SET_PART_NUM
    [](const BppFrame& request, SimMcBoardState& state) {
        // The lambda may capture state by reference because withRecord calls it before returning
        // and does not keep it.
        return withRecord<PartNumber>(request, [&](const PartNumber& number) { return state.setPartNumber(number); });
    },
    // MC_CMN_SET_SERIAL_NUM
    [](const BppFrame& request, SimMcBoardState& state) {
        return withRecord<SerialNumber>(request,
                                        [&](const SerialNumber& number) { return state.setSerialNumber(number); });
    },
    // MC_CMN_SYSTEM_RESET
    [](const BppFrame&, SimMcBoardState& state) { return state.reset(); },
    // MC_CMN_JUMP_TO_APP
    [](const BppFrame&, SimMcBoardState& state) { return state.jump(); },
    // MC_CMN_FLASH_APP_START
    [](const BppFrame& request, SimMcBoardState& state) {
        return withRecord<McApplicationInfo>(request,
                                             [&](const McApplicationInfo& info) { return state.flashStart(info); });
    },
    // MC_CMN_FLASH_APP_PAGE
    [](const BppFrame& request, SimMcBoardState& state) { return state.flashPage(request.body); },
    // MC_CMN_FLASH_APP_END
    [](const BppFrame& request, SimMcBoardState& state) {
        return withRecord<McApplicationInfo>(request,
                                             [&](const McApplicationInfo& info) { return state.flashEnd(info); });
    },
    // MC_CMN_FLASH_APP_ONE_STEP
    [](const BppFrame& request, SimMcBoardState& state) {
        McApplicationInfo info;
        // Only a failed read is refused here, since more data may follow the record in the same
        // body. The expected length in the error is that of the record alone.
        if (!McRawBytes::read(request.body, info))
            return wrongLength(request, int(sizeof(McApplicationInfo)));
        // Everything behind the record is handed on as data; a body holding just the record gives
        // an empty array.
        return state.flashOneStep(info, request.body.mid(int(sizeof(McApplicationInfo))));
    },
    // MC_CMN_READ_FLASH_DATA
    [](const BppFrame& request, SimMcBoardState& state) { return state.readFlashPage(request.cmd1); },
    // MC_CMN_GET_LAST_ERR
    [](const BppFrame&, SimMcBoardState& state) { return state.lastError(); },
};
}

bool SimMcCommonCommands::handles(quint8 cmd0) const
{
    // cmd0 is unsigned, so this one bound covers the whole table, from 0 to MC_CMN_COMMAND_COUNT -
    // 1.
    return cmd0 < MC_CMN_COMMAND_COUNT;
}

SimMcAnswer SimMcCommonCommands::execute(const BppFrame& request, SimMcBoardState& state)
{
    if (!handles(request.cmd0))
        return SimMcAnswer::error(ERR_BPP_UNKNOWN_CMD, QStringLiteral("Unknown command"));
    // The handler is found by position alone. An entry out of MC_COMMANDS order would answer for
    // another command, and a larger count without a new entry would leave a null pointer to be
    // called here.
    return kHandlers[request.cmd0](request, state);
}
