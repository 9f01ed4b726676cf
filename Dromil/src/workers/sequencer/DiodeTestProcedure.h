#pragma once

#include "workers/sequencer/EvseTestProcedure.h"

// The control-pilot diode test: with the vehicle's pilot diode bypassed the
// board asks for charge (state B, then C), and the charger passes when it
// answers with state F or keeps its output dead. The bypass is always
// removed and the pilot returned to state A, also after a skip.
class DiodeTestProcedure : public EvseTestProcedure
{
public:
    enum DIODE_TEST_STATE : qint32 {
        DIODE_TEST_INIT = 0,
        DIODE_TEST_ENABLE_DIODE_FAULT = 1,
        DIODE_TEST_GOTO_STATE_B = 2,
        DIODE_TEST_WAIT_FOR_PROX_CONNECTION = 3,
        DIODE_TEST_WAIT_STATE_B = 4,
        DIODE_TEST_GOTO_STATE_C = 5,
        DIODE_TEST_VERIFY_EVSE_AT_DIODE_FAULT = 6,
        DIODE_TEST_DISABLE_DIODE_FAULT = 7,
        DIODE_TEST_GOTO_STATE_A = 8,
        DIODE_TEST_WAIT_STATE_A = 9,
        DIODE_TEST_END = 10,
    };

    static constexpr qint64 timeoutMs = 15000;
    static constexpr double energisedVolts = 30.0;

    using EvseTestProcedure::EvseTestProcedure;

    void process() override;

private:
    EvseCheck boardChecks();
    void verify();
    bool backInStateA();
};
