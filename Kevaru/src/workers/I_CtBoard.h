#pragma once

#include "Common/structs/db/WfgTarget.h"

#include <QVector>

// The field tester's CT board as its procedures drive it: the relays that
// put each phase on the customer's load, on the generator, in transition or
// in the burden loop, the burden network, and the admittance path.
class I_CtBoard
{
public:
    virtual ~I_CtBoard() = default;

    virtual void relaysToCustomer() = 0;
    virtual void relaysToFullDrive() = 0;
    // Every phase driven from the generator, the burden relay open.
    virtual void relaysToDrive() = 0;
    virtual void relaysToTransition(qint32 phase, bool burdenRelay) = 0;
    virtual void relaysToBurden(qint32 phase, bool burdenRelay) = 0;
    // A phase driven where the target has current, else on customer load.
    virtual void relaysPerPhase(const WfgTarget& target) = 0;
    virtual bool relaysInCustomerState() const = 0;
    // One phase's relays alone, whatever the others do.
    virtual void setPhaseRelays(quint8 phase, quint8 relayState) = 0;
    virtual void setAdmittanceEnabled(bool enabled) = 0;

    virtual void rampToBurden(double ohms) = 0;
    virtual void rampToRdac(quint8 code) = 0;
    virtual bool burdenRamping() const = 0;
    virtual void setBurdenEnabled(bool enabled) = 0;
    virtual void setRdac(quint8 code) = 0;
    virtual QVector<quint8> rdacList() const = 0;
};
