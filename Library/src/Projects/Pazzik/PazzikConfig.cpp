#include "Projects/Pazzik/PazzikConfig.h"

#include "Common/structs/db/RecordFields.h"
#include "Common/structs/jsonable/EnumNameMap.h"

#include <tuple>

namespace {
using PC = PazzikConfig;

// Built before main runs and only read afterwards, from any thread.
const EnumNameMap<PC::PZ_SYNTHESIZER_TYPES> synthesizerNames{
    {PC::NoSynthesizer, QStringLiteral("NoSynthesizer")},
    {PC::SinglePhaseUnit, QStringLiteral("SinglePhaseUnit")},
    {PC::SeriesParallelUnit, QStringLiteral("SeriesParallelUnit")},
    {PC::ThreePhaseUnit, QStringLiteral("ThreePhaseUnit")},
};

constexpr auto pazzikConfigIdentityFields = std::make_tuple(
    recordField("rev", &PC::rev), recordField("sysProduct", &PC::sysProduct),
    recordField("sysSerialNumber", &PC::sysSerialNumber), recordField("sysHardwareRev", &PC::sysHardwareRev),
    recordField("moduleHardwareRev", &PC::moduleHardwareRev), recordField("mainBoardSN", &PC::mainBoardSN),
    recordField("mainBoardPN", &PC::mainBoardPN), recordField("ludran3BoardSN", &PC::ludran3BoardSN),
    recordField("ludran3BoardPN", &PC::ludran3BoardPN), recordField("iiBoardSN", &PC::iiBoardSN),
    recordField("iiBoardPN", &PC::iiBoardPN), recordField("frontEndSNs", &PC::frontEndSNs),
    recordField("frontEndPNs", &PC::frontEndPNs), recordField("mainBoardSomSerial", &PC::mainBoardSomSerial),
    recordField("ludran3BoardSomSerial", &PC::ludran3BoardSomSerial),
    recordField("accuracyCapable", &PC::accuracyCapable), recordField("plcCapable", &PC::plcCapable),
    recordField("disconnectCapable", &PC::disconnectCapable), recordField("socketSerials", &PC::socketSerials),
    recordField("masterSocketIndex", &PC::masterSocketIndex),
    recordField("numSocketlessVRMs", &PC::numSocketlessVRMs), recordField("synthType", &PC::synthType),
    recordField("maxSynVoltage", &PC::maxSynVoltage), recordField("minSynVoltage", &PC::minSynVoltage),
    recordField("maxSynCurrent", &PC::maxSynCurrent), recordField("minSynCurrent", &PC::minSynCurrent),
    recordField("maxSynFrequency", &PC::maxSynFrequency), recordField("minSynFrequency", &PC::minSynFrequency),
    recordField("defaultFrequency", &PC::defaultFrequency),
    recordField("maxLineToLineVoltage", &PC::maxLineToLineVoltage),
    recordField("maxPeakCurrent", &PC::maxPeakCurrent),
    recordField("nSampleLimitMultiplier", &PC::nSampleLimitMultiplier), recordField("stdDevLimit", &PC::stdDevLimit),
    recordField("parallelVoltageLimit", &PC::parallelVoltageLimit),
    recordField("metrologyFlipCurrent", &PC::metrologyFlipCurrent),
    recordField("updatedFromOldPazzik", &PC::updatedFromOldPazzik));

constexpr auto pazzikConfigStampFields = std::make_tuple(recordField("insertedBy", &PC::insertedBy),
                                                         recordField("insertedDateTime", &PC::insertedDateTime));

bool containsAny(const QString& text, std::initializer_list<const char*> parts)
{
    for (const char* part : parts) {
        if (text.contains(QLatin1String(part)))
            return true;
    }
    return false;
}

bool isFexo17(const PC& c)
{
    return c.sysProduct.contains(QLatin1String("Fexo17"));
}

struct ConfigRule
{
    bool (*fails)(const PC&);
    const char* message;
};

// In the order they are checked; the first that fails is the answer.
const ConfigRule configRules[] = {
    {[](const PC& c) { return c.masterSocketIndex < 0; }, "masterSocketIndex cannot be negative"},
    {[](const PC& c) { return !c.socketSerials.isEmpty() && c.masterSocketIndex >= c.socketSerials.size(); },
     "masterSocketIndex out of bounds"},
    {[](const PC& c) { return c.socketSerials.size() > 3; }, "Cannot have more than 3 sockets"},
    {[](const PC& c) { return qint64(c.socketSerials.size()) + c.numSocketlessVRMs > 4; },
     "Cannnot have more than 4 VRMs"},
    {[](const PC& c) { return !synthesizerNames.contains(c.synthType); }, "Invalid synth type"},
    {[](const PC& c) {
         return isFexo17(c) && !containsAny(c.mainBoardPN.toString(), {"846-0027", "846-0013", "846-0546"});
     },
     "Invalid main board PN"},
    {[](const PC& c) {
         const QString pn = c.ludran3BoardPN.toString();
         return !pn.isEmpty() && !pn.contains(QLatin1String(isFexo17(c) ? "846-0547" : "846-0019"));
     },
     "Invalid Ludran3 board PN"},
    {[](const PC& c) { return !(c.nSampleLimitMultiplier > 0); }, "nSampleLimitMultiplier should be greater than zero."},
    {[](const PC& c) { return c.stdDevLimit < 0; }, "stdDevLimit should be greater than or equal to zero."},
};
}

QJsonValue toQJsonValue(PC::PZ_SYNTHESIZER_TYPES value)
{
    return synthesizerNames.toJson(value, QString());
}

void fromQJsonVal(const QJsonValue& json, PC::PZ_SYNTHESIZER_TYPES& value)
{
    synthesizerNames.fromJson(json, value, PC::NoSynthesizer);
}

PazzikConfig::PazzikConfig(const QJsonValue& json)
{
    if (!json.isObject())
        return;
    const QJsonObject object = json.toObject();
    RecordFields::readJson(object, *this, pazzikConfigIdentityFields);
    RecordFields::readJson(object, *this, pazzikConfigStampFields);
}

QJsonObject PazzikConfig::toJsonObj() const
{
    QJsonObject object;
    RecordFields::writeJson(object, *this, pazzikConfigIdentityFields);
    RecordFields::writeJson(object, *this, pazzikConfigStampFields);
    return object;
}

ErrorCodeString PazzikConfig::isValid() const
{
    for (const ConfigRule& rule : configRules) {
        if (rule.fails(*this))
            return ErrorCodeString(ERR_BAD_DATA, QString::fromLatin1(rule.message));
    }
    return ErrorCodeString();
}

bool PazzikConfig::operator==(const PazzikConfig& other) const
{
    return RecordFields::equal(*this, other, pazzikConfigIdentityFields);
}
