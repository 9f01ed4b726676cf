#include "TJA1042T_CAN.h"

#include <QThread>

namespace {
constexpr qint32 kStandbyGpio = 172;
}

TJA1042T_CAN::TJA1042T_CAN(QObject* parent)
    : CAN(parent), stbPin(kStandbyGpio)
{
    stbPin.setDirection(GPIO_OUT);
    stbPin.setValue(GPIO_HIGH);
}

ErrorCodeString TJA1042T_CAN::setEnable(bool enable, qint32 speed)
{
    stbPin.setValue(GPIO_HIGH);
    const ErrorCodeString result = CAN::setEnable(enable, speed);
    if (enable && result.errorCode == ERR_NONE) {
        // Give the controller time to join the bus before the transceiver drives it.
        QThread::msleep(10);
        stbPin.setValue(GPIO_LOW);
    }
    return result;
}
