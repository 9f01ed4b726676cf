#pragma once

#include "Projects/Pazzik/AmpXfrmState.h"
#include "Projects/Pazzik/AuxXfrmState.h"
#include "Sim/I_SimMcCommandSet.h"

#include <QMutex>

// The transformer board's own commands: it keeps the amplifier and auxiliary
// transformer states it was told, each a 40-byte body. Safe from any thread.
class SimXfrmCommands : public I_SimMcCommandSet
{
public:
    bool handles(quint8 cmd0) const override;
    SimMcAnswer execute(const BppFrame& request, SimMcBoardState& state) override;

    AmpXfrmState ampState() const;
    AuxXfrmState auxState() const;

private:
    mutable QMutex mutex;
    AmpXfrmState amp;
    AuxXfrmState aux;
};
