/*
 * Builds a simulated serial line and puts the boards a layout asks for on it, each with command
 * sets that answer for it. All boards are added in the constructor, before start() lets the line's
 * thread run. A command set is owned by its board once added; this class keeps plain pointers to
 * boards and models for its accessors.
 */
#include "SimPazzikBoards.h"

#include "drivers/deviceDrivers/Ludran3SerialCommands.h"
#include "drivers/deviceDrivers/OldPzCommands.h"
#include "sim/SimLudran3Commands.h"
#include "sim/SimOldPzProgramCommands.h"
#include "sim/SimVrmCommands.h"
#include "sim/SimXfrmCommands.h"

#include "Sim/SimMcBoard.h"
#include "Sim/SimMcBus.h"

#include <memory>

SimPazzikBoards::SimPazzikBoards() : SimPazzikBoards(Layout()) {}

SimPazzikBoards::SimPazzikBoards(const Layout& layout)
    : line(new SimMcBus(QStringLiteral("/dev/ttymxc0"), busBaud))
{
    // The unit monitor polls the sockets ten times a second: only the module
    // addressed wakes for its request.
    line->deliverByAddress(true);
    // The socket's index is also its bus address, 0 to 3. For NoSocket no board is added at that
    // address and the entry's pointers stay null.
    for (quint8 index = 0; index < sockets.size(); ++index) {
        const SocketKind kind = layout.sockets[index];
        if (kind == NoSocket)
            continue;
        // The older firmware names itself otherwise, which is how the
        // program tells the two generations apart.
        sockets[index] = addOldPzBoard(kind == NewFirmware ? "VRM" : "VRM1", index, layout.vrmBootLoader,
                                       layout.vrmMainApp);
        // The plain pointer has to be taken before the move, which leaves `model` empty.
        auto model = std::make_unique<SimVrmCommands>(kind == NewFirmware);
        sockets[index].model = model.get();
        sockets[index].board->addCommandSet(std::move(model));
    }
    if (layout.transformer) {
        // The entry's own `model` field stays null here, since it holds a socket module's type;
        // the transformer's model is kept in xfrmCommands.
        transformer = addOldPzBoard("XFRM", XFRM_ADDRESS, layout.xfrmBootLoader, layout.xfrmMainApp);
        auto model = std::make_unique<SimXfrmCommands>();
        xfrmCommands = model.get();
        transformer.board->addCommandSet(std::move(model));
    }
    if (layout.generatorUnit) {
        unit = line->addBoard(SimMcBoardState(LUDRAN3_ADDRESS));
        auto commands = std::make_unique<SimLudran3Commands>();
        unitCommands = commands.get();
        unit->addCommandSet(std::move(commands));
        // The second address has a command set of its own, so unitModel() shows only what reached
        // the first.
        silentUnit = line->addBoard(SimMcBoardState(LUDRAN3_NO_ACK_ADDRESS));
        silentUnit->addCommandSet(std::make_unique<SimLudran3Commands>(false));
    }
}

SimPazzikBoards::~SimPazzikBoards()
{
    // The line runs a thread, so it is ended through the worker's helper and not by a plain
    // delete.
    ThreadedWorker::destroyAndWait(line);
}

SimPazzikBoards::OldPzBoard SimPazzikBoards::addOldPzBoard(const char* devName, quint8 address,
                                                           const OLD_PZ_Version& bootLoader,
                                                           const OLD_PZ_Version& mainApp)
{
    // The program commands go on the board first; a caller adds its model's set after them.
    OldPzBoard added;
    added.board = line->addBoard(SimMcBoardState(address));
    auto programs = std::make_unique<SimOldPzProgramCommands>(QString::fromLatin1(devName), address, bootLoader,
                                                              mainApp);
    added.programs = programs.get();
    added.board->addCommandSet(std::move(programs));
    return added;
}

bool SimPazzikBoards::start()
{
    line->startWorker(true);
    return line->isReady();
}
