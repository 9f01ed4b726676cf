#pragma once

#include "Common/structs/MetFdResults.h"
#include "Common/structs/MetTdResults.h"
#include "drivers/deviceDrivers/PazzikSerialClient.h"

// The metrology feedback to a generator unit at the address it takes without
// answering: the station pays only the frame's line time and never learns
// whether the unit heard it.
class Ludran3ControllerNoAck : public PazzikSerialClient
{
    Q_OBJECT

public:
    explicit Ludran3ControllerNoAck(QObject* parent = nullptr);

    ErrorCodeString WfgMetTdData(const MetTdResults& data);
    ErrorCodeString WfgMetFdData(const MetFdResults& data);
};
