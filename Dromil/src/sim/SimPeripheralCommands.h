#pragma once

#include "Common/drivers/I_Clock.h"
#include "Sim/I_SimMcCommandSet.h"

#include <QByteArray>
#include <QMutex>

#include <memory>

// What the charger tester's four simulated peripherals share: their own
// commands exist in the main application only, a reset starts a valid main
// application as at power-on, and a board that keeps a block in its device
// data (a calibration, a product block) carries it at the start of the
// record's reserved area, byte 236, under the record's checksum. Each own
// command runs under the set's lock, on the board's clock.
class SimPeripheralCommands : public I_SimMcCommandSet
{
public:
    static constexpr int reservedOffset = 236;

    bool handles(quint8 cmd0) const final;
    SimMcAnswer execute(const BppFrame& request, SimMcBoardState& state) final;

protected:
    explicit SimPeripheralCommands(std::shared_ptr<I_Clock> clock);

    virtual bool handlesOwn(quint8 cmd0) const = 0;
    // Called only while the main application runs, under the lock.
    virtual SimMcAnswer executeOwn(const BppFrame& request) = 0;
    // The block kept in the device data; empty for none. Under the lock.
    virtual QByteArray reservedBlock() const { return QByteArray(); }

    static SimMcAnswer wrongLength(const BppFrame& request, int expected);
    // The body must be exactly `expected` bytes.
    static bool lengthIs(const BppFrame& request, int expected) { return request.body.size() == expected; }
    qint64 now() const { return clock->nowMs(); }

    mutable QMutex mutex;

private:
    SimMcAnswer deviceData(const SimMcBoardState& state) const;

    std::shared_ptr<I_Clock> clock;
};
