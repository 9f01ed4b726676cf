#pragma once

#include <QtGlobal>

// The active burden board's own commands on the board bus (address 193).
enum ACTIVE_BURDEN_COMMANDS : quint8 {
    ACTIVE_BURDEN_GET_STATUS = 100,                // reply: ActiveBurdenStatus
    ACTIVE_BURDEN_SEND_COMPARATOR_STATUS = 101,    // body: ActiveBurdenCompStatus
    ACTIVE_BURDEN_SET_TARGET_BURDEN_INDEX = 102,   // second byte: the index
    ACTIVE_BURDEN_SET_INDUCTOR_INDEX = 103,        // body: unsigned 16-bit index
    ACTIVE_BURDEN_SET_RESISTOR_INDEX = 104,        // body: unsigned 32-bit index
    ACTIVE_BURDEN_START_CAL_TEST_INDUCTORS = 105,
    ACTIVE_BURDEN_START_CAL_TEST_RESISTORS = 106,
    ACTIVE_BURDEN_GET_CAL_RESULTS = 107,           // reply: BurdenMeas
    ACTIVE_BURDEN_TOGGLE_AL6_RESISTOR = 108,       // second byte: 1 or 0
};
