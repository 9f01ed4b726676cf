#pragma once

#include "Common/drivers/I_Clock.h"

#include <QtGlobal>

#include <memory>

// The working of a simulated load box, whichever model: its mode and the
// sub-states each mode steps through, its self-test, and the current it
// draws. A mode command sets the operating point; the box steps one
// sub-state every stepMs up to the mode's last automatic one, draws its set
// current times (1 + its error) from the sub-state its load relay closes,
// and an AC trim adds the shortfall it is sent to what it draws. While a
// drop fault is on, a box that reaches its working sub-state falls back to
// idle with the set error code. Not thread-safe: its command set's lock
// guards it.
class SimLoadBox
{
public:
    // A model's mode numbers and sub-states.
    struct Profile
    {
        quint8 idle = 0;
        quint8 selfTest = 1;
        quint8 ac = 2;
        quint8 dc = 3;
        quint8 dc800 = 0xFF; // none
        quint8 acLoadFrom = 2;   // sub-state whose relay puts the AC load on
        quint8 acLast = 3;
        quint8 dcLoadFrom = 2;
        quint8 dcLast = 3;       // where DC waits for the box's next command
        quint8 dcEnabled = 4;    // after the DC command (supply on / post charge)
        qint64 postChargeMs = 0; // > 0: the DC command ends the test, idle after this
    };
    struct Settings
    {
        double currentError = 0;   // drawn / set - 1
        qint32 selfTestErrCode = 0;
        float ambient = 25.0f;
    };

    static constexpr qint64 stepMs = 100;
    static constexpr qint64 selfTestMs = 1000;

    SimLoadBox(const Profile& profile, std::shared_ptr<I_Clock> clock);

    void setSettings(const Settings& settings) { settings_ = settings; }
    const Settings& settings() const { return settings_; }
    // Fault: the box leaves its working sub-state for idle with this code.
    void setDropToIdle(bool on, qint32 errCode = 0);
    // Fault: the self-test fails with this code (0: the settings' code).
    void setSelfTestFailure(qint32 code) { forcedSelfTestCode = code; }
    // The supply switched by the GFCI board is gone: the box starts again in idle.
    void powerLost();

    void gotoIdle();
    void startSelfTest();
    // A working mode at an operating point.
    void gotoMode(quint8 mode, float chargeVoltage, float current);
    // Adds what the box is short of to its set current.
    void trim(float shortfall);
    // The DC command of the model (supply on, or post charge).
    bool dcCommand();
    bool isAcMode() const { return mode_ == profile.ac; }
    bool isDcMode() const { return mode_ == profile.dc || mode_ == profile.dc800; }

    // Moves the box on to the present time.
    void advance();
    quint8 mode() const { return mode_; }
    quint8 subState() const { return subState_; }
    qint32 lastErrCode() const { return lastErr; }
    qint32 selfTestErrCode() const { return selfTestErr; }
    float setCurrent() const { return target; }
    float chargeVoltage() const { return voltage; }
    // What the box draws when the line feeds it, A.
    double acDraw() const;
    double dcDraw() const;
    quint64 ticks() const { return quint64(clock->nowMs() - startMs); }
    bool isWarm() const { return mode_ != profile.idle; }

private:
    void enter(quint8 mode);
    bool working() const;

    const Profile profile;
    std::shared_ptr<I_Clock> clock;
    const qint64 startMs;
    Settings settings_;
    quint8 mode_ = 0;
    quint8 subState_ = 0;
    qint64 enteredMs = 0;
    qint64 postChargeEndsMs = 0;
    float target = 0;
    float voltage = 0;
    qint32 lastErr = 0;
    qint32 selfTestErr = 0;
    bool drops = false;
    qint32 dropCode = 0;
    qint32 forcedSelfTestCode = 0;
};
