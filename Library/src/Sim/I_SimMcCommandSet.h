#pragma once

#include "Linux/drivers/serial/BppFrame.h"
#include "Sim/SimMcAnswer.h"
#include "Sim/SimMcBoardState.h"

// The commands a simulated board understands beyond the frame: it turns a
// checked request into a change of the board's state and an answer. A board
// asks its sets in the order they were added; a program's board model adds
// one set with its own commands (100 up) to the common one.
class I_SimMcCommandSet
{
public:
    virtual ~I_SimMcCommandSet() = default;

    virtual bool handles(quint8 cmd0) const = 0;
    virtual SimMcAnswer execute(const BppFrame& request, SimMcBoardState& state) = 0;
};
