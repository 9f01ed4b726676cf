#pragma once

#include "Sim/I_SimMcCommandSet.h"

// The commands every board answers in its boot loader and main application:
// echo, link check, identity, identity record, part and serial number,
// reset, jump, flashing in one step or by pages, readback and last error.
// Request bodies are checked for their length before they are read.
class SimMcCommonCommands : public I_SimMcCommandSet
{
public:
    bool handles(quint8 cmd0) const override;
    SimMcAnswer execute(const BppFrame& request, SimMcBoardState& state) override;
};
