#pragma once

#include "drivers/deviceDrivers/OldPzMcController.h"

#include "Projects/Pazzik/AmpXfrmState.h"
#include "Projects/Pazzik/AuxXfrmState.h"

// The transformer board (address 175): its amplifier and auxiliary
// transformer states; identity and firmware through the common commands.
class XfrmController : public OldPzMcController
{
    Q_OBJECT

public:
    explicit XfrmController(QObject* parent = nullptr);

    ErrorCodeString XFRM_SetAmpXfrmState(const AmpXfrmState& nState);
    ErrorCodeString XFRM_SetAuxXfrmState(const AuxXfrmState& nState);
};
