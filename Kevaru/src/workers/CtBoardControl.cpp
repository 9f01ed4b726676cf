#include "workers/CtBoardControl.h"

#include "drivers/BurdenController.h"
#include "drivers/CtBoardRelayController.h"

namespace {
using R = CtBoardFpga;
}

void CtBoardControl::relaysToCustomer()
{
    relays.enterCustomerState();
}

void CtBoardControl::relaysToFullDrive()
{
    relays.enterFullDriveState();
}

void CtBoardControl::relaysToDrive()
{
    relays.enterRelayState(R::RLY_STATE_DRIVE_FROM_LOADBOX, R::RLY_STATE_DRIVE_FROM_LOADBOX,
                           R::RLY_STATE_DRIVE_FROM_LOADBOX, false);
}

void CtBoardControl::relaysToTransition(qint32 phase, bool burdenRelay)
{
    relays.enterTransitionState(phase, burdenRelay);
}

void CtBoardControl::relaysToBurden(qint32 phase, bool burdenRelay)
{
    relays.enterBurdenState(phase, burdenRelay);
}

void CtBoardControl::relaysPerPhase(const WfgTarget& target)
{
    const auto state = [](double rms) { return rms != 0 ? R::RLY_STATE_DRIVE_FROM_LOADBOX : R::RLY_STATE_CUSTOMER_LOAD; };
    relays.enterRelayState(state(target.rmsIa), state(target.rmsIb), state(target.rmsIc), false);
}

bool CtBoardControl::relaysInCustomerState() const
{
    return relays.getState() == CtBoardRelayController::CT_BOARD_CUSTOMER_STATE;
}

void CtBoardControl::setPhaseRelays(quint8 phase, quint8 relayState)
{
    board.setRelayControlReg(phase, R::RELAY_STATE(relayState));
}

void CtBoardControl::setAdmittanceEnabled(bool enabled)
{
    board.setAdmittanceEnabled(enabled);
}

void CtBoardControl::rampToBurden(double ohms)
{
    burden.rampToBurden(ohms);
}

void CtBoardControl::rampToRdac(quint8 code)
{
    burden.rampToRdac(code);
}

bool CtBoardControl::burdenRamping() const
{
    return burden.isRamping();
}

void CtBoardControl::setBurdenEnabled(bool enabled)
{
    burden.setBurdenEnabled(enabled);
}

void CtBoardControl::setRdac(quint8 code)
{
    burden.setRdac(code);
}

QVector<quint8> CtBoardControl::rdacList() const
{
    return burden.getRdacList();
}
