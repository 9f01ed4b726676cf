#include "SimFaultTargets.h"

#include "Sim/SimI2cBusModel.h"
#include "Sim/SimSpiBusModel.h"

#include <QDebug>

namespace {
const QHash<QString, SimI2cFault> i2cKinds{{QStringLiteral("noAck"), SimI2cFault::NoAck},
                                           {QStringLiteral("nakOnWrite"), SimI2cFault::NakOnWrite},
                                           {QStringLiteral("ioError"), SimI2cFault::IoErrorOnce}};
const QHash<QString, SimSpiFault> spiKinds{{QStringLiteral("ioError"), SimSpiFault::IoErrorOnce},
                                           {QStringLiteral("vanished"), SimSpiFault::Vanished}};
}

void SimFaultTargets::add(const QString& device, Take take, Clear clear)
{
    targets.insert(device, {std::move(take), std::move(clear)});
}

void SimFaultTargets::addI2cChip(const QString& device, std::shared_ptr<SimI2cBusModel> bus,
                                 const QVector<quint8>& addresses, Take own, Clear clearOwn)
{
    const Take take = [bus, addresses, own](const SimFaultSpec& spec) {
        if (!i2cKinds.contains(spec.kind)) {
            if (own)
                own(spec);
            return;
        }
        for (quint8 address : addresses)
            bus->setFault(address, i2cKinds.value(spec.kind), spec.narrowing);
    };
    const Clear clear = [bus, addresses, clearOwn] {
        for (quint8 address : addresses)
            bus->setFault(address, SimI2cFault::None);
        if (clearOwn)
            clearOwn();
    };
    add(device, take, clear);
}

void SimFaultTargets::addSpiChip(const QString& device, std::shared_ptr<SimSpiBusModel> bus, quint8 chipSelect,
                                 Take own, Clear clearOwn)
{
    const Take take = [bus, chipSelect, own](const SimFaultSpec& spec) {
        if (spiKinds.contains(spec.kind))
            bus->setFault(chipSelect, spiKinds.value(spec.kind), spec.narrowing);
        else if (own)
            own(spec);
    };
    const Clear clear = [bus, chipSelect, clearOwn] {
        bus->setFault(chipSelect, SimSpiFault::None);
        if (clearOwn)
            clearOwn();
    };
    add(device, take, clear);
}

void SimFaultTargets::apply(const SimFaultPlan& plan)
{
    for (const QString& device : touched) {
        const Target target = targets.value(device);
        if (target.clear)
            target.clear();
    }
    touched.clear();
    for (const SimFaultSpec& spec : plan.faults()) {
        if (!targets.contains(spec.device)) {
            qWarning() << Q_FUNC_INFO << "No simulated device" << spec.device << "for the fault" << spec.name;
            continue;
        }
        targets.value(spec.device).take(spec);
        touched.insert(spec.device);
        qInfo().noquote() << "Simulated fault on:" << spec.name << "(" + spec.device + ", " + spec.kind + ")";
    }
}
