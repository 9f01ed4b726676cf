#pragma once

#include "Sim/I_SimMcCommandSet.h"

// What the console's two simulated boards share: their own commands exist in
// the main application only, and after a reset the boot loader starts a
// valid main application by itself, as the boards do at power-on.
class SimConsoleBoardCommands : public I_SimMcCommandSet
{
public:
    bool handles(quint8 cmd0) const final;
    SimMcAnswer execute(const BppFrame& request, SimMcBoardState& state) final;

protected:
    virtual bool handlesOwn(quint8 cmd0) const = 0;
    // Called only while the main application runs.
    virtual SimMcAnswer executeOwn(const BppFrame& request, SimMcBoardState& state) = 0;

    static SimMcAnswer wrongLength(const BppFrame& request, int expected);
};
