#include "TH8056KDC_CAN.h"

#include <QThread>

TH8056KDC_CAN::TH8056KDC_CAN(qint32 mode1, qint32 mode2, QObject* parent)
    : CAN(parent), mode1Pin(mode1), mode2Pin(mode2)
{
}

ErrorCodeString TH8056KDC_CAN::setEnable(bool enable, qint32 speed)
{
    mode1Pin.setDirection(GPIO_OUT);
    mode2Pin.setDirection(GPIO_OUT);
    setModePins(GPIO_LOW);
    const ErrorCodeString result = CAN::setEnable(enable, speed);
    if (enable && result.errorCode == ERR_NONE) {
        QThread::msleep(10);
        setModePins(GPIO_HIGH);
    }
    return result;
}

void TH8056KDC_CAN::setModePins(GPIO_VALUE value)
{
    mode1Pin.setValue(value);
    mode2Pin.setValue(value);
}
