/*
 * Connects the fault names of a scenario to the simulated devices that act them out. The
 * catalogue, built on first use, says which kinds of fault each device name admits and gives
 * shorthands for common pairs of device and kind. The constructor registers the same device names
 * with the closures that switch a device's own faults on and off, and a plan then goes to those
 * targets. The two sides meet only through strings, so a device or kind added to one needs its
 * counterpart in the other.
 */
#include "sim/SimKevaruFaults.h"

#include "Sim/SimCompanionCoreFaults.h"
#include "drivers/CtBoardFpga.h"
#include "drivers/MBoardFpga.h"
#include "sim/SimKevaru.h"

#include <QHash>

namespace {
using Kinds = QVector<SimFaultCatalogue::Kind>;

// The position is the probe port: the constructor passes it to SimKevaru::probePlace().
const QStringList probeNames{QStringLiteral("probeA"), QStringLiteral("probeB"), QStringLiteral("probeC")};
// The position is both the index given to SimKevaru::adc() and the chip number on SPI bus 2, so
// adc1 is chip 1.
const QStringList adcNames{QStringLiteral("adc0"), QStringLiteral("adc1")};

// The keys must match the kinds listed for "gps" in buildCatalogue(): a kind missing here is
// looked up as the enum's zero value, without an error.
const QHash<QString, SimNmeaFault> gpsKinds{{QStringLiteral("silent"), SimNmeaFault::Silent},
                                            {QStringLiteral("hang"), SimNmeaFault::Hang},
                                            {QStringLiteral("badChecksum"), SimNmeaFault::BadChecksum},
                                            {QStringLiteral("noFix"), SimNmeaFault::NoFix}};

// Takes the list by value, so the shared chip kinds it is called with stay as they were for the
// next device.
Kinds withOwn(Kinds kinds, const SimFaultCatalogue::Kind& own)
{
    kinds.append(own);
    return kinds;
}

// Each row is a shorthand, the device and kind it stands for, and its description:
// "batteryMissing" is "noAck" on "battery".
const QVector<SimFaultCatalogue::NamedRow> namedFaults{
    {"stall", "companionCore", "stall", "records stop, the heartbeat goes on"},
    {"frozenHeartbeat", "companionCore", "frozenHeartbeat", "the heartbeat stops, records go on"},
    {"detectedError", "companionCore", "detectedError", "meDetectedError is set to 1"},
    {"slip", "companionCore", "slip", "one stray word between two records"},
    {"countGap", "companionCore", "countGap", "records are lost: the record count jumps"},
    {"wfgStall", "companionCore", "wfgStall", "the generator's read index stands still"},
    {"mainBoardFpgaNoAck", "mainBoardFpga", "noAck", "the main-board FPGA does not answer on I2C"},
    {"ctBoardFpgaNoAck", "ctBoardFpga", "noAck", "the CT-board FPGA does not answer on I2C"},
    {"batteryMissing", "battery", "noAck", "the smart battery does not answer on I2C"},
    {"batteryBusy", "battery", "busy", "the smart battery NAKs its next transaction"},
    {"burdenSensorFrozen", "sensorBurden", "frozen", "the burden temperature stays where it was"},
    {"probeAMemoryError", "probeA", "ioError", "the next read of probe A's memory fails"},
    {"adcUnpowered", "adc0", "unpowered", "converter 0 loses what is written to its registers"},
    {"adcVanished", "adc1", "vanished", "converter 1's SPI device is gone"},
    {"gpsNoFix", "gps", "noFix", "the GPS receiver reports no fix"},
    {"gpsBadChecksum", "gps", "badChecksum", "every NMEA sentence has a wrong checksum"},
    {"memoryUnavailable", "memory", "unavailable", "the physical memory cannot be opened"},
};

SimFaultCatalogue buildCatalogue()
{
    const Kinds i2c = SimFaultCatalogue::i2cChipKinds();
    // Goes with the battery's "busy", whose handler passes the setting's occurrences() on to the
    // device.
    const QStringList times{QStringLiteral("times")};
    SimFaultCatalogue c;
    c.addDevice(QStringLiteral("companionCore"), SimCompanionCoreFaults::kinds({{QStringLiteral("wfgStall"), {}},
                                                                                {QStringLiteral("detectedError"), {}}}));
    c.addDevice(QStringLiteral("mainBoardFpga"), i2c);
    c.addDevice(QStringLiteral("ctBoardFpga"), i2c);
    c.addDevice(QStringLiteral("battery"), withOwn(i2c, {QStringLiteral("busy"), times}));
    for (const QString& sensor : SimKevaruFaults::sensorNames)
        c.addDevice(sensor, withOwn(i2c, {QStringLiteral("frozen"), {}}));
    for (const QString& probe : probeNames)
        c.addDevice(probe, i2c);
    for (const QString& adc : adcNames)
        c.addDevice(adc, withOwn(SimFaultCatalogue::spiChipKinds(), {QStringLiteral("unpowered"), {}}));
    c.addDevice(QStringLiteral("gps"), {{QStringLiteral("silent"), {}},
                                        {QStringLiteral("hang"), {}},
                                        {QStringLiteral("badChecksum"), {}},
                                        {QStringLiteral("noFix"), {}}});
    c.addDevice(QStringLiteral("memory"), {{QStringLiteral("unavailable"), {}}});
    c.addNamed(namedFaults);
    return c;
}
}

