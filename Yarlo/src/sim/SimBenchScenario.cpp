#include "sim/SimBenchScenario.h"

#include "Common/structs/jsonable/JsonConvert.h"
#include "Common/structs/staticStructs/YarloModel.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>

#include <cmath>

namespace {
constexpr qint32 maxHarmonicOrder = 50;

bool positive(double value)
{
    return std::isfinite(value) && value > 0;
}

bool notNegative(double value)
{
    return std::isfinite(value) && value >= 0;
}

ErrorCodeString bad(const QString& message)
{
    return ErrorCodeString(ERR_BAD_DATA, message);
}
}

SimBenchScenario SimBenchScenario::currentTransformer()
{
    return SimBenchScenario();
}

SimBenchScenario SimBenchScenario::voltageTransformer()
{
    SimBenchScenario vt;
    vt.transformer = QStringLiteral("VT");
    vt.model = QStringLiteral("Boralt-E1");
    vt.ratedPrimary = 14400;
    vt.ratedSecondary = 120;
    vt.secondary = 115;
    vt.referenceSecondary = 120;
    vt.rcf = 0.9985;
    vt.phaseMinutes = -5.0;
    vt.burdenResistance = 144;
    return vt;
}

SimBenchScenario::SimBenchScenario(const QJsonValue& json)
{
    const QJsonObject o = json.toObject();
    if (o.value(QLatin1String("transformer")).toString() == QLatin1String("VT"))
        *this = voltageTransformer();
    fromQJsonVal(o.value(QLatin1String("transformer")), transformer);
    fromQJsonVal(o.value(QLatin1String("model")), model);
    fromQJsonVal(o.value(QLatin1String("ratedPrimary")), ratedPrimary);
    fromQJsonVal(o.value(QLatin1String("ratedSecondary")), ratedSecondary);
    fromQJsonVal(o.value(QLatin1String("secondary")), secondary);
    fromQJsonVal(o.value(QLatin1String("referenceSecondary")), referenceSecondary);
    fromQJsonVal(o.value(QLatin1String("rcf")), rcf);
    fromQJsonVal(o.value(QLatin1String("phaseMinutes")), phaseMinutes);
    fromQJsonVal(o.value(QLatin1String("frequency")), frequency);
    fromQJsonVal(o.value(QLatin1String("burdenResistance")), burdenResistance);
    fromQJsonVal(o.value(QLatin1String("burdenInductance")), burdenInductance);
    fromQJsonVal(o.value(QLatin1String("demagResistance")), demagResistance);
    fromQJsonVal(o.value(QLatin1String("noise")), noise);
    fromQJsonVal(o.value(QLatin1String("meterPulsePeriod")), meterPulsePeriod);
    if (o.value(QLatin1String("harmonics")).isArray()) {
        harmonics.clear();
        for (const QJsonValue& entry : o.value(QLatin1String("harmonics")).toArray()) {
            Harmonic h;
            fromQJsonVal(entry[QLatin1String("order")], h.order);
            fromQJsonVal(entry[QLatin1String("percent")], h.percent);
            fromQJsonVal(entry[QLatin1String("phase")], h.phase);
            harmonics.append(h);
        }
    }
}

ErrorCodeString SimBenchScenario::fromFile(const QString& path, SimBenchScenario& scenario)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return ErrorCodeString(ERR_FILE_OPEN, QStringLiteral("Failed to open ") + path);
    if (file.size() > maxFileSize)
        return bad(QStringLiteral("Scenario file is larger than %1 bytes: ").arg(maxFileSize) + path);
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(file.read(maxFileSize), &error);
    if (!document.isObject())
        return bad(QStringLiteral("Scenario file is no JSON object: ") + error.errorString());
    const SimBenchScenario read(document.object());
    const ErrorCodeString valid = read.isValid();
    if (valid.errorCode == ERR_NONE)
        scenario = read;
    return valid;
}

QJsonObject SimBenchScenario::toJsonObj() const
{
    QJsonArray harmonicArray;
    for (const Harmonic& h : harmonics)
        harmonicArray.append(QJsonObject{{QLatin1String("order"), h.order},
                                         {QLatin1String("percent"), toQJsonValue(h.percent)},
                                         {QLatin1String("phase"), toQJsonValue(h.phase)}});
    return QJsonObject{
        {QLatin1String("transformer"), transformer},
        {QLatin1String("model"), model},
        {QLatin1String("ratedPrimary"), toQJsonValue(ratedPrimary)},
        {QLatin1String("ratedSecondary"), toQJsonValue(ratedSecondary)},
        {QLatin1String("secondary"), toQJsonValue(secondary)},
        {QLatin1String("referenceSecondary"), toQJsonValue(referenceSecondary)},
        {QLatin1String("rcf"), toQJsonValue(rcf)},
        {QLatin1String("phaseMinutes"), toQJsonValue(phaseMinutes)},
        {QLatin1String("frequency"), toQJsonValue(frequency)},
        {QLatin1String("burdenResistance"), toQJsonValue(burdenResistance)},
        {QLatin1String("burdenInductance"), toQJsonValue(burdenInductance)},
        {QLatin1String("demagResistance"), toQJsonValue(demagResistance)},
        {QLatin1String("harmonics"), harmonicArray},
        {QLatin1String("noise"), noise},
        {QLatin1String("meterPulsePeriod"), toQJsonValue(meterPulsePeriod)},
    };
}

ErrorCodeString SimBenchScenario::isValid() const
{
    if (transformer != QLatin1String("CT") && transformer != QLatin1String("VT"))
        return bad(QStringLiteral("transformer must be CT or VT"));
    if (!YarloModel::allYarloModelNames.contains(model))
        return bad(QStringLiteral("Unknown console model: ") + model);
    const YarloModel row(model);
    if ((row.borxType() == YarloModel::VoltageComparator) != isVt())
        return bad(QStringLiteral("The model ") + model + QStringLiteral(" does not compare this transformer"));
    if (!positive(ratedPrimary) || !positive(ratedSecondary) || !positive(referenceSecondary) || !positive(rcf))
        return bad(QStringLiteral("Ratings and the ratio correction factor must be positive"));
    if (!notNegative(secondary) || !notNegative(burdenResistance) || !notNegative(burdenInductance)
        || !notNegative(demagResistance) || !std::isfinite(phaseMinutes))
        return bad(QStringLiteral("Working point, burden and phase must be finite, and not negative"));
    if (!(frequency >= 40 && frequency <= 70))
        return bad(QStringLiteral("frequency must be 40 to 70 Hz"));
    if (noise < 0 || noise > maxNoise)
        return bad(QStringLiteral("noise must be 0 to %1 counts").arg(maxNoise));
    if (!positive(meterPulsePeriod))
        return bad(QStringLiteral("meterPulsePeriod must be positive"));
    for (const Harmonic& h : harmonics) {
        if (h.order < 2 || h.order > maxHarmonicOrder || !notNegative(h.percent) || !std::isfinite(h.phase))
            return bad(QStringLiteral("A harmonic needs an order of 2 to %1, a percentage and a phase")
                           .arg(maxHarmonicOrder));
    }
    return ErrorCodeString();
}

bool SimBenchScenario::operator==(const SimBenchScenario& other) const
{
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
           && meterPulsePeriod == other.meterPulsePeriod;
}
