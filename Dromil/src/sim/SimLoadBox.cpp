/*
 * Works out a load box's mode and sub-state from the time since the mode was entered, without a
 * timer of its own. Nothing moves between calls, so advance() has to run before the mode,
 * sub-state or draw is read. Each change of mode goes through enter(), which starts that time
 * afresh.
 */
#include "SimLoadBox.h"

SimLoadBox::SimLoadBox(const Profile& profile, std::shared_ptr<I_Clock> clock)
    : profile(profile), clock(std::move(clock)), startMs(this->clock->nowMs())
{
    mode_ = profile.idle;
}

void SimLoadBox::setDropToIdle(bool on, qint32 errCode)
{
    drops = on;
    dropCode = errCode;
}

void SimLoadBox::powerLost()
{
    gotoIdle();
    lastErr = 0;
}

void SimLoadBox::enter(quint8 mode)
{
    mode_ = mode;
    subState_ = 0;
    enteredMs = clock->nowMs();
}

void SimLoadBox::gotoIdle()
{
    // The last error code is left alone here, so the code of a drop can still be read in idle; the
    // next mode command, self-test or loss of power clears it.
    enter(profile.idle);
    target = 0;
    voltage = 0;
}

void SimLoadBox::startSelfTest()
{
    lastErr = 0;
    selfTestErr = 0;
    enter(profile.selfTest);
}

void SimLoadBox::gotoMode(quint8 mode, float chargeVoltage, float current)
{
    lastErr = 0;
    enter(mode);
    voltage = chargeVoltage;
    target = current;
}

void SimLoadBox::trim(float shortfall)
{
    target += shortfall;
}

bool SimLoadBox::dcCommand()
{
    // Catches up first: with the default profile, a command 200 ms after the mode began finds
    // sub-state 2 and is accepted.
    advance();
    if (!isDcMode() || subState_ < profile.dcLoadFrom)
        return false;
    subState_ = profile.dcEnabled;
    if (profile.postChargeMs > 0)
        postChargeEndsMs = clock->nowMs() + profile.postChargeMs;
    return true;
}

bool SimLoadBox::working() const
{
    if (isAcMode())
        return subState_ >= profile.acLast;
    return isDcMode() && subState_ >= profile.dcLoadFrom;
}

void SimLoadBox::advance()
{
    const qint64 at = clock->nowMs();
    if (mode_ == profile.selfTest) {
        if (at - enteredMs >= selfTestMs) {
            // A forced failure code wins over the one in the settings.
            selfTestErr = forcedSelfTestCode != 0 ? forcedSelfTestCode : settings_.selfTestErrCode;
            gotoIdle();
        }
        return;
    }
    // This sub-state is set by command and not by time; the stepping below would pull it back to
    // dcLast.
    if (isDcMode() && subState_ == profile.dcEnabled) {
        if (profile.postChargeMs > 0 && at >= postChargeEndsMs)
            gotoIdle();
        return;
    }
    const quint8 last = isAcMode() ? profile.acLast : isDcMode() ? profile.dcLast : 0;
    const qint64 steps = (at - enteredMs) / stepMs;
    // By default AC is at sub-state 2 after 250 ms and stays at 3 from 300 ms on. The limit is
    // applied before the cast, so a long stay cannot wrap the 8-bit value.
    subState_ = quint8(qMin<qint64>(steps, last));
    if (drops && working()) {
        gotoIdle();
        lastErr = dropCode;
    }
}

double SimLoadBox::acDraw() const
{
    if (!isAcMode() || subState_ < profile.acLoadFrom)
        return 0;
    return double(target) * (1 + settings_.currentError);
}

double SimLoadBox::dcDraw() const
{
    if (!isDcMode() || subState_ < profile.dcLoadFrom)
        return 0;
    return double(target) * (1 + settings_.currentError);
}
