#include "Projects/Yarlo/YarloPreferences.h"

#include "Common/structs/db/RecordFields.h"
#include "Common/structs/jsonable/EnumNameMap.h"

#include <QList>

#include <cmath>
#include <tuple>

namespace {
using P = YarloPreferences;

const EnumNameMap<P::AbsoluteVsRatio>& avrNames()
{
    static const EnumNameMap<P::AbsoluteVsRatio> names = {
        {P::AbsoluteVsRatioUnknown, "absoluteVsRatioUnknown"},
        {P::AbsoluteValues, "absoluteValues"},
        {P::PercentRatio, "percentRatio"},
    };
    return names;
}

const EnumNameMap<P::RsultType>& rTypeNames()
{
    static const EnumNameMap<P::RsultType> names = {
        {P::RsultTypeUnknown, "rsultTypeUnknown"},
        {P::RCF, "rcf"},
        {P::PercentError, "percentError"},
    };
    return names;
}

const EnumNameMap<P::PhaseType>& mTypeNames()
{
    static const EnumNameMap<P::PhaseType> names = {
        {P::PhaseTypeUnknown, "phaseTypeUnknown"},
        {P::Degrees, "degrees"},
        {P::MilliRads, "milliRads"},
        {P::Minutes, "minutes"},
    };
    return names;
}

const EnumNameMap<P::ReferenceAmps>& referenceAmpsNames()
{
    static const EnumNameMap<P::ReferenceAmps> names = {
        {P::ReferenceAmpsUnknown, "ReferenceAmpsUnknown"},
        {P::OneAmp, "OneAmp"},
        {P::FiveAmps, "FiveAmps"},
    };
    return names;
}

// The members that make two preferences the same; the save stamp follows.
constexpr auto yarloPreferencesComparedFields = std::make_tuple(
    recordField("rev", &P::rev),
    recordField("avrType", &P::avrType),
    recordField("rType", &P::rType),
    recordField("mType", &P::mType),
    recordField("enableAutoRundown", &P::enableAutoRundown),
    recordField("enableAutoPrint", &P::enableAutoPrint),
    recordField("enableHttpServer", &P::enableHttpServer),
    recordField("showTcf", &P::showTcf),
    recordField("useTightTolerance", &P::useTightTolerance),
    recordField("holdAndMeasureSeconds", &P::holdAndMeasureSeconds),
    recordField("userName", &P::userName),
    recordField("sysName", &P::sysName),
    recordField("calDueNotifyDays", &P::calDueNotifyDays),
    recordField("moduleSerial", &P::moduleSerial),
    recordField("refXfrmSerial", &P::refXfrmSerial));

constexpr auto yarloPreferencesAllFields = std::tuple_cat(yarloPreferencesComparedFields,
                                          std::make_tuple(recordField("insertedBy", &P::insertedBy),
                                                          recordField("insertedDateTime", &P::insertedDateTime)));

// An older display choice: a whole number from its list, else -1; a missing
// or non-numeric key counts as 0.
template<typename E>
E olderChoice(const QJsonValue& json, const QList<qint32>& accepted)
{
    const double number = json.isDouble() ? json.toDouble() : 0;
    const qint32 whole = std::trunc(number) == number && std::abs(number) < 1e9 ? qint32(number) : 0;
    return accepted.contains(whole) ? E(whole) : E(-1);
}

struct Check
{
    bool (*passes)(const P&);
    const char* message;
};

const Check checks[] = {
    {[](const P& p) { return p.rev == P::layoutRev(); }, "Rev is invalid"},
    {[](const P& p) { return p.avrType == P::AbsoluteValues || p.avrType == P::PercentRatio; }, "avrType is invalid"},
    {[](const P& p) { return p.rType == P::RCF || p.rType == P::PercentError; }, "rType is invalid"},
    {[](const P& p) { return p.mType >= P::Degrees && p.mType <= P::Minutes; }, "mType is invalid"},
    {[](const P& p) { return p.holdAndMeasureSeconds >= 1 && p.holdAndMeasureSeconds <= 9; },
     "holdAndMeasureSeconds must be 1-9 seconds"},
};
}

QJsonValue toQJsonValue(P::AbsoluteVsRatio value) { return avrNames().toJson(value, P::AbsoluteVsRatioUnknown); }
QJsonValue toQJsonValue(P::RsultType value) { return rTypeNames().toJson(value, P::RsultTypeUnknown); }
QJsonValue toQJsonValue(P::PhaseType value) { return mTypeNames().toJson(value, P::PhaseTypeUnknown); }
QJsonValue toQJsonValue(P::ReferenceAmps value)
{
    return referenceAmpsNames().toJson(value, P::ReferenceAmpsUnknown);
}

void fromQJsonVal(const QJsonValue& json, P::AbsoluteVsRatio& value)
{
    avrNames().fromJson(json, value, P::AbsoluteVsRatioUnknown);
}
void fromQJsonVal(const QJsonValue& json, P::RsultType& value)
{
    rTypeNames().fromJson(json, value, P::RsultTypeUnknown);
}
void fromQJsonVal(const QJsonValue& json, P::PhaseType& value)
{
    mTypeNames().fromJson(json, value, P::PhaseTypeUnknown);
}
void fromQJsonVal(const QJsonValue& json, P::ReferenceAmps& value)
{
    referenceAmpsNames().fromJson(json, value, P::ReferenceAmpsUnknown);
}

YarloPreferences::YarloPreferences(const QJsonValue& json)
{
    if (!json.isObject())
        return;
    const QJsonObject object = json.toObject();
    if (object.contains(QLatin1String("rev")))
        RecordFields::readJson(object, *this, yarloPreferencesAllFields);
    else
        readOlderKeys(object);
}

void YarloPreferences::readOlderKeys(const QJsonObject& object)
{
    static const QList<qint32> avrTypeList = {0, 1};
    static const QList<qint32> rTypeList = {0, 1};
    static const QList<qint32> mTypeList = {0, 1, 2};
    rev = layoutRev();
    avrType = olderChoice<AbsoluteVsRatio>(object.value(QLatin1String("avrType")), avrTypeList);
    rType = olderChoice<RsultType>(object.value(QLatin1String("rType")), rTypeList);
    mType = olderChoice<PhaseType>(object.value(QLatin1String("mType")), mTypeList);
    readJsonKey(object, "enableAutoRundown", enableAutoRundown);
    readJsonKey(object, "holdAndMeasureSeconds", holdAndMeasureSeconds);
}

QJsonObject YarloPreferences::toJsonObj() const
{
    QJsonObject object;
    RecordFields::writeJson(object, *this, yarloPreferencesAllFields);
    return object;
}

ErrorCodeString YarloPreferences::isValid() const
{
    for (const Check& check : checks) {
        if (!check.passes(*this))
            return ErrorCodeString(ERR_BAD_DATA, QString::fromLatin1(check.message));
    }
    return ErrorCodeString();
}

bool YarloPreferences::operator==(const YarloPreferences& other) const
{
    return RecordFields::equal(*this, other, yarloPreferencesComparedFields);
}
