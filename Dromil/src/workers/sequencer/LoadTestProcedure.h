#pragma once

#include "structs/ChargeParameter.h"
#include "workers/sequencer/Dornel5DcRamp.h"
#include "workers/sequencer/EvseTestProcedure.h"

class DromilFixedConfig;
class DromilPreferences;

// The load test: the charger charges into the load box while the unit plays
// the vehicle and measures time and energy itself; at the end the charger's
// own reading (typed from its display, or over CAN on a Tesla AC port) is
// graded against the measured energy. Charging is always stopped and the
// load box always released, also after a skip.
class LoadTestProcedure : public EvseTestProcedure
{
public:
    enum LOAD_TEST_STATE : qint32 {
        LOAD_TEST_INIT = 0,
        LOAD_TEST_TELL_SCM_TO_PERIF_INIT = 1,
        LOAD_TEST_WAIT_SCM_TO_FINISH_PERIF_INIT = 2,
        LOAD_TEST_TELL_CCM_TO_START_CHARGING = 3,
        LOAD_TEST_WAIT_CCM_TO_FINISH_START_CHARGING = 4,
        LOAD_TEST_MONITOR_THE_CHARGING = 5,
        LOAD_TEST_TELL_CCM_TO_STOP_CHARGING = 6,
        LOAD_TEST_WAIT_CCM_TO_FINISH_STOP_CHARGING = 7,
        LOAD_TEST_TELL_SCM_TO_PERIF_STOP = 8,
        LOAD_TEST_WAIT_SCM_TO_FINISH_PERIF_STOP = 9,
        LOAD_TEST_GET_TEST_RESULT = 10,
        LOAD_TEST_ASSESS_TEST_RESULT = 11,
        LOAD_TEST_END = 12,
    };

    LoadTestProcedure(I_EvseBench& bench, EvseRunControl& control);

    void process() override;

    static ChargeParameter chargeParameter(const TestSetup& setup, const EvseTestResult& result,
                                           PortType::PORT_TYPE portType, bool dornel5, const DromilPreferences& prefs);
    // The vehicle's state of charge the controller reports: 20 to 80 by the
    // larger share of the energy and time targets.
    static qint32 battPercent(const EvseTestResult& result);

private:
    qint32 windDownTarget() const;
    void init();
    EvseCheck perifInitChecks();
    EvseCheck chargingChecks();
    void monitor();
    void copyControllerValues();
    void sample();
    double measuredEnergyNow();
    double countedSeconds(double summarySeconds);
    bool targetReached();
    void finalValues();
    void grade();

    Dornel5DcRamp ramp;
};
