#pragma once

#include "Common/structs/staticStructs/PortType.h"
#include "drivers/deviceDrivers/GFCI.h"
#include "workers/sequencer/EvseTestProcedure.h"

#include <QMap>

// The man-in-the-middle test: the unit sits between the charger and a real
// vehicle, the GFCI board passing the pilot and proximity through, measures
// the session until the current has stayed low for 5 s (or, with the MITM
// board, ends it at the target by imitating the connector's push button),
// and grades what the charger displayed. The connector is always unlocked
// and the GFCI board always put back in simulation mode.
class MitmTestProcedure : public EvseTestProcedure
{
public:
    enum MITM_TEST_STATE : qint32 {
        MITM_TEST_INIT = 0,
        MITM_TEST_ASK_USER_FOR_TEST_VEHICLE_INFO = 1,
        MITM_TEST_TELL_SCM_TO_PERIF_INIT = 2,
        MITM_TEST_WAIT_SCM_TO_FINISH_PERIF_INIT = 3,
        MITM_TEST_VERIFY_CABLE = 4,
        MITM_TEST_LOCK_CONNECTOR = 5,
        MITM_TEST_WAIT_CONNECTOR_TO_BE_LOCKED = 6,
        MITM_TEST_START_TESTING = 7,
        MITM_TEST_MONITOR_THE_CHARGING = 8,
        MITM_TEST_ENABLE_PROX_BTN_SWITCH = 9,
        MITM_TEST_WAIT_FOR_EVSE_STATE_CHANGE = 10,
        MITM_TEST_DISABLE_PROX_BTN_SWITCH = 11,
        MITM_TEST_STOP_TESTING = 12,
        MITM_TEST_UNLOCK_CONNECTOR = 13,
        MITM_TEST_WAIT_CONNECTOR_TO_BE_UNLOCKED = 14,
        MITM_TEST_TELL_SCM_TO_PERIF_STOP = 15,
        MITM_TEST_WAIT_SCM_TO_FINISH_PERIF_STOP = 16,
        MITM_TEST_GET_TEST_RESULT = 17,
        MITM_TEST_ASSESS_TEST_RESULT = 18,
        MITM_TEST_END = 19,
    };

    static constexpr qint64 lockTimeoutMs = 5000;
    static constexpr qint64 lowCurrentEndMs = 4999;
    static constexpr qint64 pilotLeaveTimeoutMs = 10000;
    static constexpr double maxCableTempC = 70.0;
    static constexpr double stopCableTempC = 75.0;
    static constexpr double countCurrentA = 0.45;

    using EvseTestProcedure::EvseTestProcedure;

    void process() override;

    static GFCI_MODE mitmMode(PortType::PORT_TYPE type);
    static GFCI_ACTUATOR actuator(PortType::PORT_TYPE type);

private:
    bool hasBoard() const;
    bool fexo2() const;
    qint32 windDownTarget() const;
    qint32 afterPerifStop();
    // The lock flag of the port's actuator; none for a port without one.
    bool lockFlagKnown();
    bool locked();
    void init();
    EvseCheck cableChecks();
    EvseCheck perifInitChecks();
    EvseCheck cableTypeCheck();
    EvseCheck limitChecks();
    EvseCheck deviceChecks();
    void startTesting();
    void monitor();
    double measuredEnergyNow();
    void finalValues();
    void grade();
};
