/*
 * Defines the table of services and finds a service by name. Row functions build their constants
 * on first call; two vectors group the rows into ordinary and series-parallel ones, and the public
 * name lists and maps are derived from those groups. The universal service is in neither group and
 * is handled apart, by its name. The predicates compare names, so a service's kind follows from
 * the group its row is listed in. The groups must stay above the lists and maps made from them,
 * since they are built in that order.
 */
#include "Service.h"

#include "Common/structs/staticStructs/StaticTable.h"

namespace {
// Load-point codes a waveform setup may use with a service. Built on call, not
// at file scope, because rows may be built during other units' static setup.
QStringList codes9()
{
    return {"CL", "FL", "LL", "PF", "PFL", "RFL", "RLL", "ADV", "CR"};
}
// The code list goes with the currents in use: rows with IA alone take codes9(), rows with IA and
// IC take this one, which adds the A and C codes, and rows with all three currents take codes21().
QStringList codes17()
{
    return codes9() + QStringList{"AFL", "ALL", "APF", "APFL", "CFL", "CLL", "CPF", "CPFL"};
}
QStringList codes21()
{
    return codes9()
        + QStringList{"AFL", "ALL", "APF", "APFL", "BFL", "BLL", "BPF", "BPFL", "CFL", "CLL", "CPF", "CPFL"};
}
// The codes9() list without ADV.
QStringList codesUniversal()
{
    return {"CL", "FL", "LL", "PF", "PFL", "RFL", "RLL", "CR"};
}

// Constant-initialised: safe to read before this unit's static setup has run.
constexpr char universalName[] = "Universal";
}

// clang-format off
// Channels VA, VB, VC, IA, IB, IC as {rms, phase in degrees}: volts for a voltage,
// -1 (one test amp) for a current in use, {0, 0} for a channel the service does not use.
//                  row function                    name                      VA        VB          VC          IA          IB          IC
STATIC_ROW(Service, service_2_Wire_1Ph,            "2-Wire, 1 Ph",           {{120, 0}, {0, 0},     {0, 0},     {-1, 0},    {0, 0},     {0, 0}},     codes9())
STATIC_ROW(Service, service_3_Wire_1Ph,            "3-Wire, 1 Ph",           {{120, 0}, {0, 0},     {120, 180}, {-1, 0},    {0, 0},     {-1, 180}},  codes17())
STATIC_ROW(Service, service_3_Wire_DeltaCG,        "3-Wire, Delta CG",       {{240, 0}, {0, 0},     {240, 300}, {-1, 30},   {0, 0},     {-1, 270}},  codes17())
STATIC_ROW(Service, service_3_Wire_Network,        "3-Wire, Network",        {{120, 0}, {0, 0},     {120, 240}, {-1, 0},    {0, 0},     {-1, 240}},  codes17())
STATIC_ROW(Service, service_4_Wire_Wye_2V2I,       "4-Wire, Wye (2V2I)",     {{120, 0}, {0, 0},     {120, 240}, {-1, 330},  {0, 0},     {-1, 270}},  codes17())
STATIC_ROW(Service, service_4_Wire_Wye_2V3I,       "4-Wire, Wye (2V3I)",     {{120, 0}, {0, 0},     {120, 240}, {-1, 0},    {-1, 120},  {-1, 240}},  codes21())
STATIC_ROW(Service, service_4_Wire_Wye,            "4-Wire, Wye",            {{120, 0}, {120, 120}, {120, 240}, {-1, 0},    {-1, 120},  {-1, 240}},  codes21())
STATIC_ROW(Service, service_4_Wire_Delta_3V2I,     "4-Wire, Delta (3V2I)",   {{120, 0}, {120, 180}, {208, 270}, {-1, 30},   {0, 0},     {-1, 270}},  codes17())
STATIC_ROW(Service, service_4_Wire_Delta,          "4-Wire, Delta",          {{120, 0}, {120, 180}, {208, 270}, {-1, 30},   {-1, 150},  {-1, 270}},  codes21())
STATIC_ROW(Service, service_SP_2_Wire_1Ph,         "SP 2-Wire, 1 Ph",        {{120, 0}, {0, 0},     {0, 0},     {-1, 0},    {0, 0},     {0, 0}},     codes9())
STATIC_ROW(Service, service_SP_3_Wire_Residential, "SP 3-Wire, Residential", {{240, 0}, {0, 0},     {0, 0},     {-1, 0},    {0, 0},     {-1, 180}},  codes17())
STATIC_ROW(Service, service_SP_3_Wire_Network,     "SP 3-Wire, Network",     {{120, 0}, {0, 0},     {120, 0},   {-1, 0},    {0, 0},     {-1, 0}},    codes17())
STATIC_ROW(Service, service_SP_4_Wire_Wye_2V3I,    "SP 4-Wire, Wye (2V3I)",  {{120, 0}, {0, 0},     {120, 0},   {-1, 0},    {-1, 180},  {-1, 0}},    codes21())
STATIC_ROW(Service, service_SP_4_Wire_Wye,         "SP 4-Wire, Wye",         {{120, 0}, {120, 0},   {120, 0},   {-1, 0},    {-1, 0},    {-1, 0}},    codes21())
STATIC_ROW(Service, service_SP_4_Wire_Delta,       "SP 4-Wire, Delta",       {{240, 0}, {0, 0},     {240, 0},   {-1, 0},    {-1, 180},  {-1, 0}},    codes21())
STATIC_ROW(Service, service_Univeral,              universalName,            {},                                                                    codesUniversal())
// clang-format on

