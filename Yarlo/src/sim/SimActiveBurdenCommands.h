#pragma once

#include "Common/drivers/I_Clock.h"
#include "Common/drivers/SteadyClock.h"
#include "Projects/ActiveBurdenMainApp/ActiveBurdenStatus.h"
#include "Projects/ActiveBurdenMainApp/BurdenMeas.h"
#include "sim/SimConsoleBoardCommands.h"

#include <QMutex>

#include <memory>

// The active burden board's own commands on a simulated board. A target
// burden index selects a standard burden; in active mode the board adjusts
// its compensated burden towards the target while the console reports a
// burden current and no hold (settling from above, within tolerance once
// stable); the burden indexes 0, 12 and 13 leave it passive. Calibration
// tests run for a while in their own mode and leave limits for 256 steps.
// Thread-safe.
class SimActiveBurdenCommands : public SimConsoleBoardCommands
{
public:
    static constexpr quint32 maxResistorIndex = 262143;
    static constexpr qint64 calTestMs = 3000;
    // Adjusting time until the board reports itself stable.
    static constexpr qint64 settleMs = 1000;

    explicit SimActiveBurdenCommands(std::shared_ptr<I_Clock> clock = SteadyClock::shared());


    ActiveBurdenStatus status() const;
    BurdenMeas calResults() const;
    // The last comparator status the console sent, as the board decoded it.
    ActiveBurdenCompStatus comparatorStatus() const;
    void setAmbient(float degC);

    // The standard burden of an index: magnitude in ohms, angle in degrees.
    static Complex standardBurden(quint8 index);

protected:
    bool handlesOwn(quint8 cmd0) const override;
    SimMcAnswer executeOwn(const BppFrame& request, SimMcBoardState& state) override;

private:
    SimMcAnswer command(const BppFrame& request);
    void advance();
    void selectBurden(quint8 index);
    void finishCalTest();
    qint64 now() const;

    std::shared_ptr<I_Clock> clock;
    const qint64 startMs;
    mutable QMutex mutex;
    ActiveBurdenStatus board;
    BurdenMeas results;
    float ambient = 25.0f;
    qint64 lastMs = 0;
    qint64 adjustedMs = 0; // time spent adjusting towards the present target
    qint64 calEndsMs = 0;
};
