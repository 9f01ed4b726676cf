#include "MeterFormInfo.h"

#include "Common/structs/ErrorCodes.h"
#include "Common/structs/staticStructs/StaticTable.h"

#include <array>
#include <cstdlib>

namespace {
constexpr bool SC = true; // self-contained
constexpr bool TR = false; // transformer rated
using StaticTable::no;
using StaticTable::yes;

// An element measuring voltage v1 - v2 against current i1 - i2 (NA: no second
// channel), its powers scaled by f.
MetPowerPair on(int v1, int v2, int i1, int i2, double f = 1)
{
    return MetPowerPair(true, v1, v2, i1, i2, f);
}
MetPowerPair on(int v1, int i1)
{
    return on(v1, NA, i1, NA);
}
// An element the form lacks. Its factor is 0, not the default 1, so nothing
// it might be made to measure counts.
MetPowerPair off()
{
    return MetPowerPair(false, NA, NA, NA, NA, 0);
}
MetPowerPairsSet pairs(const MetPowerPair& pair0, const MetPowerPair& pair1, const MetPowerPair& pair2)
{
    return MetPowerPairsSet(std::array<MetPowerPair, 3>{pair0, pair1, pair2});
}

// Short names for the service rows, so that each form fits on one line.
const Service& sp2Wire1Ph() { return Service::service_SP_2_Wire_1Ph(); }
const Service& spResidential() { return Service::service_SP_3_Wire_Residential(); }
const Service& spNetwork() { return Service::service_SP_3_Wire_Network(); }
const Service& spWye2V3I() { return Service::service_SP_4_Wire_Wye_2V3I(); }
const Service& spWye() { return Service::service_SP_4_Wire_Wye(); }
const Service& spDelta() { return Service::service_SP_4_Wire_Delta(); }
const Service& twoWire1Ph() { return Service::service_2_Wire_1Ph(); }
const Service& threeWire1Ph() { return Service::service_3_Wire_1Ph(); }
const Service& wye2V3I() { return Service::service_4_Wire_Wye_2V3I(); }
const Service& wye() { return Service::service_4_Wire_Wye(); }
const Service& delta() { return Service::service_4_Wire_Delta(); }

// The services of the two-element forms; the number is how many there are.
QVector<Service> set3()
{
    return {threeWire1Ph(), Service::service_3_Wire_DeltaCG(), Service::service_3_Wire_Network()};
}
QVector<Service> set4()
{
    return set3() << Service::service_4_Wire_Wye_2V2I();
}
QVector<Service> set5()
{
    return set4() << Service::service_4_Wire_Delta_3V2I();
}
}

