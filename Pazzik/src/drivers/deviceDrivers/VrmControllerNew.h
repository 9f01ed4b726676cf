#pragma once

#include "drivers/deviceDrivers/VrmController.h"

// A socket module with the current firmware: the synthesizer type and the
// PLC form with its voltage go to the module as they are.
class VrmControllerNew : public VrmController
{
    Q_OBJECT

public:
    VrmControllerNew(quint8 addr, QObject* parent = nullptr) : VrmController(addr, parent) {}

    ErrorCodeString VRM_SetVxfrmSorP(quint8 nState) override;
    ErrorCodeString VRM_SetSynthType(quint8 sType) override;
    ErrorCodeString VRM_SetPLCForm(qint64 form, qint32 voltage) override;
};
