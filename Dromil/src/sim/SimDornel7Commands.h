#pragma once

#include "Projects/Dornel7MainApp/Dornel7CalibrationData.h"
#include "Projects/Dornel7MainApp/Dornel7Status.h"
#include "sim/SimLoadBoxCommands.h"

// The Dornel7 load box's own commands (100 to 108) on a simulated board:
// idle, self-test, single-phase AC and DC 400 V, the AC burden trim and the
// DC supply. Its calibration is kept in its device data.
class SimDornel7Commands : public SimLoadBoxCommands
{
public:
    static SimLoadBox::Profile profile();

    explicit SimDornel7Commands(std::shared_ptr<I_Clock> clock);

    void setCalibration(const Dornel7CalibrationData& calibration);
    Dornel7Status status() const;

protected:
    bool handlesOwn(quint8 cmd0) const override;
    SimMcAnswer executeOwn(const BppFrame& request) override;
    QByteArray reservedBlock() const override { return calibration.toWire(); }

private:
    Dornel7Status statusLocked() const;

    Dornel7CalibrationData calibration;
};
