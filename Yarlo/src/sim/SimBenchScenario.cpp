/*
 * Reads a bench scenario from JSON and writes it back through one table of named members with
 * their ranges. The "transformer" key is looked at first, because it picks the defaults that
 * missing keys keep; the other keys are then read over them. Loading a file goes on to check that
 * the model suits the transformer, and the caller's scenario is replaced only when all of this
 * succeeds.
 */
#include "sim/SimBenchScenario.h"

#include "Common/structs/jsonable/JsonConvert.h"
#include "Common/structs/staticStructs/YarloModel.h"
#include "sim/SimConsoleFaults.h"

namespace {
// Readings from the start of a JSON object: a VT's defaults are those of a VT.
SimBenchScenario startingPoint(const QJsonObject& o)
{
    // The comparison is exact: a missing key reads as an empty string and, like any text other
    // than "VT", starts from the CT defaults.
    return o.value(QLatin1String("transformer")).toString() == QLatin1String("VT")
               ? SimBenchScenario::voltageTransformer()
               : SimBenchScenario::currentTransformer();
}
}

SimBenchScenario SimBenchScenario::currentTransformer()
{
    return SimBenchScenario();
}

SimBenchScenario SimBenchScenario::voltageTransformer()
{
    // Fields not set below, such as the frequency, the demagnetising resistance and the meter
    // pulse period, keep the values given in the class.
    SimBenchScenario vt;
    vt.transformer = QStringLiteral("VT");
    vt.model = QStringLiteral("Boralt-E1");
    vt.ratedPrimary = 14400;
    vt.ratedSecondary = 120;
    // With this nameplate, primary() gives 115 * 14400 / 120 = 13800 V.
    vt.secondary = 115;
    vt.referenceSecondary = 120;
    vt.rcf = 0.9985;
    vt.phaseMinutes = -5.0;
    vt.burdenResistance = 144;
    return vt;
}

SimBenchScenario::SimBenchScenario(const QJsonValue& json)
{
    // A JSON value that is not an object converts to an empty one, which leaves the CT defaults in
    // place.
    const QJsonObject o = json.toObject();
    *this = startingPoint(o);
    readJson(o);
}

ErrorCodeString SimBenchScenario::fromFile(const QString& path, SimBenchScenario& scenario)
{
    QJsonObject o;
    const ErrorCodeString readable = readFileObject(path, o);
    if (readable.errorCode != ERR_NONE)
        return readable;
    // Read into a local, so that an error part-way through the keys leaves the caller's scenario
    // untouched.
    SimBenchScenario read = startingPoint(o);
    ErrorCodeString valid = read.readJson(o);
    // The member ranges look at one value at a time; isValid() adds the check of model against
    // transformer.
    if (valid.errorCode == ERR_NONE)
        valid = read.isValid();
    if (valid.errorCode == ERR_NONE)
        scenario = read;
    return valid;
}

const SimFaultCatalogue& SimBenchScenario::faultCatalogue() const
{
    return SimConsoleFaults::catalogue();
}

QVector<SimScenarioMember> SimBenchScenario::members()
{
    using M = SimScenarioMember;
    const double positive = M::positive;
    // A new field needs an entry here to be read, written and range-checked, and a term in
    // operator== to count in comparisons.
    return {M::text(QStringLiteral("transformer"), transformer, {QStringLiteral("CT"), QStringLiteral("VT")}),
            M::text(QStringLiteral("model"), model, YarloModel::allYarloModelNames),
            M::number(QStringLiteral("ratedPrimary"), ratedPrimary, positive),
            M::number(QStringLiteral("ratedSecondary"), ratedSecondary, positive),
            M::number(QStringLiteral("secondary"), secondary, 0),
            M::number(QStringLiteral("referenceSecondary"), referenceSecondary, positive),
            M::number(QStringLiteral("rcf"), rcf, positive),
            M::number(QStringLiteral("phaseMinutes"), phaseMinutes),
            M::number(QStringLiteral("frequency"), frequency, 40, 70),
            M::number(QStringLiteral("burdenResistance"), burdenResistance, 0),
            M::number(QStringLiteral("burdenInductance"), burdenInductance, 0),
            M::number(QStringLiteral("demagResistance"), demagResistance, 0),
            M::list<Harmonic>(QStringLiteral("harmonics"), harmonics, maxHarmonics,
                              [](Harmonic& h) -> QVector<SimScenarioMember> {
                                  // Order 1 is refused because the physics adds the fundamental
                                  // itself at 100 percent. The upper limit of 50 keeps the order
                                  // inside the 51 sums that SimComparatorBench::update() indexes
                                  // with it, so the two must change together.
                                  return {M::integer(QStringLiteral("order"), h.order, 2, maxHarmonicOrder),
                                          M::number(QStringLiteral("percent"), h.percent, 0),
                                          M::number(QStringLiteral("phase"), h.phase)};
                              }),
            M::integer(QStringLiteral("noise"), noise, 0, maxNoise),
            M::number(QStringLiteral("meterPulsePeriod"), meterPulsePeriod, positive)};
}

ErrorCodeString SimBenchScenario::isValid() const
{
    // The ranges are the members' own: a copy reads what this one writes.
    SimBenchScenario check;
    // A frequency of 75, for example, is written out and then refused on reading back, as the
    // table allows 40 to 70.
    const ErrorCodeString inRange = check.readJson(toJsonObj());
    if (inRange.errorCode != ERR_NONE)
        return inRange;
    const YarloModel row(model);
    // Both sides are yes or no: a VT needs a voltage comparator, and a CT needs a model that is
    // not one.
    if ((row.borxType() == YarloModel::VoltageComparator) != isVt())
        return ErrorCodeString(ERR_BAD_DATA,
                               QStringLiteral("model: ") + model + QStringLiteral(" does not compare this transformer"));
    return ErrorCodeString();
}

bool SimBenchScenario::operator==(const SimBenchScenario& other) const
{
    // Equal sizes are settled first, so that the index is valid in both lists. The order of
    // entries counts: the same harmonics listed differently compare as unequal.
    if (harmonics.size() != other.harmonics.size())
        return false;
    for (int i = 0; i < harmonics.size(); ++i) {
        const Harmonic& a = harmonics.at(i);
        const Harmonic& b = other.harmonics.at(i);
        if (a.order != b.order || a.percent != b.percent || a.phase != b.phase)
            return false;
    }
    return transformer == other.transformer && model == other.model && ratedPrimary == other.ratedPrimary
           && ratedSecondary == other.ratedSecondary && secondary == other.secondary
           && referenceSecondary == other.referenceSecondary && rcf == other.rcf
           && phaseMinutes == other.phaseMinutes && frequency == other.frequency
           && burdenResistance == other.burdenResistance && burdenInductance == other.burdenInductance
           && demagResistance == other.demagResistance && noise == other.noise
           && meterPulsePeriod == other.meterPulsePeriod && faults == other.faults;
}
