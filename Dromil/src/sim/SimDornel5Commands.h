#pragma once

#include "Projects/Dornel5MainApp/Dornel5Status.h"
#include "sim/SimLoadBox.h"
#include "sim/SimPeripheralCommands.h"

// The Dornel5 load box's own commands (100 to 107) on a simulated board, on
// a SimLoadBox: idle, self-test, single-phase AC, DC 400 V and 800 V, the
// post-charge mode that ends a DC test and the AC burden trim. A mode
// command whose operating point is out of the box's range is refused.
class SimDornel5Commands : public SimPeripheralCommands
{
public:
    static SimLoadBox::Profile profile();

    explicit SimDornel5Commands(std::shared_ptr<I_Clock> clock);

    void setSettings(const SimLoadBox::Settings& settings);
    void setDropToIdle(bool on, qint32 errCode = 0);
    void setSelfTestFailure(qint32 code);
    Dornel5Status status() const;
    double acDraw() const;
    double dcDraw() const;

protected:
    bool handlesOwn(quint8 cmd0) const override;
    SimMcAnswer executeOwn(const BppFrame& request) override;
    void supplyLost() override { box.powerLost(); }

private:
    SimMcAnswer gotoMode(const BppFrame& request, quint8 mode);
    Dornel5Status statusLocked() const;

    mutable SimLoadBox box;
};
