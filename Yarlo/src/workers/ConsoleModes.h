#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "Common/structs/staticStructs/YarloModel.h"
#include "Projects/Yarlo/YarloStatus.h"
#include "drivers/deviceDrivers/RelayBoardController.h"

// The console's operating modes: what each sets on the relay board and the
// checks its request passes, in order.
class ConsoleModes
{
public:
    ConsoleModes() = delete;

    struct Request
    {
        YarloStatus::YRL_OPERATING_MODE mode;
        YRL_RELAY_BOARD_MODE relayMode;
        YarloModel::BORX_TYPE needsType; // UnknownComparator: any type
        const char* typeRefusal;
        const char* relayRefusal; // non-null: the model must have the 5 A / 1 A relay
        bool checksMet;           // refused while the calibration is unusable
        bool checksInit;
        bool checksHot;
    };

    // What the checks read of the unit.
    struct Unit
    {
        const YarloModel* model = nullptr;
        ErrorCodeString initRefusal;
        ErrorCodeString metCalError;
        bool tooHot = false;
        bool measuring = false;
    };

    // An unknown mode is normal mode.
    static const Request& request(YarloStatus::YRL_OPERATING_MODE mode);
    static ErrorCodeString refusal(const Request& request, const Unit& unit);
};
