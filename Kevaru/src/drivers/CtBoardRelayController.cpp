/*
 * Walks the three output relays to a requested combination in small steps. The enter methods build
 * a combination for enterRelayState, which refuses bad ones, sets the burden relay, then loops
 * over the phases, asks stepTowards for the next step and writes it. The class-wide lock is held
 * for the whole request, sleeps included, and also guards the time of the last timed step.
 * getState takes no such lock, so it can report a state from the middle of a request.
 */
#include "CtBoardRelayController.h"

#include <QDebug>
#include <QMutexLocker>

#include <utility>

QMutex CtBoardRelayController::busy;
qint64 CtBoardRelayController::lastTimedStepMs = 0;
bool CtBoardRelayController::timedStepTaken = false;

namespace {
using R = CtBoardFpga::RELAY_STATE;
constexpr R customer = CtBoardFpga::RLY_STATE_CUSTOMER_LOAD;
constexpr R drive = CtBoardFpga::RLY_STATE_DRIVE_FROM_LOADBOX;
constexpr R transition = CtBoardFpga::RLY_STATE_TRANSITION;
constexpr R burden = CtBoardFpga::RLY_STATE_BURDEN_TEST;

bool isBurdenOrTransition(R state)
{
    return state == transition || state == burden;
}

// AtOnce is written without check or wait. Guarded is put off while another phase is in burden or
// transition, then becomes Timed. Timed keeps the gap from the previous timed step.
enum class StepKind { AtOnce, Guarded, Timed };

struct Step
{
    R next;
    StepKind kind;
};

// One safe step from a present state towards a destination.
Step stepTowards(R present, R destination)
{
    // Drive to burden takes three calls: customer, transition, burden. The caller must skip a
    // phase already at its destination, since transition to transition would give customer here.
    switch (present) {
    case customer:
        return destination == drive ? Step{drive, StepKind::AtOnce} : Step{transition, StepKind::Guarded};
    case drive:
        return {customer, StepKind::AtOnce};
    case transition:
        return destination == burden ? Step{burden, StepKind::Guarded} : Step{customer, StepKind::Timed};
    case burden:
        return {transition, StepKind::Guarded};
    default:
        return isBurdenOrTransition(destination) ? Step{destination, StepKind::Guarded}
                                                 : Step{destination, StepKind::AtOnce};
    }
}
}

// Bases are initialised first, so CtBoardFpga gets its copy of the clock before relayClock moves
// it. A null clock gives the shared steady clock.
CtBoardRelayController::CtBoardRelayController(std::shared_ptr<I_Clock> clock)
    : CtBoardFpga(clock), relayClock(clock ? std::move(clock) : SteadyClock::shared())
{
}

CtBoardRelayController::CT_BOARD_RELAY_STATE CtBoardRelayController::summaryOf(const RELAY_STATE (&states)[3])
{
    const auto any = [&states](R wanted) {
        return states[0] == wanted || states[1] == wanted || states[2] == wanted;
    };
    // The order of the tests is the ranking: one phase in drive outweighs the rest, and customer
    // is what remains. {customer, transition, burden} gives the burden state.
    if (any(drive))
        return CT_BOARD_DRIVE_STATE;
    if (any(burden))
        return CT_BOARD_BURDEN_ADMITTANCE_STATE;
    if (any(transition))
        return CT_BOARD_TRANSITION_STATE;
    return CT_BOARD_CUSTOMER_STATE;
}

CtBoardRelayController::CT_BOARD_RELAY_STATE CtBoardRelayController::getState() const
{
    const RELAY_STATE present[3] = {getRelayState(0), getRelayState(1), getRelayState(2)};
    return summaryOf(present);
}

// The gap is measured from the previous timed write, whoever made it.
void CtBoardRelayController::waitForTimedStep()
{
    const qint64 now = relayClock->nowMs();
    // Without timedStepTaken, a clock reading 5 ms would look like 5 ms after a step at 0. The
    // whole gap is slept, not the rest of it: with the last step at 100 and now 105, the wait ends
    // at about 125.
    if (timedStepTaken && now - lastTimedStepMs < relayStepGapMs) {
        qWarning() << Q_FUNC_INFO << "Relay Controller Sleep";
        relayClock->sleepMs(relayStepGapMs);
    }
    lastTimedStepMs = relayClock->nowMs();
    timedStepTaken = true;
}

ErrorCodeString CtBoardRelayController::enterRelayState(RELAY_STATE rlysA, RELAY_STATE rlysB, RELAY_STATE rlysC,
                                                        bool burdenRelay)
{
    QMutexLocker requestLock(&busy);
    const RELAY_STATE destination[3] = {rlysA, rlysB, rlysC};
    RELAY_STATE present[3] = {getRelayState(0), getRelayState(1), getRelayState(2)};

    int burdenOrTransition = 0;
    bool anyDrive = false;
    for (RELAY_STATE state : destination) {
        burdenOrTransition += isBurdenOrTransition(state);
        anyDrive = anyDrive || state == drive;
    }
    // Transition and burden count together, so one phase in each is refused too.
    if (burdenOrTransition > 1)
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Bad relay state (can't have multiple burden / transition states)"));
    if (anyDrive && burdenOrTransition > 0)
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Bad relay state (can't have drive and burden / transition states)"));

    const ErrorCodeString relay = setBurdenRelayEnabled(burdenRelay);
    if (relay.errorCode != ERR_NONE)
        return relay;

    // A phase held back gets its turn in a later pass. With A going from burden to customer and B
    // from customer to burden, pass 0 moves A to transition and holds B, pass 1 moves A to
    // customer and B to transition, and pass 2 moves B to burden.
    for (int pass = 0; pass < passes; ++pass) {
        for (quint8 phase = 0; phase < 3; ++phase) {
            if (present[phase] == destination[phase])
                continue;
            const Step step = stepTowards(present[phase], destination[phase]);
            StepKind kind = step.kind;
            if (kind == StepKind::Guarded) {
                bool othersBusy = false;
                for (quint8 other = 0; other < 3; ++other)
                    othersBusy = othersBusy || (other != phase && isBurdenOrTransition(present[other]));
                if (othersBusy)
                    continue;
                kind = StepKind::Timed;
            }
            if (kind == StepKind::Timed)
                waitForTimedStep();
            const ErrorCodeString written = setRelayControlReg(phase, step.next);
            if (written.errorCode != ERR_NONE)
                return written;
            // Updated at once, so the guard for the next phase in this pass sees the move.
            present[phase] = step.next;
        }
    }
    return ErrorCodeString();
}

ErrorCodeString CtBoardRelayController::enterCustomerState()
{
    return enterRelayState(customer, customer, customer, false);
}

ErrorCodeString CtBoardRelayController::enterFullDriveState()
{
    return enterRelayState(drive, drive, drive, false);
}

ErrorCodeString CtBoardRelayController::enterOnePhaseState(qint32 phase, RELAY_STATE onPhase, bool burdenRelay)
{
    if (phase < 0 || phase > 2)
        return ErrorCodeString(ERR_BAD_DATA, QStringLiteral("Wrong phase value"));
    RELAY_STATE states[3] = {customer, customer, customer};
    states[phase] = onPhase;
    return enterRelayState(states[0], states[1], states[2], burdenRelay);
}

ErrorCodeString CtBoardRelayController::enterTransitionState(qint32 phase, bool burdenRelay)
{
    return enterOnePhaseState(phase, transition, burdenRelay);
}

ErrorCodeString CtBoardRelayController::enterBurdenState(qint32 phase, bool burdenRelay)
{
    return enterOnePhaseState(phase, burden, burdenRelay);
}
