#pragma once

#include "drivers/deviceDrivers/VrmController.h"

// A socket module with the older firmware: it knows only single- and
// three-phase synthesizers, and the PLC voltage is chosen by relay 201.
class VrmControllerOld : public VrmController
{
    Q_OBJECT

public:
    // On for 120 V, off for 240 V.
    static constexpr qint32 plcVoltageRelay = 201;

    VrmControllerOld(quint8 addr, QObject* parent = nullptr) : VrmController(addr, parent) {}

    ErrorCodeString VRM_SetVxfrmSorP(quint8 nState) override;
    ErrorCodeString VRM_SetSynthType(quint8 sType) override;
    ErrorCodeString VRM_SetPLCForm(qint64 form, qint32 voltage) override;
};
