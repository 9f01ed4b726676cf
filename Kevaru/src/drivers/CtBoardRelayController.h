#pragma once

#include "drivers/CtBoardFpga.h"

#include <QMutex>

// Moves the CT board's output relays from their present states to requested
// ones one safe step at a time, so that a CT secondary is never left open
// and never driven while another phase is in burden or transition. Steps into
// or out of transition and burden are at least 20 ms apart, across every
// controller and thread; whole requests are serialised by one class-wide lock.
class CtBoardRelayController : public CtBoardFpga
{
public:
    enum CT_BOARD_RELAY_STATE : qint32 {
        CT_BOARD_CUSTOMER_STATE = 0,
        CT_BOARD_DRIVE_STATE = 1,
        CT_BOARD_TRANSITION_STATE = 2,
        CT_BOARD_BURDEN_ADMITTANCE_STATE = 3,
    };
    static constexpr qint64 relayStepGapMs = 20;
    static constexpr int passes = 5;

    explicit CtBoardRelayController(std::shared_ptr<I_Clock> clock = SteadyClock::shared());

    // A refused combination moves nothing, the burden relay included; a
    // failed relay write ends the request with its error.
    ErrorCodeString enterRelayState(RELAY_STATE rlysA, RELAY_STATE rlysB, RELAY_STATE rlysC, bool burdenRelay);
    ErrorCodeString enterCustomerState();
    ErrorCodeString enterFullDriveState();
    // phase 0 to 2; the other phases go to customer.
    ErrorCodeString enterTransitionState(qint32 phase, bool burdenRelay);
    ErrorCodeString enterBurdenState(qint32 phase, bool burdenRelay);

    // The relays as they are: read from the shadows every controller shares.
    CT_BOARD_RELAY_STATE getState() const;
    RELAY_STATE getRelayStateOfPhase(quint8 phase) const { return getRelayState(phase); }

    static CT_BOARD_RELAY_STATE summaryOf(const RELAY_STATE (&states)[3]);

private:
    ErrorCodeString enterOnePhaseState(qint32 phase, RELAY_STATE onPhase, bool burdenRelay);
    void waitForTimedStep();

    std::shared_ptr<I_Clock> relayClock;

    static QMutex busy;
    static qint64 lastTimedStepMs;
    static bool timedStepTaken;
};