// clang-format off
// Elements as on(voltage, current) or on(v1, v2, i1, i2[, factor]), the second channel subtracted.
//                        row      form kind volts class Kh    aux  view pair 0                         pair 1      pair 2               series-parallel  services
STATIC_ROW(MeterFormInfo, form166, 166, TR,  120,  20,   1.2,  yes, no,  pairs(on(VA, IA),              off(),      on(VC, IC)),         spNetwork(),     set3())
STATIC_ROW(MeterFormInfo, form145, 145, TR,  120,  20,   1.2,  yes, yes, pairs(on(VA, VB, IA, NA),      off(),      on(VC, IC)),         spNetwork(),     set5())
STATIC_ROW(MeterFormInfo, form136, 136, TR,  120,  20,   1.8,  yes, no,  pairs(on(VA, NA, IA, IB),      off(),      on(VC, NA, IC, IB)), spWye2V3I(),     {wye2V3I()})
STATIC_ROW(MeterFormInfo, form135, 135, TR,  120,  20,   1.2,  yes, no,  pairs(on(VA, IA),              off(),      on(VC, IC)),         spNetwork(),     set3())
STATIC_ROW(MeterFormInfo, form125, 125, SC,  120,  200,  14.4, yes, no,  pairs(on(VA, IA),              off(),      on(VC, IC)),         spNetwork(),     set3())
STATIC_ROW(MeterFormInfo, form116, 116, SC,  120,  200,  21.6, yes, no,  pairs(on(VA, IA),              on(VB, IB), on(VC, IC)),         spWye(),         {wye(), delta()})
STATIC_ROW(MeterFormInfo, form112, 112, SC,  120,  200,  14.4, yes, no,  pairs(on(VA, IA),              off(),      on(VC, IC)),         spNetwork(),     set3())
STATIC_ROW(MeterFormInfo, form109, 109, TR,  120,  20,   1.8,  yes, no,  pairs(on(VA, IA),              on(VB, IB), on(VC, IC)),         spWye(),         {wye(), delta()})
STATIC_ROW(MeterFormInfo, form106, 106, TR,  120,  20,   1.8,  yes, no,  pairs(on(VA, NA, IA, IB),      off(),      on(VC, NA, IC, IB)), spWye2V3I(),     {wye2V3I()})
STATIC_ROW(MeterFormInfo, form103, 103, TR,  120,  20,   0.6,  yes, no,  pairs(on(VA, IA),              off(),      off()),              sp2Wire1Ph(),    {twoWire1Ph()})
STATIC_ROW(MeterFormInfo, form76,  76,  TR,  120,  20,   1.8,  no,  no,  pairs(on(VA, NA, IA, IB),      off(),      on(VC, NA, IC, IB)), spWye2V3I(),     {wye2V3I()})
STATIC_ROW(MeterFormInfo, form66,  66,  TR,  120,  20,   1.2,  no,  no,  pairs(on(VA, IA),              off(),      on(VC, IC)),         spNetwork(),     set4())
STATIC_ROW(MeterFormInfo, form56,  56,  TR,  120,  20,   1.2,  no,  yes, pairs(on(VA, VB, IA, NA),      off(),      on(VC, IC)),         spNetwork(),     set5())
STATIC_ROW(MeterFormInfo, form45,  45,  TR,  120,  20,   1.2,  no,  yes, pairs(on(VA, VB, IA, NA),      off(),      on(VC, IC)),         spNetwork(),     set5())
STATIC_ROW(MeterFormInfo, form39,  39,  TR,  120,  20,   1.8,  no,  no,  pairs(on(VA, IA),              on(VB, IB), on(VC, IC)),         spWye(),         {wye(), delta()})
STATIC_ROW(MeterFormInfo, form36,  36,  TR,  120,  20,   1.8,  no,  no,  pairs(on(VA, NA, IA, IB),      off(),      on(VC, NA, IC, IB)), spWye2V3I(),     {wye2V3I()})
STATIC_ROW(MeterFormInfo, form35,  35,  TR,  120,  20,   1.2,  no,  no,  pairs(on(VA, IA),              off(),      on(VC, IC)),         spNetwork(),     set4())
STATIC_ROW(MeterFormInfo, form32,  32,  SC,  120,  200,  14.4, yes, no,  pairs(on(VA, IA),              off(),      on(VC, IC)),         spNetwork(),     set4())
STATIC_ROW(MeterFormInfo, form29,  29,  TR,  120,  20,   1.2,  no,  no,  pairs(on(VA, NA, IA, IB),      off(),      on(VC, NA, IC, IB)), spWye2V3I(),     {wye2V3I()})
STATIC_ROW(MeterFormInfo, form26,  26,  TR,  120,  20,   1.2,  no,  no,  pairs(on(VA, IA),              off(),      on(VC, IC)),         spNetwork(),     set4())
STATIC_ROW(MeterFormInfo, form25,  25,  SC,  120,  200,  14.4, no,  no,  pairs(on(VA, IA),              off(),      on(VC, IC)),         spNetwork(),     set4())
STATIC_ROW(MeterFormInfo, form17,  17,  SC,  120,  200,  21.6, no,  no,  pairs(on(VA, IA),              on(VB, IB), on(VC, IC)),         spWye(),         {delta()})
STATIC_ROW(MeterFormInfo, form16,  16,  SC,  120,  200,  21.6, no,  no,  pairs(on(VA, IA),              on(VB, IB), on(VC, IC)),         spWye(),         {wye(), delta()})
STATIC_ROW(MeterFormInfo, form15,  15,  SC,  240,  200,  28.8, no,  yes, pairs(on(VA, VB, IA, IB, 0.5), off(),      on(VC, IC)),         spDelta(),       {delta()})
STATIC_ROW(MeterFormInfo, form14,  14,  SC,  120,  200,  21.6, no,  no,  pairs(on(VA, NA, IA, IB),      off(),      on(VC, NA, IC, IB)), spWye2V3I(),     {wye2V3I()})
STATIC_ROW(MeterFormInfo, form13,  13,  SC,  120,  200,  14.4, no,  no,  pairs(on(VA, IA),              off(),      on(VC, IC)),         spNetwork(),     set4())
STATIC_ROW(MeterFormInfo, form12,  12,  SC,  120,  200,  14.4, no,  no,  pairs(on(VA, IA),              off(),      on(VC, IC)),         spNetwork(),     set4())
STATIC_ROW(MeterFormInfo, form11,  11,  TR,  120,  20,   2.4,  no,  no,  pairs(on(VA, IA),              on(VB, IB), on(VC, IC)),         spWye(),         {delta()})
STATIC_ROW(MeterFormInfo, form10,  10,  TR,  120,  20,   1.8,  no,  no,  pairs(on(VA, IA),              on(VB, IB), on(VC, IC)),         spWye(),         {wye(), delta()})
STATIC_ROW(MeterFormInfo, form9,   9,   TR,  120,  20,   1.8,  no,  no,  pairs(on(VA, IA),              on(VB, IB), on(VC, IC)),         spWye(),         {wye(), delta()})
STATIC_ROW(MeterFormInfo, form8,   8,   TR,  240,  20,   2.4,  no,  yes, pairs(on(VA, VB, IA, IB, 0.5), off(),      on(VC, IC)),         spDelta(),       {delta()})
STATIC_ROW(MeterFormInfo, form6,   6,   TR,  120,  20,   1.8,  no,  no,  pairs(on(VA, NA, IA, IB),      off(),      on(VC, NA, IC, IB)), spWye2V3I(),     {wye2V3I()})
STATIC_ROW(MeterFormInfo, form5,   5,   TR,  120,  20,   1.2,  no,  no,  pairs(on(VA, IA),              off(),      on(VC, IC)),         spNetwork(),     set4())
STATIC_ROW(MeterFormInfo, form4,   4,   TR,  240,  20,   0.6,  no,  yes, pairs(on(VA, VC, IA, IC, 0.5), off(),      off()),              spResidential(), {threeWire1Ph()})
STATIC_ROW(MeterFormInfo, form3,   3,   TR,  120,  20,   0.6,  no,  no,  pairs(on(VA, IA),              off(),      off()),              sp2Wire1Ph(),    {twoWire1Ph()})
STATIC_ROW(MeterFormInfo, form2,   2,   SC,  240,  200,  7.2,  no,  yes, pairs(on(VA, VC, IA, IC, 0.5), off(),      off()),              spResidential(), {threeWire1Ph()})
STATIC_ROW(MeterFormInfo, form1,   1,   SC,  120,  100,  1.8,  no,  no,  pairs(on(VA, IA),              off(),      off()),              sp2Wire1Ph(),    {twoWire1Ph()})
// clang-format on

