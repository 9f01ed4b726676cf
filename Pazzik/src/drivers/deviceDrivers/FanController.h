#pragma once

#include "Linux/drivers/linuxDrivers/GPIO.h"
#include "Linux/drivers/linuxDrivers/PWM.h"
#include "Projects/Pazzik/PazzikTemperatures.h"

#include <QObject>
#include <QString>

// Cools the waveform generator: fan PWM outputs (and on the Ludran1 three
// switched intake fans) from the generator's temperatures, by model. Used
// from the core's thread only.
//
// A missing reading (-273.15) counts as that cold: fans steered by failed
// sensors run at the curve's bottom (0 %, 30 % on the Ludran1).
class FanController : public QObject
{
public:
    static constexpr qint32 intakeFan1Gpio = 203;
    static constexpr qint32 intakeFan2Gpio = 42;
    static constexpr qint32 intakeFan3Gpio = 60;

    // Claims every output; configures none.
    explicit FanController(QObject* parent = nullptr);
    // Switches the model's fans off.
    ~FanController() override;

    void initFanController(const QString& nBoard);
    void setFanSpeed(const PazzikTemperatures& nTemps);

    // 0 % at 30 degC to 100 % at 50 degC; the PWM driver clamps.
    static double dutyForTemperature(double degC) { return 5.0 * degC - 150.0; }

private:
    void setUpSteadyFan(PWM& pwm);
    void setUpSteeredFan(PWM& pwm);
    void setLudran1Speed(const PazzikTemperatures& t);

    PWM pwmA{0};
    PWM pwmB{1};
    PWM pwmC{2};
    PWM pwmD{3};
    QString board;
    GPIO intakeFanPin1{intakeFan1Gpio};
    GPIO intakeFanPin2{intakeFan2Gpio};
    GPIO intakeFanPin3{intakeFan3Gpio};
};
