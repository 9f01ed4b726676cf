#include "BatteryGauge.h"

#include "Linux/ui/theme/ThemeRole.h"

#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QTimer>

namespace {
// Made once and kept for the run, as the window that blinks it is.
QTimer* timer = nullptr;

// What the gauge shows now: a status broadcast with the same reading leaves
// it as it is without asking its widgets anything (its colour band is a
// property looked up by name).
struct Shown
{
    QPointer<QProgressBar> gauge;
    BatteryGauge::Reading reading;
    double yellowFrom = 0;

    bool is(const QProgressBar* other, const BatteryGauge::Reading& next, double yellow) const
    {
        return gauge == other && reading.connected == next.connected && reading.percentCharge == next.percentCharge
               && reading.charging == next.charging && reading.low == next.low && yellowFrom == yellow;
    }
};
Shown shown;
}

QTimer* BatteryGauge::blinkTimer()
{
    return timer;
}

// Shown on every status broadcast: setVisible, unlike show, asks the
// platform nothing for a child widget whose state stays.
void BatteryGauge::show(QProgressBar* gauge, QLabel* chargingIcon, const Reading& reading, double yellowFrom)
{
    if (shown.is(gauge, reading, yellowFrom))
        return;
    shown = Shown{gauge, reading, yellowFrom};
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
    if (shown.gauge == gauge && shown.reading.low)
        shown = Shown();
    if (timer && timer->isActive()) {
        timer->stop();
        timer->disconnect();
    }
    gauge->setTextVisible(true);
}
