/*
 * Describes the scenario's JSON keys, pairing each with the field it fills and the choices or
 * range it accepts. members() lists the top level, socketMembers one entry of "sockets", and
 * perPhase an array with one number per element; fromFile passes the path to the base class's
 * reader. A new setting needs a field in the class and an entry in one of these lists.
 */
#include "sim/SimPazzikScenario.h"

#include "sim/SimPazzikFaults.h"
#include "sim/SimPazzikSystem.h"

namespace {
// Whatever is not set here keeps the Socket defaults, so the default meters differ in nothing but
// serial and error.
SimPazzikScenario::Socket meter(const char* serial, double errorPercent)
{
    SimPazzikScenario::Socket socket;
    socket.serial = QString::fromLatin1(serial);
    socket.errorPercent = errorPercent;
    return socket;
}

// The entries refer to the one socket passed in, so the list is made anew for each socket. kh and
// kt have M::positive as their lower bound, where the class and the test amps start at 0.
QVector<SimScenarioMember> socketMembers(SimPazzikScenario::Socket& s)
{
    using M = SimScenarioMember;
    return {M::text(QStringLiteral("content"), s.content,
                    {QStringLiteral("meter"), QStringLiteral("bypass"), QStringLiteral("empty")}),
            M::integer(QStringLiteral("form"), s.form, 1, 99),
            M::number(QStringLiteral("kh"), s.kh, M::positive, 1000),
            M::number(QStringLiteral("kt"), s.kt, M::positive, 1000),
            M::number(QStringLiteral("accuracyClass"), s.accuracyClass, 0, 10),
            M::number(QStringLiteral("testAmps"), s.testAmps, 0, 400),
            M::text(QStringLiteral("serial"), s.serial),
            M::number(QStringLiteral("errorPercent"), s.errorPercent, -50, 50),
            M::number(QStringLiteral("registerKWh"), s.registerKWh, 0, 1e9),
            M::integer(QStringLiteral("releasePresses"), s.releasePresses, 0, 1000000)};
}

// N comes from the field itself: three for volts, amps and lag, six for the amplifier settings,
// which run from Va to Ic. Changing an array's size in the class changes the number of elements
// here with it.
template<size_t N>
SimScenarioMember perPhase(const QString& key, std::array<double, N>& values, double min, double max)
{
    QVector<SimScenarioMember> elements;
    // Each element carries the array's own key and the same limits.
    for (double& value : values)
        elements.append(SimScenarioMember::number(key, value, min, max));
    return SimScenarioMember::array(key, elements, true);
}
}

// Three of the four possible sockets get an entry; the fourth has none unless a file lists it.
SimPazzikScenario::SimPazzikScenario()
    : sockets{meter("SIM-M1", 0.20), meter("SIM-M2", -0.10), meter("SIM-M3", 0.35)}
{
}

ErrorCodeString SimPazzikScenario::fromFile(const QString& path, SimPazzikScenario& scenario)
{
    return readFile(path, scenario);
}

const SimFaultCatalogue& SimPazzikScenario::faultCatalogue() const
{
    return SimPazzikFaults::catalogue();
}

QVector<SimScenarioMember> SimPazzikScenario::members()
{
    using M = SimScenarioMember;
    // A negative currentLagDegrees means the current leads. The amplifier limits are relative: a
    // gain error of -50 halves the output and 50 makes it half as much again. ipAddress takes its
    // entry from SimPazzikSystem, while the plain text keys such as usbDrive are given no list of
    // choices.
    return {M::text(QStringLiteral("model"), model,
                    {QStringLiteral("Ludran1"), QStringLiteral("Ludran2"), QStringLiteral("Ludran3"),
                     QStringLiteral("Ludran4")}),
            M::text(QStringLiteral("fpgaNameRevision"), fpgaNameRevision, {QStringLiteral("A"), QStringLiteral("P")}),
            M::number(QStringLiteral("lineFrequency"), lineFrequency, 45, 65),
            perPhase(QStringLiteral("volts"), volts, 0, 600),
            perPhase(QStringLiteral("amps"), amps, 0, 200),
            perPhase(QStringLiteral("currentLagDegrees"), currentLagDegrees, -180, 180),
            perPhase(QStringLiteral("amplifierGainErrorPercent"), amplifierGainErrorPercent, -50, 50),
            perPhase(QStringLiteral("amplifierPhaseErrorDegrees"), amplifierPhaseErrorDegrees, -30, 30),
            perPhase(QStringLiteral("amplifierNoisePercent"), amplifierNoisePercent, 0, 10),
            M::list<Socket>(QStringLiteral("sockets"), sockets, maxSockets, socketMembers),
            M::optionalNumber(QStringLiteral("amplifierDegC"), amplifierDegC, -55, 125),
            M::boolean(QStringLiteral("disconnectCapable"), disconnectCapable),
            M::boolean(QStringLiteral("plcCapable"), plcCapable),
            M::text(QStringLiteral("generatorUnitLine"), generatorUnitLine),
            M::text(QStringLiteral("generatorUnitOutput"), generatorUnitOutput),
            M::number(QStringLiteral("latitude"), latitude, -90, 90),
            M::number(QStringLiteral("longitude"), longitude, -180, 180),
            M::boolean(QStringLiteral("dhcp"), dhcp),
            SimPazzikSystem::addressMember(QStringLiteral("ipAddress"), ipAddress),
            M::text(QStringLiteral("usbDrive"), usbDrive)};
}
