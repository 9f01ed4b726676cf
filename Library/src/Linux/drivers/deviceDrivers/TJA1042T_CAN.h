#pragma once

#include "Linux/drivers/linuxDrivers/CAN.h"
#include "Linux/drivers/linuxDrivers/GPIO.h"

// "can0" behind an NXP TJA1042T transceiver: its standby input is held high
// (standby) while the interface is down or being reconfigured and pulled low
// (normal mode) once the socket is open.
class TJA1042T_CAN : public CAN
{
    Q_OBJECT

public:
    explicit TJA1042T_CAN(QObject* parent = nullptr);

    ErrorCodeString setEnable(bool enable, qint32 speed) override;

private:
    GPIO stbPin;
};
