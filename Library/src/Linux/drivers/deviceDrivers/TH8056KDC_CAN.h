#pragma once

#include "Linux/drivers/linuxDrivers/CAN.h"
#include "Linux/drivers/linuxDrivers/GPIO.h"

// "can0" behind a TH8056KDC transceiver: both mode inputs low while the
// interface is down or being reconfigured, both high once the socket is open.
class TH8056KDC_CAN : public CAN
{
    Q_OBJECT

public:
    // Linux GPIO numbers of the two mode inputs.
    TH8056KDC_CAN(qint32 mode1, qint32 mode2, QObject* parent = nullptr);

    ErrorCodeString setEnable(bool enable, qint32 speed) override;

private:
    void setModePins(GPIO_VALUE value);

    GPIO mode1Pin;
    GPIO mode2Pin;
};
