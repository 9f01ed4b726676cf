/*
 * Answers the reset command itself and passes other commands to the derived set while the main
 * application runs. In any other state they are refused as unknown, so executeOwn() need not check
 * which program is running.
 */
#include "SimConsoleBoardCommands.h"

#include "Common/structs/ErrorCodes.h"
#include "Common/structs/mcStructs/McCommands.h"

bool SimConsoleBoardCommands::handles(quint8 cmd0) const
{
    return cmd0 == MC_CMN_SYSTEM_RESET || handlesOwn(cmd0);
}

SimMcAnswer SimConsoleBoardCommands::execute(const BppFrame& request, SimMcBoardState& state)
{
    if (request.cmd0 == MC_CMN_SYSTEM_RESET) {
        const SimMcAnswer answer = state.reset();
        // Without a valid main application, the running program stays whatever reset() left.
        if (state.isValid(SimMcBoardState::MainApp))
            state.setRunning(SimMcBoardState::MainApp);
        return answer;
    }
    if (state.running() != SimMcBoardState::MainApp)
        return SimMcAnswer::error(ERR_BPP_UNKNOWN_CMD, QStringLiteral("Unknown command"));
    return executeOwn(request, state);
}

SimMcAnswer SimConsoleBoardCommands::wrongLength(const BppFrame& request, int expected)
{
    return SimMcAnswer::error(ERR_BPP_EXPECTED_LENGTH, QStringLiteral("Unexpected packet length. Expected %1 got %2")
                                                           .arg(expected)
                                                           .arg(request.body.size()));
}
