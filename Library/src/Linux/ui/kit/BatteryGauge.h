#pragma once

class QLabel;
class QProgressBar;
class QTimer;

// The header's battery gauge of the testers that run on a battery: the
// charge in its colour band ("greenBattery", "yellowBattery", "redBattery"),
// the charging icon, and the charge's text blinking while the battery is low.
// No battery hides the gauge and shows the charging icon (on mains).
class BatteryGauge
{
public:
    BatteryGauge() = delete;

    static constexpr int blinkMs = 700;

    struct Reading
    {
        bool connected = false;
        double percentCharge = 0.0;
        bool charging = false;
        bool low = false;
    };

    // yellowFrom: the charge under which the band turns yellow (70 and up is green).
    static void show(QProgressBar* gauge, QLabel* chargingIcon, const Reading& reading, double yellowFrom);
    static void stopBlinking(QProgressBar* gauge);
    // The one blink timer of the run, once a low battery has made it.
    static QTimer* blinkTimer();
};
