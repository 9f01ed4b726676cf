#pragma once

#include "Common/structs/ErrorCodeString.h"
#include "workers/I_CtBoard.h"

#include <functional>

class BurdenController;
class CtBoardFpga;
class CtBoardRelayController;

// The CT board's drivers as the procedures drive them. An order the board
// does not carry out (an I2C error on the way) is reported to the unit: a
// test must not go on measuring with relays or a burden that never moved.
class CtBoardControl : public I_CtBoard
{
public:
    using Failure = std::function<void(const ErrorCodeString&)>;

    CtBoardControl(CtBoardRelayController& relays, CtBoardFpga& board, BurdenController& burden)
        : relays(relays), board(board), burden(burden)
    {
    }

    // Where a failed order is reported; without it failures are dropped.
    void reportFailuresTo(const Failure& failure) { failed = failure; }

    void relaysToCustomer() override;
    void relaysToFullDrive() override;
    void relaysToDrive() override;
    void relaysToTransition(qint32 phase, bool burdenRelay) override;
    void relaysToBurden(qint32 phase, bool burdenRelay) override;
    void relaysPerPhase(const WfgTarget& target) override;
    bool relaysInCustomerState() const override;
    void setPhaseRelays(quint8 phase, quint8 relayState) override;
    void setAdmittanceEnabled(bool enabled) override;

    void rampToBurden(double ohms) override;
    void rampToRdac(quint8 code) override;
    bool burdenRamping() const override;
    void setBurdenEnabled(bool enabled) override;
    void setRdac(quint8 code) override;
    QVector<quint8> rdacList() const override;

private:
    void report(const ErrorCodeString& result) const;

    CtBoardRelayController& relays;
    CtBoardFpga& board;
    BurdenController& burden;
    Failure failed;
};