namespace {
// Membership here is what makes is3Phase() true, and the order becomes the order of
// all3PhaseServiceNames.
const QVector<Service> ordinaryServices = {
    Service::service_2_Wire_1Ph(),      Service::service_3_Wire_1Ph(),     Service::service_3_Wire_DeltaCG(),
    Service::service_3_Wire_Network(),  Service::service_4_Wire_Wye_2V2I(), Service::service_4_Wire_Wye_2V3I(),
    Service::service_4_Wire_Wye(),      Service::service_4_Wire_Delta_3V2I(), Service::service_4_Wire_Delta(),
};
const QVector<Service> seriesParallelServices = {
    Service::service_SP_2_Wire_1Ph(),      Service::service_SP_3_Wire_Residential(),
    Service::service_SP_3_Wire_Network(),  Service::service_SP_4_Wire_Wye_2V3I(),
    Service::service_SP_4_Wire_Wye(),      Service::service_SP_4_Wire_Delta(),
};
}

const QStringList Service::all3PhaseServiceNames =
    StaticTable::keysOf<QStringList>(ordinaryServices, &Service::serviceName);
// Sorted by name, unlike the list above, and holding copies of the rows.
const QMap<QString, Service> Service::all3PhaseServicesMap =
    StaticTable::mapOf(ordinaryServices, &Service::serviceName);
const QStringList Service::allSpServiceNames =
    StaticTable::keysOf<QStringList>(seriesParallelServices, &Service::serviceName);
const QMap<QString, Service> Service::allSpServicesMap =
    StaticTable::mapOf(seriesParallelServices, &Service::serviceName);
const QStringList Service::oldServiceNames = {
    "Single 240V", "SP 240V A CR", "SP 120 A BR C", "SP 240 A BR C", "SP 120 A B C", "SP 120 A C",
};

Service::Service(const QString& name, const QVector<ServiceChan>& chans, const QStringList& wfgSetupNames)
    : m_serviceName(name), m_wfgSetupNames(wfgSetupNames)
{
    // The universal row passes an empty list, so it returns below with its name and codes set and
    // no channel in use. Channels beyond the sixth are ignored.
    const int count = int(m_chan.size());
    if (chans.size() < count)
        return;
    for (int i = 0; i < count; ++i)
        m_chan[i] = chans.at(i);
}

Service::Service(const QString& name)
{
    // The two groups share no name, so the order of the tests does not change the result. The
    // universal row is in neither map and needs its own test; with no match the members keep their
    // empty defaults.
    if (all3PhaseServicesMap.contains(name))
        *this = all3PhaseServicesMap.value(name);
    else if (allSpServicesMap.contains(name))
        *this = allSpServicesMap.value(name);
    else if (name == service_Univeral().serviceName())
        *this = service_Univeral();
}

ServiceChan Service::chan(int index) const
{
    // For "3-Wire, Delta CG", index 3 gives IA as {-1, 30} and index 4 the unused {0, 0}; index 6
    // is caught here and also gives {0, 0}.
    if (index < 0 || index >= int(m_chan.size()))
        return ServiceChan();
    return m_chan[index];
}

bool Service::isUniversal() const
{
    // Compared with the constant, not looked up in a list, so it does not depend on this unit's
    // lists being built.
    return m_serviceName == universalName;
}

bool Service::is3Phase() const
{
    // Universal counts as both kinds, so a true result here does not rule out isSeriesParallel().
    // An empty service is neither.
    return isUniversal() || all3PhaseServiceNames.contains(m_serviceName);
}

bool Service::isSeriesParallel() const
{
    return isUniversal() || allSpServiceNames.contains(m_serviceName);
}

bool Service::operator==(const Service& other) const
{
    // The order of the setup codes counts as well, since string lists compare element by element.
    return m_serviceName == other.m_serviceName && m_chan == other.m_chan
        && m_wfgSetupNames == other.m_wfgSetupNames;
}
