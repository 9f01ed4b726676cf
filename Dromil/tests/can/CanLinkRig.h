/*
 * Stands in for the charger's side of the bus in the link tests: the constructor lays out the GPIO
 * files, takes the bus from the simulated platform and installs that platform globally. A test
 * must therefore create the rig before its link and destroy it after, as the destructor takes the
 * platform away again.
 */
#pragma once

#include "Linux/drivers/linuxDrivers/PlatformFactory.h"
#include "Sim/SimPlatformFactory.h"
#include "helpers/ScratchRoot.h"

#include <QVector>

#include <memory>

// A scratch root with the GPIO lines the links switch, and the simulated
// platform's "can0" with a charger's bit rate on the wire.
class CanLinkRig
{
public:
    explicit CanLinkRig(qint32 chargerBitrate)
    {
        root.writeFile("/sys/class/gpio/export", "");
        // The value files start as "x", so a "0" or "1" read through pin() was written by the
        // link.
        for (int pin : {40, 118, 172, 176, 203}) {
            root.writeFile(QStringLiteral("/sys/class/gpio/gpio%1/direction").arg(pin), "in");
            root.writeFile(QStringLiteral("/sys/class/gpio/gpio%1/value").arg(pin), "x");
        }
        bus = platform->canBus(QStringLiteral("can0"));
        bus->setNodeBitrate(chargerBitrate);
        PlatformFactory::set(platform);
    }
    ~CanLinkRig() { PlatformFactory::set(nullptr); }
    // A copy's destructor would clear the global platform while the other rig still needed it.
    CanLinkRig(const CanLinkRig&) = delete;
    CanLinkRig& operator=(const CanLinkRig&) = delete;

    QByteArray pin(int number) const
    {
        return root.readFile(QStringLiteral("/sys/class/gpio/gpio%1/value").arg(number));
    }

    void inject(quint32 id, const QByteArray& data) const
    {
        CanFrame frame;
        frame.id = id;
        frame.length = static_cast<quint8>(data.size());
        std::copy(data.begin(), data.end(), frame.data.begin());
        bus->inject(frame);
    }

    // The frames of one identifier the instrument put on the wire.
    QVector<QByteArray> sent(quint32 id) const
    {
        QVector<QByteArray> frames;
        for (const CanFrame& frame : bus->log()) {
            // The length is passed explicitly because frames contain zero bytes, at which a plain
            // C string would end.
            if (frame.id == id)
                frames.append(QByteArray(reinterpret_cast<const char*>(frame.data.data()), frame.length));
        }
        return frames;
    }

    ScratchRoot root;
    std::shared_ptr<SimPlatformFactory> platform = std::make_shared<SimPlatformFactory>();
    std::shared_ptr<SimCanBusModel> bus;
};
