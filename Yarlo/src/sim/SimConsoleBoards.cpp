/*
 * Builds the simulated bus with its two boards, gives each board its command set and keeps plain
 * pointers to the parts for the accessors. Construction only wires things up; start() launches the
 * bus worker and reports whether both the bus and the printer line are ready.
 */
#include "SimConsoleBoards.h"

#include "Common/structs/mcStructs/McDeviceAddress.h"
#include "Sim/SimMcBoard.h"
#include "Sim/SimMcBus.h"
#include "sim/SimActiveBurdenCommands.h"
#include "sim/SimActiveCompCommands.h"
#include "sim/SimPrinter.h"

namespace {
struct BoardTypes
{
    const char* bootLoader;
    const char* mainApp;
};

// An address other than the compensation board's gets the burden board's names.
BoardTypes typesOf(quint8 address)
{
    return address == ACTIVE_COMP_ADDRESS ? BoardTypes{"ACTIVE_COMP-BL", "ActiveComp-MA"}
                                          : BoardTypes{"ACTIVE_BURDEN-BL", "ActiveBurden-MA"};
}
}

SimConsoleBoards::SimConsoleBoards(std::shared_ptr<I_Clock> clock, const Version& firmware)
    : line(new SimMcBus(QStringLiteral("/dev/ttymxc0"), busBaud)), paper(new SimPrinter)
{
    compensation = line->addBoard(boardState(ACTIVE_COMP_ADDRESS, firmware));
    burden = line->addBoard(boardState(ACTIVE_BURDEN_ADDRESS, firmware));
    auto comp = std::make_unique<SimActiveCompCommands>(clock);
    auto burdenSet = std::make_unique<SimActiveBurdenCommands>(clock);
    // The plain pointers are taken before the moves below, which leave comp and burdenSet empty.
    compCommands = comp.get();
    burdenCommands = burdenSet.get();
    compensation->addCommandSet(std::move(comp));
    burden->addCommandSet(std::move(burdenSet));
}

SimConsoleBoards::~SimConsoleBoards()
{
    // The destructor's body runs before the members are destroyed, so the bus is gone before the
    // printer.
    ThreadedWorker::destroyAndWait(line);
}

bool SimConsoleBoards::start()
{
    line->startWorker(true);
    return line->isReady() && paper->isReady();
}

SimMcBoardState SimConsoleBoards::boardState(quint8 address, const Version& firmware)
{
    const BoardTypes types = typesOf(address);
    SimMcBoardState state(address);
    const QByteArray image(int(state.pageSize()), '\x5A');
    state.install(SimMcBoardState::Bootloader, McSwRevName(types.bootLoader, firmware), image);
    state.install(SimMcBoardState::MainApp, McSwRevName(types.mainApp, firmware), image);
    state.setRunning(SimMcBoardState::MainApp);
    return state;
}
