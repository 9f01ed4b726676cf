#pragma once

#include "drivers/deviceDrivers/OLD_PZ_Version.h"

#include <QtGlobal>

#include <array>

class SimLudran3Commands;
class SimMcBoard;
class SimMcBus;
class SimOldPzProgramCommands;
class SimVrmCommands;
class SimXfrmCommands;

// The meter test board's internal serial bus under the path root:
// "/dev/ttymxc0" at 115200 baud with the socket modules at addresses 0 to 3
// (current firmware, reporting "VRM-MA", older firmware, reporting
// "VRM1-MA", or none), the transformer board at 175 and a generator unit at
// 170 with its silent feedback address 254. The modules
// and the transformer board run their applications at the versions the
// program brings them to unless told otherwise. Built once the path root is
// set; the line's thread carries every byte at the line's rate.
class SimPazzikBoards
{
public:
    static constexpr qint32 busBaud = 115200;
    enum SocketKind { NoSocket, NewFirmware, OldFirmware };

    struct Layout
    {
        std::array<SocketKind, 4> sockets{{NewFirmware, NewFirmware, NewFirmware, NewFirmware}};
        bool transformer = true;
        bool generatorUnit = true;
        OLD_PZ_Version vrmBootLoader{1, 0, 16};
        OLD_PZ_Version vrmMainApp{1, 0, 32};
        OLD_PZ_Version xfrmBootLoader{1, 0, 16};
        OLD_PZ_Version xfrmMainApp{1, 0, 22};
    };

    SimPazzikBoards();
    explicit SimPazzikBoards(const Layout& layout);
    ~SimPazzikBoards();
    SimPazzikBoards(const SimPazzikBoards&) = delete;
    SimPazzikBoards& operator=(const SimPazzikBoards&) = delete;

    // Starts the line and its boards; false when the line could not be made.
    bool start();

    SimMcBus& bus() const { return *line; }
    // Null where the layout has no such board.
    SimMcBoard* socketBoard(int index) const { return sockets[size_t(index)].board; }
    SimVrmCommands* socketModel(int index) const { return sockets[size_t(index)].model; }
    SimOldPzProgramCommands* socketPrograms(int index) const { return sockets[size_t(index)].programs; }
    SimMcBoard* xfrmBoard() const { return transformer.board; }
    SimXfrmCommands* xfrmModel() const { return xfrmCommands; }
    SimOldPzProgramCommands* xfrmPrograms() const { return transformer.programs; }
    SimMcBoard* unitBoard() const { return unit; }
    SimLudran3Commands* unitModel() const { return unitCommands; }
    SimMcBoard* noAckBoard() const { return silentUnit; }

private:
    struct OldPzBoard
    {
        SimMcBoard* board = nullptr;
        SimOldPzProgramCommands* programs = nullptr;
        SimVrmCommands* model = nullptr;
    };
    OldPzBoard addOldPzBoard(const char* devName, quint8 address, const OLD_PZ_Version& bootLoader,
                             const OLD_PZ_Version& mainApp);

    SimMcBus* line;
    std::array<OldPzBoard, 4> sockets;
    OldPzBoard transformer;
    SimXfrmCommands* xfrmCommands = nullptr;
    SimMcBoard* unit = nullptr;
    SimLudran3Commands* unitCommands = nullptr;
    SimMcBoard* silentUnit = nullptr;
};
