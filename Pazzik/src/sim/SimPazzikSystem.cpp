/*
 * Plays the system around the program: a wired network service, its interface addresses, a USB
 * drive and, on one model, a GPS receiver. The constructor puts the first scenario in place and
 * scripts the connmanctl command; start() then opens the GPS, and apply() brings in later
 * scenarios. Network changes arrive by two paths, from scenarios and from the program's own
 * connmanctl calls, and both end in the same setters of the shared SimPazzikConnman, whose mutex
 * keeps them apart.
 */
#include "sim/SimPazzikSystem.h"

#include "Common/structs/ErrorCodes.h"
#include "Sim/SimGpioLines.h"
#include "Sim/SimPlatformFactory.h"
#include "Sim/SimUnitTree.h"

#include <QDateTime>
#include <QHostAddress>
#include <QMutex>
#include <QMutexLocker>

// The middle part is eth0's hardware address in lower case without colons; keep it in step with
// the two places below that spell it out.
const QString SimPazzikSystem::connmanService = QStringLiteral("ethernet_00142d7a8b9c_cable");
const QString SimPazzikSystem::gpsPort = QStringLiteral("/dev/ttymxc3");

namespace {
// Dotted quad only: the parser also takes "10.20.30" for 10.20.0.30.
bool isIpv4Address(const QString& text)
{
    const QHostAddress address(text);
    return address.protocol() == QAbstractSocket::IPv4Protocol && address.toString() == text;
}
}

// The connection manager's side: shared with the command runner's handler,
// which runs on the caller's thread and may outlive the system.
class SimPazzikConnman
{
public:
    explicit SimPazzikConnman(SimPlatformFactory& platform) : platform(platform), tree(SimPazzikSystem::connmanService)
    {
        tree.build();
        platform.setNetworkInterfaces({{QStringLiteral("lo"), QStringLiteral("00:00:00:00:00:00")},
                                       {QStringLiteral("eth0"), QStringLiteral("00:14:2D:7A:8B:9C")}});
        // Loopback is described once here. The addressing of eth0 comes from setAddress(), which
        // the owner calls right after construction.
        I_PlatformFactory::InterfaceAddressing loopback;
        loopback.index = 1;
        loopback.addresses = {QHostAddress(QHostAddress::LocalHost)};
        platform.setInterfaceAddressing(QStringLiteral("lo"), loopback);
    }

    void setDhcp(bool dhcp)
    {
        QMutexLocker locker(&mutex);
        tree.setDhcp(dhcp);
    }

    // An empty or unreadable text leaves the interface without an address.
    void setAddress(const QString& text)
    {
        QMutexLocker locker(&mutex);
        I_PlatformFactory::InterfaceAddressing eth0;
        // The record is built afresh on each call, so an address from an earlier call does not
        // linger when the new text is refused.
        eth0.index = 2;
        eth0.hardwareAddress = QStringLiteral("00:14:2D:7A:8B:9C");
        if (isIpv4Address(text))
            eth0.addresses = {QHostAddress(text)};
        platform.setInterfaceAddressing(QStringLiteral("eth0"), eth0);
    }

    void applyUsbDrive(const QString& name)
    {
        QMutexLocker locker(&mutex);
        tree.applyUsbDrive(name);
    }

    // "config <service> --ipv4 dhcp" or "... manual <address> <netmask>";
    // DHCP keeps the address the unit holds, as its lease would.
    CommandResult run(const QStringList& arguments)
    {
        // The size test comes first so that at(1) to at(3) exist. Any other command is answered
        // with a default CommandResult and changes nothing.
        const bool config = arguments.size() >= 4 && arguments.at(0) == QLatin1String("config")
                            && arguments.at(2) == QLatin1String("--ipv4");
        if (!config)
            return CommandResult();
        if (arguments.at(1) != SimPazzikSystem::connmanService)
            return CommandResult{1, "Error " + arguments.at(1).toUtf8() + ": Not found\n"};
        if (arguments.at(3) == QLatin1String("dhcp")) {
            setDhcp(true);
            return CommandResult();
        }
        // A manual setting needs six arguments, and the size test guards at(4); the netmask must
        // be present but its value is not used. All checks come before the first change, so a
        // refused command leaves mode and address as they were.
        if (arguments.at(3) != QLatin1String("manual") || arguments.size() < 6 || !isIpv4Address(arguments.at(4)))
            return CommandResult{1, "Error: Invalid argument\n"};
        // run() holds no lock itself: each setter takes the mutex, which is not recursive, so
        // locking here as well would deadlock.
        setDhcp(false);
        setAddress(arguments.at(4));
        return CommandResult();
    }

private:
    QMutex mutex;
    SimPlatformFactory& platform;
    SimUnitTree tree;
};

SimPazzikSystem::SimPazzikSystem(SimPlatformFactory& platformToUse, const SimPazzikScenario& site)
    : platform(platformToUse), applied(site), connman(std::make_shared<SimPazzikConnman>(platformToUse))
{
    connman->setDhcp(site.dhcp);
    connman->setAddress(site.ipAddress);
    connman->applyUsbDrive(site.usbDrive);
    // The handler owns a share of the connman object, but the platform is held by reference and
    // must outlive them both.
    platform.simRunner().script(QStringLiteral("connmanctl"),
                                [shared = connman](const QStringList& arguments) { return shared->run(arguments); });
}

SimPazzikSystem::~SimPazzikSystem() = default;

ErrorCodeString SimPazzikSystem::start()
{
    // This reads the scenario applied last, so an apply() before start() decides the model and the
    // first fix. Once the feeder exists, further calls return success and do nothing.
    if (applied.model != QLatin1String("Ludran1") || gps)
        return ErrorCodeString();
    SimGpioLines::create({gpsEnableGpio});
    gps = std::make_unique<SimNmeaFeeder>(gpsPort, gpsEnableGpio);
    gps->setFix(QDateTime::currentDateTimeUtc(), applied.latitude, applied.longitude);
    return gps->start();
}

void SimPazzikSystem::apply(const SimPazzikScenario& site)
{
    // The comparison is with the previous scenario, not the live state: if both scenarios say DHCP
    // and the program has set a manual address in between, that address stays.
    if (site.dhcp != applied.dhcp)
        connman->setDhcp(site.dhcp);
    if (site.ipAddress != applied.ipAddress)
        connman->setAddress(site.ipAddress);
    connman->applyUsbDrive(site.usbDrive);
    if (gps)
        gps->setFix(QDateTime::currentDateTimeUtc(), site.latitude, site.longitude);
    applied = site;
}

SimScenarioMember SimPazzikSystem::addressMember(const QString& key, QString& field)
{
    SimScenarioMember member = SimScenarioMember::text(key, field);
    // The old reader is copied before member.read is replaced, because the new one calls it. A bad
    // address is refused before the old reader runs; empty text and values that are not strings go
    // on to it.
    const SimScenarioMember::Read readText = member.read;
    member.read = [readText](const QJsonValue& value, const QString& at) {
        if (value.isString() && !value.toString().isEmpty() && !isIpv4Address(value.toString()))
            return ErrorCodeString(ERR_BAD_DATA, at + QStringLiteral(": must be an IPv4 address"));
        return readText(value, at);
    };
    return member;
}