const QVector<MeterFormInfo> MeterFormInfo::allMeterFormInfos = {
    form166(), form145(), form136(), form135(), form125(), form116(), form112(), form109(), form106(), form103(),
    form76(),  form66(),  form56(),  form45(),  form39(),  form36(),  form35(),  form32(),  form29(),  form26(),
    form25(),  form17(),  form16(),  form15(),  form14(),  form13(),  form12(),  form11(),  form10(),  form9(),
    form8(),   form6(),   form5(),   form4(),   form3(),   form2(),   form1(),
};
const QVector<quint8> MeterFormInfo::allMeterFormInfoForms =
    StaticTable::keysOf<QVector<quint8>>(allMeterFormInfos, &MeterFormInfo::form);

namespace {
QVector<quint8> transformerRatedForms()
{
    QVector<quint8> forms;
    for (const MeterFormInfo& row : MeterFormInfo::allMeterFormInfos) {
        if (!row.sc())
            forms.append(row.form());
    }
    return forms;
}
}

const QVector<quint8> MeterFormInfo::transformerRatedMeterFormInfoForms = transformerRatedForms();

MeterFormInfo::MeterFormInfo(quint8 form, bool sc, double voltage, qint32 meterClass, double kh, bool hasAuxPower,
                             bool hasMeterView, const MetPowerPairsSet& powerPairs, const Service& spService,
                             const QVector<Service>& services)
    : m_form(form), m_sc(sc), m_voltage(voltage), m_meterClass(meterClass), m_kh(kh), m_hasAuxPower(hasAuxPower),
      m_hasMeterView(hasMeterView), m_powerPairs(powerPairs), m_spService(spService), m_services(services)
{
}

MeterFormInfo::MeterFormInfo(unsigned char form)
{
    *this = StaticTable::firstRow(allMeterFormInfos, &MeterFormInfo::form, form, MeterFormInfo());
}

MetPowerPair MeterFormInfo::powerPair(int index) const
{
    if (index < 0 || index >= int(m_powerPairs.size()))
        return MetPowerPair();
    return m_powerPairs[index];
}

bool MeterFormInfo::containsService(const Service& service) const
{
    return m_services.contains(service) || service == m_spService;
}

bool MeterFormInfo::containsChannel(int channel) const
{
    // An unused place holds NA, which is no channel even where its absolute value is asked for.
    auto uses = [channel](qint32 place) { return place != NA && std::abs(place) == channel; };
    for (const MetPowerPair& pair : m_powerPairs) {
        if (uses(pair.v1) || uses(pair.v2) || uses(pair.i1) || uses(pair.i2))
            return true;
    }
    return false;
}
