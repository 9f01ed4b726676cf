/*
 * Plays the charger's side of a CAN dialogue in two halves that meet in the vehicle record. heard
 * only stores what the vehicle's frames ask for; tick, once a period, decides whether to deliver,
 * drives the output and then sends the limits and status frames. The status is built after the
 * output was driven, so it reflects that period's decision. mutex covers just the shared requests,
 * settings and decision, while ticking is held for the whole period.
 */
#include "sim/SimChademoCharger.h"

#include "Sim/SimCanBusModel.h"
#include "sim/SimChargerModel.h"
#include "sim/SimDcOutput.h"

#include <QMutexLocker>

#include <cmath>

namespace {
constexpr quint32 kVehicleTimesId = 0x101;
constexpr quint32 kVehicleRequestId = 0x102;
constexpr quint32 kLimitsId = 0x108;
constexpr quint32 kStatusId = 0x109;

void putWord(std::array<quint8, 8>& data, int index, quint16 value)
{
    data[index] = quint8(value & 0xFF);
    data[index + 1] = quint8(value >> 8);
}
}

SimChademoCharger::SimChademoCharger(std::shared_ptr<SimCanBusModel> canBus,
                                     std::shared_ptr<SimChargerModel> chargerModel,
                                     std::shared_ptr<SimDcOutput> dcOutput, std::function<bool()> permission,
                                     qint32 periodMs, QObject* parent)
    : QObject(parent), bus(std::move(canBus)), model(std::move(chargerModel)), output(std::move(dcOutput)),
      permitted(std::move(permission)), timer(this)
{
    bus->setWireListener([this](const CanFrame& frame) { heard(frame); });
    connect(&timer, &QTimer::timeout, this, &SimChademoCharger::tick);
    timer.setTimerType(Qt::PreciseTimer);
    // With a period of zero or less the timer stays stopped and the node advances only when tick
    // is called.
    if (periodMs > 0)
        timer.start(periodMs);
}

SimChademoCharger::~SimChademoCharger()
{
    // The listener captured a bare this, so it is taken back before the members that heard writes
    // to are destroyed.
    bus->setWireListener(nullptr);
    if (outputOn) {
        output->switchOff();
        model->setCanRequest(false);
    }
}

void SimChademoCharger::setSettings(const Settings& settings)
{
    QMutexLocker locker(&mutex);
    charger = settings;
}

bool SimChademoCharger::delivering() const
{
    QMutexLocker locker(&mutex);
    return isDelivering;
}

void SimChademoCharger::heard(const CanFrame& frame)
{
    QMutexLocker locker(&mutex);
    if (frame.id == kVehicleTimesId && frame.length >= 3) {
        vehicle.extendedMinutes = frame.data[2];
    } else if (frame.id == kVehicleRequestId && frame.length >= 6) {
        // Words are low byte first: 0x90 then 0x01 is 0x0190, 400 V.
        vehicle.targetVolts = quint16(frame.data[1] | frame.data[2] << 8);
        vehicle.requestAmps = frame.data[3];
        vehicle.chargingEnabled = frame.data[5] & 1;
    }
}

void SimChademoCharger::tick()
{
    QMutexLocker period(&ticking);
    const bool permission = permitted && permitted();
    Settings now;
    Vehicle asked;
    {
        QMutexLocker locker(&mutex);
        // neverStandsBy only prolongs a delivery: the previous true keeps itself, but the first
        // one still needs both permission and the vehicle's enable.
        isDelivering = (permission && vehicle.chargingEnabled) || (isDelivering && charger.neverStandsBy);
        now = charger;
        asked = vehicle;
    }
    // Works on the copies with mutex released, so heard and setSettings need not wait for the
    // output or the bus.
    drive(isDelivering, asked, now);
    // A silent charger sends no frames, yet its output has already followed the dialogue.
    if (now.silent)
        return;

    std::array<quint8, 8> limits{};
    putWord(limits, 1, now.availableVolts);
    limits[3] = now.availableAmps;
    putWord(limits, 4, asked.targetVolts);
    send(kLimitsId, limits);

    std::array<quint8, 8> status{};
    status[0] = now.protocolNumber;
    putWord(status, 1, quint16(std::lround(qBound(0.0, output->voltage(), 65535.0))));
    // Clamped to what one byte holds before the cast: 300 A is reported as 255.
    status[3] = quint8(std::lround(qBound(0.0, output->current(), 255.0)));
    // Bit 0 charging (current may flow), bit 2 connector locked while
    // permitted, bit 5 stop control while not charging.
    const bool charging = isDelivering && output->delivering();
    status[5] = quint8((charging ? 0x01 : 0) | (permission ? 0x04 : 0) | (charging ? 0 : 0x20));
    status[6] = 0xFF;
    status[7] = asked.extendedMinutes;
    send(kStatusId, status);
}

void SimChademoCharger::drive(bool deliver, const Vehicle& asked, const Settings& now)
{
    if (!deliver) {
        if (outputOn) {
            output->switchOff();
            model->setCanRequest(false);
            outputOn = false;
        }
        return;
    }
    // The asked voltage is remembered, not the limited one: 600 V asked with 500 available
    // regulates to 500, and the same request next period does not regulate again.
    if (!outputOn || asked.targetVolts != outputTargetVolts) {
        output->regulate(qMin<double>(asked.targetVolts, now.availableVolts));
        outputTargetVolts = asked.targetVolts;
    }
    // Set every period, unlike the voltage, so a new request or limit takes effect on the next
    // tick: 80 A asked with 50 available holds 50.
    output->holdCurrent(qMin(asked.requestAmps, now.availableAmps));
    if (!outputOn) {
        model->setCanRequest(true);
        outputOn = true;
    }
    // Its contactors closed, it lets current flow once its output has come
    // up to the voltage it regulates to, as a pre-charge would.
    if (!output->delivering() && output->atSetPoint())
        output->setDelivering(true);
}

void SimChademoCharger::send(quint32 id, const std::array<quint8, 8>& data) const
{
    CanFrame frame;
    frame.id = id;
    frame.length = 8;
    frame.data = data;
    bus->inject(frame);
}
