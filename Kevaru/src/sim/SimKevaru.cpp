/*
 * Builds a simulated field tester from a scenario: a file tree, simulated chips on the platform's
 * buses, probe memories and a companion core. create loads the scenario and the constructor wires
 * up the parts; start then sets the companion core and the GPS feeder running. The scenario in
 * force is kept in current, and applyUnit pushes its unit and probe values into the parts. Later
 * changes come through setScenario, which replaces current and applies it again.
 */
#include "SimKevaru.h"

#include <QRegularExpression>

#include "Common/drivers/RootPath.h"
#include "Linux/drivers/deviceDrivers/RRC2020_SmartBattery.h"
#include "Linux/workers/MetCalibrationFile.h"
#include "Linux/workers/ProgramOptions.h"
#include "Sim/SimStartScenario.h"
#include "Sim/SimAd7768.h"
#include "Sim/SimNmeaFeeder.h"
#include "Sim/SimPwmChips.h"
#include "drivers/CtBoardFpga.h"
#include "drivers/MBoardFpga.h"
#include "sim/SimKevaruFaults.h"
#include "sim/SimKevaruPhysics.h"
#include "sim/SimKevaruSeed.h"
#include "workers/KevaruCore.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cmath>

// Power and display, FPGA resets, generator, converters, GPS enable.
const QList<int> SimKevaru::gpioLines{11, 56, 43, 44, 53, 91, 41, 130, 45, 46, 59, 87, 182, 139};
const QString SimKevaru::connmanService = QStringLiteral("ethernet_00142d4a1b2c_cable");

namespace {
constexpr quint8 probeBus = 2;
constexpr quint8 firstProbeAddress = 0x50;
constexpr int gpsEnableGpio = 139;

// ct A, ct B, ct C, burden, adc0, adc1, gps
constexpr SimKevaru::I2cPlace sensorPlaces[SimKevaru::numSensors] = {{3, 0x48}, {3, 0x4C}, {3, 0x4A}, {3, 0x4B},
                                                                     {2, 0x4C}, {2, 0x4A}, {2, 0x48}};
}

// The order matters: the companion core is given both boards, applyUnit needs the sensors, battery
// and probe memories, and the fault object works on the finished unit.
SimKevaru::SimKevaru(std::shared_ptr<SimPlatformFactory> platformToUse, const SimKevaruScenario& scenario,
                     std::shared_ptr<I_Clock> clockToUse)
    : platform(std::move(platformToUse)), clock(std::move(clockToUse)), current(scenario), tree(connmanService)
{
    buildTree();
    // Commands are recorded, never run on the host; the list is kept for
    // tools outside the program.
    platform->simRunner().setCallFile(RootPath::resolve(QStringLiteral("/sim/commands.jsonl")));
    mb = std::make_shared<SimBoardFpga>(Version(1, 2, 2, 'r'), "ZVMB", clock);
    ct = std::make_shared<SimBoardFpga>(Version(1, 1, 0, 'r'), "ZVCT", clock);
    platform->i2cBus(MBoardFpga::bus)->addDevice(MBoardFpga::address, mb);
    platform->i2cBus(CtBoardFpga::bus)->addDevice(CtBoardFpga::address, ct);
    for (size_t i = 0; i < adcs.size(); ++i) {
        adcs[i] = std::make_shared<SimAd7768>();
        platform->spiBus(2)->addDevice(quint8(i), adcs[i]);
    }
    for (size_t i = 0; i < sensors.size(); ++i) {
        sensors[i] = std::make_shared<SimPct2075>();
        platform->i2cBus(sensorPlaces[i].bus)->addDevice(sensorPlaces[i].address, sensors[i]);
    }
    // Not put on its bus here: applyUnit adds or removes it as the scenario says.
    smartBattery = std::make_shared<SimSmartBattery>();
    // Every port gets a memory and an image file of its own, such as probe0.bin for port 0, but
    // the memory joins the bus only when plugProbe puts it there.
    for (size_t port = 0; port < probes.size(); ++port) {
        probes[port] = std::make_unique<SimProbeMemory>(clock);
        probes[port]->setImageFile(RootPath::resolve(QStringLiteral("/sim/probe%1.bin").arg(port)));
    }
    m4 = std::make_unique<SimKevaruCompanionCore>(platform->physicalMemory(), platform->companionCore(), mb, ct,
                                                  scenario);
    applyUnit();
    faults = std::make_unique<SimKevaruFaults>(*this);
    faults->apply(current.faults);
}

SimKevaru::~SimKevaru()
{
    // Stopped first, while the boards and the platform it was given still exist.
    m4->stop();
}

