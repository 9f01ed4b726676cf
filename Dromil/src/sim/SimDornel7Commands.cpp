/*
 * Serves this board's command bytes on the load box model it inherits, and adds a calibration
 * record that can be read and written over the wire. handlesOwn() accepts the bytes, executeOwn()
 * acts on the box or the record, and statusLocked() turns the box's state into the status reply.
 * The public entry points take the mutex; executeOwn() and statusLocked() do not, and work on the
 * same state.
 */
#include "SimDornel7Commands.h"

#include "Common/structs/ErrorCodes.h"

#include <mutex>

namespace {
// Matched against cmd0 as received. The numbering differs from the Dornel5 board's after 104: here
// 105 trims the burden and 106 enables the DC supply.
enum class Dornel7Command : quint8 {
    GetStatus = 100,
    GotoIdle = 101,
    GotoSelfTest = 102,
    GotoAc = 103,
    GotoDc400V = 104,
    AdjustBurden = 105,
    EnableAcDcSupply = 106,
    GetCalibration = 107,
    SetCalibration = 108,
};
constexpr float dornel7FanRpm = 9000.0f;
constexpr float dornel7HeatPerAmp = 0.5f;
}

// Leaves dc800 and postChargeMs at the profile's defaults, as this board has no command for
// either. dcEnabled names the state that statusLocked() also uses to report the supply as on.
SimLoadBox::Profile SimDornel7Commands::profile()
{
    SimLoadBox::Profile p;
    p.idle = DORNEL7_MODE_IDLE;
    p.selfTest = DORNEL7_MODE_SELF_TEST;
    p.ac = DORNEL7_MODE_AC_SINGLE_PHASE;
    p.dc = DORNEL7_MODE_DC_400V;
    p.acLoadFrom = DORNEL7_STATE_AC_SP_ENABLE_LOAD_RLY;
    p.acLast = DORNEL7_STATE_AC_SP_UPDATE_BURDENS;
    p.dcLoadFrom = DORNEL7_STATE_DC_400V_ENABLE_LOAD_RLY;
    p.dcLast = DORNEL7_STATE_DC_400V_ENABLE_AC_DC_PWR_SUPPLY;
    p.dcEnabled = DORNEL7_STATE_DC_400V_STEADY_STATE;
    return p;
}

SimDornel7Commands::SimDornel7Commands(std::shared_ptr<I_Clock> clock)
    : SimLoadBoxCommands(profile(), clock)
{
}

void SimDornel7Commands::setCalibration(const Dornel7CalibrationData& data)
{
    // The record is also read and written by executeOwn(), so a change from outside goes under the
    // same mutex.
    std::lock_guard<PriorityInheritingMutex> locker(mutex);
    calibration = data;
}

Dornel7Status SimDornel7Commands::status() const
{
    std::lock_guard<PriorityInheritingMutex> locker(mutex);
    return statusLocked();
}

bool SimDornel7Commands::handlesOwn(quint8 cmd0) const
{
    // Keeps other bytes away from executeOwn(), where whatever has no case is taken as
    // SetCalibration and would write to the calibration.
    return cmd0 >= quint8(Dornel7Command::GetStatus) && cmd0 <= quint8(Dornel7Command::SetCalibration);
}

SimMcAnswer SimDornel7Commands::executeOwn(const BppFrame& request)
{
    box.advance();
    switch (Dornel7Command(request.cmd0)) {
    case Dornel7Command::GetStatus:
        return SimMcAnswer::withReply(statusLocked().toWire());
    case Dornel7Command::GotoIdle:
        box.gotoIdle();
        return SimMcAnswer::ok();
    case Dornel7Command::GotoSelfTest:
        box.startSelfTest();
        return SimMcAnswer::ok();
    case Dornel7Command::GotoAc:
        return gotoMode<Dornel7ChargeParameter>(request, DORNEL7_MODE_AC_SINGLE_PHASE);
    case Dornel7Command::GotoDc400V:
        return gotoMode<Dornel7ChargeParameter>(request, DORNEL7_MODE_DC_400V);
    case Dornel7Command::AdjustBurden:
        return trim<Dornel7ChargeParameter>(request);
    case Dornel7Command::EnableAcDcSupply:
        // Refused with the wrong-mode answer when the box does not accept the DC command in its
        // present state.
        if (!box.dcCommand())
            return wrongMode();
        return SimMcAnswer::ok();
    case Dornel7Command::GetCalibration:
        return SimMcAnswer::withReply(calibration.toWire());
    default: // Dornel7Command::SetCalibration
        // Parses straight into the stored record. A parse error is reported to the sender as a
        // wrong length, along with the size expected.
        if (calibration.fromWire(request.body).errorCode != ERR_NONE)
            return wrongLength(request, Dornel7CalibrationData::wireSize);
        return SimMcAnswer::ok();
    }
}

Dornel7Status SimDornel7Commands::statusLocked() const
{
    box.advance();
    Dornel7Status status;
    const bool warm = box.isWarm();
    const float ambient = box.settings().ambient;
    const float load = float(box.isAcMode() ? box.acDraw() : box.dcDraw());
    status.pwrDcDcEnabled = warm;
    status.pwrDcDcSenseOn = warm;
    // The sub-state counts only in the DC mode, so an AC state with a high number cannot show the
    // supply as on. The sense line below follows the enable at once.
    status.pwrAcDcEnabled = box.isDcMode() && box.subState() >= DORNEL7_STATE_DC_400V_STEADY_STATE;
    status.pwrAcDcSenseOn = status.pwrAcDcEnabled;
    status.heaterFan1Rpm = warm ? dornel7FanRpm : 0;
    status.heaterFan2Rpm = warm ? dornel7FanRpm : 0;
    status.regFanRpm = warm ? dornel7FanRpm : 0;
    // With 20 A drawn at 25 degrees ambient the heater reads 35 and the regulator, at half the
    // rise, 30.
    status.htrTemp = ambient + dornel7HeatPerAmp * load;
    status.regTemp = ambient + dornel7HeatPerAmp * load * 0.5f;
    status.ambientTemp = ambient;
    status.dornel7Mode = box.mode();
    status.subState = box.subState();
    status.tickCnt = box.ticks();
    status.lastErrCode = box.lastErrCode();
    status.chargeParam = Dornel7ChargeParameter(box.mode(), box.chargeVoltage(), box.setCurrent());
    status.selfTestErrCode = box.selfTestErrCode();
    return status;
}
