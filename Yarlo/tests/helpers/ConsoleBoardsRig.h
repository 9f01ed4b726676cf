#pragma once

#include "helpers/ConsoleHardware.h"

#include "Projects/Yarlo/YarloFixedConfig.h"
#include "Sim/SimClock.h"
#include "Sim/SimMcBoard.h"
#include "Sim/SimMcBus.h"
#include "sim/SimConsoleBoards.h"

#include <memory>

// The console's serial devices for one test: the simulated console (scratch
// root, platform, GPIO lines) with the board bus at 230400 baud carrying both
// boards and the printer line. The boards' models run on a virtual clock.
class ConsoleBoardsRig
{
public:
    // The firmware the boards leave the factory with; the console's own by default.
    explicit ConsoleBoardsRig(const Version& firmware = Version(1, 0, 1, 'r')) : boards(clock, firmware)
    {
        started = boards.start();
    }

    static YarloFixedConfig fixedConfigFor(const YarloModel& model)
    {
        YarloFixedConfig fixedConfig;
        fixedConfig.model = model;
        return fixedConfig;
    }

    // The requests a board received with that command (and second byte).
    static QVector<BppFrame> requests(const SimMcBoard& board, quint8 cmd0, int cmd1 = -1)
    {
        QVector<BppFrame> found;
        for (const BppFrame& frame : board.requests()) {
            if (frame.cmd0 == cmd0 && (cmd1 < 0 || frame.cmd1 == cmd1))
                found.append(frame);
        }
        return found;
    }

    ConsoleHardware hardware; // first: the root outlives the lines
    std::shared_ptr<SimClock> clock = std::make_shared<SimClock>();
    SimConsoleBoards boards;
    bool started = false;
};
