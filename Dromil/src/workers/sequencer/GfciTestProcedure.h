#pragma once

#include "workers/sequencer/EvseTestProcedure.h"

// The GFCI trip test: the charger charges, the GFCI board runs its own
// ground-fault test, and the charger passes when the board found it to trip
// at no more than its rated current. The board's test, once enabled, is
// always disabled and charging always stopped, also after a skip.
class GfciTestProcedure : public EvseTestProcedure
{
public:
    enum GFCI_TEST_STATE : qint32 {
        GFCI_TEST_INIT = 0,
        GFCI_TEST_TELL_CCM_TO_START_CHARGING = 1,
        GFCI_TEST_WAIT_CCM_TO_FINISH_START_CHARGING = 2,
        GFCI_TEST_TELL_SCM_TO_START_GFCI_TEST = 3,
        GFCI_TEST_RUNNING = 4,
        GFCI_TEST_TELL_SCM_TO_STOP_GFCI_TEST = 5,
        GFCI_TEST_TELL_CCM_TO_STOP_CHARGING = 6,
        GFCI_TEST_WAIT_CCM_TO_FINISH_STOP_CHARGING = 7,
        GFCI_TEST_SET_TEST_RESULT = 8,
        GFCI_TEST_END = 9,
    };

    // The board's ramp tops out within about 40 s; past this it is stuck.
    static constexpr qint64 rampTimeoutMs = 60000;

    using EvseTestProcedure::EvseTestProcedure;

    void process() override;

private:
    qint32 windDownTarget() const;
    void init();
    EvseCheck startChargingChecks();
    EvseCheck runningChecks();
    void rampEnded();
    void setResult();
};
