#include "BatteryGauge.h"

#include "Linux/ui/theme/ThemeRole.h"

#include <QLabel>
#include <QProgressBar>
#include <QTimer>

namespace {
// Made once and kept for the run, as the window that blinks it is.
QTimer* timer = nullptr;
}

QTimer* BatteryGauge::blinkTimer()
{
    return timer;
}

void BatteryGauge::show(QProgressBar* gauge, QLabel* chargingIcon, const Reading& reading, double yellowFrom)
{
    // setVisible, not show(): a widget already shown asks nothing again, and
    // the gauge hears every status broadcast.
    if (!reading.connected) {
        chargingIcon->setVisible(true);
        gauge->setVisible(false);
        stopBlinking(gauge);
        return;
    }
    chargingIcon->setVisible(reading.charging);
    gauge->setVisible(true);
    gauge->setValue(int(reading.percentCharge));
    const double charge = reading.percentCharge;
    ThemeRole::setRole(gauge, charge >= 70           ? QStringLiteral("greenBattery")
                              : charge >= yellowFrom ? QStringLiteral("yellowBattery")
                                                     : QStringLiteral("redBattery"));
    if (!reading.low) {
        stopBlinking(gauge);
        return;
    }
    if (!timer)
        timer = new QTimer();
    if (timer->isActive())
        return;
    timer->disconnect();
    QObject::connect(timer, &QTimer::timeout, gauge, [gauge] { gauge->setTextVisible(!gauge->isTextVisible()); });
    timer->start(blinkMs);
}

void BatteryGauge::stopBlinking(QProgressBar* gauge)
{
    if (timer && timer->isActive()) {
        timer->stop();
        timer->disconnect();
    }
    gauge->setTextVisible(true);
}
