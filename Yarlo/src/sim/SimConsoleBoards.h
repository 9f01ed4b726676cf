#pragma once

#include "Common/drivers/I_Clock.h"
#include "Common/drivers/SteadyClock.h"
#include "Common/structs/Version.h"
#include "Sim/SimMcBoardState.h"

#include <memory>

class SimActiveBurdenCommands;
class SimActiveCompCommands;
class SimMcBoard;
class SimMcBus;
class SimPrinter;

// The console's simulated serial devices under the path root: the internal
// board bus at "/dev/ttymxc0" (230400 baud) with the active compensation
// board (address 194) and the active burden board (193) on it, and the
// results printer at "/dev/ttymxc1". Both boards are fitted; a model without
// them never talks to them. By default they leave the factory with firmware
// 1.0.0r, so the console brings them to its own images. Built once the path
// root is set, on a thread with an event loop (the printer's).
class SimConsoleBoards
{
public:
    static constexpr qint32 busBaud = 230400;

    explicit SimConsoleBoards(std::shared_ptr<I_Clock> clock = SteadyClock::shared(),
                              const Version& firmware = Version(1, 0, 0, 'r'));
    ~SimConsoleBoards();
    SimConsoleBoards(const SimConsoleBoards&) = delete;
    SimConsoleBoards& operator=(const SimConsoleBoards&) = delete;

    // Starts the bus and its boards; false when a line could not be made.
    bool start();

    SimMcBus& bus() const { return *line; }
    SimMcBoard& compBoard() const { return *compensation; }
    SimMcBoard& burdenBoard() const { return *burden; }
    SimActiveCompCommands& compModel() const { return *compCommands; }
    SimActiveBurdenCommands& burdenModel() const { return *burdenCommands; }
    SimPrinter& printer() const { return *paper; }

    // A board at the address running its main application, both programs
    // installed with that version under the board's type names.
    static SimMcBoardState boardState(quint8 address, const Version& firmware);

private:
    SimMcBus* line;
    SimMcBoard* compensation;
    SimMcBoard* burden;
    SimActiveCompCommands* compCommands;
    SimActiveBurdenCommands* burdenCommands;
    std::unique_ptr<SimPrinter> paper;
};