// The constructor reads this with at() for each index below SimKevaru::numSensors, so it needs an
// entry for all seven.
const QStringList SimKevaruFaults::sensorNames{
    QStringLiteral("sensorCtA"),  QStringLiteral("sensorCtB"),  QStringLiteral("sensorCtC"), QStringLiteral("sensorBurden"),
    QStringLiteral("sensorAdc0"), QStringLiteral("sensorAdc1"), QStringLiteral("sensorGps")};

const SimFaultCatalogue& SimKevaruFaults::catalogue()
{
    // Built at the first call rather than at load, since it reads sensorNames and namedFaults,
    // which are themselves initialised at run time.
    static const SimFaultCatalogue faults = buildCatalogue();
    return faults;
}

// The unit's devices must exist already, since its accessors dereference their pointers. The
// closures keep raw pointers to them and to the unit, so the unit must outlive this object;
// SimKevaru declares it as its last member, which is destroyed first.
SimKevaruFaults::SimKevaruFaults(SimKevaru& unit)
{
    const auto platform = unit.simPlatform();
    targets.addI2cChip(QStringLiteral("mainBoardFpga"), platform->i2cBus(MBoardFpga::bus), {MBoardFpga::address});
    targets.addI2cChip(QStringLiteral("ctBoardFpga"), platform->i2cBus(CtBoardFpga::bus), {CtBoardFpga::address});
    SimSmartBattery* battery = &unit.battery();
    targets.addI2cChip(
        QStringLiteral("battery"), platform->i2cBus(1), {SimSmartBattery::kDefaultAddress},
        [battery](const SimFaultSetting& setting) { battery->setFault(SimSmbusFault::Busy, setting.narrowing.occurrences()); },
        [battery] { battery->setFault(SimSmbusFault::None); });
    for (int i = 0; i < SimKevaru::numSensors; ++i) {
        SimPct2075* sensor = &unit.sensor(i);
        const SimKevaru::I2cPlace place = SimKevaru::sensorPlace(i);
        // The handler ignores the setting because "frozen" is the only kind a sensor has beyond
        // those of any I2C chip.
        targets.addI2cChip(
            sensorNames.at(i), platform->i2cBus(place.bus), {place.address},
            [sensor](const SimFaultSetting&) { sensor->setFault(SimPct2075Fault::Frozen); },
            [sensor] { sensor->setFault(SimPct2075Fault::None); });
    }
    for (int port = 0; port < probeNames.size(); ++port) {
        const SimKevaru::I2cPlace place = SimKevaru::probePlace(port);
        // Both banks are named, so that a fault covers the whole memory. The cast is needed
        // because the sum is an int, which braces do not narrow to a byte.
        targets.addI2cChip(probeNames.at(port), platform->i2cBus(place.bus), {place.address, quint8(place.address + 1)});
    }
    for (int i = 0; i < adcNames.size(); ++i) {
        SimAd7768* adc = &unit.adc(i);
        targets.addSpiChip(
            adcNames.at(i), platform->spiBus(2), quint8(i),
            [adc](const SimFaultSetting&) { adc->setFault(SimAd7768Fault::Unpowered); },
            [adc] { adc->setFault(SimAd7768Fault::None); });
    }
    const auto memory = platform->physicalMemory();
    targets.add(
        QStringLiteral("memory"), [memory](const SimFaultSetting&) { memory->setUnavailable(true); },
        [memory] { memory->setUnavailable(false); });
    addCompanionCore(unit);
    addGps(unit);
}

void SimKevaruFaults::addCompanionCore(SimKevaru& unit)
{
    SimKevaruCompanionCore* core = &unit.companionCore();
    // The closure clears the generator's stall separately: faultFromName() sets "wfgStall" on the
    // player, while it hands the other names to the ring writer.
    SimCompanionCoreFaults::add(targets, QStringLiteral("companionCore"), core,
                                [core] { core->setFault(SimKevaruCompanionCore::WfgStall, false); });
}

void SimKevaruFaults::addGps(SimKevaru& unit)
{
    SimKevaru* owner = &unit;
    // Goes through the unit and not the receiver, which may not have been started yet; the unit
    // keeps the fault for it.
    targets.add(
        QStringLiteral("gps"), [owner](const SimFaultSetting& setting) { owner->setGpsFault(gpsKinds.value(setting.kind)); },
        [owner] { owner->setGpsFault(SimNmeaFault::None); });
}

void SimKevaruFaults::apply(const SimFaultPlan& plan)
{
    targets.apply(plan);
}
