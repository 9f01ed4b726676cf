#include "workers/CtBoardControl.h"

#include "drivers/BurdenController.h"
#include "drivers/CtBoardRelayController.h"

namespace {
using R = CtBoardFpga;
}

void CtBoardControl::report(const ErrorCodeString& result) const
{
    if (result.errorCode != ERR_NONE && failed)
        failed(result);
}

void CtBoardControl::relaysToCustomer()
{
    report(relays.enterCustomerState());
}

void CtBoardControl::relaysToFullDrive()
{
    report(relays.enterFullDriveState());
}

void CtBoardControl::relaysToDrive()
{
    report(relays.enterRelayState(R::RLY_STATE_DRIVE_FROM_LOADBOX, R::RLY_STATE_DRIVE_FROM_LOADBOX,
                                  R::RLY_STATE_DRIVE_FROM_LOADBOX, false));
}

void CtBoardControl::relaysToTransition(qint32 phase, bool burdenRelay)
{
    report(relays.enterTransitionState(phase, burdenRelay));
}

void CtBoardControl::relaysToBurden(qint32 phase, bool burdenRelay)
{
    report(relays.enterBurdenState(phase, burdenRelay));
}

void CtBoardControl::relaysPerPhase(const WfgTarget& target)
{
    const auto state = [](double rms) { return rms != 0 ? R::RLY_STATE_DRIVE_FROM_LOADBOX : R::RLY_STATE_CUSTOMER_LOAD; };
    report(relays.enterRelayState(state(target.rmsIa), state(target.rmsIb), state(target.rmsIc), false));
}

bool CtBoardControl::relaysInCustomerState() const
{
    return relays.getState() == CtBoardRelayController::CT_BOARD_CUSTOMER_STATE;
}

void CtBoardControl::setPhaseRelays(quint8 phase, quint8 relayState)
{
    report(board.setRelayControlReg(phase, R::RELAY_STATE(relayState)));
}

void CtBoardControl::setAdmittanceEnabled(bool enabled)
{
    report(board.setAdmittanceEnabled(enabled));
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
    report(burden.setBurdenEnabled(enabled));
}

void CtBoardControl::setRdac(quint8 code)
{
    report(burden.setRdac(code));
}

QVector<quint8> CtBoardControl::rdacList() const
{
    return burden.getRdacList();
}
