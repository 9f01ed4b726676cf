/*
 * Keeps a pair of functions per device name, one that sets a fault and one that clears it, and
 * drives them from a scenario's plan. The helpers for I2C and SPI chips build such a pair around a
 * bus model: kinds listed in the bus's table become bus faults, other kinds go to the chip's own
 * function if it has one. apply() remembers the devices it touched and clears just those on its
 * next run, so a device must be added before a plan names it.
 */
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
    // Captures the bus pointer and the addresses by value, because the function is stored and runs
    // long after this call has returned.
    const Take take = [bus, addresses, own](const SimFaultSetting& setting) {
        if (!i2cKinds.contains(setting.kind)) {
            if (own)
                own(setting);
            return;
        }
        for (quint8 address : addresses)
            bus->setFault(address, i2cKinds.value(setting.kind), setting.narrowing);
    };
    // Clearing does not ask which kind was set: the bus faults and the chip's own are both reset.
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
    const Take take = [bus, chipSelect, own](const SimFaultSetting& setting) {
        if (spiKinds.contains(setting.kind))
            bus->setFault(chipSelect, spiKinds.value(setting.kind), setting.narrowing);
        else if (own)
            own(setting);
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
    // Clearing comes before any setting; the other way round it would wipe the new plan's fault on
    // a device both plans name.
    for (const QString& device : touched) {
        const Target target = targets.value(device);
        if (target.clear)
            target.clear();
    }
    touched.clear();
    for (const SimFaultSetting& setting : plan.faults()) {
        // An unknown device costs only its own fault; the rest of the plan is still applied.
        if (!targets.contains(setting.device)) {
            qWarning() << Q_FUNC_INFO << "No simulated device" << setting.device << "for the fault" << setting.name;
            continue;
        }
        targets.value(setting.device).take(setting);
        touched.insert(setting.device);
        qInfo().noquote() << "Simulated fault on:" << setting.name << "(" + setting.device + ", " + setting.kind + ")";
    }
}
