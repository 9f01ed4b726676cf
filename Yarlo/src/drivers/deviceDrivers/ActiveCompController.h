#pragma once

#include "Projects/ActiveCompMainApp/ActiveCompAdcResultsBuffer.h"
#include "Projects/ActiveCompMainApp/ActiveCompCommands.h"
#include "Projects/ActiveCompMainApp/ActiveCompStatus.h"
#include "drivers/deviceDrivers/ConsoleBoardController.h"

// The active compensation board at bus address 194: its status, the switch
// between idle and compensating, and one channel of its ADC1 samples.
class ActiveCompController : public ConsoleBoardController
{
    Q_OBJECT

public:
    explicit ActiveCompController(QObject* parent = nullptr);

    ErrorCodeString getStatus(ActiveCompStatus& status);
    ErrorCodeString setCompensating(bool compensate);
    ErrorCodeString getAdc1Buffer(ACTIVE_COMP_ADC1 channel, ActiveCompAdcResultsBuffer& buffer);
};
