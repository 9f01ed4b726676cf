#include "sim/SimTeslaCharger.h"

#include "Sim/SimCanBusModel.h"
#include "sim/SimChargerModel.h"

#include <QMutexLocker>

#include <cmath>

namespace {
constexpr quint32 kRequestId = 0x30C;
constexpr quint32 kStatusId = 0x31C;
constexpr quint32 kInfoId = 0x504;
constexpr quint32 kSerialId = 0x514;
constexpr quint32 kBillingId = 0x536;
constexpr quint64 kPilotReady = 0;
constexpr quint64 kPilotIdle = 1;

quint64 fitted(double value, int width)
{
    const double top = double((quint64(1) << width) - 1);
    return quint64(std::lround(qBound(0.0, value, top)));
}

QByteArray littleEndian(quint64 bits)
{
    QByteArray data(8, '\0');
    for (int i = 0; i < 8; ++i)
        data[i] = char((bits >> (8 * i)) & 0xFF);
    return data;
}

QByteArray multiplexed(quint8 multiplexer, const QByteArray& text, int offset)
{
    return char(multiplexer) + text.mid(offset, 7).leftJustified(7, '\0', true);
}
}

SimTeslaCharger::SimTeslaCharger(std::shared_ptr<SimCanBusModel> canBus, std::shared_ptr<SimChargerModel> chargerModel,
                                 const Wiring& links, qint32 periodMs, QObject* parent)
    : QObject(parent), bus(std::move(canBus)), model(std::move(chargerModel)), wiring(links), timer(this)
{
    bus->setWireListener([this](const CanFrame& frame) { heard(frame); });
    connect(&timer, &QTimer::timeout, this, &SimTeslaCharger::tick);
    timer.setTimerType(Qt::PreciseTimer);
    if (periodMs > 0)
        timer.start(periodMs);
}

SimTeslaCharger::~SimTeslaCharger()
{
    bus->setWireListener(nullptr);
}

void SimTeslaCharger::setSettings(const Settings& settings)
{
    QMutexLocker locker(&mutex);
    charger = settings;
}

SimTeslaCharger::Settings SimTeslaCharger::settings() const
{
    QMutexLocker locker(&mutex);
    return charger;
}

bool SimTeslaCharger::requested() const
{
    QMutexLocker locker(&mutex);
    return request;
}

void SimTeslaCharger::heard(const CanFrame& frame)
{
    if (frame.id != kRequestId || frame.length < 1)
        return;
    QMutexLocker locker(&mutex);
    request = frame.data[0] == 1;
}

double SimTeslaCharger::billingWh()
{
    const double registered = wiring.registeredKWh ? wiring.registeredKWh() : 0;
    // A new session bills from zero; the last session's figure stays after its stop.
    if (energised)
        lastBillingWh = (registered - sessionStartKWh) * 1000.0;
    return lastBillingWh;
}

void SimTeslaCharger::tick()
{
    QMutexLocker period(&ticking);
    const Settings now = settings();
    const bool relay = wiring.relayClosed && wiring.relayClosed();
    const bool asks = relay && requested();
    if (asks && !energised)
        sessionStartKWh = wiring.registeredKWh ? wiring.registeredKWh() : 0;
    if (asks != energised) {
        if (!asks)
            billingWh(); // the session's last figure, before the line drops
        energised = asks;
        model->setCanRequest(energised);
    }
    if (!relay || now.silent)
        return;

    const SimChargerModel::Settings line = model->settings();
    const quint64 status = fitted(line.offerAmps * 2, 8) | (now.reportsReady ? kPilotReady : kPilotIdle) << 8
                           | quint64(1) << 10 | fitted(line.lineVoltage, 9) << 16 | fitted(line.lineVoltage, 9) << 33
                           | fitted(now.groundResistance, 12) << 51;
    send(kStatusId, littleEndian(status));
    const bool first = (multiplexTurn++ % 2) == 0;
    send(kInfoId, first ? multiplexed(0x19, now.info, 0) : multiplexed(0x1A, now.info, 7));
    send(kSerialId, first ? multiplexed(0, now.serial, 0) : multiplexed(1, now.serial, 7));
    const quint64 tenths = fitted(billingWh() * 10, 24);
    send(kBillingId, littleEndian(tenths << 8));
}

void SimTeslaCharger::send(quint32 id, QByteArray data) const
{
    if (settings().shortFrames)
        data.chop(1);
    CanFrame frame;
    frame.id = id;
    frame.length = quint8(data.size());
    std::copy(data.begin(), data.end(), frame.data.begin());
    bus->inject(frame);
}
