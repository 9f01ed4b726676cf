#pragma once

#include <QtGlobal>

// The phase slots of a three-phase installation; a transformer's result goes
// to the slot of its phase modulo 3.
enum PHASES : quint8 {
    PHASE_A = 0,
    PHASE_B = 1,
    PHASE_C = 2,
    PHASE_ALL = 3,
};
