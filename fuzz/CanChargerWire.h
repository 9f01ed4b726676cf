#pragma once

#include "Common/drivers/RootPath.h"
#include "Linux/drivers/linuxDrivers/CAN.h"
#include "Linux/drivers/linuxDrivers/PlatformFactory.h"
#include "Sim/SimPlatformFactory.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QVector>

#include <cstddef>
#include <cstdint>
#include <memory>

// The CAN wire behind a charger link of the vehicle, for the CAN harnesses:
// a simulated platform whose "can0" the link enables under a scratch root
// (its transceiver's lines are files there), and the charger's frames put
// on the wire and taken by the link's own CAN chip as its read notifier
// would. Made once per process; the links' warnings are not shown, the
// fuzzer's output is its own.
class CanChargerWire
{
public:
    CanChargerWire()
    {
        static int argc = 1;
        static char name[] = "fuzz";
        static char* argv[] = {name, nullptr};
        static QCoreApplication application(argc, argv);
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
        RootPath::setRoot(root.path());
        PlatformFactory::set(platform);
        platform->canBus(QStringLiteral("can0"));
    }

    // Records: two bytes of identifier (the top bit of the first: an
    // extended frame), a length byte (at most 8 taken, as the kernel gives
    // no more), then that many data bytes.
    static QVector<CanFrame> framesOf(const uint8_t* data, size_t size)
    {
        QVector<CanFrame> frames;
        for (size_t at = 0; at + 3 <= size && frames.size() < 512;) {
            CanFrame frame;
            frame.id = quint32(data[at] & 0x7F) << 8 | data[at + 1];
            if (data[at] & 0x80)
                frame.id |= 0x80000000u;
            frame.length = quint8(qMin<size_t>(data[at + 2] % 9, size - at - 3));
            for (int i = 0; i < frame.length; ++i)
                frame.data[size_t(i)] = data[at + 3 + size_t(i)];
            frames.append(frame);
            at += 3 + frame.length;
        }
        return frames;
    }

    // The frame on the wire, read by the chip: true when the link heard it.
    bool deliver(CAN& chip, const CanFrame& frame)
    {
        platform->canBus(QStringLiteral("can0"))->inject(frame);
        int heard = 0;
        const auto connection = QObject::connect(&chip, &CAN::newCanRx, [&heard] { ++heard; });
        chip.readSocket();
        QObject::disconnect(connection);
        return heard == 1;
    }

    // The vehicle's own frames on the wire are not kept.
    void forgetSent() { platform->canBus(QStringLiteral("can0"))->clearLog(); }

private:
    QTemporaryDir root;
    std::shared_ptr<SimPlatformFactory> platform = std::make_shared<SimPlatformFactory>();
};
