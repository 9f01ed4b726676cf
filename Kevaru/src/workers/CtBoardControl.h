#pragma once

#include "workers/I_CtBoard.h"

class BurdenController;
class CtBoardFpga;
class CtBoardRelayController;

// The CT board's drivers as the procedures drive them.
class CtBoardControl : public I_CtBoard
{
public:
    CtBoardControl(CtBoardRelayController& relays, CtBoardFpga& board, BurdenController& burden)
        : relays(relays), board(board), burden(burden)
    {
    }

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
    CtBoardRelayController& relays;
    CtBoardFpga& board;
    BurdenController& burden;
};
