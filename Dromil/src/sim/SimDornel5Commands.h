#pragma once

#include "Projects/Dornel5MainApp/Dornel5Status.h"
#include "sim/SimLoadBoxCommands.h"

// The Dornel5 load box's own commands (100 to 107) on a simulated board:
// idle, self-test, single-phase AC, DC 400 V and 800 V, the post-charge mode
// that ends a DC test and the AC burden trim.
class SimDornel5Commands : public SimLoadBoxCommands
{
public:
    static SimLoadBox::Profile profile();

    explicit SimDornel5Commands(std::shared_ptr<I_Clock> clock);

    Dornel5Status status() const;

protected:
    bool handlesOwn(quint8 cmd0) const override;
    SimMcAnswer executeOwn(const BppFrame& request) override;

private:
    Dornel5Status statusLocked() const;
};