// Gives nullptr when no scenario could be had. The load function turns fromFile's error parameter
// into the return value that simStartScenario expects.
std::unique_ptr<SimKevaru> SimKevaru::create(std::shared_ptr<SimPlatformFactory> platform,
                                             const ProgramOptions& options, ErrorCodeString* error)
{
    const auto load = [](const QString& path, SimKevaruScenario& site) {
        ErrorCodeString error;
        site = SimKevaruScenario::fromFile(path, &error);
        return error;
    };
    const std::optional<SimKevaruScenario> site =
        simStartScenario<SimKevaruScenario>(options, load, &SimKevaruSeed::seed, error);
    if (!site)
        return nullptr;
    return std::make_unique<SimKevaru>(std::move(platform), *site);
}

ErrorCodeString SimKevaru::start()
{
    m4->startRealTime();
    // A receiver that fails to start is logged and start still succeeds, so the rest of the unit
    // runs without GPS.
    const ErrorCodeString receiver = startGps();
    if (receiver.errorCode != ERR_NONE)
        qWarning().noquote() << "Simulated GPS receiver:" << receiver.toString();
    return ErrorCodeString();
}

ErrorCodeString SimKevaru::reloadScenario(const QString& path, bool* changed)
{
    *changed = false;
    ErrorCodeString error;
    // Read into a local first, so a file with an error leaves the running unit as it was.
    const SimKevaruScenario site = SimKevaruScenario::fromFile(path, &error);
    if (error.errorCode != ERR_NONE)
        return error;
    // Compared as JSON, so a file that differs only in layout applies nothing and leaves changed
    // false.
    if (site.toJson() == current.toJson())
        return ErrorCodeString();
    setScenario(site);
    *changed = true;
    return ErrorCodeString();
}

// Links the program's core to the companion core, so that simulated channels requested there reach
// it. Any other kind of worker is ignored. The connection holds a bare pointer to an object owned
// here, so the core must not emit the signal once this unit is destroyed.
void SimKevaru::attachCore(ThreadedWorker* core)
{
    auto* kevaruCore = qobject_cast<KevaruCore*>(core);
    if (!kevaruCore)
        return;
    // Called on the JSON thread: the companion core takes it under its lock.
    SimKevaruCompanionCore* companion = m4.get();
    QObject::connect(kevaruCore, &KevaruCore::simChannelRequested, kevaruCore,
                     [companion](quint8 chan, double phase, const MetHarmonics& harms, qint32 noise) {
                         companion->setSimChannel(chan, phase, harms, noise);
                     },
                     Qt::DirectConnection);
}

// Files are written only where missing, so a root used before keeps its contents.
void SimKevaru::buildTree()
{
    SimUnitTree::writeIfMissing(QStringLiteral("/sys/class/gpio/export"), QByteArray());
    for (int line : gpioLines) {
        const QString folder = QStringLiteral("/sys/class/gpio/gpio%1/").arg(line);
        SimUnitTree::writeIfMissing(folder + QStringLiteral("direction"), "in\n");
        SimUnitTree::writeIfMissing(folder + QStringLiteral("value"), "0\n");
        SimUnitTree::writeIfMissing(folder + QStringLiteral("edge"), "none\n");
    }
    // The display's backlight: PWM chip 0, its channel exported.
    SimPwmChips::create({0});
    tree.build();
    // The unit's own factory calibration, as it leaves production.
    const QString calibration = RootPath::resolve(QStringLiteral("/home/root//Kevaru//MET_Calibration.json"));
    // An existing calibration is kept, so changes the program saved survive the next start.
    if (!QFileInfo::exists(calibration)) {
        QDir().mkpath(QFileInfo(calibration).absolutePath());
        MetCalibrationFile::save(calibration, SimKevaruPhysics::unitCalibration());
    }
}

