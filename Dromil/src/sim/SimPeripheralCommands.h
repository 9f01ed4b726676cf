#pragma once

#include "Common/drivers/I_Clock.h"
#include "Sim/I_SimMcCommandSet.h"

#include <QByteArray>
#include "Sim/PriorityInheritingMutex.h"

#include <limits>
#include <memory>

// What the charger tester's four simulated peripherals share: their own
// commands exist in the main application only, a reset starts a valid main
// application as at power-on, its outputs released as at power-on too (a
// board that lost its link keeps them until then), and a board that keeps
// a block in its device data (a calibration, a product block) carries it at
// the start of the record's reserved area, byte 236, under the record's
// checksum. A board behind the GFCI board's supply answers nothing while the
// supply is off and for its boot time after it comes on. Each own command
// runs under the set's lock, on the board's clock.
class SimPeripheralCommands : public I_SimMcCommandSet
{
public:
    static constexpr int reservedOffset = 236;

    bool handles(quint8 cmd0) const final;
    SimMcAnswer execute(const BppFrame& request, SimMcBoardState& state) final;

    void setSupply(bool on);
    void setBootMs(qint64 ms);
    bool isAwake() const;

protected:
    explicit SimPeripheralCommands(std::shared_ptr<I_Clock> clock);

    virtual bool handlesOwn(quint8 cmd0) const = 0;
    // Called only while the main application runs, under the lock.
    virtual SimMcAnswer executeOwn(const BppFrame& request) = 0;
    // The block kept in the device data; empty for none. Under the lock.
    virtual QByteArray reservedBlock() const { return QByteArray(); }
    // Called under the lock when the board starts anew: on a reset (command
    // 6), and when its supply goes off (it boots once the supply returns).
    // What it drives goes back to its power-on state; its flash stays.
    virtual void restarted() {}

    static SimMcAnswer wrongLength(const BppFrame& request, int expected);
    // The body must be exactly `expected` bytes.
    static bool lengthIs(const BppFrame& request, int expected) { return request.body.size() == expected; }
    qint64 now() const { return clock->nowMs(); }

    // The companion core's simulator reads the load boxes' draws from its
    // real-time thread: a holder takes its priority.
    mutable PriorityInheritingMutex mutex;

private:
    SimMcAnswer deviceData(const SimMcBoardState& state) const;
    bool awakeLocked() const { return supplied && now() - suppliedSinceMs >= bootMs; }

    std::shared_ptr<I_Clock> clock;
    bool supplied = true;
    qint64 bootMs = 0;
    // Supplied since long before: the board has booted.
    qint64 suppliedSinceMs = std::numeric_limits<qint64>::min() / 2;
};
