/*
 * Turns the board's command bytes into actions on the load box model it inherits, and builds the
 * status reply from that model. handlesOwn() decides which bytes belong here and executeOwn()
 * carries them out, with mode changes and trims left to the base class templates, given this
 * board's charge parameter type. status() takes the mutex and then shares statusLocked() with the
 * GetStatus command, which takes no lock itself.
 */
#include "SimDornel5Commands.h"

#include "Common/structs/ErrorCodes.h"

#include <mutex>

namespace {
// These values are compared with cmd0 as received. They have to stay contiguous, because
// handlesOwn() tests only the first and the last.
enum class Dornel5Command : quint8 {
    GetStatus = 100,
    GotoIdle = 101,
    GotoSelfTest = 102,
    GotoAc = 103,
    GotoDc400V = 104,
    GotoDc800V = 105,
    StartDcPostCharge = 106,
    AdjustAcBurden = 107,
};
constexpr qint64 dornel5PostChargeMs = 500;
constexpr float dornel5FanRpm = 9000.0f;
constexpr float dornel5HeatPerAmp = 0.2f;
constexpr int dornel5NumHeaters = 6;
}

// Gives the generic box model this board's own mode and state codes, including the 800 V mode and
// the post-charge time. It is static so that the constructor can call it while the base class is
// still to be built.
SimLoadBox::Profile SimDornel5Commands::profile()
{
    SimLoadBox::Profile p;
    p.idle = DORNEL5_MODE_IDLE;
    p.selfTest = DORNEL5_MODE_SELF_TEST;
    p.ac = DORNEL5_MODE_AC_SINGLE_PHASE;
    p.dc = DORNEL5_MODE_DC_400V;
    p.dc800 = DORNEL5_MODE_DC_800V;
    p.acLoadFrom = DORNEL5_STATE_AC_SP_ENABLE_HTR_FANS;
    p.acLast = DORNEL5_STATE_AC_SP_UPDATE_BURDENS;
    p.dcLoadFrom = DORNEL5_STATE_DC_RAMPING_UP;
    p.dcLast = DORNEL5_STATE_DC_STEADY_STATE;
    p.dcEnabled = DORNEL5_STATE_DC_POST_CHARGE;
    p.postChargeMs = dornel5PostChargeMs;
    return p;
}

SimDornel5Commands::SimDornel5Commands(std::shared_ptr<I_Clock> clock)
    : SimLoadBoxCommands(profile(), clock)
{
}

Dornel5Status SimDornel5Commands::status() const
{
    std::lock_guard<PriorityInheritingMutex> locker(mutex);
    return statusLocked();
}

bool SimDornel5Commands::handlesOwn(quint8 cmd0) const
{
    // An inclusive range, 100 to 107. executeOwn() depends on it: its default branch treats
    // whatever has no case as AdjustAcBurden, so a command added to the enum needs a case of its
    // own there.
    return cmd0 >= quint8(Dornel5Command::GetStatus) && cmd0 <= quint8(Dornel5Command::AdjustAcBurden);
}

SimMcAnswer SimDornel5Commands::executeOwn(const BppFrame& request)
{
    // The box is advanced before the command is looked at, so mode checks see its state as of now
    // and not as of the previous request.
    box.advance();
    switch (Dornel5Command(request.cmd0)) {
    case Dornel5Command::GetStatus:
        return SimMcAnswer::withReply(statusLocked().toWire());
    case Dornel5Command::GotoIdle:
        box.gotoIdle();
        return SimMcAnswer::ok();
    case Dornel5Command::GotoSelfTest:
        box.startSelfTest();
        return SimMcAnswer::ok();
    case Dornel5Command::GotoAc:
        return gotoMode<Dornel5ChargeParameter>(request, DORNEL5_MODE_AC_SINGLE_PHASE);
    case Dornel5Command::GotoDc400V:
        return gotoMode<Dornel5ChargeParameter>(request, DORNEL5_MODE_DC_400V);
    case Dornel5Command::GotoDc800V:
        return gotoMode<Dornel5ChargeParameter>(request, DORNEL5_MODE_DC_800V);
    case Dornel5Command::StartDcPostCharge:
        // The box decides whether the command fits its present mode; a refusal becomes the
        // wrong-mode answer.
        if (!box.dcCommand())
            return wrongMode();
        return SimMcAnswer::ok();
    default: // AdjustAcBurden
        return trim<Dornel5ChargeParameter>(request);
    }
}

Dornel5Status SimDornel5Commands::statusLocked() const
{
    box.advance();
    Dornel5Status status;
    const bool warm = box.isWarm();
    const float ambient = box.settings().ambient;
    // One draw is used, AC in an AC mode and DC otherwise, and it drives the temperatures below.
    const float load = float(box.isAcMode() ? box.acDraw() : box.dcDraw());
    status.pwr24VSenseOn = true;
    status.pwr24VSafetySenseOn = true;
    status.pwrEStopSenseOn = true;
    status.pwr24VHtrEnabled = warm;
    status.pwr24VHtrSenseOn = warm;
    status.regFanRpm = warm ? dornel5FanRpm : 0;
    // The status has a named field for each fan and heater; the pointer arrays let one loop fill
    // them. Both lists need dornel5NumHeaters entries, since a shorter list would leave null
    // pointers for the loop to write through.
    float* fans[dornel5NumHeaters] = {&status.heaterFan1Rpm, &status.heaterFan2Rpm, &status.heaterFan3Rpm,
                                      &status.heaterFan4Rpm, &status.heaterFan5Rpm, &status.heaterFan6Rpm};
    float* heaters[dornel5NumHeaters] = {&status.htr1Temp, &status.htr2Temp, &status.htr3Temp,
                                         &status.htr4Temp, &status.htr5Temp, &status.htr6Temp};
    for (int i = 0; i < dornel5NumHeaters; ++i) {
        *fans[i] = warm ? dornel5FanRpm : 0;
        *heaters[i] = ambient + dornel5HeatPerAmp * load;
    }
    // The regulator warms half as much as the heaters: at 25 degrees ambient and 40 A the heaters
    // read 33 and the regulator 29.
    status.regTemp = ambient + dornel5HeatPerAmp * load * 0.5f;
    status.ambientTemp = ambient;
    // Outside the DC modes the reading is 0, while chargeParam below still carries the box's
    // charge voltage.
    status.dcPlusVolts = box.isDcMode() ? box.chargeVoltage() : 0;
    status.dornel5Mode = box.mode();
    status.subState = box.subState();
    status.tickCnt = box.ticks();
    status.lastErrCode = box.lastErrCode();
    // The box keeps a single charge voltage, which fills both voltage arguments.
    status.chargeParam = Dornel5ChargeParameter(box.mode(), box.chargeVoltage(), box.chargeVoltage(), box.setCurrent());
    status.selfTestErrCode = box.selfTestErrCode();
    return status;
}
