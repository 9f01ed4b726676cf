#pragma once

#include "Projects/Dornel7MainApp/Dornel7CalibrationData.h"
#include "Projects/Dornel7MainApp/Dornel7Status.h"
#include "sim/SimLoadBox.h"
#include "sim/SimPeripheralCommands.h"

// The Dornel7 load box's own commands (100 to 108) on a simulated board, on
// a SimLoadBox: idle, self-test, single-phase AC and DC 400 V, the AC burden
// trim and the DC supply. A mode command whose operating point is out of
// the box's range is refused. Its calibration is kept in its device data.
class SimDornel7Commands : public SimPeripheralCommands
{
public:
    static SimLoadBox::Profile profile();

    explicit SimDornel7Commands(std::shared_ptr<I_Clock> clock);

    void setSettings(const SimLoadBox::Settings& settings);
    void setDropToIdle(bool on, qint32 errCode = 0);
    void setSelfTestFailure(qint32 code);
    void setCalibration(const Dornel7CalibrationData& calibration);
    Dornel7Status status() const;
    double acDraw() const;
    double dcDraw() const;

protected:
    bool handlesOwn(quint8 cmd0) const override;
    SimMcAnswer executeOwn(const BppFrame& request) override;
    void supplyLost() override { box.powerLost(); }
    QByteArray reservedBlock() const override { return calibration.toWire(); }

private:
    SimMcAnswer gotoMode(const BppFrame& request, quint8 mode);
    Dornel7Status statusLocked() const;

    mutable SimLoadBox box;
    Dornel7CalibrationData calibration;
};
