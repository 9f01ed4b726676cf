#pragma once

#include "Projects/MitmMainApp/MitmProductInfo.h"
#include "Projects/MitmMainApp/MitmStatus.h"
#include "sim/SimPeripheralCommands.h"

class SimChargerModel;

// The MITM cable's own commands (100 to 103) on a simulated board: its
// status, its product block (kept in its device data, so a block written
// with 102 is read back there) and the button simulation, which presses the
// connector's latch button on the charger model until it is released, the
// cable restarts or its supply goes.
class SimMitmCommands : public SimPeripheralCommands
{
public:
    SimMitmCommands(std::shared_ptr<SimChargerModel> charger, std::shared_ptr<I_Clock> clock);

    void setCable(MitmStatus::CableType type, float ambient);
    void setProductInfo(const MitmProductInfo& info);
    MitmProductInfo productInfo() const;
    MitmStatus status() const;

protected:
    bool handlesOwn(quint8 cmd0) const override;
    SimMcAnswer executeOwn(const BppFrame& request) override;
    QByteArray reservedBlock() const override { return product.toWire(); }
    void restarted() override;

private:
    std::shared_ptr<SimChargerModel> charger;
    MitmStatus cable;
    MitmProductInfo product;
};
