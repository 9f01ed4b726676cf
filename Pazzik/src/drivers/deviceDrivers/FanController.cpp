#include "drivers/deviceDrivers/FanController.h"

#include <algorithm>

namespace {
constexpr double fanPwmHz = 25000.0;
constexpr double ludran1FloorPercent = 30.0;
// Intake fans switch on at the first threshold and off at the second.
constexpr double intake3OnDegC = 35.0;
constexpr double intake3OffDegC = 32.5;
constexpr double intake1OnDegC = 32.5;
constexpr double intake1OffDegC = 30.0;

const QString ludran1 = QStringLiteral("Ludran1");
const QString ludran2 = QStringLiteral("Ludran2");
const QString ludran3 = QStringLiteral("Ludran3");

void switchWithHysteresis(GPIO& pin, double degC, double onDegC, double offDegC)
{
    if (degC >= onDegC)
        pin.setValue(GPIO_HIGH);
    else if (degC <= offDegC)
        pin.setValue(GPIO_LOW);
}
}

FanController::FanController(QObject* parent) : QObject(parent) {}

FanController::~FanController()
{
    if (board == ludran2) {
        pwmA.setDutyCycle(0);
        pwmB.setDutyCycle(0);
    } else if (board == ludran1) {
        pwmB.setDutyCycle(0);
        for (GPIO* pin : {&intakeFanPin1, &intakeFanPin2, &intakeFanPin3})
            pin->setValue(GPIO_LOW);
    } else if (board == ludran3) {
        for (PWM* pwm : {&pwmA, &pwmB, &pwmC, &pwmD})
            pwm->setDutyCycle(0);
    }
}

void FanController::setUpSteadyFan(PWM& pwm)
{
    pwm.setFrequency(fanPwmHz);
    pwm.setDutyCycle(100);
    pwm.setEnabled(true);
}

void FanController::setUpSteeredFan(PWM& pwm)
{
    pwm.setFrequency(fanPwmHz);
    pwm.setDutyCycle(0);
    pwm.setEnabled(true);
    pwm.setInverted(true);
}

void FanController::initFanController(const QString& nBoard)
{
    board = nBoard;
    if (board == ludran1) {
        setUpSteeredFan(pwmB);
        for (GPIO* pin : {&intakeFanPin1, &intakeFanPin2, &intakeFanPin3}) {
            pin->setDirection(GPIO_OUT);
            pin->setValue(GPIO_LOW);
        }
    } else if (board == ludran2) {
        setUpSteadyFan(pwmA);
        setUpSteeredFan(pwmB);
    } else if (board == ludran3) {
        setUpSteadyFan(pwmA);
        setUpSteeredFan(pwmB);
        setUpSteadyFan(pwmC);
        setUpSteeredFan(pwmD);
    }
}

void FanController::setFanSpeed(const PazzikTemperatures& nTemps)
{
    const auto& wfg = nTemps.wfg;
    if (board == ludran2) {
        pwmB.setDutyCycle(dutyForTemperature(std::max(wfg[0], wfg[3])));
    } else if (board == ludran3) {
        pwmB.setDutyCycle(dutyForTemperature(std::max({0.0, wfg[0], wfg[1], wfg[2]})));
        pwmD.setDutyCycle(dutyForTemperature(std::max({0.0, wfg[3], wfg[4], wfg[5]})));
    } else if (board == ludran1) {
        setLudran1Speed(nTemps);
    }
}

void FanController::setLudran1Speed(const PazzikTemperatures& t)
{
    const double degC = std::max({t.wfg[0], t.wfg[3], t.wfgIsoXmfr});
    pwmB.setDutyCycle(std::max(dutyForTemperature(degC), ludran1FloorPercent));
    switchWithHysteresis(intakeFanPin3, degC, intake3OnDegC, intake3OffDegC);
    intakeFanPin2.setValue(GPIO_HIGH);
    switchWithHysteresis(intakeFanPin1, degC, intake1OnDegC, intake1OffDegC);
}