// Pushes current into the parts. It runs at construction and again for each new scenario, so it
// has to undo as well as set: an absent battery or probe is taken off its bus.
void SimKevaru::applyUnit()
{
    const SimKevaruScenario::Unit& unit = current.unit;
    // In the order of sensorPlaces, as both are indexed by the same sensor number.
    const double temps[] = {unit.ctDegC[0], unit.ctDegC[1], unit.ctDegC[2], unit.burdenDegC,
                            unit.adc0DegC,  unit.adc1DegC,  unit.gpsDegC};
    for (size_t i = 0; i < sensors.size(); ++i)
        sensors[i]->setTemperature(temps[i]);
    tree.setModuleTemperature(unit.somDegC);
    tree.setLightSensorRaw(unit.lightSensorRaw);

    const quint16 full = smartBattery->word(RRC2020_SmartBattery::SBS_FULL_CHARGE_CAPACITY);
    // The charge is a share of the battery's own full capacity: a full value of 6000 at 45.5 %
    // gives 2730. Percentages outside 0 to 100 are clamped, so 130 gives 6000.
    smartBattery->setWord(RRC2020_SmartBattery::SBS_REMAINING_CAPACITY,
                          quint16(std::lround(full * qBound(0.0, unit.batteryPercent, 100.0) / 100)));
    // Clamped before the cast, because a double outside the range of qint16 has no defined
    // conversion. 40000 becomes 32767.
    smartBattery->setCurrent(qint16(qBound(-32768.0, unit.batteryMilliamps, 32767.0)));
    if (unit.batteryPresent)
        platform->i2cBus(1)->addDevice(SimSmartBattery::kDefaultAddress, smartBattery);
    else
        platform->i2cBus(1)->removeDevice(SimSmartBattery::kDefaultAddress);

    setDhcp(unit.dhcp);
    platform->setNetworkInterfaces({{QStringLiteral("lo"), QStringLiteral("00:00:00:00:00:00")},
                                    {QStringLiteral("eth0"), unit.macAddress}});
    for (int port = 0; port < 3; ++port) {
        const SimKevaruScenario::Probe& probe = current.probes[size_t(port)];
        // A present probe gets its record set again on every call, even when the scenario changed
        // something else.
        if (probe.present)
            plugProbe(port, SimKevaruPhysics::probeRecord(probe));
        else
            unplugProbe(port);
    }
    // No feeder exists until startGps makes it, and startGps sets the position itself.
    if (gps)
        gps->setFix(QDateTime::currentDateTimeUtc(), unit.latitude, unit.longitude);
    tree.applyUsbDrive(unit.usbDrive);
}

// The index is not checked: it must be from 0 to numSensors - 1.
SimKevaru::I2cPlace SimKevaru::sensorPlace(int index)
{
    return sensorPlaces[index];
}

// A probe takes two addresses, one for each bank: port 0 has 0x50 and 0x51, port 1 has 0x52 and
// 0x53, port 2 has 0x54 and 0x55. This gives the first; plugProbe and unplugProbe use the same
// sum.
SimKevaru::I2cPlace SimKevaru::probePlace(int port)
{
    return {probeBus, quint8(firstProbeAddress + 2 * port)};
}

void SimKevaru::setScenario(const SimKevaruScenario& scenario)
{
    // Worked out before current is overwritten, as afterwards both sides would be equal. Unchanged
    // faults are not applied again.
    const bool faultsChanged = scenario.faults != current.faults;
    current = scenario;
    m4->setScenario(scenario);
    applyUnit();
    if (faultsChanged)
        faults->apply(current.faults);
}

void SimKevaru::plugProbe(int port, const ProbeCalStruct_1_1_1& record)
{
    SimProbeMemory& memory = *probes[size_t(port)];
    // The record is in place before the banks join the bus, so the program cannot read a newly
    // plugged probe with its old contents.
    memory.setRecord(record);
    const quint8 address = quint8(firstProbeAddress + 2 * port);
    platform->i2cBus(probeBus)->addDevice(address, memory.bank(0));
    platform->i2cBus(probeBus)->addDevice(quint8(address + 1), memory.bank(1));
}

void SimKevaru::unplugProbe(int port)
{
    const quint8 address = quint8(firstProbeAddress + 2 * port);
    platform->i2cBus(probeBus)->removeDevice(address);
    platform->i2cBus(probeBus)->removeDevice(quint8(address + 1));
}

void SimKevaru::plugUsbDrive(const QString& name)
{
    tree.plugUsbDrive(name);
}

void SimKevaru::removeUsbNode(const QString& name)
{
    tree.removeUsbNode(name);
}

void SimKevaru::setDhcp(bool dhcp)
{
    tree.setDhcp(dhcp);
}

void SimKevaru::setGpsFault(SimNmeaFault fault)
{
    // Remembered even without a feeder, so that a fault set before start takes effect when
    // startGps creates it.
    gpsFault = fault;
    if (gps)
        gps->setFault(fault);
}

ErrorCodeString SimKevaru::startGps()
{
    // The feeder is made once and used again by later calls. Its fault and position are set before
    // it starts, so its first output already has them.
    if (!gps) {
        gps = std::make_unique<SimNmeaFeeder>(QStringLiteral("/dev/ttymxc3"), gpsEnableGpio);
        gps->setFault(gpsFault);
    }
    gps->setFix(QDateTime::currentDateTimeUtc(), current.unit.latitude, current.unit.longitude);
    return gps->start();
}
